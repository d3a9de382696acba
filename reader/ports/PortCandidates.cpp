/*
 * Builds the ordered list of ports to try and maps port names and PortIndex values to each other.
 * candidateOfPortIndex searches a list through the platform's portIndexOf, which may depend on
 * position, so a list must keep its order for an index to keep naming the same port.
 */
#include "reader/ports/PortCandidates.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace rr3036 {

std::vector<std::string> splitPortList(const std::string &list) {
    std::vector<std::string> entries;
    size_t start = 0;
    while (start <= list.size()) {
        // After the last separator find gives npos, which min cuts to the list's size; start then
        // passes the size and ends the loop.
        const size_t end = std::min(list.find(kPortListSeparator, start), list.size());
        if (end > start) {
            entries.push_back(list.substr(start, end - start));
        }
        start = end + 1;
    }
    return entries;
}

std::optional<int32_t> comPortNumber(std::string_view name) {
    if (name.starts_with("\\\\.\\")) {
        name.remove_prefix(4);
    }
    // "COM" and one to five digits: number stays at most 99999, so it cannot overflow. "COM007"
    // gives 7.
    if (name.size() < 4 || name.size() > 8) {
        return std::nullopt;
    }
    for (size_t i = 0; i < 3; ++i) {
        if (std::toupper(static_cast<unsigned char>(name[i])) != "COM"[i]) {
            return std::nullopt;
        }
    }
    int32_t number = 0;
    for (const char digit : name.substr(3)) {
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        number = number * 10 + (digit - '0');
    }
    if (number < 1 || number >= kFirstIndexBeyondComPorts) {
        return std::nullopt;
    }
    return number;
}

std::optional<std::string> candidateOfPortIndex(const std::vector<std::string> &candidates,
                                                int32_t portIndex) {
    for (size_t position = 0; position < candidates.size(); ++position) {
        // The first match wins when two candidates share an index.
        if (portIndexOf(candidates[position], position) == portIndex) {
            return candidates[position];
        }
    }
    return std::nullopt;
}

std::vector<std::string> listPortCandidates() {
    const char *only = std::getenv(kPortsOnlyVariable);
    std::vector<std::string> candidates;
    // Only the exact value "1" leaves out the system's ports.
    if (only == nullptr || std::string(only) != "1") {
        candidates = listSystemPorts();
    }
    if (const char *extra = std::getenv(kPortsVariable)) {
        for (std::string &path : splitPortList(extra)) {
            candidates.push_back(std::move(path));
        }
    }
    return candidates;
}

}  // namespace rr3036
