#pragma once

#include <atomic>

#include "tools/reader-check/CheckOptions.h"
#include "tools/reader-check/ExitStatus.h"

namespace tavik::check {

// Walks the station's chain to the reader once (with `--watch`, keeps
// scanning until `stop` is set) and reports each step; the first step that
// failed names the exit status.
int checkChain(const CheckOptions &options, const std::atomic<bool> &stop);

}  // namespace tavik::check
