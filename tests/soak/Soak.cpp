#include "tests/soak/Soak.h"

#include "tests/support/EventLoopEmulator.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace {

constexpr size_t kNotesKept = 20;
constexpr int kReconnectAttempts = 3;
const QString kConnect = QStringLiteral("Connect");
const QString kDisconnect = QStringLiteral("Disconnect");
const QString kPortClosed = QStringLiteral("Port Closed");
const QString kScannerDisconnected = QStringLiteral("Scanner disconnected!");

long ms(std::chrono::steady_clock::duration duration) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(duration).count());
}

long residentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

std::vector<uint8_t> dsfidsOf(const std::vector<Tag> &tags) {
    std::vector<uint8_t> dsfids;
    for (const Tag &tag : tags) dsfids.push_back(tag.dsfid);
    return dsfids;
}

bool losesReader(Fault fault) {
    return fault == Fault::SilentThenAnswer || fault == Fault::UnplugAndPlug;
}

std::string describeStep(long scan, const Step &step, const std::vector<Tag> &tags) {
    std::ostringstream text;
    text << "scan " << scan << " (" << (step.reconnected ? "reconnected" : faultName(step.fault));
    if (step.fault == Fault::Status) text << " " << int(step.status);
    if (step.fault == Fault::Delay) text << " " << step.delayMs << " ms";
    text << "; tags";
    if (tags.empty()) text << " none";
    for (const Tag &tag : tags) text << " " << tagArgument(tag);
    text << ")";
    return text.str();
}

}  // namespace

Soak::Soak(const SoakSettings &settings) : settings_(settings) {
    figures_.inventoryBound = settings.inventoryBound;
    figures_.scanBound = settings.inventoryBound + kScanMargin;
}

const SoakFigures &Soak::run() {
    started_ = Clock::now();
    try {
        start();
        figures_.residentKbAtStart = residentKb();
        // The first scan shows a tag set, so every later display follows from known ones.
        Step first = mix_->next();
        first.fault = Fault::None;
        runStep(first);
        while (figures_.scans < settings_.scans && figures_.abortedBecause.empty()) {
            runStep(mix_->next());
        }
    } catch (const std::exception &error) {
        figures_.abortedBecause = error.what();
    }
    figures_.residentKbAtEnd = residentKb();
    figures_.elapsed = Clock::now() - started_;
    figures_.inventoryCalls = reader_.inventoryCalls();
    figures_.timerScans = figures_.inventoryCalls - scansThatCalled_;
    figures_.longestInventory = reader_.longestInventory();
    figures_.longestConnect = reader_.longestConnect();
    figures_.inventoriesOverLibraryBound = reader_.inventoriesOverBound();
    return figures_;
}

void Soak::start() {
    emulator_ = rr3036::testing::startEmulatorInEventLoop({});
    // DELAY: replies are held back only where the emulator knows "delay MS".
    figures_.delaysAvailable = emulator_->command("delay 0") == "ok";

    boxes_ = std::make_unique<MessageBoxWatcher>(pressEnter);
    form_ = std::make_unique<TForm1>(reader_);
    const auto *scanTimer = form_->findChild<QTimer *>(QStringLiteral("TimerScan"));
    if (scanTimer == nullptr) throw std::runtime_error("the window has no scan timer");
    mix_.emplace(settings_.seed, figures_.delaysAvailable,
                 std::chrono::milliseconds(scanTimer->interval()));
    form_->show();
    form_->activateWindow();
    if (!QTest::qWaitForWindowActive(form_.get())) {
        throw std::runtime_error("the window never became active");
    }
    if (!connectReader() || !statusText().startsWith(QLatin1String("Port: COM"))) {
        throw std::runtime_error("the station did not connect to the emulator (status \"" +
                                 statusText().toStdString() + "\")");
    }
    connectedStatus_ = statusText();
}

bool Soak::connectReader() {
    const qsizetype boxesBefore = boxes_->records().size();
    QTest::mouseClick(form_->findChild<QPushButton *>(QStringLiteral("ButtonConnect")),
                      Qt::LeftButton);
    return buttonText() == kDisconnect && boxes_->records().size() == boxesBefore &&
           (connectedStatus_.isEmpty() || statusText() == connectedStatus_);
}

