#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rr3036::emulator {

// One tag in the field: its DSFID and its 8-byte UID, in the order the reader
// sends them.
struct TagRecord {
    uint8_t dsfid = 0;
    std::array<uint8_t, 8> uid{};

    bool operator==(const TagRecord &) const = default;
};

// "DSFID:UID": two hexadecimal digits, a colon, sixteen hexadecimal digits;
// the UID's bytes in the order written.
std::optional<TagRecord> parseTag(std::string_view text);

// Sixteen hexadecimal digits.
std::optional<std::array<uint8_t, 8>> parseUid(std::string_view text);

// Two hexadecimal digits.
std::optional<uint8_t> parseHexByte(std::string_view text);

}  // namespace rr3036::emulator
