#include "tools/vendor-dll/VendorDllFile.h"

#include <system_error>

#include "reader/vendor/PeHeaders.h"

namespace tavik::vendor_dll {

FileVerdict checkVendorDllFile(const std::filesystem::path &file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return verdictOn(file.wstring(), Found::Nothing, {});
    if (std::filesystem::is_directory(file, error))
        return verdictOn(file.wstring(), Found::Folder, {});
    const auto bytes = rr3036::vendor::readFileBytes(file.native());
    if (!bytes) return verdictOn(file.wstring(), Found::Unreadable, {});
    return verdictOn(file.wstring(), Found::Bytes, *bytes);
}

}  // namespace tavik::vendor_dll