void Soak::runStep(const Step &step) {
    ++figures_.faults[static_cast<size_t>(step.fault)];
    if (step.fault == Fault::Status) ++figures_.forcedStatuses[step.status];
    // A scan of the timer may meet the fault before F9 does: its box counts too.
    const qsizetype boxesBefore = boxes_->records().size();
    prepare(step);
    const int32_t result = expectedResult(step);
    letTimerScan(step, result);
    scanAndCheck(step, result, boxesBefore);
    if (step.fault == Fault::Delay) command("delay 0");
    // A reader the station has let go (by the fault or by a wrong verdict) is
    // connected again, and the scan after it must show the tag set in force.
    if (result == kResultLost || buttonText() == kConnect) {
        if (!recover(step)) return;
        const Step answer{.tags = tags_, .reconnected = true};
        scanAndCheck(answer, expectedResult(answer), boxes_->records().size());
    }
    if (figures_.scans >= nextProgressAt_) {
        if (figures_.residentKbAfterFirstThousand == 0) {
            figures_.residentKbAfterFirstThousand = residentKb();
        }
        printProgress();
        nextProgressAt_ += kProgressEvery;
    }
}

void Soak::prepare(const Step &step) {
    // The order keeps every scan the timer makes in between from showing a
    // verdict of its own: a tag set changes only behind a forced status or
    // in one command, and a forced status goes before its tags.
    switch (step.fault) {
        case Fault::Status:
            setStatus(step.status);
            setTags(step.tags);
            break;
        case Fault::SilentThenAnswer:
            command("silent");
            break;
        case Fault::UnplugAndPlug:
            command("unplug");
            break;
        case Fault::None:
        case Fault::Garbage:
        case Fault::Delay:
            setTags(step.tags);
            setStatus(0);
            if (step.fault == Fault::Garbage) command("garbage");
            if (step.fault == Fault::Delay) command("delay " + std::to_string(step.delayMs));
            break;
    }
}

int32_t Soak::expectedResult(const Step &step) const {
    if (losesReader(step.fault)) return kResultLost;
    if (status_ != 0) return status_;
    // The reader answers "no tag" (14) for an empty field.
    return tags_.empty() ? 14 : kResultOk;
}

void Soak::letTimerScan(const Step &step, int32_t expectedResult) {
    const long callsBefore = reader_.inventoryCalls();
    QTest::qWait(static_cast<int>(step.timerWait.count()));
    if (reader_.inventoryCalls() == callsBefore) return;
    if (step.fault != Fault::None) ++figures_.timerMetFaultFirst;
    // The step is in force, so the timer's last scan shows what F9 will show.
    // The button, the status and any box are judged after F9, for both scans.
    expected_ = displayAfter(expectedResult, dsfidsOf(tags_), expected_);
    const ExpectedDisplay shown = shownDisplay();
    if (shown == expected_) return;
    noteWrong(describeStep(figures_.scans + 1, step, tags_) + " before F9: expected result " +
              std::to_string(expectedResult) + ", a timer scan's library gave " +
              std::to_string(reader_.lastInventory().result) + " in " +
              std::to_string(ms(reader_.lastInventory().took)) + " ms; display: expected " +
              describe(expected_) + ", shown " + describe(shown) + ";");
    expected_ = shown;
}

