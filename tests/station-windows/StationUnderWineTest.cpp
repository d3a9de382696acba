// The installed Windows station run from its folder alone: it opens its
// window, with the pictures the Linux station shows, takes the Enter key, and
// ends when the window is closed. TAVIK_STATION_PROGRAM and TAVIK_SCREENSHOT
// in the environment name another installed station (the MSI's) and where its
// picture goes.
#include <windows.h>

#include <tlhelp32.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <utility>

#include "tests/doubles/window/Composition.h"
#include "tests/support/StationFromFolder.h"

namespace {

// The information box's caption, which "Communication error: Fail to Open!" has.
const QString InformationCaption = QStringLiteral("Information");
constexpr int StartTimeoutMs = 60000;

QString fromEnvironment(const char *name, const char *fallback) {
    return qEnvironmentVariable(name, QString::fromUtf8(fallback));
}
const QString Program = fromEnvironment("TAVIK_STATION_PROGRAM", TAVIK_STATION_PROGRAM);

// Inside, Front, Heel and Sole boxes, a rim, the banner and the gold rule.
const QList<QPoint> SamplePoints = {{220, 335}, {220, 740}, {1375, 335}, {1375, 740},
                                    {208, 390}, {600, 60},  {941, 984}};

// Where the style and fonts of the platform draw: the Connect button and the
// status bar. Everything else in the client area is the pictures.
const QList<QRect> PlatformDrawn = {{0, 0, 75, 25}, {0, 1041, 1920, 19}};

BOOL CALLBACK collectTitle(HWND window, LPARAM titles) {
    auto *found = reinterpret_cast<std::pair<DWORD, QStringList> *>(titles);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    if (owner == found->first && IsWindowVisible(window))
        found->second << QString::fromWCharArray(title);
    return TRUE;
}

// For failure messages: the captions of a process's visible top-level windows.
QString visibleTitles(qint64 processId) {
    std::pair<DWORD, QStringList> found{static_cast<DWORD>(processId), {}};
    EnumWindows(collectTitle, reinterpret_cast<LPARAM>(&found));
    return "windows shown: \"" + found.second.join("\", \"") + "\"";
}

// The file names of the DLLs loaded into a process, with their folders.
QStringList loadedModules(qint64 processId) {
    QStringList modules;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, static_cast<DWORD>(processId));
    if (snapshot == INVALID_HANDLE_VALUE) return modules;
    MODULEENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Module32FirstW(snapshot, &entry); more; more = Module32NextW(snapshot, &entry))
        modules << QDir::fromNativeSeparators(QString::fromWCharArray(entry.szExePath)).toLower();
    CloseHandle(snapshot);
    return modules;
}

QRect clientRectOnScreen(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return QRect(origin.x, origin.y, client.right - client.left, client.bottom - client.top);
}

bool platformDrawn(QPoint point) {
    for (const QRect &area : PlatformDrawn)
        if (area.contains(point)) return true;
    return false;
}

}  // namespace

class StationUnderWineTest : public QObject {
    Q_OBJECT

    QProcess station;
    HWND window = nullptr;

  private slots:
    void init() {
        QString failure;
        window = startStationFromItsFolder(station, Program, StartTimeoutMs, failure);
        QVERIFY2(window, qPrintable(failure));
    }

    void cleanup() {
        if (station.state() != QProcess::NotRunning) {
            station.kill();
            station.waitForFinished();
        }
    }

