// librr3036: the vendor's Windows DLL through rr3036-host under Wine when
// RR3036_VENDOR_DLL names one at the first call, else our protocol.
#include "reader/api/ChosenBackend.h"
#include "reader/bridge/VendorBridge.h"
#include "reader/lib/SerialBackend.h"

rr3036::ReaderCalls &rr3036::chosenBackend() {
    static ReaderCalls &chosen =
        bridge::vendorBridge() != nullptr ? *bridge::vendorBridge() : serialBackend();
    return chosen;
}
