#pragma once

#include "ReaderCalls.h"

namespace rr3036 {

// Our protocol (docs/reader-protocol.md) on the first candidate port whose
// reader answers. Every pointer is checked; exceptions are ReaderApi.cpp's.
ReaderCalls &serialBackend();

}  // namespace rr3036
