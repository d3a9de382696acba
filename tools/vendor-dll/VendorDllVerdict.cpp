#include "tools/vendor-dll/VendorDllVerdict.h"

#include "tools/vendor-dll/VendorDllImage.h"

namespace tavik::vendor_dll {

FileVerdict verdictOn(const std::wstring &file, Found found, std::span<const std::uint8_t> bytes) {
    const std::wstring name = L"tavik-vendor-dll: " + file;
    switch (found) {
        case Found::Nothing:
            return {false, name + L" does not exist"};
        case Found::Folder:
            return {false, name + L" is a folder"};
        case Found::Unreadable:
            return {false, L"tavik-vendor-dll: cannot read " + file};
        case Found::Bytes:
            break;
    }
    const std::string problem = problemWithVendorDll(bytes);
    // The check's words are ASCII.
    if (!problem.empty())
        return {false, name + L" is not the reader's RR3036.dll: " +
                           std::wstring(problem.begin(), problem.end())};
    return {true, name + L" is a 32-bit (x86) DLL with the reader's five functions"};
}

}  // namespace tavik::vendor_dll
