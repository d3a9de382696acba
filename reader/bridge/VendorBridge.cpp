#include "VendorBridge.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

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

}  // namespace

BridgeClient *vendorBridge() {
    if (environmentOr("RR3036_VENDOR_DLL", "").empty()) {
        return nullptr;
    }
    static BridgeClient client([] { return startPosixHost(hostCommand()); });
    return &client;
}

}  // namespace rr3036::bridge
