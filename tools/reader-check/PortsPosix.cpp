// On Linux our library numbers its candidates from 1, and keeps what its last
// AutoOpenComPort found on each port it tried (rr3036_diagnostics.h).
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "reader/include/cRR3036_Head.h"
#include "reader/include/rr3036_diagnostics.h"
#include "reader/ports/PortCandidates.h"
#include "tester/HexByte.h"
#include "tools/reader-check/Advice.h"
#include "tools/reader-check/Ports.h"
#include "tools/reader-check/Report.h"

namespace tavik::check {

namespace {

using rr3036::PortTried;

std::vector<PortTried> portsTried() {
    std::vector<PortTried> tried;
    for (int32_t position = 0;; ++position) {
        char port[4096];
        int32_t answer = 0;
        const int32_t finding = rr3036_port_tried(position, port, sizeof port, &answer);
        if (finding < 0) {
            return tried;
        }
        tried.push_back({port, finding, answer});
    }
}

std::string findingWords(const PortTried &port) {
    switch (port.finding) {
        case RR3036_PORT_BUSY:
            return "busy: another program holds it";
        case RR3036_PORT_ABSENT:
            return "not there";
        case RR3036_PORT_NO_PERMISSION:
            return "no permission (the dialout group)";
        case RR3036_PORT_NOT_SERIAL:
            return "cannot be opened as a serial line";
        case RR3036_PORT_NO_ANSWER:
            return "no answer";
        default:
            return "not a reader (answer 0x" + HexByte(static_cast<uint8_t>(port.answer)) + ")";
    }
}

// "PORT FINDING, ..." of the ports passed by.
std::string listing(const std::vector<PortTried> &ports) {
    std::string text;
    for (const PortTried &port : ports) {
        if (port.finding != RR3036_PORT_OPENED) {
            text += (text.empty() ? "" : ", ") + port.port + " " + findingWords(port);
        }
    }
    return text;
}

bool anyFound(const std::vector<PortTried> &ports, int32_t finding) {
    for (const PortTried &port : ports) {
        if (port.finding == finding) return true;
    }
    return false;
}

}  // namespace

PortChoice choosePort(const LibraryInUse &library, const std::string &port) {
    if (!library.ourProtocol) {
        return PortChoice::LeftToLibrary;
    }
    std::string device = port;
    if (const auto number = rr3036::comPortNumber(port)) {
        const std::vector<std::string> candidates = rr3036::listPortCandidates();
        const auto found = rr3036::candidateOfPortIndex(candidates, *number);
        if (!found) {
            std::string ports;
            for (size_t i = 0; i < candidates.size(); ++i) {
                ports += " COM" + std::to_string(rr3036::portIndexOf(candidates[i], i)) + "=" +
                         candidates[i];
            }
            std::fprintf(stderr, "tavik-reader-check: there is no %s here; the ports are:%s\n",
                         port.c_str(), ports.empty() ? " none" : ports.c_str());
            return PortChoice::NotHere;
        }
        device = *found;
    }
    setenv(rr3036::kPortsVariable, device.c_str(), 1);
    setenv(rr3036::kPortsOnlyVariable, "1", 1);
    return PortChoice::Chosen;
}

std::string openedPortDetail(const LibraryInUse &library) {
    if (!library.ourProtocol) {
        return {};
    }
    const std::vector<PortTried> ports = portsTried();
    if (ports.empty() || ports.back().finding != RR3036_PORT_OPENED) {
        return {};
    }
    std::string detail = " = " + ports.back().port;
    const std::string passedBy = listing(ports);
    if (!passedBy.empty()) {
        detail += "; passed by: " + passedBy;
    }
    return detail;
}

bool reportPortsTried(const LibraryInUse &library, const RecordingReader &reader) {
    if (!library.ourProtocol) {
        return false;
    }
    const std::vector<PortTried> ports = portsTried();
    const std::string passedBy = listing(ports);
    printDetail("ports:", passedBy.empty() ? "none: the system lists no serial port and "
                                             "RR3036_PORTS is empty"
                                           : passedBy);
    if (reader.open.result == RR3036_PORT_IN_USE || anyFound(ports, RR3036_PORT_BUSY)) {
        printDetail("why:",
                    "the reader's port is held by another program (another station, "
                    "a terminal program, a modem manager)");
        printDetail("do:", "close that program, then run this check again");
    } else if (anyFound(ports, RR3036_PORT_NO_PERMISSION)) {
        printDetail("why:", "this user may not open the serial port");
        printDetail("do:",
                    "add the user to the dialout group (sudo adduser $USER dialout), "
                    "then log in again");
    } else if (anyFound(ports, RR3036_PORT_NOT_A_READER)) {
        printDetail("why:",
                    "a device answered in our reader protocol but refused the reader's "
                    "information (the answer's code above): not a reader the station can use");
        printDetail("do:",
                    "check what that port is; for the emulator, clear what makes it refuse "
                    "(infostatus 0) and run this check again");
    } else if (ports.empty()) {
        printDetail("why:",
                    "nothing to try: no serial device, and no reader emulator named in "
                    "RR3036_PORTS");
        printDetail("do:", std::string("for a reader, plug it in and ") + kGetDll +
                               "; for the emulator, set RR3036_PORTS to its port");
    } else {
        // Our library speaks only our protocol, which a reader one can buy does not.
        printDetail("why:",
                    "no port answered in our reader protocol, which only the reader "
                    "emulator speaks; a reader is reached through its vendor's RR3036.dll");
        printDetail("do:", std::string("for a reader, ") + kGetDll +
                               " (docs/linux-with-vendor-dll.md); for the emulator, check "
                               "that it runs and name its port with --port");
    }
    return true;
}

}  // namespace tavik::check
