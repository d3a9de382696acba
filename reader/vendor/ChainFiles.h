#pragma once
// The files of the way to the vendor's DLL, by name: the station's library
// (or the program, on Windows) runs the host beside itself, and the host
// loads the DLL beside itself. ASCII, for narrow and wide paths alike.

#include <cstring>
#include <string>

namespace rr3036::vendor {

inline constexpr const char *kHostFile = "rr3036-host.exe";
inline constexpr const char *kVendorDllFile = "RR3036.dll";

// One of them as a wide file name.
inline std::wstring wideFileName(const char *name) {
    return {name, name + std::strlen(name)};
}

}  // namespace rr3036::vendor
