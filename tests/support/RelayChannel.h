#pragma once

#include <string>
#include <vector>

#include "tests/support/LineChannel.h"

namespace rr3036::testing {

// The reader emulator for a test under Wine. Wine cannot start the Linux
// emulator: emulator-relay, beside the Wine program, starts one for each of
// these behind a COM port of the prefix. The two talk through the FIFOs named
// by TAVIK_EMULATOR_REQUESTS and TAVIK_EMULATOR_ANSWERS.
class RelayChannel : public LineChannel {
  public:
    explicit RelayChannel(const std::vector<std::string> &arguments);
    ~RelayChannel() override;
    RelayChannel(const RelayChannel &) = delete;
    RelayChannel &operator=(const RelayChannel &) = delete;

    void writeLine(const std::string &line) override;
    std::string readLine() override;
    int finish() override;

  private:
    // Windows HANDLEs, kept out of this header so that no test sees <windows.h>.
    void *requests_;
    void *answers_;
    bool running_ = false;
};

}  // namespace rr3036::testing
