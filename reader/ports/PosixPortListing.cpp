// The system's serial ports as libserialport lists them. libserialport only
// lists: every port is opened through openSerialLine, as the tests' ports are.
#include <libserialport.h>

#include <algorithm>

#include "reader/ports/PortCandidates.h"

namespace rr3036 {

std::vector<std::string> listSystemPorts() {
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

int32_t portIndexOf(const std::string & /*candidate*/, size_t position) {
    return static_cast<int32_t>(position + 1);
}

}  // namespace rr3036
