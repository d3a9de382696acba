#include "reader/vendor/ChainFiles.h"
#include "reader/windows/Utf16.h"
#include "tools/reader-check/LibraryInUse.h"

namespace tavik::check {

// The station's bridge client runs the host beside the program; the host
// loads the RR3036.dll beside itself.
LibraryInUse findLibraryInUse() {
    LibraryInUse found;
    found.host = rr3036::windows::utf8(rr3036::vendor::hostBesideProgram());
    found.dll =
        found.host.substr(0, found.host.find_last_of("\\/") + 1) + rr3036::vendor::kVendorDllFile;
    return found;
}

std::optional<LibraryProblem> hostRunnerMissing(const LibraryInUse & /*library*/) {
    return std::nullopt;
}

}  // namespace tavik::check
