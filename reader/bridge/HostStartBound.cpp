/*
 * Reads a start bound given as text and accepts it only when the whole string is one number in
 * range.
 */
#include "reader/bridge/HostStartBound.h"

#include <charconv>
#include <cstring>

namespace rr3036::bridge {

std::optional<std::chrono::milliseconds> parseHostStartSeconds(const char *text) {
    if (text == nullptr) {
        return std::nullopt;
    }
    const char *end = text + std::strlen(text);
    int seconds = 0;
    const auto [stop, error] = std::from_chars(text, end, seconds);
    // stop must reach the end, which refuses "30s"; from_chars itself refuses an empty string, a
    // leading space or a plus sign.
    if (error != std::errc{} || stop != end || seconds < 1 || seconds > kLongestHostStartSeconds) {
        return std::nullopt;
    }
    return std::chrono::seconds{seconds};
}

}  // namespace rr3036::bridge
