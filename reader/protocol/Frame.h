#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "reader/include/cRR3036_Head.h"

namespace rr3036::protocol {

// Layout of a frame on the line (docs/reader-protocol.md):
//   SOF | LEN lo | LEN hi | ADDR | CMD | STATUS | DATA[LEN] | CRC lo | CRC hi
// The CRC covers LEN to the end of DATA.
inline constexpr uint8_t kStartOfFrame = 0xA5;
inline constexpr size_t kHeaderSize = 6;
inline constexpr size_t kTrailerSize = 2;
// The records of an inventory reply are the tag records the library hands
// on, so their size, their limit and the broadcast address are the ones of
// cRR3036_Head.h. The largest payload: a count byte and the most records.
inline constexpr size_t kMaxPayload = 1 + RR3036_MAX_TAGS * RR3036_RECORD_SIZE;
inline constexpr size_t kSmallestFrame = kHeaderSize + kTrailerSize;
inline constexpr size_t kLargestFrame = kSmallestFrame + kMaxPayload;

enum class Command : uint8_t {
    Inventory = 0x01,
    ReaderInformation = 0x21,
    RfControl = 0x22,
};

struct Frame {
    uint8_t address = 0;
    uint8_t command = 0;
    uint8_t status = 0;
    std::vector<uint8_t> payload;

    bool operator==(const Frame &) const = default;
};

}  // namespace rr3036::protocol
