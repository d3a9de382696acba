#pragma once

#include <string>

namespace rr3036::testing {

// Kills (SIGKILL) this process's children whose command line holds `part`, as
// a crash or the task manager would, and returns how many it killed. The
// caller's code reaps them.
int killChildrenRunning(const std::string &part);

}  // namespace rr3036::testing
