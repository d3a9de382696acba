#pragma once
// What the check of a vendor's DLL says about a file, as tavik-vendor-dll.exe
// and the installer's check of VENDORDLL report it: one line, the same in
// both, so that what the installer's log says can be found in README.txt and
// tried again by hand. Each of them finds and reads the file its own way.
#include <cstdint>
#include <span>
#include <string>

namespace tavik::vendor_dll {

struct FileVerdict {
    bool servable;      // rr3036-host.exe can load it as the vendor's RR3036.dll
    std::wstring line;  // why not, or what it is
};

enum class Found { Nothing, Folder, Unreadable, Bytes };

// The verdict on `file`, as given, from what was found there (its bytes when
// Found::Bytes).
FileVerdict verdictOn(const std::wstring &file, Found found, std::span<const std::uint8_t> bytes);

}  // namespace tavik::vendor_dll
