#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "app/Unit1.h"
#include "reader/calls/LinkedReaderLibrary.h"
#include "tests/doubles/window/MessageBoxWatcher.h"
#include "tests/support/EventLoopEmulator.h"

// The station on our reader library, talking over a pseudo-terminal to the
// reader emulator: what the operator sees on the bench.
class StationEndToEndTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void goodSockShowsFourPass();
    void missingTagShowsFailTheWarningAndTheCount();
    void emptyFieldShowsTheBackgroundAlone();
    void unpluggedReaderIsReportedAndCanBeConnectedAgain();
    void rejectedReaderDoesNotHideTheNextOne();
    void connectOnTheSamePortFindsTheReaderAgain_data();
    void connectOnTheSamePortFindsTheReaderAgain();

  private:
    template <class Element = QWidget>
    Element *element(const char *name) const {
        return form_->findChild<Element *>(QLatin1String(name));
    }
    bool shown(const char *layer) const { return element(layer)->isVisible(); }
    QString comPort() const { return QString::fromStdString(emulator_->port()); }
    QString status() const { return element<QLabel>("StatusPanel0")->text(); }
    QStringList boxTexts() const;
    void connectReader();
    void useEmulator(const QStringList &arguments);
    // The emulator's answer to one command: "ok" or "error: ...".
    QString tell(const QString &line) {
        return QString::fromStdString(emulator_->command(line.toStdString()));
    }

    tavik::LinkedReaderLibrary reader_;
    std::unique_ptr<rr3036::testing::EmulatorProcess> emulator_;
    std::unique_ptr<MessageBoxWatcher> boxes_;
    std::unique_ptr<TForm1> form_;
};

namespace {
const QString kOk = QStringLiteral("ok");
const QStringList kGoodSock = {"--tag", "12:E004015000000001", "--tag", "13:E004015000000002",
                               "--tag", "14:E004015000000003", "--tag", "15:E004015000000004"};
}  // namespace

QStringList StationEndToEndTest::boxTexts() const {
    QStringList texts;
    for (const MessageBoxRecord &box : boxes_->records()) texts << box.text;
    return texts;
}

void StationEndToEndTest::useEmulator(const QStringList &arguments) {
    emulator_.reset();
    std::vector<std::string> words;
    for (const QString &argument : arguments) words.push_back(argument.toStdString());
    emulator_ = rr3036::testing::startEmulatorInEventLoop(words);
}

