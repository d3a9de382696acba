#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rr3036 {

// Environment variable naming further device paths to try, separated as the
// platform separates paths in PATH (Windows paths may hold a colon).
inline constexpr const char *kPortsVariable = "RR3036_PORTS";
#ifdef _WIN32
inline constexpr char kPortListSeparator = ';';
#else
inline constexpr char kPortListSeparator = ':';
#endif

// Set to 1, the system's ports are left out: only RR3036_PORTS is tried (a
// diagnostic program told which port to check sets it; the station never does).
inline constexpr const char *kPortsOnlyVariable = "RR3036_PORTS_ONLY";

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

// The non-empty entries of a list separated by kPortListSeparator.
std::vector<std::string> splitPortList(const std::string &list);

}  // namespace rr3036
