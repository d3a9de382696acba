/*
 * Settles which DLL, Wine and host are used, each from its environment variable when that is set
 * and not empty, else from a default.
 */
#include "VendorChain.h"

#include <unistd.h>

#include <cstdlib>

#include "ChainFiles.h"
#include "EnvironmentVariables.h"

using rr3036::vendor::kHostFile;

namespace rr3036::bridge {

namespace {

std::string environmentOr(const char *name, const std::string &fallback) {
    const char *value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

std::string defaultHost(const std::string &library) {
    // For /opt/lib/x.so the prefix is /opt/lib/; without a slash npos + 1 wraps to 0 and the file
    // name stands alone.
    const std::string beside = library.substr(0, library.find_last_of('/') + 1) + kHostFile;
    return !library.empty() && access(beside.c_str(), R_OK) == 0 ? beside : RR3036_HOST_BUILD_PATH;
}

}  // namespace

VendorChain findVendorChain(const std::string &library) {
    return {environmentOr(kVendorDllVariable, ""), environmentOr(kWineVariable, "wine"),
            environmentOr(kHostVariable, defaultHost(library))};
}

}  // namespace rr3036::bridge
