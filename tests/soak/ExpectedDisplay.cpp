/*
 * Works out the expected display from a scan's result code and DSFIDs. displayAfter picks the
 * rule: only a good result reaches the zone check, an empty field clears every layer, a lost
 * reader keeps the previous display, and other codes change just the count label. describe turns a
 * display into text.
 */
#include "tests/soak/ExpectedDisplay.h"

#include <algorithm>
#include <optional>

namespace {

// One tag a zone.
constexpr size_t kExpectedTagCount = tavik::ZoneCount;

ExpectedDisplay verdictFor(const std::vector<uint8_t> &dsfids) {
    std::array<bool, tavik::ZoneCount> zoneFound{};
    // Two tags of one zone can make the total right: no warning then, but the zone left out shows
    // FAIL.
    bool warning = dsfids.size() != kExpectedTagCount;
    for (uint8_t dsfid : dsfids) {
        const std::optional<size_t> zone = tavik::ZoneOfDsfid(dsfid);
        if (zone) {
            zoneFound[*zone] = true;
        } else {
            warning = true;
        }
    }
    ExpectedDisplay display;
    display.layers[0] = warning;
    for (size_t zone = 0; zone < zoneFound.size(); ++zone) {
        // Layer 0 is the warning, so zone 1 has PASS at 3 and FAIL at 4.
        display.layers[1 + 2 * zone] = zoneFound[zone];
        display.layers[2 + 2 * zone] = !zoneFound[zone];
    }
    display.countText = std::to_string(dsfids.size());
    display.countVisible = !dsfids.empty() && dsfids.size() != kExpectedTagCount;
    return display;
}

bool isEmptyField(int32_t result) {
    return result == 10 || result == 11 || result == 14;
}

}  // namespace

ExpectedDisplay displayAfter(int32_t result, const std::vector<uint8_t> &dsfids,
                             const ExpectedDisplay &before) {
    if (result == kResultOk) return verdictFor(dsfids);
    if (isEmptyField(result)) return ExpectedDisplay{.layers = {}, .countText = "0"};
    if (result == kResultLost) return before;
    ExpectedDisplay error = before;
    error.countText = "Err";
    error.countVisible = true;
    return error;
}

std::string describe(const ExpectedDisplay &display) {
    std::string text = "layers {";
    bool first = true;
    for (size_t i = 0; i < kLayerNames.size(); ++i) {
        if (!display.layers[i]) continue;
        text += (first ? "" : " ") + std::string(kLayerNames[i]);
        first = false;
    }
    text += "} count \"" + display.countText + "\" " + (display.countVisible ? "shown" : "hidden");
    return text;
}
