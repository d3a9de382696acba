#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>

namespace tavik {

using DsfidSet = std::bitset<256>;

inline DsfidSet MakeDsfidSet(std::initializer_list<uint8_t> members) {
    DsfidSet set;
    for (uint8_t member : members) set.set(member);
    return set;
}

// The low hexadecimal digit names the zone; both high digits 1 and 2 count alike.
inline const DsfidSet FrontDSFIDs = MakeDsfidSet({0x12, 0x22});
inline const DsfidSet InsideDSFIDs = MakeDsfidSet({0x13, 0x23});
inline const DsfidSet HeelDSFIDs = MakeDsfidSet({0x14, 0x24});
inline const DsfidSet SoleDSFIDs = MakeDsfidSet({0x15, 0x25});
inline const DsfidSet ValidDSFIDs = FrontDSFIDs | InsideDSFIDs | HeelDSFIDs | SoleDSFIDs;

}  // namespace tavik
