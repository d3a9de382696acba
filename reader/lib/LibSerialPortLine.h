#pragma once

#include <memory>
#include <string>

#include "SerialLine.h"

namespace rr3036 {

// Whether libserialport knows the port by this name (it refuses pseudo-terminals).
bool libSerialPortKnows(const std::string &name);

// A serial port opened and driven through libserialport.
std::unique_ptr<SerialLine> openLibSerialPortLine(const std::string &name, OpenFailure &failure);

}  // namespace rr3036
