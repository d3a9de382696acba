#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reader/common/EnvironmentVariables.h"
#include "reader/include/rr3036_diagnostics.h"

namespace rr3036 {

// How kPortsVariable separates its paths.
#ifdef _WIN32
inline constexpr char kPortListSeparator = ';';
#else
inline constexpr char kPortListSeparator = ':';
#endif

// The ports AutoOpenComPort tries, in order: the system's serial ports, then
// the paths of RR3036_PORTS in their order.
std::vector<std::string> listPortCandidates();

// The platform's port listing, one implementation per platform:
// The system's serial ports, sorted: by name on POSIX, by number on Windows.
std::vector<std::string> listSystemPorts();
// The PortIndex of the candidate at `position` of listPortCandidates(): on
// POSIX the position counted from 1; on Windows the n of COMn, so that the
// station's "COM<n>" names the real port.
int32_t portIndexOf(const std::string &candidate, size_t position);

// Windows numbers COM ports below this; candidates without a COM number get
// indices from here on, so that they never take a real port's number.
inline constexpr int32_t kFirstIndexBeyondComPorts = 4097;

// n for "COMn" or "\\.\COMn" (any case), nothing for every other name.
std::optional<int32_t> comPortNumber(std::string_view name);

// The candidate whose PortIndex is `portIndex`, nothing when none has it:
// the port that the station's "COM<n>" names.
std::optional<std::string> candidateOfPortIndex(const std::vector<std::string> &candidates,
                                                int32_t portIndex);

// A port that AutoOpenComPort tried, and what it found there.
struct PortTried {
    std::string port;
    int32_t finding = RR3036_PORT_OPENED;  // rr3036_diagnostics.h
    int32_t answer = 0;                    // for RR3036_PORT_NOT_A_READER: the result
};

// The non-empty entries of a list separated by kPortListSeparator.
std::vector<std::string> splitPortList(const std::string &list);

}  // namespace rr3036
