#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/LineChannel.h"

namespace rr3036::testing {

// A program run with pipes on its standard input and output, spoken to line by
// line. `whileWaiting`, if given, runs between short waits for its output: the
// caller's event loop, so that a station under test goes on scanning.
class ChildProcess : public LineChannel {
  public:
    explicit ChildProcess(const std::vector<std::string> &command,
                          std::function<void()> whileWaiting = {});
    ~ChildProcess() override;
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    void writeLine(const std::string &line) override;
    std::string readLine() override;
    // Ends its standard input, as a driver that goes away does.
    void closeInput();
    int finish() override;

  private:
    std::function<void()> whileWaiting_;
    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string pending_;
};

// The reader emulator's command line: TAVIK_READER_EMULATOR in the environment
// names another copy (an unpacked package's, or one behind a COM port of Wine).
std::vector<std::string> emulatorCommand(const std::vector<std::string> &arguments);

}  // namespace rr3036::testing
