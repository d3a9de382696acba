#pragma once

#include <cstdint>
#include <span>

namespace rr3036::protocol {

// CRC-16/CCITT-FALSE: polynomial 0x1021, initial value 0xFFFF, no reflection,
// no final XOR. "123456789" gives 0x29B1.
uint16_t crc16(std::span<const uint8_t> bytes);

}  // namespace rr3036::protocol
