#pragma once

#include <chrono>
#include <cstddef>

namespace rr3036::protocol {

// The reader's serial line, the same for every backend: 57600 baud, 8 data
// bits, no parity, 1 stop bit, no flow control (neither RTS/CTS nor XON/XOFF),
// raw bytes (no echo, no line editing, no character translation).
struct LineSettings {
    int baudRate;
    int dataBits;
    bool parityBit;
    int stopBits;
    bool flowControl;
};

inline constexpr LineSettings kLineSettings{
    .baudRate = 57600, .dataBits = 8, .parityBit = false, .stopBits = 1, .flowControl = false};

// A start bit, the data bits, the parity bit and the stop bits: 10 at 8N1.
inline constexpr int kBitsPerByte =
    1 + kLineSettings.dataBits + (kLineSettings.parityBit ? 1 : 0) + kLineSettings.stopBits;

// How long `bytes` take on the line, rounded up to whole microseconds.
constexpr std::chrono::microseconds lineTime(size_t bytes) {
    const auto bits = static_cast<long long>(bytes) * kBitsPerByte;
    return std::chrono::microseconds((bits * 1'000'000 + kLineSettings.baudRate - 1) /
                                     kLineSettings.baudRate);
}

}  // namespace rr3036::protocol
