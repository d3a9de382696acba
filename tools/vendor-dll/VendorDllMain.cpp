// tavik-vendor-dll.exe: puts the reader vendor's RR3036.dll beside
// rr3036-host.exe, after checking that the host can serve it, and takes it away
// again. The installer runs it (property VENDORDLL, and on uninstall); a
// factory can run it by hand later. For the installer, the DLL that its copy
// replaces is kept beside it until the install ends: its rollback puts it
// back (restore), its commit deletes it (forget).
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "reader/vendor/ChainFiles.h"
#include "tools/vendor-dll/VendorDllFile.h"

namespace fs = std::filesystem;

namespace {

// The exit statuses, for scripts; the line printed says why.
enum Status { Done = 0, BadDll = 1, CannotCopy = 2, Usage = 3 };

const wchar_t *const Help =
    L"Usage: tavik-vendor-dll install PATH\\RR3036.dll\n"
    L"       tavik-vendor-dll check PATH\\RR3036.dll\n"
    L"       tavik-vendor-dll remove\n"
    L"\n"
    L"install  checks that the file is the reader vendor's kind of RR3036.dll (a 32-bit\n"
    L"         DLL that exports AutoOpenComPort, GetReaderInformation, OpenRf, Inventory\n"
    L"         and CloseSpecComPort), then copies it beside rr3036-host.exe in this\n"
    L"         program's folder, where the station finds it.\n"
    L"check    only checks the file. Both say in one line what they found.\n"
    L"remove   deletes the RR3036.dll beside rr3036-host.exe, if there is one.\n"
    L"\n"
    L"The installer adds --keep to install, which keeps the RR3036.dll it replaces\n"
    L"for restore, its undo (the kept RR3036.dll back, or none), until forget.\n"
    L"\n"
    L"The file is read, never loaded. Exit status: 0 done, 1 not such a DLL,\n"
    L"2 the copy or removal failed, 3 wrong usage.\n";

fs::path ownFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return fs::path(path).parent_path();
        }
        path.resize(path.size() * 2);
    }
}

std::wstring wide(const std::string &text) {
    return {text.begin(), text.end()};
}

// 0 when `file` is a DLL the host can serve; says what it found either way.
int check(const fs::path &file) {
    const tavik::vendor_dll::FileVerdict verdict = tavik::vendor_dll::checkVendorDllFile(file);
    if (!verdict.servable) {
        std::fwprintf(stderr, L"%ls\n", verdict.line.c_str());
        return BadDll;
    }
    std::fwprintf(stdout, L"%ls\n", verdict.line.c_str());
    return Done;
}

fs::path replacedCopy(const fs::path &folder) {
    return folder / (std::string(rr3036::vendor::kVendorDllFile) + ".replaced");
}

int failed(const wchar_t *what, const fs::path &file, const std::error_code &error) {
    std::fwprintf(stderr, L"tavik-vendor-dll: cannot %ls %ls: %ls\n", what, file.c_str(),
                  wide(error.message()).c_str());
    return CannotCopy;
}

// CopyFileW rather than std::filesystem::copy_file, whose Windows build takes
// any two files of one drive for the same file and so never overwrites; the
// copy made writable, as a DLL from a disc may not be, so that remove and
// forget can delete it.
bool copyWritable(const fs::path &from, const fs::path &to, std::error_code &error) {
    if (CopyFileW(from.c_str(), to.c_str(), FALSE)) {
        const DWORD attributes = GetFileAttributesW(to.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES &&
            ((attributes & FILE_ATTRIBUTE_READONLY) == 0 ||
             SetFileAttributesW(to.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY})))
            return true;
    }
    error.assign(static_cast<int>(GetLastError()), std::system_category());
    return false;
}

int installCopy(const fs::path &file, const fs::path &folder, bool keep) {
    if (!fs::exists(folder / rr3036::vendor::kHostFile)) {
        std::fwprintf(stderr, L"tavik-vendor-dll: no rr3036-host.exe in %ls\n", folder.c_str());
        return CannotCopy;
    }
    if (const int status = check(file); status != Done) return status;
    const fs::path target = folder / rr3036::vendor::kVendorDllFile;
    std::error_code error;
    if (fs::equivalent(file, target, error)) return Done;
    if (keep && fs::exists(target, error)) {
        fs::rename(target, replacedCopy(folder), error);
        if (error) return failed(L"keep", target, error);
    }
    if (!copyWritable(file, target, error)) {
        std::fwprintf(stderr, L"tavik-vendor-dll: cannot copy %ls to %ls: %ls\n", file.c_str(),
                      target.c_str(), wide(error.message()).c_str());
        return CannotCopy;
    }
    std::fwprintf(stdout, L"%ls\n", target.c_str());
    return Done;
}

int removeCopy(const fs::path &folder) {
    const fs::path target = folder / rr3036::vendor::kVendorDllFile;
    std::error_code error;
    fs::remove(target, error);
    if (error) return failed(L"delete", target, error);
    fs::remove(replacedCopy(folder), error);
    return error ? failed(L"delete", replacedCopy(folder), error) : Done;
}

int restoreCopy(const fs::path &folder) {
    const fs::path target = folder / rr3036::vendor::kVendorDllFile;
    std::error_code error;
    if (!fs::exists(replacedCopy(folder), error)) {
        fs::remove(target, error);
        return error ? failed(L"delete", target, error) : Done;
    }
    fs::rename(replacedCopy(folder), target, error);
    return error ? failed(L"restore", target, error) : Done;
}

int forgetCopy(const fs::path &folder) {
    std::error_code error;
    fs::remove(replacedCopy(folder), error);
    return error ? failed(L"delete", replacedCopy(folder), error) : Done;
}

}  // namespace

int wmain(int argc, wchar_t **argv) {
    const std::vector<std::wstring> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && (arguments[0] == L"--help" || arguments[0] == L"/?")) {
        std::fwprintf(stdout, L"%ls", Help);
        return Done;
    }
    if (arguments.size() == 2 && arguments[0] == L"install")
        return installCopy(arguments[1], ownFolder(), false);
    if (arguments.size() == 3 && arguments[0] == L"install" && arguments[2] == L"--keep")
        return installCopy(arguments[1], ownFolder(), true);
    if (arguments.size() == 2 && arguments[0] == L"check") return check(arguments[1]);
    if (arguments.size() == 1 && arguments[0] == L"remove") return removeCopy(ownFolder());
    if (arguments.size() == 1 && arguments[0] == L"restore") return restoreCopy(ownFolder());
    if (arguments.size() == 1 && arguments[0] == L"forget") return forgetCopy(ownFolder());
    std::fwprintf(stderr, L"%ls", Help);
    return Usage;
}
