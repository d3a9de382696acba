#pragma once

// The times of a call of our reader library, and the bounds they add up to
// (docs/reader-protocol.md, "Bounds"). Every figure derived from them is
// derived here.

#include <chrono>

#include "reader/protocol/Frame.h"
#include "reader/protocol/LineSettings.h"
#include "reader/protocol/Messages.h"

namespace rr3036 {

using std::chrono::milliseconds;

// How long a request may take to leave.
inline constexpr milliseconds kWriteTimeout{100};

// How long a reader may take before it starts to answer a command other than
// an inventory; an inventory may take the reader's own inventory time limit,
// which it reports in its information (protocol::kInventoryTimeLimitAt).
inline constexpr milliseconds kCommandAnswerTime{100};
// The longest limit a reader can report, assumed until it has reported its own.
inline constexpr milliseconds kLongestInventoryTimeLimit = 255 * protocol::kInventoryTimeLimitUnit;

// Added to every reply time for what the line's timing does not tell: the
// host's scheduling and the buffering of serial adapters. A soak on a loaded
// 2-core machine saw a reply at the reader's limit arrive over 100 ms late.
inline constexpr milliseconds kReplyMargin{250};

// Once a faulty or stray frame has been seen, the reply is given up when the
// line has been quiet as long as the largest reply takes on it.
inline constexpr std::chrono::microseconds kQuietAfterFault =
    protocol::lineTime(protocol::kLargestFrame);

// The longest request the library sends: RF control, with one byte of DATA.
inline constexpr size_t kLargestRequest = protocol::kSmallestFrame + 1;

// The longest a call takes whatever the line sends, to a reader that may take
// `readerTime` before it answers: the request written and on the line, the
// reader's time, the largest reply on the line and the margin.
constexpr milliseconds callBound(milliseconds readerTime,
                                 size_t replyBytes = protocol::kLargestFrame) {
    return std::chrono::ceil<milliseconds>(kWriteTimeout + protocol::lineTime(kLargestRequest) +
                                           readerTime + protocol::lineTime(replyBytes) +
                                           kReplyMargin);
}

// The same for a reader that stays silent: nothing announces a longer reply
// than the smallest.
constexpr milliseconds silentReaderBound(milliseconds readerTime) {
    return callBound(readerTime, protocol::kSmallestFrame);
}

// GetReaderInformation and OpenRf; AutoOpenComPort for each candidate port.
inline constexpr milliseconds kCommandBound = callBound(kCommandAnswerTime);

// Inventory, to a reader whose inventory time limit is `limit`.
constexpr milliseconds inventoryBound(milliseconds limit) {
    return callBound(limit);
}

}  // namespace rr3036
