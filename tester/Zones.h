#pragma once

#include <array>

#include "tester/DsfidSets.h"
#include "tester/Layer.h"

namespace tavik {

// A zone of the sock as the tester logic sees it: the layers of its verdict and the DSFIDs of
// its tag, both from SockZones.
struct Zone {
    Layer pass;
    Layer fail;
    DsfidSet dsfids;
};

inline const std::array<Zone, ZoneCount> Zones = [] {
    std::array<Zone, ZoneCount> zones;
    for (std::size_t zone = 0; zone < ZoneCount; ++zone) {
        zones[zone] = {PassLayer(zone), FailLayer(zone), ZoneDSFIDs(zone)};
    }
    return zones;
}();

// The two orders in which the station sets its zones' layers. Each is the order its path has
// set them in since the logic was first written: the verdict tested the DSFID sets Front, Heel,
// Sole, Inside and set the layers as it went; the empty field hid a list of layers in the order
// Front, Inside, Sole, Heel. The window sees them call by call, so both are kept as they were
// and the logic tests pin them; neither follows the order of SockZones.
inline constexpr std::array<std::size_t, ZoneCount> VerdictOrder = {
    ZoneNamed("Front"), ZoneNamed("Heel"), ZoneNamed("Sole"), ZoneNamed("Inside")};
inline constexpr std::array<std::size_t, ZoneCount> EmptyFieldOrder = {
    ZoneNamed("Front"), ZoneNamed("Inside"), ZoneNamed("Sole"), ZoneNamed("Heel")};
static_assert(IsZoneOrder(VerdictOrder) && IsZoneOrder(EmptyFieldOrder),
              "each order names every zone once");

}  // namespace tavik
