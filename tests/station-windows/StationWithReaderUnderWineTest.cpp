// The installed Windows station on a reader: the emulator behind a COM port,
// reached through rr3036-host.exe and RR3036.dll from the station's folder.
// What the operator sees is read from the screen, as the station draws it.
// TAVIK_STATION_PROGRAM and TAVIK_SCREENSHOT in the environment name another
// installed station (the MSI's) and where its picture goes.
#include <windows.h>

#include <tlhelp32.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <memory>

#include "app/fonts/StationFonts.h"
#include "tests/doubles/window/Composition.h"
#include "tests/doubles/window/Station.h"
#include "tests/support/EmulatorProcess.h"
#include "tests/support/StationFromFolder.h"

namespace {

const QString InformationCaption = QStringLiteral("Information");
const QString Port = QStringLiteral(TAVIK_STATION_PORT);
constexpr int TimeoutMs = 60000;

QString fromEnvironment(const char *name, const char *fallback) {
    return qEnvironmentVariable(name, QString::fromUtf8(fallback));
}

const std::vector<std::string> GoodSock = {
    "--tag", "12:E004015000000001", "--tag", "13:E004015000000002",
    "--tag", "14:E004015000000003", "--tag", "15:E004015000000004"};

const QStringList FourPass = {"backgroundImage", "InsideS", "FrontS", "HeelS", "SoleS"};
const QStringList SoleFails = {"backgroundImage", "InsideS", "FrontS",
                               "HeelS",           "SoleF",   "FailError"};

// Inside each zone box, on the warning banner and triangle, and a grid over
// the pictures.
QList<QPoint> samplePoints() {
    QList<QPoint> points = {{220, 335}, {220, 740},  {1375, 335}, {1375, 740},
                            {700, 840}, {1260, 940}, {980, 300},  {700, 740}};
    for (int y = 30; y < 1041; y += 47)
        for (int x = 3; x < 1920; x += 61) points << QPoint(x, y);
    return points;
}

// How many processes of this prefix run the program named `exeName`.
int runningCount(const wchar_t *exeName) {
    int count = 0;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry))
        count += _wcsicmp(entry.szExeFile, exeName) == 0 ? 1 : 0;
    CloseHandle(snapshot);
    return count;
}

}  // namespace

class StationWithReaderUnderWineTest : public QObject {
    Q_OBJECT

    std::unique_ptr<rr3036::testing::EmulatorProcess> emulator;
    QProcess station;
    HWND window = nullptr;
    // The same window in this process, on a scripted reader: what its status
    // bar and count look like with this platform's style and fonts.
    std::unique_ptr<Station> reference;

    QImage clientArea() const {
        RECT client{};
        GetClientRect(window, &client);
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, origin.x, origin.y, client.right, client.bottom)
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // Waits until the pictures show `layers`, away from the count's text;
    // the problems at the last look otherwise.
    QStringList waitForLayers(const QStringList &layers, const QString &count = {}) {
        QRect countText;
        if (!count.isEmpty()) {
            const auto *label = reference->element<QLabel>("LabelTagCount");
            countText = QFontMetrics(label->font()).boundingRect(count);
            countText.moveCenter(label->geometry().center());
            countText.adjust(-20, -20, 20, 20);
        }
        QStringList problems;
        // The problems tell whether the wait succeeded.
        (void)QTest::qWaitFor(
            [&] {
                const QImage shot = clientArea();
                problems.clear();
                for (const QPoint &point : samplePoints()) {
                    if (countText.contains(point) || QRect(0, 0, 75, 25).contains(point)) continue;
                    const QColor expected = composedPixel(layers, point);
                    if (!sameColour(shot.pixelColor(point), expected, 3))
                        problems << QString("(%1, %2): %3 instead of %4")
                                        .arg(point.x())
                                        .arg(point.y())
                                        .arg(shot.pixelColor(point).name(), expected.name());
                }
                return problems.isEmpty();
            },
            TimeoutMs);
        return problems;
    }

  private slots:
    void initTestCase() {
        registerTahomaFace();
        emulator = std::make_unique<rr3036::testing::EmulatorProcess>(GoodSock);
        QCOMPARE(QString::fromStdString(emulator->port()), Port);
        reference = std::make_unique<Station>();

        QString failure;
        window = startStationFromItsFolder(
            station, fromEnvironment("TAVIK_STATION_PROGRAM", TAVIK_STATION_PROGRAM), TimeoutMs,
            failure);
        QVERIFY2(window, qPrintable(failure));
    }

    void cleanupTestCase() {
        if (station.state() != QProcess::NotRunning) {
            station.kill();
            station.waitForFinished();
        }
        emulator.reset();
    }

    // Enter presses Connect, which has the focus: the station opens the
    // emulator's port, says which in its status bar and scans on its own.
    void enterConnectsAndFourGoodTagsPass() {
        pressKey(window, VK_RETURN);

        reference->form.SetStatusPanelText(("Port: " + Port).toStdString());
        const QRect statusBar = reference->element("StatusBar1")->geometry();
        const QImage expectedBar =
            reference->form.grab(statusBar).toImage().convertToFormat(QImage::Format_RGB32);
        // The panel's text and the frame around it; the panel's right end
        // moves with the size grip, drawn only where the window can be resized.
        const QLabel *panel = reference->element<QLabel>("StatusPanel0");
        QRect compared = panel->geometry();
        compared.setWidth(QFontMetrics(panel->font()).horizontalAdvance(panel->text()) + 20);
        QPoint differing;
        const bool portShown = QTest::qWaitFor(
            [&] {
                const QImage bar = clientArea().copy(statusBar);
                for (int y = compared.top(); y <= compared.bottom(); ++y)
                    for (int x = compared.left(); x <= compared.right(); ++x)
                        if (!sameColour(bar.pixelColor(x, y), expectedBar.pixelColor(x, y), 2)) {
                            differing = QPoint(x, y);
                            return false;
                        }
                return true;
            },
            TimeoutMs);
        QVERIFY2(portShown,
                 qPrintable(QString("the status bar does not read \"Port: %1\" (first differing "
                                    "pixel at %2, %3)")
                                .arg(Port)
                                .arg(differing.x())
                                .arg(differing.y())));

        const QStringList problems = waitForLayers(FourPass);
        clientArea().save(fromEnvironment("TAVIK_SCREENSHOT", TAVIK_SCREENSHOT));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
        QVERIFY2(!visibleTopLevel(station.processId(), InformationCaption),
                 "an information box showed");
        QCOMPARE(runningCount(L"rr3036-host.exe"), 1);
    }

    void removedTagFailsItsZoneWithTheWarning() {
        QCOMPARE(emulator->command("remove E004015000000004"), std::string("ok"));
        const QStringList problems = waitForLayers(SoleFails, "3");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
        QVERIFY(!visibleTopLevel(station.processId(), InformationCaption));
    }

    void closingTheWindowEndsTheStationAndItsReaderHost() {
        PostMessageW(window, WM_CLOSE, 0, 0);
        QVERIFY2(station.waitForFinished(TimeoutMs), "still running after its window closed");
        QCOMPARE(station.exitStatus(), QProcess::NormalExit);
        QCOMPARE(station.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(runningCount(L"rr3036-host.exe"), 0, TimeoutMs);
    }
};

QTEST_MAIN(StationWithReaderUnderWineTest)
#include "StationWithReaderUnderWineTest.moc"
