#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reader/calls/ReaderCalls.h"
#include "reader/ports/PortCandidates.h"

namespace rr3036 {

// Our protocol (docs/reader-protocol.md) on the first candidate port whose
// reader answers. Every pointer is checked; exceptions are ReaderApi.cpp's.
ReaderCalls &serialBackend();

// The ports the serial back-end's last AutoOpenComPort tried, in its order.
std::vector<PortTried> portsTriedByLastOpen();

}  // namespace rr3036
