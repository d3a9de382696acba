#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ReaderCalls.h"
#include "rr3036_diagnostics.h"

namespace rr3036 {

// Our protocol (docs/reader-protocol.md) on the first candidate port whose
// reader answers. Every pointer is checked; exceptions are ReaderApi.cpp's.
ReaderCalls &serialBackend();

// A port that AutoOpenComPort tried, and what it found there.
struct PortTried {
    std::string port;
    int32_t finding = RR3036_PORT_OPENED;  // rr3036_diagnostics.h
    int32_t answer = 0;                    // for RR3036_PORT_NOT_A_READER: the result
};

// The ports the serial back-end's last AutoOpenComPort tried, in its order.
std::vector<PortTried> portsTriedByLastOpen();

}  // namespace rr3036
