#pragma once

#include "DisplaySurface.h"
#include "DsfidSets.h"

namespace tavik {

// A zone of the sock: the layers of its verdict and the DSFIDs of its tag.
struct Zone {
    Layer pass;
    Layer fail;
    const DsfidSet &dsfids;
};

inline const Zone Front{Layer::FrontS, Layer::FrontF, FrontDSFIDs};
inline const Zone Inside{Layer::InsideS, Layer::InsideF, InsideDSFIDs};
inline const Zone Heel{Layer::HeelS, Layer::HeelF, HeelDSFIDs};
inline const Zone Sole{Layer::SoleS, Layer::SoleF, SoleDSFIDs};

}  // namespace tavik
