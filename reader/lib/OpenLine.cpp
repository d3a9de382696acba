/*
 * Chooses between libserialport and termios for a candidate; the lookup by name is skipped when
 * listedBySystem is set.
 */
#include "OpenLine.h"

#include "LibSerialPortLine.h"
#include "TermiosLine.h"

namespace rr3036 {

std::unique_ptr<SerialLine> openLine(const PortCandidate &candidate, OpenFailure &failure) {
    if (candidate.listedBySystem || libSerialPortKnows(candidate.path)) {
        return openLibSerialPortLine(candidate.path, failure);
    }
    return openTermiosLine(candidate.path, failure);
}

}  // namespace rr3036
