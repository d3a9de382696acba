// The installer's check of VENDORDLL, an immediate custom action that runs
// before anything is installed or removed: a file that the reader host cannot
// serve fails the install while an earlier version is still in place, and
// the check's line goes into the installer's log (and a message box, when
// the installer shows one).
#include <windows.h>

#include <msi.h>
#include <msiquery.h>

#include <string>

#include "VendorDllFile.h"

namespace {

std::wstring property(MSIHANDLE install, const wchar_t *name) {
    DWORD length = 0;
    wchar_t none[1] = L"";
    if (MsiGetPropertyW(install, name, none, &length) != ERROR_MORE_DATA) return {};
    std::wstring value(++length, L'\0');
    if (MsiGetPropertyW(install, name, value.data(), &length) != ERROR_SUCCESS) return {};
    value.resize(length);
    return value;
}

void tell(MSIHANDLE install, INSTALLMESSAGE kind, const std::wstring &line) {
    PMSIHANDLE record = MsiCreateRecord(1);
    // The line as a field, so that brackets in a path stay as they are.
    MsiRecordSetStringW(record, 0, L"[1]");
    MsiRecordSetStringW(record, 1, line.c_str());
    MsiProcessMessage(install, kind, record);
}

}  // namespace

extern "C" __declspec(dllexport) UINT __stdcall CheckVendorDll(MSIHANDLE install) {
    try {
        const tavik::vendor_dll::FileVerdict verdict =
            tavik::vendor_dll::checkVendorDllFile(property(install, L"VENDORDLL"));
        if (verdict.servable) {
            tell(install, INSTALLMESSAGE_INFO, verdict.line);
            return ERROR_SUCCESS;
        }
        tell(install, INSTALLMESSAGE(INSTALLMESSAGE_ERROR | MB_OK | MB_ICONERROR), verdict.line);
    } catch (...) {
        tell(install, INSTALLMESSAGE_INFO, L"tavik-vendor-dll: the check of VENDORDLL failed");
    }
    return ERROR_INSTALL_FAILURE;
}
