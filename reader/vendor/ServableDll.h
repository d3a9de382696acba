#pragma once
// Whether rr3036-host.exe can serve a file as the reader vendor's RR3036.dll:
// a DLL of the host's own machine and kind of image that exports the five
// functions, by their plain or stdcall-decorated names. Read from the file's
// headers alone: the file is never loaded. Each program words the answer
// for its own reader.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "reader/vendor/PeHeaders.h"

namespace rr3036::vendor {

struct ServableDll {
    // The first thing wrong, in the order the headers tell it.
    enum class Problem {
        None,
        NotWindowsImage,  // no MZ or PE header
        OtherMachine,     // not the host's machine
        NotDll,           // a program
        OtherImageKind,   // PE32+ for a 32-bit host, PE32 for a 64-bit one
        Damaged,          // a fault of the headers past the PE header
        LacksFunctions,
    };
    Problem problem = Problem::None;
    PeHeaders headers;
    // The five that the exports read name by none of their names, in the
    // table's order; past the PE header, whatever the problem.
    std::vector<std::string> missing;
};

// The file's bytes checked for a host of machine `hostMachine` (MachineI386
// for the station's rr3036-host.exe).
ServableDll checkServableDll(std::span<const std::uint8_t> file, std::uint16_t hostMachine);

}  // namespace rr3036::vendor
