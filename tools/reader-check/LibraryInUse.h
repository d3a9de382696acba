#pragma once

#include <optional>
#include <string>

namespace tavik::check {

// Which reader library this program's five calls reach, found the way that
// library finds it: on Linux librr3036 speaks our protocol unless
// RR3036_VENDOR_DLL names a Windows DLL, served by rr3036-host.exe under
// Wine; on Windows the calls always go to rr3036-host.exe beside the program
// and the RR3036.dll beside that.
struct LibraryInUse {
    bool ourProtocol = false;
    std::string library;  // the file of the linked reader library, if known
    std::string wine;     // the Wine program, on Linux
    std::string host;
    std::string dll;
};

LibraryInUse findLibraryInUse();

// A FAIL line of the library step: what was found, why, and what to do.
struct LibraryProblem {
    std::string found;
    std::string why;
    std::string what;
};

// What runs the host, when it cannot be found: Wine, on Linux. Nothing on
// Windows, where the host runs by itself.
std::optional<LibraryProblem> hostRunnerMissing(const LibraryInUse &library);

}  // namespace tavik::check
