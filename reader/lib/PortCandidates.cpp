/*
 * Builds the list of ports to try from the system's listing and two environment variables.
 */
#include "PortCandidates.h"

#include <algorithm>
#include <cstdlib>

namespace rr3036 {

std::vector<std::string> splitPortList(const std::string &list) {
    std::vector<std::string> entries;
    size_t start = 0;
    while (start <= list.size()) {
        // With no separator left, find gives npos and min cuts it to the list's size, so the last
        // entry is still taken and start then passes the end.
        const size_t end = std::min(list.find(kPortListSeparator, start), list.size());
        if (end > start) {
            entries.push_back(list.substr(start, end - start));
        }
        start = end + 1;
    }
    return entries;
}

std::vector<std::string> listPortCandidates() {
    const char *only = std::getenv(kPortsOnlyVariable);
    std::vector<std::string> candidates;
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
