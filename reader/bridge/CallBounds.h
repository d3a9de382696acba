#pragma once

#include <chrono>

#include "Wire.h"

namespace rr3036::bridge {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The bridge's part of a call's bound: the reply is awaited this much longer
// than the library's own bound; the rest of the 50 ms allowed goes to ending
// a host that missed it.
inline constexpr milliseconds kBridgeAllowance{40};

// The bridge cannot see the vendor reader's own inventory time limit; it
// allows a reader up to this much, so a slow but healthy reader is never
// taken as lost.
inline constexpr milliseconds kLongestVendorInventoryTime{2500};

// The longest each call of the reader library takes (docs/reader-protocol.md:
// its time, whatever the line sends). AutoOpenComPort's covers starting the
// host too, under Wine included.
constexpr milliseconds libraryBound(wire::Call call) {
    switch (call) {
        case wire::Call::AutoOpenComPort:
            return milliseconds{10000};
        case wire::Call::GetReaderInformation:
        case wire::Call::OpenRf:
            return milliseconds{852};
        case wire::Call::Inventory:
            return kLongestVendorInventoryTime + milliseconds{752};
        case wire::Call::CloseSpecComPort:
            return milliseconds{100};  // "at once"; closing a real port may flush
    }
    return milliseconds{0};
}

constexpr milliseconds replyBound(wire::Call call) {
    return libraryBound(call) + kBridgeAllowance;
}

}  // namespace rr3036::bridge
