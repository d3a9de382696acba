#pragma once

#include <chrono>

namespace rr3036 {

using Clock = std::chrono::steady_clock;

// The time left until `deadline`, rounded up so that a wait never wakes
// before it; zero once it has passed.
inline std::chrono::milliseconds timeLeftUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return left > std::chrono::milliseconds::zero() ? left : std::chrono::milliseconds::zero();
}

}  // namespace rr3036
