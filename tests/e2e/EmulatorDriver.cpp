#include "EmulatorDriver.h"

#include <QFile>
#include <QTest>
#include <cstdio>

namespace {
constexpr int kAnswerTimeoutMs = 10000;
}

EmulatorDriver::EmulatorDriver(const QStringList &arguments) {
    process_.setProgram(QStringLiteral(READER_EMULATOR_PATH));
    process_.setArguments(arguments);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
    const QString first = nextLine();
    if (first.startsWith(QLatin1String("port "))) takePort(first.mid(5));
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
            takePort(answer.mid(5));
            continue;
        }
        return answer == QLatin1String("ok");
    }
}

void EmulatorDriver::takePort(const QString &path) {
    port_ = path;
    // Through the vendor's DLL under Wine the reader sits behind a COM port of
    // the prefix, which names this link: each new pseudo-terminal moves it.
    const QString link = qEnvironmentVariable("TAVIK_VENDOR_COM_LINK");
    const QString comPort = qEnvironmentVariable("TAVIK_VENDOR_COM_PORT");
    if (link.isEmpty() || comPort.isEmpty()) return;
    const QString moving = link + QStringLiteral(".new");
    QFile::remove(moving);
    if (QFile::link(path, moving) && std::rename(qPrintable(moving), qPrintable(link)) == 0) {
        port_ = comPort;
    } else {
        port_.clear();
    }
}

QString EmulatorDriver::nextLine() {
    // The window's timer keeps scanning while we wait: the station is live.
    const bool complete =
        QTest::qWaitFor([this] { return process_.canReadLine(); }, kAnswerTimeoutMs);
    if (!complete) return {};
    return QString::fromUtf8(process_.readLine()).trimmed();
}
