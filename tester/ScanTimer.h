#pragma once

#include <chrono>

namespace tavik {

// How often the scan timer runs a scan.
inline constexpr std::chrono::milliseconds ScanTimerInterval{200};

}  // namespace tavik
