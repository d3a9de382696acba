/*
 * Finds the DLL, Wine and host settings in the environment, where an empty variable counts as
 * unset.
 */
#include "reader/common/VendorChain.h"

#include <cstdlib>

#include "reader/common/EnvironmentVariables.h"
#include "reader/vendor/ChainFiles.h"

using rr3036::vendor::kHostFile;

namespace rr3036 {

namespace {

std::string environmentOr(const char *name, const std::string &fallback) {
    const char *value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

std::string besideLibrary(const std::string &library) {
    // Keeps the directory with its slash, /opt/lib/ for /opt/lib/x.so; a path without a slash
    // gives the bare file name, as npos + 1 is 0.
    return library.substr(0, library.find_last_of('/') + 1) + kHostFile;
}

}  // namespace

VendorChain findVendorChain(const std::string &library) {
    return {environmentOr(kVendorDllVariable, ""), environmentOr(kWineVariable, "wine"),
            environmentOr(kHostVariable, besideLibrary(library))};
}

}  // namespace rr3036
