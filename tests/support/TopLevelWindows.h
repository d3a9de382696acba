#pragma once
// Finding a Windows program's top-level windows and posting keys to them,
// from a test that runs beside it under Wine.
#include <windows.h>

#include <QString>

namespace top_level {

struct Search {
    DWORD processId;
    QString title;
    HWND found = nullptr;
};

inline BOOL CALLBACK matchVisible(HWND window, LPARAM wanted) {
    auto *search = reinterpret_cast<Search *>(wanted);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    if (owner != search->processId || !IsWindowVisible(window) ||
        QString::fromWCharArray(title) != search->title)
        return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace top_level

// The process's visible top-level window with this caption, or null.
inline HWND visibleTopLevel(qint64 processId, const QString &title) {
    top_level::Search search{static_cast<DWORD>(processId), title};
    EnumWindows(top_level::matchVisible, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

inline void pressKey(HWND window, WPARAM key) {
    const UINT scanCode = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
    PostMessageW(window, WM_KEYDOWN, key, 1 | (scanCode << 16));
    PostMessageW(window, WM_KEYUP, key, 1 | (scanCode << 16) | (3u << 30));
}
