#pragma once

#include <cstdint>
#include <vector>

#include "reader/protocol/Frame.h"

namespace rr3036::protocol {

// The bytes of one frame on the line. A payload longer than kMaxPayload is a
// programming error: std::length_error.
std::vector<uint8_t> encodeFrame(const Frame &frame);

}  // namespace rr3036::protocol
