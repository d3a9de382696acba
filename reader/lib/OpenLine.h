#pragma once

#include <memory>

#include "PortCandidates.h"
#include "SerialLine.h"

namespace rr3036 {

// Opens a candidate port with the reader's line settings, held exclusively:
// system ports through libserialport; ports named in RR3036_PORTS through
// libserialport when it knows them, else through termios.
std::unique_ptr<SerialLine> openLine(const PortCandidate &candidate, OpenFailure &failure);

}  // namespace rr3036
