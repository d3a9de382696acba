#pragma once
// The files of the way to the vendor's DLL, by name: the station's library
// (or the program, on Windows) runs the host beside itself, and the host
// loads the DLL beside itself. ASCII, for narrow and wide paths alike.

#include <cstring>
#include <string>

#ifdef _WIN32
#include "reader/windows/BesideProgram.h"
#endif

namespace rr3036::vendor {

inline constexpr const char *kHostFile = "rr3036-host.exe";
inline constexpr const char *kVendorDllFile = "RR3036.dll";

// One of them as a wide file name.
inline std::wstring wideFileName(const char *name) {
    return {name, name + std::strlen(name)};
}

#ifdef _WIN32
// Where the station's bridge client starts the host: beside the running program.
inline std::wstring hostBesideProgram() {
    return windows::besideProgram(wideFileName(kHostFile).c_str());
}
#endif

}  // namespace rr3036::vendor
