#pragma once

#include <chrono>

namespace rr3036 {

using namespace std::chrono_literals;

// How long a request may take to leave.
inline constexpr auto kWriteTimeout = 100ms;
// How long a complete reply may take after the request has left.
inline constexpr auto kCommandReplyTimeout = 200ms;
inline constexpr auto kInventoryReplyTimeout = 500ms;
// Once a faulty frame has been seen, the reply is given up when the line has
// been quiet this long, instead of waiting out the whole reply time.
inline constexpr auto kQuietAfterFault = 20ms;

}  // namespace rr3036
