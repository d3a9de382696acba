#pragma once

#include <string>
#include <string_view>

#include "reader/emulator/EmulatedReader.h"

namespace rr3036::emulator {

// Carries out one line of the emulator's standard input on the reader. The
// commands that touch the line itself are handed back to the caller.
class CommandInterpreter {
  public:
    enum class LineAction { None, Unplug, Plug, Quit };

    struct Outcome {
        std::string reply;  // "ok" or "error: <reason>"; empty when the caller answers
        LineAction action = LineAction::None;
    };

    explicit CommandInterpreter(EmulatedReader &reader) : reader_(reader) {}

    Outcome execute(std::string_view line);

  private:
    EmulatedReader &reader_;
};

}  // namespace rr3036::emulator
