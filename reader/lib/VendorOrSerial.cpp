// librr3036: the vendor's Windows DLL through rr3036-host under Wine when
// RR3036_VENDOR_DLL names one at the first call, else our protocol.
#include "SerialBackend.h"
#include "VendorBridge.h"

rr3036::ReaderBackend &rr3036::chosenBackend() {
    static ReaderBackend &chosen =
        bridge::vendorBridge() != nullptr ? *bridge::vendorBridge() : serialBackend();
    return chosen;
}
