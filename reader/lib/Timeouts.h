#pragma once

#include <chrono>

#include "Frame.h"
#include "LineSettings.h"

namespace rr3036 {

using namespace std::chrono_literals;

// How long a request may take to leave.
inline constexpr auto kWriteTimeout = 100ms;

// How long a reader may take before it starts to answer a command other than
// an inventory; an inventory may take the reader's own inventory time limit,
// which it reports in its information (byte 6, units of 100 ms).
inline constexpr std::chrono::milliseconds kCommandAnswerTime = 100ms;
inline constexpr std::chrono::milliseconds kInventoryTimeLimitUnit = 100ms;
// The longest limit a reader can report, assumed until it has reported its own.
inline constexpr std::chrono::milliseconds kLongestInventoryTimeLimit =
    255 * kInventoryTimeLimitUnit;

// Added to every reply time for what the line's timing does not tell: the
// host's scheduling and the buffering of serial adapters. A soak on a loaded
// 2-core machine saw a reply at the reader's limit arrive over 100 ms late.
inline constexpr std::chrono::milliseconds kReplyMargin = 250ms;

// Once a faulty or stray frame has been seen, the reply is given up when the
// line has been quiet as long as the largest reply takes on it.
inline constexpr std::chrono::microseconds kQuietAfterFault =
    protocol::lineTime(protocol::kLargestFrame);

}  // namespace rr3036
