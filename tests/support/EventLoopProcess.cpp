/*
 * Talks to a program line by line through QProcess, waiting for its output inside the Qt event
 * loop so that the caller's timers and events still run. Closing its input is the request to end,
 * and finish kills it only if that goes unheeded.
 */
#include "EventLoopProcess.h"

#include <QTest>

#include "ChildProcess.h"

namespace rr3036::testing {
namespace {

// Only a guard against a hung program, never a timing expectation.
constexpr int kGiveUpMs = 10000;

}  // namespace

EventLoopProcess::EventLoopProcess(const std::vector<std::string> &command) {
    QStringList arguments;
    // The first word is the program itself, so command must not be empty.
    for (auto word = command.begin() + 1; word != command.end(); ++word) {
        arguments << QString::fromStdString(*word);
    }
    process_.setProgram(QString::fromStdString(command.front()));
    process_.setArguments(arguments);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
}

EventLoopProcess::~EventLoopProcess() {
    if (process_.state() != QProcess::NotRunning) finish();
}

void EventLoopProcess::writeLine(const std::string &line) {
    process_.write(QByteArray::fromStdString(line + "\n"));
}

std::string EventLoopProcess::readLine() {
    if (!QTest::qWaitFor([this] { return process_.canReadLine(); }, kGiveUpMs)) return {};
    // trimmed removes the newline, a carriage return before it, and any outer spaces.
    return process_.readLine().trimmed().toStdString();
}

int EventLoopProcess::finish() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(kGiveUpMs)) process_.kill();
    // Collects the killed process; after a normal end it returns at once.
    process_.waitForFinished();
    return process_.exitCode();
}

std::unique_ptr<LineChannel> startEmulatorInEventLoop(const std::vector<std::string> &arguments) {
    return std::make_unique<EventLoopProcess>(emulatorCommand(arguments));
}

}  // namespace rr3036::testing
