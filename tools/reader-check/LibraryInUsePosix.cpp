#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "LibraryInUse.h"
#include "RR3036_DLL_Head.h"

namespace tavik::check {

namespace {

std::string environmentOr(const char *name, const std::string &fallback) {
    const char *value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

}  // namespace

// The order librr3036's vendor bridge takes (VendorBridge.cpp): RR3036_HOST,
// else beside the library, else the win32-host build tree's.
LibraryInUse findLibraryInUse() {
    LibraryInUse found;
    Dl_info library{};
    if (dladdr(reinterpret_cast<void *>(&AutoOpenComPort), &library) != 0 &&
        library.dli_fname != nullptr) {
        char *canonical = realpath(library.dli_fname, nullptr);
        found.library = canonical != nullptr ? canonical : library.dli_fname;
        std::free(canonical);
    }
    found.dll = environmentOr("RR3036_VENDOR_DLL", "");
    found.ourProtocol = found.dll.empty();
    if (found.ourProtocol) {
        return found;
    }
    found.wine = environmentOr("RR3036_WINE", "wine");
    std::string beside = found.library.substr(0, found.library.find_last_of('/') + 1);
    beside += "rr3036-host.exe";
    found.host = environmentOr("RR3036_HOST",
                               access(beside.c_str(), R_OK) == 0 ? beside : RR3036_HOST_BUILD_PATH);
    return found;
}

bool programFound(const std::string &program) {
    if (program.find('/') != std::string::npos) {
        return access(program.c_str(), X_OK) == 0;
    }
    const std::string path = environmentOr("PATH", "");
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find(':', start), path.size());
        const std::string folder = end > start ? path.substr(start, end - start) : ".";
        if (access((folder + "/" + program).c_str(), X_OK) == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

}  // namespace tavik::check
