// The zones of the sock, each once. Everything that knows the sock takes its zones from here:
// the station's layers and verdict, the check's report, the emulator's demo, the artwork and
// the tests. It has no dependencies, so the reader emulator and the artwork generator include
// it without reaching into the station.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// One line a zone, in the order the sock is described and the check reports it: the zone's
// name, then the DSFIDs its tag may carry. The low hexadecimal digit names the zone; both high
// digits 1 and 2 count alike. The zone's PASS and FAIL layers, and their pictures, are named
// after it (FrontS, FrontF; FrontS.png, FrontF.png). The station's Layer names come from this
// list, which is why it is a macro; use the SockZones array below everywhere else.
#define TAVIK_SOCK_ZONES(ZONE) \
    ZONE(Front, 0x12, 0x22)    \
    ZONE(Inside, 0x13, 0x23)   \
    ZONE(Heel, 0x14, 0x24)     \
    ZONE(Sole, 0x15, 0x25)

namespace tavik {

struct SockZone {
    const char *name;
    std::array<uint8_t, 2> dsfids;
    // The object names of its layers in the window, and their pictures among the assets.
    const char *passLayer;
    const char *failLayer;
    const char *passPicture;
    const char *failPicture;
};

inline constexpr std::array SockZones = {
#define TAVIK_SOCK_ZONE(zone, ...) \
    SockZone{#zone, {__VA_ARGS__}, #zone "S", #zone "F", #zone "S.png", #zone "F.png"},
    TAVIK_SOCK_ZONES(TAVIK_SOCK_ZONE)
#undef TAVIK_SOCK_ZONE
};

inline constexpr std::size_t ZoneCount = SockZones.size();

// The zone a DSFID names, if any.
constexpr std::optional<std::size_t> ZoneOfDsfid(uint8_t dsfid) {
    for (std::size_t zone = 0; zone < ZoneCount; ++zone) {
        for (uint8_t each : SockZones[zone].dsfids) {
            if (each == dsfid) return zone;
        }
    }
    return std::nullopt;
}

// A zone by its name; a name of no zone does not compile.
consteval std::size_t ZoneNamed(std::string_view name) {
    for (std::size_t zone = 0; zone < ZoneCount; ++zone) {
        if (SockZones[zone].name == name) return zone;
    }
    throw "no zone of that name";
}

// An order of zones names each zone exactly once.
template <std::size_t N>
constexpr bool IsZoneOrder(const std::array<std::size_t, N> &order) {
    if (N != ZoneCount) return false;
    std::array<bool, ZoneCount> named{};
    for (std::size_t zone : order) {
        if (zone >= ZoneCount || named[zone]) return false;
        named[zone] = true;
    }
    return true;
}

}  // namespace tavik
