// librr3036's diagnostics: what the serial back-end found on the ports its
// last AutoOpenComPort tried. Nothing lets an exception through.
#include <algorithm>
#include <cstring>
#include <exception>

#include "reader/include/rr3036_diagnostics.h"
#include "reader/lib/SerialBackend.h"

// Gives the finding for one port, counted from 0, or -1 when the position is out of range or an
// exception was caught. A caller can count up until -1 comes back.
extern "C" RR3036_API int32_t rr3036_port_tried(int32_t position, char *port, int32_t portSize,
                                                int32_t *answer) {
    try {
        const std::vector<rr3036::PortTried> tried = rr3036::portsTriedByLastOpen();
        if (position < 0 || static_cast<size_t>(position) >= tried.size()) {
            return -1;
        }
        const rr3036::PortTried &found = tried[static_cast<size_t>(position)];
        if (port != nullptr && portSize > 0) {
            // Keeps one byte for the terminator: a buffer of 8 takes at most 7 characters, and a
            // longer port name is cut.
            const size_t length = std::min(found.port.size(), static_cast<size_t>(portSize) - 1);
            std::memcpy(port, found.port.data(), length);
            port[length] = '\0';
        }
        if (answer != nullptr) {
            *answer = found.answer;
        }
        return found.finding;
    } catch (const std::exception &) {
        return -1;
    }
}
