#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace rr3036::protocol {

// CRC-16/CCITT-FALSE: polynomial 0x1021, initial value 0xFFFF, no reflection,
// no final XOR. "123456789" gives 0x29B1.
uint16_t crc16(std::span<const uint8_t> bytes);

// The CRC register run over a stream from 0, one byte at a time.
uint16_t crc16Step(uint16_t crc, uint8_t byte);

// The CRC of a stretch of a stream, `length` bytes (at most a frame's), from
// the registers that a run from 0 over the stream (crc16Step) had before its
// first byte and after its last. Constant time: the CRC is linear, so the
// register at the start only needs carrying through `length` zero bytes.
uint16_t crc16OfStretch(uint16_t before, uint16_t after, size_t length);

}  // namespace rr3036::protocol