void StationEndToEndTest::init() {
    useEmulator(kGoodSock);
    boxes_ = std::make_unique<MessageBoxWatcher>(pressEnter);
    form_ = std::make_unique<TForm1>(reader_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void StationEndToEndTest::cleanup() {
    // The station leaves its port to the end of the program, but the library
    // here outlives each case's window, and through the vendor's DLL the next
    // case opens the same COM port: release it as the program's end would.
    if (emulator_ && comPort().startsWith(QLatin1String("COM"))) {
        reader_.CloseSpecComPort(comPort().mid(3).toInt());
    }
    form_.reset();
    boxes_.reset();
    emulator_.reset();
}

void StationEndToEndTest::connectReader() {
    QTest::mouseClick(element<QPushButton>("ButtonConnect"), Qt::LeftButton);
    QCOMPARE(element<QPushButton>("ButtonConnect")->text(), QStringLiteral("Disconnect"));
    QVERIFY(status().startsWith(QLatin1String("Port: COM")));
    // Through the vendor's DLL the port is a COM port by name, and its number is shown.
    if (comPort().startsWith(QLatin1String("COM"))) {
        QCOMPARE(status(), QStringLiteral("Port: ") + comPort());
    }
}

void StationEndToEndTest::goodSockShowsFourPass() {
    connectReader();
    // Before the first scan every zone shows both layers; wait for a verdict.
    QTRY_VERIFY(!shown("FrontF") && !shown("InsideF") && !shown("HeelF") && !shown("SoleF"));
    QVERIFY(shown("FrontS") && shown("InsideS") && shown("HeelS") && shown("SoleS"));
    QVERIFY(!shown("FailError"));
    QVERIFY(!shown("LabelTagCount"));
    QVERIFY(boxes_->records().isEmpty());
}

void StationEndToEndTest::missingTagShowsFailTheWarningAndTheCount() {
    connectReader();
    QTRY_VERIFY(!shown("SoleF"));
    QCOMPARE(tell("remove E004015000000004"), kOk);
    QTRY_VERIFY(shown("SoleF"));
    QVERIFY(!shown("SoleS"));
    QVERIFY(shown("FailError"));
    QVERIFY(shown("FrontS") && shown("InsideS") && shown("HeelS"));
    QTRY_COMPARE(element<QLabel>("LabelTagCount")->text(), QStringLiteral("3"));
    QVERIFY(shown("LabelTagCount"));
}

void StationEndToEndTest::emptyFieldShowsTheBackgroundAlone() {
    connectReader();
    QTRY_VERIFY(!shown("SoleF"));
    QCOMPARE(tell("tags"), kOk);
    QTRY_VERIFY(!shown("FrontS"));
    for (const char *layer : {"FailError", "FrontS", "FrontF", "InsideS", "InsideF", "HeelS",
                              "HeelF", "SoleS", "SoleF"}) {
        QVERIFY2(!shown(layer), layer);
    }
    QVERIFY(!shown("LabelTagCount"));
}

void StationEndToEndTest::unpluggedReaderIsReportedAndCanBeConnectedAgain() {
    connectReader();
    QTRY_VERIFY(!shown("SoleF"));
    QCOMPARE(tell("unplug"), kOk);
    QTRY_COMPARE(boxes_->records().size(), 1);
    QCOMPARE(boxes_->records().first().text, QStringLiteral("Scanner disconnected!"));
    QCOMPARE(element<QPushButton>("ButtonConnect")->text(), QStringLiteral("Connect"));
    QCOMPARE(status(), QStringLiteral("Port Closed"));
    // The last verdict stays on the screen.
    QVERIFY(shown("SoleS") && !shown("FailError"));

    QCOMPARE(tell("plug"), kOk);
    QCOMPARE(tell("remove E004015000000001"), kOk);
    connectReader();
    QTRY_VERIFY(shown("FrontF"));
    QVERIFY(shown("FailError"));
    QCOMPARE(boxes_->records().size(), 1);
}

void StationEndToEndTest::rejectedReaderDoesNotHideTheNextOne() {
    useEmulator(QStringList{"--address", "01"} + kGoodSock);
    QTest::mouseClick(element<QPushButton>("ButtonConnect"), Qt::LeftButton);
    QTRY_COMPARE(boxes_->records().size(), 2);
    QCOMPARE(boxes_->records().at(0).text,
             QStringLiteral("This device is not supported by the Orvel system."));
    QCOMPARE(boxes_->records().at(1).text, QStringLiteral("Communication error: Fail to Open!"));
    QCOMPARE(status(), QStringLiteral("Port Closed"));

    // The rejected reader's address stays with the station; the right reader
    // put on the port afterwards must still be found.
    useEmulator(kGoodSock);
    connectReader();
    QTRY_VERIFY(!shown("SoleF"));
    QVERIFY(!shown("FailError"));
}

// The station must release the port whenever it gives a reader up: a port it
// still held would fail every later Connect until the program restarts.
void StationEndToEndTest::connectOnTheSamePortFindsTheReaderAgain_data() {
    QTest::addColumn<QStringList>("emulatorArguments");
    QTest::addColumn<bool>("connectedFirst");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("remedy");
    QTest::addColumn<QStringList>("boxesOfTheFailure");
    QTest::addColumn<bool>("connectsAgain");

    const QString lost = QStringLiteral("Scanner disconnected!");
    const QString failToOpen = QStringLiteral("Communication error: Fail to Open!");
    const QString notSupported =
        QStringLiteral("This device is not supported by the Orvel system.");
    QTest::newRow("silent reader") << kGoodSock << true << "silent"
                                   << "answer" << QStringList{lost} << true;
    QTest::newRow("failed RF switch") << kGoodSock << false << "rfstatus 31"
                                      << "rfstatus 0" << QStringList{failToOpen} << true;
    // Still the wrong reader: found again, it is rejected again.
    QTest::newRow("rejected reader")
        << QStringList{"--address", "01"} + kGoodSock << false << QString() << QString()
        << QStringList{notSupported, failToOpen} << false;
}

void StationEndToEndTest::connectOnTheSamePortFindsTheReaderAgain() {
    QFETCH(QStringList, emulatorArguments);
    QFETCH(bool, connectedFirst);
    QFETCH(QString, fault);
    QFETCH(QString, remedy);
    QFETCH(QStringList, boxesOfTheFailure);
    QFETCH(bool, connectsAgain);
    auto *button = element<QPushButton>("ButtonConnect");

    useEmulator(emulatorArguments);
    if (connectedFirst) {
        connectReader();
        QTRY_VERIFY(!shown("SoleF"));
    }
    if (!fault.isEmpty()) QCOMPARE(tell(fault), kOk);
    if (!connectedFirst) QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE(boxTexts(), boxesOfTheFailure);
    QCOMPARE(button->text(), QStringLiteral("Connect"));
    QCOMPARE(status(), QStringLiteral("Port Closed"));

    if (!remedy.isEmpty()) QCOMPARE(tell(remedy), kOk);
    // A change in the field shows that the scans after the reconnection are read.
    QCOMPARE(tell("remove E004015000000001"), kOk);
    QTest::mouseClick(button, Qt::LeftButton);
    if (!connectsAgain) {
        QTRY_COMPARE(boxTexts(), boxesOfTheFailure + boxesOfTheFailure);
        return;
    }
    QCOMPARE(button->text(), QStringLiteral("Disconnect"));
    QVERIFY(status().startsWith(QLatin1String("Port: COM")));
    QTRY_VERIFY(shown("FrontF") && !shown("SoleF"));
    QVERIFY(shown("FailError"));
    QCOMPARE(boxTexts(), boxesOfTheFailure);
}

QTEST_MAIN(StationEndToEndTest)
#include "StationEndToEndTest.moc"
