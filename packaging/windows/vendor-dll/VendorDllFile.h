#pragma once
// The check of a file on disk, as tavik-vendor-dll.exe and the installer's
// check of VENDORDLL report it: one line, the same in both, so that what the
// installer's log says can be found in README.txt and tried again by hand.
#include <filesystem>
#include <string>

namespace tavik::vendor_dll {

struct FileVerdict {
    bool servable;      // rr3036-host.exe can load it as the vendor's RR3036.dll
    std::wstring line;  // why not, or what it is
};

FileVerdict checkVendorDllFile(const std::filesystem::path &file);

}  // namespace tavik::vendor_dll
