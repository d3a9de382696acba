#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rr3036::protocol {

// Layout of a frame on the line (docs/reader-protocol.md):
//   SOF | LEN lo | LEN hi | ADDR | CMD | STATUS | DATA[LEN] | CRC lo | CRC hi
// The CRC covers LEN to the end of DATA.
inline constexpr uint8_t kStartOfFrame = 0xA5;
inline constexpr size_t kHeaderSize = 6;
inline constexpr size_t kTrailerSize = 2;
inline constexpr size_t kRecordSize = 9;
inline constexpr size_t kMaxTags = 255;
// The largest payload: an inventory reply with a count byte and 255 records.
inline constexpr size_t kMaxPayload = 1 + kMaxTags * kRecordSize;
inline constexpr size_t kMaxFrameSize = kHeaderSize + kMaxPayload + kTrailerSize;

inline constexpr uint8_t kBroadcastAddress = 0xFF;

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
