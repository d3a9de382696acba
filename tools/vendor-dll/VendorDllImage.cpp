#include "tools/vendor-dll/VendorDllImage.h"

#include "reader/vendor/PeHeaders.h"
#include "reader/vendor/ServableDll.h"

namespace tavik::vendor_dll {
namespace {

using rr3036::vendor::PeHeaders;
using Fault = PeHeaders::Fault;

std::string machineName(std::uint16_t machine) {
    if (machine == rr3036::vendor::MachineAmd64) return "64-bit (x86-64)";
    // By hand: printf's formatting would be the largest part of the
    // installer's check.
    std::string hex = "machine type 0x";
    for (int shift = 12; shift >= 0; shift -= 4)
        hex += "0123456789abcdef"[(machine >> shift) & 0xf];
    return hex;
}

std::string words(Fault fault) {
    switch (fault) {
        case Fault::None:
            return {};
        case Fault::NoMzHeader:
            return "it is not a Windows DLL (no MZ header)";
        case Fault::NoPeHeader:
            return "it is not a Windows DLL (no PE header)";
        case Fault::HeadersCutShort:
            return "its headers are cut short";
        case Fault::UnknownOptionalHeader:
            return "its optional header is not a PE32 one";
        case Fault::SectionTableCutShort:
            return "its section table is cut short";
        case Fault::NoExportTable:
            return "it exports no functions";
        case Fault::ExportTableOutside:
            return "its export table lies outside the file";
        case Fault::NameTableOutside:
            return "its table of exported names lies outside the file";
        case Fault::NameOutside:
            return "an exported name lies outside the file";
    }
    return {};
}

}  // namespace

std::string problemWithVendorDll(std::span<const std::uint8_t> file) {
    using Problem = rr3036::vendor::ServableDll::Problem;
    const rr3036::vendor::ServableDll dll =
        rr3036::vendor::checkServableDll(file, rr3036::vendor::MachineI386);
    switch (dll.problem) {
        case Problem::None:
            return {};
        case Problem::NotWindowsImage:
        case Problem::Damaged:
            return words(dll.headers.fault);
        case Problem::OtherMachine:
            return "it is a " + machineName(dll.headers.machine) +
                   " file; the reader host loads only a 32-bit (x86) DLL";
        case Problem::NotDll:
            return "it is a program, not a DLL";
        case Problem::OtherImageKind:
            return "it is a 64-bit (PE32+) DLL; the reader host loads only a 32-bit one";
        case Problem::LacksFunctions:
            break;
    }
    std::string missing;
    for (const std::string &name : dll.missing) missing += (missing.empty() ? "" : ", ") + name;
    return "it does not export " + missing;
}

}  // namespace tavik::vendor_dll
