#pragma once

#include <array>
#include <optional>

#include "sock/SockZones.h"
#include "tester/Layer.h"

// One picture layer of the window: a full-window picture control.
struct DisplayLayer {
    // How the tester logic names it; none for the background, which it never changes.
    std::optional<tavik::Layer> layer;
    const char *objectName = nullptr;
    // Its picture among the built-in artwork.
    const char *asset = nullptr;
    bool visibleAtStart = false;
};

// The window's stored order of the zones, bottom first: the order its elements have always been
// created in, which the window tests pin. The zone pictures do not overlap, so it shows only in
// the order of the window's children.
inline constexpr std::array<std::size_t, tavik::ZoneCount> StackOrder = {
    tavik::ZoneNamed("Inside"), tavik::ZoneNamed("Front"), tavik::ZoneNamed("Heel"),
    tavik::ZoneNamed("Sole")};
static_assert(tavik::IsZoneOrder(StackOrder), "the stack names every zone once");

// The picture layers, bottom of the stack first: the background, each zone's FAIL layer with
// its PASS layer directly above it, and the warning above them all.
inline constexpr std::array<DisplayLayer, tavik::LayerCount + 1> DisplayLayers = [] {
    std::array<DisplayLayer, tavik::LayerCount + 1> layers;
    std::size_t at = 0;
    layers[at++] = {std::nullopt, "backgroundImage", "backgroundImage.png", true};
    for (std::size_t zone : StackOrder) {
        const tavik::SockZone &sock = tavik::SockZones[zone];
        layers[at++] = {tavik::FailLayer(zone), sock.failLayer, sock.failPicture, true};
        layers[at++] = {tavik::PassLayer(zone), sock.passLayer, sock.passPicture, true};
    }
    layers[at++] = {tavik::Layer::FailError, "FailError", "FailError.png", false};
    return layers;
}();

inline constexpr std::size_t DisplayLayerCount = DisplayLayers.size();
