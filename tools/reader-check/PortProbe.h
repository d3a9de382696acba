#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tavik::check {

// Why our library passed a port by, told by trying it once more the way
// AutoOpenComPort does (open it, ask any reader for its information) with the
// library's own pieces. Only for ports the library does not hold.
struct PortFinding {
    std::string port;
    std::string finding;  // "busy", "no answer", ...
};

// The first `count` ports of the library's candidates, in its order.
std::vector<PortFinding> probePorts(size_t count);

// The ports AutoOpenComPort tries, in its order.
std::vector<std::string> portCandidates();

}  // namespace tavik::check
