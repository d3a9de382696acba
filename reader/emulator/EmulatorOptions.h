#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TagRecord.h"

namespace rr3036::emulator {

struct EmulatorOptions {
    uint8_t address = 0x00;
    std::vector<TagRecord> tags;
    bool demo = false;
};

inline constexpr const char *kUsage =
    "usage: reader-emulator [--address HH] [--tag DSFID:UID]... [--demo]";

// Nullopt with `problem` set when the arguments are not understood.
std::optional<EmulatorOptions> parseOptions(const std::vector<std::string> &arguments,
                                            std::string &problem);

}  // namespace rr3036::emulator
