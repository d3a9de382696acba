#pragma once

#include <chrono>
#include <optional>

namespace rr3036::bridge {

// The variable that gives an open which starts the host more time than
// kOpenBound, where Wine starts slowly (an emulated 32-bit Wine; a first start
// that a virus scanner holds up).
inline constexpr const char *kHostStartVariable = "RR3036_HOST_START_SECONDS";
inline constexpr int kLongestHostStartSeconds = 3600;

// The bound that `text` names, whole seconds from 1 to kLongestHostStartSeconds;
// nothing for anything else.
std::optional<std::chrono::milliseconds> parseHostStartSeconds(const char *text);

}  // namespace rr3036::bridge
