#pragma once

namespace rr3036 {

// The reader's line: 57600 baud, 8 data bits, no parity, 1 stop bit, no flow control.
inline constexpr int kBaudRate = 57600;

}  // namespace rr3036
