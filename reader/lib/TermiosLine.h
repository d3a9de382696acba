#pragma once

#include <memory>
#include <string>

#include "SerialLine.h"

namespace rr3036 {

// A serial device opened with POSIX termios calls: the way to device paths
// that libserialport does not know, such as pseudo-terminals.
std::unique_ptr<SerialLine> openTermiosLine(const std::string &path, OpenFailure &failure);

}  // namespace rr3036
