#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// What the operator must see after a scan, worked out from the zone and
// result rules alone: nothing here calls the station's code.
struct ExpectedDisplay {
    std::array<bool, 9> layers{};  // in the order of kLayerNames
    std::string countText;
    bool countVisible = false;

    bool operator==(const ExpectedDisplay &) const = default;
};

inline constexpr std::array<const char *, 9> kLayerNames = {
    "FailError", "FrontS", "FrontF", "InsideS", "InsideF", "HeelS", "HeelF", "SoleS", "SoleF"};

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
