#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/LineChannel.h"

namespace rr3036::testing {

// The reader emulator driven by a test: it plays the reader on a line, its
// port, and takes commands ("remove UID", "unplug", ...). On Linux the port is
// put into RR3036_PORTS, so that our library finds it. Behind a COM port of
// Wine (emulator-behind-com-port), the port is that COM port.
class EmulatorProcess {
  public:
    // Started as this platform's tests start it. `whileWaiting`, if given, runs
    // while an answer is awaited (EventLoopEmulator.h: the caller's event loop).
    explicit EmulatorProcess(const std::vector<std::string> &arguments = {},
                             std::function<void()> whileWaiting = {});

    const std::string &port() const { return port_; }
    // Sends one command and returns the emulator's answer ("ok" or
    // "error: ..."). A "port PATH" line before the answer (after "plug")
    // becomes the new port.
    std::string command(const std::string &line);
    // "unplug" then "plug": the reader on a new line.
    void replug();
    int quit();

  private:
    void takePort(const std::string &line);

    std::unique_ptr<LineChannel> channel_;
    std::string port_;
};

}  // namespace rr3036::testing
