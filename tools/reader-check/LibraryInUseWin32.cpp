#include <windows.h>

#include "reader/bridge/Win32HostProcess.h"
#include "reader/vendor/ChainFiles.h"
#include "tools/reader-check/LibraryInUse.h"

namespace tavik::check {

namespace {

std::string utf8(const std::wstring &text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), result.data(),
                        size, nullptr, nullptr);
    return result;
}

}  // namespace

// The station's bridge client runs the host beside the program; the host
// loads the RR3036.dll beside itself.
LibraryInUse findLibraryInUse() {
    LibraryInUse found;
    found.host = utf8(rr3036::bridge::hostBesideProgram());
    found.dll =
        found.host.substr(0, found.host.find_last_of("\\/") + 1) + rr3036::vendor::kVendorDllFile;
    return found;
}

std::optional<LibraryProblem> hostRunnerMissing(const LibraryInUse & /*library*/) {
    return std::nullopt;
}

}  // namespace tavik::check
