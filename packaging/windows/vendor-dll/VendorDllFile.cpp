#include "VendorDllFile.h"

#include <system_error>
#include <vector>

#include "PeHeaders.h"
#include "VendorDllImage.h"

namespace tavik::vendor_dll {
namespace {

// The check's words are ASCII.
std::wstring wide(const std::string &text) {
    return {text.begin(), text.end()};
}

}  // namespace

FileVerdict checkVendorDllFile(const std::filesystem::path &file) {
    const std::wstring name = L"tavik-vendor-dll: " + file.wstring();
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return {false, name + L" does not exist"};
    if (std::filesystem::is_directory(file, error)) return {false, name + L" is a folder"};
    const auto bytes = rr3036::vendor::readFileBytes(file);
    if (!bytes) return {false, L"tavik-vendor-dll: cannot read " + file.wstring()};
    const std::string problem = problemWithVendorDll(*bytes);
    if (!problem.empty())
        return {false, name + L" is not the reader's RR3036.dll: " + wide(problem)};
    return {true, name + L" is a 32-bit (x86) DLL with the reader's five functions"};
}

}  // namespace tavik::vendor_dll
