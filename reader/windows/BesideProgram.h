#pragma once

#include <windows.h>

#include <string>

namespace rr3036::windows {

// The file `name` in the folder of the running program.
inline std::wstring besideProgram(const wchar_t *name) {
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
           path.size()) {
        path.resize(path.size() * 2);
    }
    path.resize(length);
    return path.substr(0, path.find_last_of(L"\\/") + 1) + name;
}

}  // namespace rr3036::windows
