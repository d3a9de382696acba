#pragma once

#include <chrono>
#include <optional>

namespace rr3036::bridge {

// kHostStartVariable (EnvironmentVariables.h) allows at most this much.
inline constexpr int kLongestHostStartSeconds = 3600;

// The bound that `text` names, whole seconds from 1 to kLongestHostStartSeconds;
// nothing for anything else.
std::optional<std::chrono::milliseconds> parseHostStartSeconds(const char *text);

}  // namespace rr3036::bridge
