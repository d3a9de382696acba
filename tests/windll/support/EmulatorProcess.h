#pragma once

#include <string>
#include <vector>

namespace rr3036::testing {

// reader-emulator for a test under Wine. Wine cannot start the Linux emulator:
// emulator-relay, beside the Wine program, starts one for each of these and
// maps its pseudo-terminal to a COM port of the prefix. The two talk through
// the FIFOs named by TAVIK_EMULATOR_REQUESTS and TAVIK_EMULATOR_ANSWERS.
class EmulatorProcess {
  public:
    explicit EmulatorProcess(const std::vector<std::string> &arguments = {});
    ~EmulatorProcess();
    EmulatorProcess(const EmulatorProcess &) = delete;
    EmulatorProcess &operator=(const EmulatorProcess &) = delete;

    // The COM port the emulator's pseudo-terminal is mapped to ("COM7").
    const std::string &port() const { return port_; }
    // Sends one command and returns the emulator's answer ("ok" or "error: ...").
    std::string command(const std::string &line);
    // "unplug" then "plug": a new pseudo-terminal behind the same COM port.
    void replug();
    int quit();

  private:
    std::string request(const std::string &line);

    // Windows HANDLEs, kept out of this header so that no test sees <windows.h>.
    void *requests_;
    void *answers_;
    std::string port_;
    bool running_ = false;
};

}  // namespace rr3036::testing
