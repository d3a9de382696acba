#pragma once

#include "reader/calls/ReaderCalls.h"

namespace rr3036 {

// The back-end every exported call goes to, chosen at the first call; one
// definition per build of the library.
ReaderCalls &chosenBackend();

}  // namespace rr3036
