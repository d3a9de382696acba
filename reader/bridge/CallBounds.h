#pragma once

#include <chrono>

#include "reader/common/Deadline.h"
#include "reader/common/Timeouts.h"
#include "reader/wire/Wire.h"

namespace rr3036::bridge {

using std::chrono::milliseconds;

// What the bridge may add to a call's library bound: the reply is awaited
// kReplyAllowance longer, and the rest goes to ending a host that missed it.
inline constexpr milliseconds kBridgeAddition{50};
inline constexpr milliseconds kReplyAllowance{40};

// The bridge cannot see the vendor reader's own inventory time limit; it
// allows a reader up to this much, so a slow but healthy reader is never
// taken as lost.
inline constexpr milliseconds kLongestVendorInventoryTime{2500};

// Starting the host, under Wine included, and opening the port.
inline constexpr milliseconds kOpenBound{10000};
// Closing is at once, but closing a real port may wait for its output to drain.
inline constexpr milliseconds kCloseBound{100};

// The longest each call of the reader library takes (Timeouts.h), the vendor's
// inventory time limit taken as kLongestVendorInventoryTime.
constexpr milliseconds libraryBound(wire::Call call) {
    switch (wire::callFacts(call).bound) {
        case wire::Bound::Open:
            return kOpenBound;
        case wire::Bound::Command:
            return kCommandBound;
        case wire::Bound::Inventory:
            return inventoryBound(kLongestVendorInventoryTime);
        case wire::Bound::Close:
            return kCloseBound;
        case wire::Bound::None:
            break;
    }
    return milliseconds{0};
}

// How long the client awaits the reply to a call.
constexpr milliseconds replyBound(wire::Call call) {
    return libraryBound(call) + kReplyAllowance;
}

// The longest a call through the bridge takes, ending a failed host included.
constexpr milliseconds bridgedBound(wire::Call call) {
    return libraryBound(call) + kBridgeAddition;
}

}  // namespace rr3036::bridge
