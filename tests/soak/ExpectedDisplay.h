#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sock/SockZones.h"

// The warning, then each zone's PASS and FAIL layer, in the order of SockZones.
inline constexpr std::array<const char *, 1 + 2 *tavik::ZoneCount> kLayerNames = [] {
    std::array<const char *, 1 + 2 * tavik::ZoneCount> names{"FailError"};
    for (std::size_t zone = 0; zone < tavik::ZoneCount; ++zone) {
        names[1 + 2 * zone] = tavik::SockZones[zone].passLayer;
        names[2 + 2 * zone] = tavik::SockZones[zone].failLayer;
    }
    return names;
}();

// What the operator must see after a scan, worked out from the zone table and
// the result rules alone: nothing here calls the station's code.
struct ExpectedDisplay {
    std::array<bool, kLayerNames.size()> layers{};  // in the order of kLayerNames
    std::string countText;
    bool countVisible = false;

    bool operator==(const ExpectedDisplay &) const = default;
};

// The reader result codes the station tells apart.
inline constexpr int32_t kResultOk = 0;
inline constexpr int32_t kResultLost = 48;

// The display after a scan that ended with `result`, given what it showed
// before and the DSFIDs of the tags read (used for result 0 only). A lost
// reader (48) leaves the display as it was.
ExpectedDisplay displayAfter(int32_t result, const std::vector<uint8_t> &dsfids,
                             const ExpectedDisplay &before);

// One line for a report: the visible layers and the count label.
std::string describe(const ExpectedDisplay &display);
