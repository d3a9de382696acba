#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "reader/emulator/TagRecord.h"

namespace rr3036::emulator {

struct EmulatorOptions {
    uint8_t address = 0x00;
    std::vector<TagRecord> tags;
    bool demo = false;
    bool help = false;
};

// The usage line and the help, under the name the program was started by
// (reader-emulator in the build tree, tavik-reader-emulator installed).
std::string usage(const std::string &program);
std::string help(const std::string &program);

// Nullopt with `problem` set when the arguments are not understood.
std::optional<EmulatorOptions> parseOptions(const std::vector<std::string> &arguments,
                                            std::string &problem);

}  // namespace rr3036::emulator