void Soak::scanAndCheck(const Step &step, int32_t expectedResult, qsizetype boxesBefore) {
    const long callsBefore = reader_.inventoryCalls();
    QWidget *focus = form_->focusWidget();
    const auto start = Clock::now();
    QTest::keyClick(focus ? focus : form_.get(), Qt::Key_F9);
    const auto took = Clock::now() - start;
    const bool called = reader_.inventoryCalls() > callsBefore;
    ++figures_.scans;
    scansThatCalled_ += called ? 1 : 0;
    figures_.longestScan = std::max(figures_.longestScan, took);

    std::ostringstream library;
    library << (called ? "the library gave " : "no call (a timer scan came first), last gave ")
            << reader_.lastInventory().result << " in " << ms(reader_.lastInventory().took)
            << " ms";
    if (took > figures_.scanBound) {
        ++figures_.scansOverBound;
        if (figures_.overBoundNotes.size() < kNotesKept) {
            figures_.overBoundNotes.push_back(describeStep(figures_.scans, step, tags_) +
                                              ": took " + std::to_string(ms(took)) + " ms; " +
                                              library.str());
        }
    }

    expected_ = displayAfter(expectedResult, dsfidsOf(tags_), expected_);
    const bool lost = expectedResult == kResultLost;
    std::string wrong;
    const ExpectedDisplay shown = shownDisplay();
    if (shown != expected_) {
        wrong += " display: expected " + describe(expected_) + ", shown " + describe(shown) + ";";
    }
    if (buttonText() != (lost ? kConnect : kDisconnect)) {
        wrong += " button \"" + buttonText().toStdString() + "\";";
    }
    if (statusText() != (lost ? kPortClosed : connectedStatus_)) {
        wrong += " status \"" + statusText().toStdString() + "\";";
    }
    QStringList boxes;
    for (qsizetype i = boxesBefore; i < boxes_->records().size(); ++i) {
        boxes << boxes_->records().at(i).text;
    }
    if (boxes != (lost ? QStringList{kScannerDisconnected} : QStringList{})) {
        wrong += " boxes [" + boxes.join(QLatin1String(" | ")).toStdString() + "];";
    }
    if (!wrong.empty()) {
        noteWrong(describeStep(figures_.scans, step, tags_) + ": expected result " +
                  std::to_string(expectedResult) + ", " + library.str() + ";" + wrong);
        // Go on from what is shown, so that one fault is counted once.
        expected_ = shown;
    }
}

bool Soak::recover(const Step &step) {
    if (step.fault == Fault::SilentThenAnswer) command("answer");
    if (step.fault == Fault::UnplugAndPlug) {
        command("plug");
    }
    setStatus(0);
    for (int attempt = 1; attempt <= kReconnectAttempts; ++attempt) {
        const qsizetype boxesBefore = boxes_->records().size();
        if (connectReader()) {
            ++figures_.reconnects;
            return true;
        }
        QStringList boxes;
        for (qsizetype i = boxesBefore; i < boxes_->records().size(); ++i) {
            boxes << boxes_->records().at(i).text;
        }
        noteWrong("reconnect after scan " + std::to_string(figures_.scans) + " (" +
                  faultName(step.fault) + "), attempt " + std::to_string(attempt) + ": button \"" +
                  buttonText().toStdString() + "\", status \"" + statusText().toStdString() +
                  "\", boxes [" + boxes.join(QLatin1String(" | ")).toStdString() + "]");
        if (buttonText() == kDisconnect) return true;
        QTest::qWait(500);
    }
    figures_.abortedBecause = "the station did not find the reader again after " +
                              faultName(step.fault) + " at scan " + std::to_string(figures_.scans);
    return false;
}

ExpectedDisplay Soak::shownDisplay() const {
    ExpectedDisplay shown;
    for (size_t i = 0; i < kLayerNames.size(); ++i) {
        shown.layers[i] = form_->findChild<QWidget *>(QLatin1String(kLayerNames[i]))->isVisible();
    }
    const auto *count = form_->findChild<QLabel *>(QStringLiteral("LabelTagCount"));
    shown.countText = count->text().toStdString();
    shown.countVisible = count->isVisible();
    return shown;
}

QString Soak::buttonText() const {
    return form_->findChild<QPushButton *>(QStringLiteral("ButtonConnect"))->text();
}

QString Soak::statusText() const {
    return form_->findChild<QLabel *>(QStringLiteral("StatusPanel0"))->text();
}

void Soak::command(const std::string &line) {
    if (emulator_->command(line) != "ok") {
        throw std::runtime_error("the emulator refused or did not answer \"" + line + "\"");
    }
}

void Soak::setTags(const std::vector<Tag> &tags) {
    std::string line = "tags";
    for (const Tag &tag : tags) line += " " + tagArgument(tag);
    command(line);
    tags_ = tags;
}

void Soak::setStatus(uint8_t status) {
    if (status == status_) return;
    command("status " + std::to_string(status));
    status_ = status;
}

void Soak::noteWrong(const std::string &note) {
    ++figures_.wrongVerdicts;
    if (figures_.wrongVerdictNotes.size() < kNotesKept) figures_.wrongVerdictNotes.push_back(note);
    std::cerr << "WRONG " << note << std::endl;
}

void Soak::printProgress() const {
    std::cout << "soak: " << figures_.scans << " scans, " << ms(Clock::now() - started_) / 1000
              << " s, resident " << residentKb() / 1024 << " MB, " << figures_.wrongVerdicts
              << " wrong, " << figures_.scansOverBound << " over bound" << std::endl;
}
