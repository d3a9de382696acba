#include "ExpectedDisplay.h"

#include <algorithm>

namespace {

constexpr size_t kExpectedTagCount = 4;

// A tag's zone is the low hexadecimal digit of its DSFID (2 Front, 3 Inside,
// 4 Heel, 5 Sole) when the high digit is 1 or 2; any other DSFID has none.
int zoneOf(uint8_t dsfid) {
    const int high = dsfid >> 4;
    const int low = dsfid & 0x0F;
    if ((high != 1 && high != 2) || low < 2 || low > 5) return -1;
    return low - 2;
}

ExpectedDisplay verdictFor(const std::vector<uint8_t> &dsfids) {
    std::array<bool, 4> zoneFound{};  // Front, Inside, Heel, Sole
    bool warning = dsfids.size() != kExpectedTagCount;
    for (uint8_t dsfid : dsfids) {
        const int zone = zoneOf(dsfid);
        if (zone < 0) {
            warning = true;
        } else {
            zoneFound[static_cast<size_t>(zone)] = true;
        }
    }
    ExpectedDisplay display;
    display.layers[0] = warning;
    for (size_t zone = 0; zone < zoneFound.size(); ++zone) {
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
