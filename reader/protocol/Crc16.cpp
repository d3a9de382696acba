#include "Crc16.h"

#include <array>

namespace rr3036::protocol {
namespace {

constexpr uint16_t kPolynomial = 0x1021;

// The register's change for each value of its top byte: one lookup a byte.
constexpr std::array<uint16_t, 256> makeTable() {
    std::array<uint16_t, 256> table{};
    for (unsigned top = 0; top < 256; ++top) {
        auto crc = static_cast<uint16_t>(top << 8);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x8000) != 0 ? static_cast<uint16_t>((crc << 1) ^ kPolynomial)
                                      : static_cast<uint16_t>(crc << 1);
        }
        table[top] = crc;
    }
    return table;
}

constexpr std::array<uint16_t, 256> kTable = makeTable();

}  // namespace

uint16_t crc16(std::span<const uint8_t> bytes) {
    uint16_t crc = 0xFFFF;
    for (uint8_t byte : bytes) {
        crc = static_cast<uint16_t>((crc << 8) ^ kTable[(crc >> 8) ^ byte]);
    }
    return crc;
}

}  // namespace rr3036::protocol
