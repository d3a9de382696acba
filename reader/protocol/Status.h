#pragma once

#include <cstdint>

namespace rr3036::protocol {

// The STATUS byte of a reply. A reader may send others; they mean a failure
// that only the reader can name.
enum class Status : uint8_t {
    Success = 0x00,
    InventoryTimeOut = 0x0A,  // the inventory time ran out before a tag answered
    InventoryAborted = 0x0B,  // the reader ended the inventory without a tag
    NoTag = 0x0E,             // no tag in the field, or the field is off
    MalformedRequest = 0x32,  // the request's DATA had the wrong length or value
    UnknownCommand = 0x33,
};

constexpr uint8_t statusByte(Status status) {
    return static_cast<uint8_t>(status);
}

}  // namespace rr3036::protocol
