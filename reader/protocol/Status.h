#pragma once

#include <cstdint>

#include "reader/include/cRR3036_Head.h"

namespace rr3036::protocol {

// The STATUS byte of a reply. The library hands it on as its result, so the
// statuses the protocol names are result codes of cRR3036_Head.h. A reader may
// send others; they mean a failure that only the reader can name.
enum class Status : uint8_t {
    Success = RR3036_OK,
    InventoryTimeOut = RR3036_INVENTORY_TIMEOUT,
    InventoryAborted = RR3036_INVENTORY_ABORTED,
    NoTag = RR3036_NO_TAG,
    MalformedRequest = RR3036_BAD_FRAME,  // the request's DATA had the wrong length or value
    UnknownCommand = RR3036_UNKNOWN_COMMAND,
};

constexpr uint8_t statusByte(Status status) {
    return static_cast<uint8_t>(status);
}

}  // namespace rr3036::protocol
