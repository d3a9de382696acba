#include "EmulatorDriver.h"

#include <QTest>

namespace {
constexpr int kAnswerTimeoutMs = 10000;
}

EmulatorDriver::EmulatorDriver(const QStringList &arguments) {
    process_.setProgram(QStringLiteral(READER_EMULATOR_PATH));
    process_.setArguments(arguments);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
    const QString first = nextLine();
    if (first.startsWith(QLatin1String("port "))) port_ = first.mid(5);
}

EmulatorDriver::~EmulatorDriver() {
    process_.write("quit\n");
    if (!process_.waitForFinished(kAnswerTimeoutMs)) process_.kill();
}

bool EmulatorDriver::command(const QString &line) {
    process_.write((line + QLatin1Char('\n')).toUtf8());
    for (;;) {
        const QString answer = nextLine();
        if (answer.startsWith(QLatin1String("port "))) {
            port_ = answer.mid(5);
            continue;
        }
        return answer == QLatin1String("ok");
    }
}

QString EmulatorDriver::nextLine() {
    // The window's timer keeps scanning while we wait: the station is live.
    const bool complete =
        QTest::qWaitFor([this] { return process_.canReadLine(); }, kAnswerTimeoutMs);
    if (!complete) return {};
    return QString::fromUtf8(process_.readLine()).trimmed();
}
