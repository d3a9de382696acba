/*
 * Reduces the headers read from a file to one problem: the tests form a single chain, so the first
 * that applies hides those after it.
 */
#include "reader/vendor/ServableDll.h"

#include "reader/vendor/ReaderFunctions.h"

namespace rr3036::vendor {

ServableDll checkServableDll(std::span<const std::uint8_t> file, std::uint16_t hostMachine) {
    using Fault = PeHeaders::Fault;
    using Problem = ServableDll::Problem;
    ServableDll found;
    found.headers = readPeHeaders(file);
    const PeHeaders &headers = found.headers;
    // Nothing past these two faults was read, so missing stays empty rather than listing all five.
    if (headers.fault == Fault::NoMzHeader || headers.fault == Fault::NoPeHeader) {
        found.problem = Problem::NotWindowsImage;
        return found;
    }
    found.missing = missingReaderFunctions(headers.exports);
    const std::uint16_t otherMagic = hostMachine == MachineAmd64 ? MagicPe32 : MagicPe32Plus;
    if (headers.machine != hostMachine) {
        found.problem = Problem::OtherMachine;
    } else if (!headers.dll) {
        found.problem = Problem::NotDll;
    } else if (headers.fault == Fault::HeadersCutShort) {
        found.problem = Problem::Damaged;  // before the kind of image could be read
    } else if (headers.magic == otherMagic) {
        // Tested before the other faults, so an image of the other kind that also has no export
        // table still lands here.
        found.problem = Problem::OtherImageKind;
    } else if (headers.fault != Fault::None) {
        // A DLL with no export table ends here, not at LacksFunctions.
        found.problem = Problem::Damaged;
    } else if (!found.missing.empty()) {
        found.problem = Problem::LacksFunctions;
    }
    return found;
}

}  // namespace rr3036::vendor
