// The library step: the files of the library's chain, and after the open,
// what the host and Wine said of it.
#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "reader/vendor/PeHeaders.h"
#include "reader/vendor/ServableDll.h"
#include "reader/wire/HostMessages.h"
#include "tools/reader-check/Advice.h"
#include "tools/reader-check/Report.h"
#include "tools/reader-check/Steps.h"

namespace tavik::check {

namespace {

using rr3036::vendor::ServableDll;

constexpr const char *kImportsMissing =
    "a DLL it imports is missing, or it or one of its imports is damaged or of another kind; "
    "the host looks for its imports beside it, beside the host and in the system's folders, "
    "never in the working folder or PATH";

std::string bitsOf(std::uint16_t machine) {
    return machine == rr3036::vendor::MachineI386    ? "32-bit"
           : machine == rr3036::vendor::MachineAmd64 ? "64-bit"
                                                     : "not x86";
}

bool isWindowsImage(const rr3036::vendor::PeHeaders &headers) {
    using Fault = rr3036::vendor::PeHeaders::Fault;
    return headers.fault != Fault::NoMzHeader && headers.fault != Fault::NoPeHeader;
}

// The rest of the first line of `messages` that begins with `beginning`,
// taken out of them.
std::optional<std::string> takeLine(std::string &messages, std::string_view beginning) {
    for (size_t start = 0; start < messages.size();) {
        const size_t end = std::min(messages.find('\n', start), messages.size());
        const std::string_view line = std::string_view(messages).substr(start, end - start);
        if (line.starts_with(beginning)) {
            std::string rest(line.substr(beginning.size()));
            while (!rest.empty() && rest.back() == '\r') rest.pop_back();
            messages.erase(start, end + 1 - start);
            return rest;
        }
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace

LibraryFinding checkLibrary(const LibraryInUse &library, Walk &walk) {
    if (library.ourProtocol) {
        return {true, "our protocol: " + library.library + " (RR3036_VENDOR_DLL is not set)", ""};
    }
    const auto failed = [&](const LibraryProblem &problem) {
        printStep("library", false, problem.found);
        printDetail("why:", problem.why);
        printDetail("do:", problem.what);
        walk.fail(LibraryFailed);
        return LibraryFinding{};
    };
    if (const std::optional<LibraryProblem> problem = hostRunnerMissing(library)) {
        return failed(*problem);
    }
    const auto hostFile = rr3036::vendor::readFileBytes(library.host);
    const auto dllFile = rr3036::vendor::readFileBytes(library.dll);
    if (!hostFile) {
        return failed({"no rr3036-host.exe at " + library.host,
                       "the station's folder or package is incomplete", kGetHost});
    }
    const rr3036::vendor::PeHeaders host = rr3036::vendor::readPeHeaders(*hostFile);
    if (!isWindowsImage(host)) {
        return failed({library.host + " is not a Windows program",
                       "the file was damaged or replaced", kGetHost});
    }
    if (!dllFile) {
        return failed({"no RR3036.dll at " + library.dll,
                       "the reader vendor's DLL has not been put in place", kGetDll});
    }
    const ServableDll dll = rr3036::vendor::checkServableDll(*dllFile, host.machine);
    if (dll.problem == ServableDll::Problem::NotWindowsImage) {
        return failed({library.dll + " is not a Windows DLL",
                       "another file was copied in under the DLL's name", kGetDll});
    }
    const std::string dllBits = bitsOf(dll.headers.machine);
    const std::string kinds = "host " + library.host + " (" + bitsOf(host.machine) + "), DLL " +
                              library.dll + " (" + dllBits + ")";
    if (dll.problem == ServableDll::Problem::OtherMachine) {
        // The vendor's DLL is 32-bit: the odd one out is the host when the DLL is.
        return failed({kinds + ": the host cannot load a " + dllBits + " DLL",
                       "a program loads only DLLs of its own kind; the reader vendor's RR3036.dll "
                       "is 32-bit, as the station's rr3036-host.exe is",
                       dll.headers.machine == rr3036::vendor::MachineI386
                           ? std::string("use the station's 32-bit rr3036-host.exe: ") + kGetHost
                           : "use the vendor's 32-bit RR3036.dll, not a " + dllBits + " one"});
    }
    // Only what the host would say too: a DLL's other faults are the host's to tell.
    if (!dll.missing.empty()) {
        std::string names;
        for (const std::string &name : dll.missing) names += (names.empty() ? "" : ", ") + name;
        printStep("library", false, kinds + ": the DLL lacks " + names);
        printDetail("why:", "it is not the reader vendor's RR3036.dll, or another version of it");
        printDetail("do:", "use the RR3036.dll that came with the reader");
        walk.fail(LibraryFailed);
        return {true, "", ""};
    }
    return {true, kinds + ", the five functions exported", kinds};
}

bool reportHostOrDllFailure(const std::string &kinds, std::string messages, Walk &walk) {
    const char *why = kHostRefused;
    const char *what = kStartHost;
    std::optional<std::string> line = takeLine(messages, rr3036::bridge::kHostNotStarted);
    std::string found = kinds + ": the host could not be started: ";
    if (!line) {
        line = takeLine(messages, rr3036::bridge::kDllNotLoaded);
        found = kinds + ": the host cannot load the DLL: ";
        why = kImportsMissing;
        what = kGetImports;
    }
    if (!line) {
        return false;
    }
    printStep("library", false, found + *line);
    printHostMessages(messages);
    printDetail("why:", why);
    printDetail("do:", what);
    walk.fail(LibraryFailed);
    return true;
}

}  // namespace tavik::check
