#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "reader/common/VendorChain.h"
#include "reader/include/RR3036_DLL_Head.h"
#include "tools/reader-check/LibraryInUse.h"

namespace tavik::check {

namespace {

// True when `program` names an executable file, or one found in PATH.
bool programFound(const std::string &program) {
    if (program.find('/') != std::string::npos) {
        return access(program.c_str(), X_OK) == 0;
    }
    const char *variable = std::getenv("PATH");
    const std::string path = variable != nullptr ? variable : "";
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

}  // namespace

// librr3036's own finding of the vendor's chain, from the file it was loaded from.
LibraryInUse findLibraryInUse() {
    LibraryInUse found;
    Dl_info library{};
    if (dladdr(reinterpret_cast<void *>(&AutoOpenComPort), &library) != 0 &&
        library.dli_fname != nullptr) {
        char *canonical = realpath(library.dli_fname, nullptr);
        found.library = canonical != nullptr ? canonical : library.dli_fname;
        std::free(canonical);
    }
    const rr3036::VendorChain chain = rr3036::findVendorChain(found.library);
    found.dll = chain.dll;
    found.ourProtocol = found.dll.empty();
    if (found.ourProtocol) {
        return found;
    }
    found.wine = chain.wine;
    found.host = chain.host;
    return found;
}

std::optional<LibraryProblem> hostRunnerMissing(const LibraryInUse &library) {
    if (programFound(library.wine)) {
        return std::nullopt;
    }
    return LibraryProblem{
        "Wine (" + library.wine + ") not found",
        "the vendor's DLL runs under Wine, which is not installed or not in PATH",
        "install Wine (Debian: wine, and wine32 for the vendor's 32-bit DLL), or set RR3036_WINE"};
}

}  // namespace tavik::check
