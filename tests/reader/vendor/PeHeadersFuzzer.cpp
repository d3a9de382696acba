// libFuzzer target: the PE header reader, and the judgements made with it, on
// any file a user may name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "reader/vendor/PeHeaders.h"
#include "reader/vendor/ServableDll.h"
#include "tests/support/FuzzInput.h"
#include "tools/vendor-dll/VendorDllImage.h"

namespace {

using tavik::fuzz::require;

bool sameHeaders(const rr3036::vendor::PeHeaders &a, const rr3036::vendor::PeHeaders &b) {
    return a.fault == b.fault && a.machine == b.machine && a.dll == b.dll && a.magic == b.magic &&
           a.imports == b.imports && a.exports == b.exports;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using rr3036::vendor::PeHeaders;
    const std::span<const uint8_t> file(data, size);
    const PeHeaders headers = rr3036::vendor::readPeHeaders(file);
    // What was read lies in the file: no name longer than the file, none cut
    // at a NUL; and a file says the same each time it is read.
    for (const auto *names : {&headers.imports, &headers.exports}) {
        for (const auto &name : *names) {
            require(name.size() < size && name.find('\0') == std::string::npos);
        }
    }
    // Exports are read last: only a name outside the file stops among them.
    require(headers.fault == PeHeaders::Fault::None || headers.exports.empty() ||
            headers.fault == PeHeaders::Fault::NameOutside);
    require(sameHeaders(headers, rr3036::vendor::readPeHeaders(file)));
    for (const auto host : {rr3036::vendor::MachineI386, rr3036::vendor::MachineAmd64}) {
        // Served only as a DLL of the host's machine with all five functions.
        const auto servable = rr3036::vendor::checkServableDll(file, host);
        require(
            servable.problem != rr3036::vendor::ServableDll::Problem::None ||
            (servable.missing.empty() && servable.headers.dll && servable.headers.machine == host));
    }
    const std::string problem = tavik::vendor_dll::problemWithVendorDll(file);
    require(problem.find('\n') == std::string::npos);
    return 0;
}
