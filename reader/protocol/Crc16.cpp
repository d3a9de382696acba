#include "reader/protocol/Crc16.h"

#include <array>
#include <cassert>
#include <vector>

#include "reader/protocol/Frame.h"

namespace rr3036::protocol {
namespace {

constexpr uint16_t kPolynomial = 0x1021;
constexpr uint16_t kInitialValue = 0xFFFF;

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

// For each length n, where each bit of the register ends up after n zero bytes.
using BitImages = std::array<uint16_t, 16>;

const std::vector<BitImages> &zeroRuns() {
    static const std::vector<BitImages> runs = [] {
        std::vector<BitImages> images(kLargestFrame + 1);
        for (int bit = 0; bit < 16; ++bit) {
            images[0][bit] = static_cast<uint16_t>(1u << bit);
        }
        for (size_t n = 1; n < images.size(); ++n) {
            for (int bit = 0; bit < 16; ++bit) {
                images[n][bit] = crc16Step(images[n - 1][bit], 0);
            }
        }
        return images;
    }();
    return runs;
}

}  // namespace

uint16_t crc16Step(uint16_t crc, uint8_t byte) {
    return static_cast<uint16_t>((crc << 8) ^ kTable[(crc >> 8) ^ byte]);
}

uint16_t crc16(std::span<const uint8_t> bytes) {
    uint16_t crc = kInitialValue;
    for (uint8_t byte : bytes) {
        crc = crc16Step(crc, byte);
    }
    return crc;
}

uint16_t crc16OfStretch(uint16_t before, uint16_t after, size_t length) {
    // Run from kInitialValue instead of `before`: the difference, carried
    // through `length` bytes, is all that changes.
    assert(length <= kLargestFrame);
    const BitImages &images = zeroRuns()[length];
    const auto difference = static_cast<uint16_t>(before ^ kInitialValue);
    uint16_t carried = 0;
    for (int bit = 0; bit < 16; ++bit) {
        if ((difference >> bit) & 1) {
            carried ^= images[bit];
        }
    }
    return static_cast<uint16_t>(carried ^ after);
}

}  // namespace rr3036::protocol
