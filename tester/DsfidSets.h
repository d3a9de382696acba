#pragma once

#include <bitset>
#include <cstdint>

#include "sock/SockZones.h"

namespace tavik {

using DsfidSet = std::bitset<256>;

// The DSFIDs of one zone's tag.
inline DsfidSet ZoneDSFIDs(std::size_t zone) {
    DsfidSet set;
    for (uint8_t member : SockZones[zone].dsfids) set.set(member);
    return set;
}

// The DSFIDs of every zone.
inline const DsfidSet ValidDSFIDs = [] {
    DsfidSet set;
    for (std::size_t zone = 0; zone < ZoneCount; ++zone) set |= ZoneDSFIDs(zone);
    return set;
}();

}  // namespace tavik
