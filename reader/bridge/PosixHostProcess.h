#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reader/bridge/HostProcess.h"

namespace rr3036::bridge {

// Runs `command` (program first, looked up in PATH) with pipes on its standard
// input and output; its standard error and environment are ours. Null, with a
// line on standard error, when it cannot be started.
std::unique_ptr<HostProcess> startPosixHost(const std::vector<std::string> &command);

}  // namespace rr3036::bridge
