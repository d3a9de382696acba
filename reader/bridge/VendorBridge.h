#pragma once

#include "reader/bridge/BridgeClient.h"

namespace rr3036::bridge {

// The client for the vendor's Windows DLL that RR3036_VENDOR_DLL names, its
// host run under Wine; null when the variable is unset or empty.
BridgeClient *vendorBridge();

}  // namespace rr3036::bridge
