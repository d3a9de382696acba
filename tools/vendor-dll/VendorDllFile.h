#pragma once
// The check of a file on disk, for tavik-vendor-dll.exe.
#include <filesystem>

#include "tools/vendor-dll/VendorDllVerdict.h"

namespace tavik::vendor_dll {

FileVerdict checkVendorDllFile(const std::filesystem::path &file);

}  // namespace tavik::vendor_dll