    void opensItsWindowWithTheWindowsPluginsFromItsFolder() {
        RECT client{};
        GetClientRect(window, &client);
        QCOMPARE(QSize(client.right, client.bottom), QSize(1920, 1060));
        // The frame's top edge on the screen's; at the left only the frame's
        // border, whose invisible part Windows counts into the window's
        // rectangle, may lie beyond the screen's edge.
        RECT frame{};
        GetWindowRect(window, &frame);
        QCOMPARE(frame.top, 0L);
        const QRect clientOnScreen = clientRectOnScreen(window);
        QVERIFY2(frame.left <= 0 && clientOnScreen.left() >= 0 && clientOnScreen.left() <= 8,
                 qPrintable(QString("frame at x %1, client at x %2")
                                .arg(frame.left)
                                .arg(clientOnScreen.left())));

        const QString folder = QFileInfo(QDir::fromNativeSeparators(Program)).path().toLower();
        const QStringList modules = loadedModules(station.processId());
        for (const QString &module :
             {QString("/qt6core.dll"), QString("/qt6widgets.dll"), QString("/libstdc++-6.dll"),
              QString("/platforms/qwindows.dll"), QString("/styles/qwindowsvistastyle.dll")})
            QVERIFY2(
                modules.contains(folder + module),
                qPrintable(module + " not loaded from " + folder + ":\n" + modules.join("\n")));
    }

    // The Linux station's start screen, taken on its X server, and the
    // Windows station's client area show the same pictures pixel for pixel;
    // only the button and the status bar are drawn by each platform's style
    // and fonts.
    void showsTheStartScreenOfTheLinuxStation() {
        const QImage linux = QImage(TAVIK_LINUX_SCREENSHOT).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!linux.isNull());
        QScreen *screen = QGuiApplication::primaryScreen();
        const QRect client = clientRectOnScreen(window);
        QImage shot;
        QStringList problems;
        const bool settled = QTest::qWaitFor(
            [&] {
                shot =
                    screen->grabWindow(0, client.x(), client.y(), client.width(), client.height())
                        .toImage()
                        .convertToFormat(QImage::Format_RGB32);
                problems.clear();
                for (const QPoint &point : SamplePoints)
                    if (!sameColour(shot.pixelColor(point), composedPixel(startLayers(), point), 3))
                        problems << QString("(%1, %2) shows %3")
                                        .arg(point.x())
                                        .arg(point.y())
                                        .arg(shot.pixelColor(point).name());
                return problems.isEmpty();
            },
            StartTimeoutMs);
        shot.save(fromEnvironment("TAVIK_SCREENSHOT", TAVIK_SCREENSHOT));
        QVERIFY2(settled, qPrintable(problems.join("\n")));

        int differing = 0;
        QPoint first;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QPoint point(x, y);
                if (platformDrawn(point) ||
                    sameColour(shot.pixelColor(point), linux.pixelColor(point), 2))
                    continue;
                if (differing++ == 0) first = point;
            }
        QVERIFY2(differing == 0, qPrintable(QString("%1 pixels differ from the Linux station's, "
                                                    "the first at (%2, %3)")
                                                .arg(differing)
                                                .arg(first.x())
                                                .arg(first.y())));
    }

    // Enter presses Connect, which has the focus; with no reader to be found
    // the station says so in its information box.
    void enterPressesConnect() {
        pressKey(window, VK_RETURN);
        HWND box = nullptr;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         box = visibleTopLevel(station.processId(), InformationCaption);
                         return box != nullptr;
                     },
                     StartTimeoutMs),
                 qPrintable("no message box after Enter; " + visibleTitles(station.processId())));
        PostMessageW(box, WM_CLOSE, 0, 0);
        QVERIFY(QTest::qWaitFor(
            [&] { return visibleTopLevel(station.processId(), InformationCaption) == nullptr; },
            StartTimeoutMs));
        QVERIFY(station.state() == QProcess::Running);
    }

    void closingTheWindowEndsTheProgram() {
        PostMessageW(window, WM_CLOSE, 0, 0);
        QVERIFY2(station.waitForFinished(StartTimeoutMs), "still running after its window closed");
        QCOMPARE(station.exitStatus(), QProcess::NormalExit);
        QCOMPARE(station.exitCode(), 0);
    }
};

QTEST_MAIN(StationUnderWineTest)
#include "StationUnderWineTest.moc"
