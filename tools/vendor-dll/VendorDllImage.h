#pragma once
// Whether a file is a DLL that rr3036-host.exe can serve: a 32-bit (PE32,
// x86) DLL that exports the reader library's five functions, by their plain
// or stdcall-decorated names. Read from the file's headers alone: the file is
// never loaded.
#include <cstdint>
#include <span>
#include <string>

namespace tavik::vendor_dll {

// What is wrong with the file, in words for the person who gave it; empty
// when it is such a DLL.
std::string problemWithVendorDll(std::span<const std::uint8_t> file);

}  // namespace tavik::vendor_dll
