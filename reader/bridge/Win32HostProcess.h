#pragma once

#include <memory>
#include <string>

#include "reader/bridge/HostProcess.h"

namespace rr3036::bridge {

// Runs `program` with `arguments` (one command-line string) on pipes for its
// standard input and output, without a console window; its standard error and
// environment are ours. Null, with a line on standard error, when it cannot
// be started.
std::unique_ptr<HostProcess> startWin32Host(const std::wstring &program,
                                            const std::wstring &arguments);

}  // namespace rr3036::bridge
