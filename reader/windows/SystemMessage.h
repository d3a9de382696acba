#pragma once

#include <windows.h>

#include <string>

namespace rr3036::windows {

// The system's text for an error code, as one line with its number:
// "The specified module could not be found. (error 126)".
inline std::wstring systemMessage(DWORD error) {
    wchar_t *text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::wstring message(text != nullptr ? text : L"", length);
    LocalFree(text);
    // Some texts name their subject "%1"; the line names it before them.
    for (size_t at = message.find(L"%1"); at != std::wstring::npos; at = message.find(L"%1")) {
        message.replace(at, 2, L"it");
    }
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L' ' || message.back() == L'.')) {
        message.pop_back();
    }
    return (message.empty() ? L"" : message + L" ") + L"(error " + std::to_wstring(error) + L")";
}

}  // namespace rr3036::windows
