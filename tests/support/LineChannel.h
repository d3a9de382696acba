#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rr3036::testing {

// A program spoken to line by line: the reader emulator's standard input and
// output, however the test reaches them.
class LineChannel {
  public:
    virtual ~LineChannel() = default;

    virtual void writeLine(const std::string &line) = 0;
    // The next line without its line break; empty at the end of the output or
    // when none has come for a long while (so that a broken program fails a
    // test instead of hanging it).
    virtual std::string readLine() = 0;
    // Ends its input and waits for it to end; its exit status.
    virtual int finish() = 0;
};

// The reader emulator started with `arguments`, reached as this platform's
// tests reach it: a child process on Linux (ChildProcess.cpp), emulator-relay
// beside a program under Wine (RelayChannel.cpp). `whileWaiting`, if given,
// runs while an answer is awaited (on Linux).
std::unique_ptr<LineChannel> startEmulator(const std::vector<std::string> &arguments,
                                           std::function<void()> whileWaiting = {});

}  // namespace rr3036::testing
