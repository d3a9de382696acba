#pragma once

#include <array>
#include <optional>

#include "DisplaySurface.h"

// One picture layer of the window: a full-window picture control.
struct DisplayLayer {
    // How the tester logic names it; none for the background, which it never changes.
    std::optional<tavik::Layer> layer;
    const char *objectName;
    // Its picture among the built-in artwork.
    const char *asset;
    bool visibleAtStart;
};

// The ten picture layers, bottom of the stack first. Each zone's PASS layer
// lies directly above its FAIL layer, and the warning above them all.
inline constexpr std::array<DisplayLayer, 10> DisplayLayers = {{
    {std::nullopt, "backgroundImage", "backgroundImage.png", true},
    {tavik::Layer::InsideF, "InsideF", "InsideF.png", true},
    {tavik::Layer::InsideS, "InsideS", "InsideS.png", true},
    {tavik::Layer::FrontF, "FrontF", "FrontF.png", true},
    {tavik::Layer::FrontS, "FrontS", "FrontS.png", true},
    {tavik::Layer::HeelF, "HeelF", "HeelF.png", true},
    {tavik::Layer::HeelS, "HeelS", "HeelS.png", true},
    {tavik::Layer::SoleF, "SoleF", "SoleF.png", true},
    {tavik::Layer::SoleS, "SoleS", "SoleS.png", true},
    {tavik::Layer::FailError, "FailError", "FailError.png", false},
}};

inline constexpr std::size_t DisplayLayerCount = DisplayLayers.size();
