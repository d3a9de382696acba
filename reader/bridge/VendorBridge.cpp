/*
 * Gives the process one BridgeClient for the vendor's DLL, or null while no DLL is named. The
 * environment is looked at on each call of vendorBridge. The client gets one function that starts
 * the host and one that tells how long the start may take, and both read the environment when they
 * are run, not when the client is made.
 */
#include "reader/bridge/VendorBridge.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "reader/bridge/HostStartBound.h"
#include "reader/bridge/PosixHostProcess.h"
#include "reader/common/EnvironmentVariables.h"
#include "reader/common/VendorChain.h"

namespace rr3036::bridge {

namespace {

// The vendor's chain as found beside this library.
VendorChain vendorChain() {
    // The address of a function compiled into this library makes dladdr name the library's own
    // file; the path is empty when it cannot.
    Dl_info library{};
    const bool found = dladdr(reinterpret_cast<void *>(&vendorBridge), &library) != 0 &&
                       library.dli_fname != nullptr;
    return findVendorChain(found ? library.dli_fname : "");
}

std::vector<std::string> hostCommand() {
    const VendorChain chain = vendorChain();
    return {chain.wine, chain.host, "--dll", chain.dll};
}

// What RR3036_HOST_START_SECONDS allows, else kOpenBound.
milliseconds hostStartBound() {
    const char *value = std::getenv(kHostStartVariable);
    const std::string text = value != nullptr ? value : "";
    if (text.empty()) {
        return kOpenBound;
    }
    if (const auto bound = parseHostStartSeconds(text.c_str())) {
        return *bound;
    }
    std::fprintf(
        stderr, "rr3036: %s=%s is not whole seconds from 1 to %d: the host gets %lld s\n",
        kHostStartVariable, text.c_str(), kLongestHostStartSeconds,
        static_cast<long long>(std::chrono::ceil<std::chrono::seconds>(kOpenBound).count()));
    return kOpenBound;
}

}  // namespace

BridgeClient *vendorBridge() {
    if (vendorChain().dll.empty()) {
        return nullptr;
    }
    // Built on the first call that finds a DLL named, and the same client after that.
    static BridgeClient client([] { return startPosixHost(hostCommand()); }, hostStartBound);
    return &client;
}

}  // namespace rr3036::bridge
