#pragma once

#include <cstddef>

#include "sock/SockZones.h"

namespace tavik {

// The picture layers the tester logic shows and hides: each zone's PASS and FAIL layer, in the
// order of SockZones, then the warning.
enum class Layer {
#define TAVIK_ZONE_LAYERS(zone, ...) zone##S, zone##F,
    TAVIK_SOCK_ZONES(TAVIK_ZONE_LAYERS)
#undef TAVIK_ZONE_LAYERS
        FailError
};

inline constexpr std::size_t LayerCount = static_cast<std::size_t>(Layer::FailError) + 1;

constexpr Layer PassLayer(std::size_t zone) {
    return static_cast<Layer>(2 * zone);
}
constexpr Layer FailLayer(std::size_t zone) {
    return static_cast<Layer>(2 * zone + 1);
}

}  // namespace tavik
