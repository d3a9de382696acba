#pragma once

#include <string>
#include <vector>

namespace rr3036 {

// Environment variable naming further device paths to try, colon-separated.
inline constexpr const char *kPortsVariable = "RR3036_PORTS";

// The ports AutoOpenComPort tries, in order: the system's serial ports sorted
// by name, then the paths of RR3036_PORTS in their order. A port's PortIndex is
// its position here, counted from 1.
std::vector<std::string> listPortCandidates();

// The system's serial ports, in any order. One implementation per platform.
std::vector<std::string> listSystemPorts();

// The non-empty entries of a colon-separated list.
std::vector<std::string> splitPortList(const std::string &list);

}  // namespace rr3036
