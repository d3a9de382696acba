#pragma once
// The installed Windows station started as a factory PC starts it, from a
// test that runs beside it under Wine.
#include <windows.h>

#include <QDir>
#include <QProcess>
#include <QTest>

#include "app/StationVersion.h"
#include "tests/support/TopLevelWindows.h"

inline const QString StationCaption = QStringLiteral("Tavik Tester Ver " TAVIK_STATION_VERSION);

// Starts `program` with nothing of the test's own environment to help it find
// its DLLs or plugins (it runs on what its folder holds) and waits for its
// main window. Null, with `failure` saying why, if the window never showed.
inline HWND startStationFromItsFolder(QProcess &station, const QString &program, int timeoutMs,
                                      QString &failure) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PATH", "C:\\windows\\system32;C:\\windows");
    station.setProcessEnvironment(environment);
    station.setWorkingDirectory(QDir::tempPath());
    station.start(program, {});
    if (!station.waitForStarted(timeoutMs)) {
        failure = program + ": " + station.errorString();
        return nullptr;
    }
    HWND window = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            window = visibleTopLevel(station.processId(), StationCaption);
            return window != nullptr || station.state() != QProcess::Running;
        },
        timeoutMs);
    if (window == nullptr) {
        failure = station.state() == QProcess::Running
                      ? QString("no window")
                      : QString("the station ended with status %1 before its window showed")
                            .arg(station.exitCode());
    }
    return window;
}
