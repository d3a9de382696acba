/*
 * Turns the text form of a tag into bytes. parseTag splits at the first colon and gives the halves
 * to parseHexByte and parseUid. A wrong length or a character that is no hexadecimal digit yields
 * nullopt, never a partly filled record.
 */
#include "reader/emulator/TagRecord.h"

#include <charconv>

namespace rr3036::emulator {

std::optional<uint8_t> parseHexByte(std::string_view text) {
    if (text.size() != 2) {
        return std::nullopt;
    }
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // from_chars reports no error when it stops early: "4G" gives 4 with end one short, so the end
    // check is what refuses it.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return static_cast<uint8_t>(value);
}

std::optional<std::array<uint8_t, 8>> parseUid(std::string_view text) {
    std::array<uint8_t, 8> uid{};
    if (text.size() != uid.size() * 2) {
        return std::nullopt;
    }
    for (size_t i = 0; i < uid.size(); ++i) {
        const auto byte = parseHexByte(text.substr(i * 2, 2));
        if (!byte) {
            return std::nullopt;
        }
        uid[i] = *byte;
    }
    return uid;
}

std::optional<TagRecord> parseTag(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const auto dsfid = parseHexByte(text.substr(0, colon));
    const auto uid = parseUid(text.substr(colon + 1));
    if (!dsfid || !uid) {
        return std::nullopt;
    }
    return TagRecord{.dsfid = *dsfid, .uid = *uid};
}

}  // namespace rr3036::emulator
