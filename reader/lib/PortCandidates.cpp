#include "PortCandidates.h"

#include <libserialport.h>

#include <algorithm>
#include <cstdlib>

namespace rr3036 {
namespace {

std::vector<std::string> systemPorts() {
    std::vector<std::string> names;
    sp_port **ports = nullptr;
    if (sp_list_ports(&ports) != SP_OK) {
        return names;
    }
    for (sp_port **port = ports; *port != nullptr; ++port) {
        names.emplace_back(sp_get_port_name(*port));
    }
    sp_free_port_list(ports);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::vector<std::string> splitPortList(const std::string &list) {
    std::vector<std::string> entries;
    size_t start = 0;
    while (start <= list.size()) {
        const size_t end = std::min(list.find(':', start), list.size());
        if (end > start) {
            entries.push_back(list.substr(start, end - start));
        }
        start = end + 1;
    }
    return entries;
}

std::vector<PortCandidate> listPortCandidates() {
    std::vector<PortCandidate> candidates;
    for (std::string &name : systemPorts()) {
        candidates.push_back({.path = std::move(name), .listedBySystem = true});
    }
    if (const char *extra = std::getenv(kPortsVariable)) {
        for (std::string &path : splitPortList(extra)) {
            candidates.push_back({.path = std::move(path), .listedBySystem = false});
        }
    }
    return candidates;
}

}  // namespace rr3036
