#pragma once

#include <QProcess>

#include "LineChannel.h"

namespace rr3036::testing {

// A program spoken to line by line while the caller's event loop keeps
// running: a station under test goes on scanning while the test waits.
class EventLoopProcess : public LineChannel {
  public:
    explicit EventLoopProcess(const std::vector<std::string> &command);
    ~EventLoopProcess() override;

    void writeLine(const std::string &line) override;
    std::string readLine() override;
    int finish() override;

  private:
    QProcess process_;
};

// The reader emulator as ChildProcess starts it, reached while the event loop runs.
std::unique_ptr<LineChannel> startEmulatorInEventLoop(const std::vector<std::string> &arguments);

}  // namespace rr3036::testing
