#include "VendorBridge.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "HostStartBound.h"
#include "PosixHostProcess.h"

namespace rr3036::bridge {

namespace {

std::string environmentOr(const char *name, const std::string &fallback) {
    const char *value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

// Beside this library (where `cmake --install` puts both), else the build tree's.
std::string defaultHostProgram() {
    Dl_info library{};
    if (dladdr(reinterpret_cast<void *>(&vendorBridge), &library) != 0 &&
        library.dli_fname != nullptr) {
        std::string beside = library.dli_fname;
        beside = beside.substr(0, beside.find_last_of('/') + 1) + "rr3036-host.exe";
        if (access(beside.c_str(), R_OK) == 0) {
            return beside;
        }
    }
    return RR3036_HOST_BUILD_PATH;
}

std::vector<std::string> hostCommand() {
    return {environmentOr("RR3036_WINE", "wine"),
            environmentOr("RR3036_HOST", defaultHostProgram()), "--dll",
            environmentOr("RR3036_VENDOR_DLL", "")};
}

// What RR3036_HOST_START_SECONDS allows, else kOpenBound.
milliseconds hostStartBound() {
    const std::string text = environmentOr(kHostStartVariable, "");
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
    if (environmentOr("RR3036_VENDOR_DLL", "").empty()) {
        return nullptr;
    }
    static BridgeClient client([] { return startPosixHost(hostCommand()); }, hostStartBound);
    return &client;
}

}  // namespace rr3036::bridge
