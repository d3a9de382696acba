#pragma once
// The ports, as far as the library in use lets the check tell them: our
// library numbers and names its candidates and keeps what it found on each;
// the vendor's DLL chooses its port itself and tells nothing of the others.
// One definition per platform (PortsPosix.cpp, PortsWin32.cpp).
#include <string>

#include "tools/reader-check/LibraryInUse.h"
#include "tools/reader-check/Recorders.h"

namespace tavik::check {

enum class PortChoice {
    Chosen,        // the library will try that port alone
    NotHere,       // no such port: a line on standard error has said so
    LeftToLibrary  // the library cannot be told a port
};

// Narrows the library's ports to `port` ("COM<n>" or a device) before its
// first call.
PortChoice choosePort(const LibraryInUse &library, const std::string &port);

// After an open: " = DEVICE" of the port opened and "; passed by: PORT
// FINDING, ..." of those before it; empty where the library does not tell.
std::string openedPortDetail(const LibraryInUse &library);

// After an open that found no reader: the "ports:" line, and why and what to
// do as the ports tell it; false when the library tells nothing of its ports.
bool reportPortsTried(const LibraryInUse &library, const RecordingReader &reader);

}  // namespace tavik::check
