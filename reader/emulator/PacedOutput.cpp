/*
 * Gives each byte the time at which it would have crossed a real line and holds it until then. The
 * caller asks for due(), writes what it can, and reports the count to written(); bytes stay queued
 * until then.
 */
#include "reader/emulator/PacedOutput.h"

#include <algorithm>

#include "reader/protocol/LineSettings.h"

namespace rr3036::emulator {

// An answer queued while an earlier one is still going out starts when that one ends, even if its
// own delay is over.
void PacedOutput::send(std::span<const uint8_t> bytes, Clock::time_point notBefore) {
    // Each byte's time counts from the start, so rounding does not add up.
    const Clock::time_point start = std::max(notBefore, lineFreeAt_);
    for (size_t i = 0; i < bytes.size(); ++i) {
        queue_.push_back({.dueAt = start + protocol::lineTime(i + 1), .value = bytes[i]});
    }
    lineFreeAt_ = start + protocol::lineTime(bytes.size());
}

std::vector<uint8_t> PacedOutput::due(Clock::time_point now) const {
    std::vector<uint8_t> bytes;
    for (auto byte = queue_.begin(); byte != queue_.end() && byte->dueAt <= now; ++byte) {
        bytes.push_back(byte->value);
    }
    return bytes;
}

// `count` must not exceed what due() returned.
void PacedOutput::written(size_t count) {
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
}

std::optional<PacedOutput::Clock::time_point> PacedOutput::nextDue() const {
    if (queue_.empty()) {
        return std::nullopt;
    }
    return queue_.front().dueAt;
}

void PacedOutput::clear() {
    queue_.clear();
    // The epoch lies before any later `notBefore`, so the next transmission needn't wait for a
    // dropped one.
    lineFreeAt_ = {};
}

}  // namespace rr3036::emulator
