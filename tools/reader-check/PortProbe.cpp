#include "PortProbe.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "Messages.h"
#include "PortCandidates.h"
#include "ReaderCommands.h"
#include "ReaderLink.h"
#include "SerialLine.h"
#include "cRR3036_Head.h"

namespace tavik::check {

namespace {

std::string whyNotOpened(const std::string &port, rr3036::OpenFailure failure) {
    if (failure == rr3036::OpenFailure::InUse) {
        return "busy: another program holds it";
    }
    if (access(port.c_str(), F_OK) != 0) {
        return "not there";
    }
    if (access(port.c_str(), R_OK | W_OK) != 0 && errno == EACCES) {
        return "no permission (the dialout group)";
    }
    return "cannot be opened as a serial line";
}

}  // namespace

std::vector<std::string> portCandidates() {
    return rr3036::listPortCandidates();
}

std::vector<PortFinding> probePorts(size_t count) {
    std::vector<PortFinding> findings;
    const std::vector<std::string> candidates = rr3036::listPortCandidates();
    for (size_t i = 0; i < count && i < candidates.size(); ++i) {
        const std::string &port = candidates[i];
        rr3036::OpenFailure failure = rr3036::OpenFailure::None;
        auto line = rr3036::openSerialLine(port, failure);
        if (!line) {
            findings.push_back({port, whyNotOpened(port, failure)});
            continue;
        }
        rr3036::ReaderLink link(std::move(line));
        uint8_t address = RR3036_BROADCAST_ADDRESS;
        rr3036::protocol::ReaderInformation information{};
        const int32_t result = rr3036::readReaderInformation(link, address, information);
        char finding[64];
        if (result == RR3036_OK) {
            std::snprintf(finding, sizeof finding, "a reader answers now (address %02X)", address);
        } else if (result == RR3036_COMM_LOST) {
            std::snprintf(finding, sizeof finding, "no answer");
        } else {
            std::snprintf(finding, sizeof finding, "not a reader (answer 0x%02X)",
                          static_cast<unsigned>(result));
        }
        findings.push_back({port, finding});
    }
    return findings;
}

}  // namespace tavik::check
