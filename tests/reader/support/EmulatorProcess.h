#pragma once

#include <string>
#include <vector>

#include "ChildProcess.h"

namespace rr3036::testing {

// reader-emulator as a child process. Its pseudo-terminal is put into
// RR3036_PORTS, so that the library finds it. With TAVIK_VENDOR_COM_LINK and
// TAVIK_VENDOR_COM_PORT set (with-vendor-dll), the link is pointed at the
// pseudo-terminal and the COM port ("COM7") stands in for it. `program` may
// name another copy of the emulator, an installed one.
class EmulatorProcess {
  public:
    explicit EmulatorProcess(const std::vector<std::string> &arguments = {},
                             const std::string &program = READER_EMULATOR_PATH);

    const std::string &port() const { return port_; }
    // Sends one command and returns the emulator's answer ("ok" or "error: ...").
    std::string command(const std::string &line);
    // "unplug" then "plug": a new pseudo-terminal, put into RR3036_PORTS.
    void replug();
    int quit();

  private:
    void takePort(const std::string &line);

    ChildProcess process_;
    std::string port_;
};

}  // namespace rr3036::testing
