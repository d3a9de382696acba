#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "tools/reader-check/HostErrorCapture.h"

namespace tavik::check {

// The host takes GetStdHandle(STD_ERROR_HANDLE) as it starts (Win32HostProcess):
// that handle is swapped for an inheritable one on a temporary file, and the
// C runtime's stderr follows it so that this process's own lines land there too.
struct HostErrorCapture::Redirection {
    HANDLE writer = INVALID_HANDLE_VALUE;
    HANDLE reader = INVALID_HANDLE_VALUE;
    HANDLE savedHandle = nullptr;
    int savedDescriptor = -1;
};

HostErrorCapture::HostErrorCapture() : redirection_(std::make_unique<Redirection>()) {
    wchar_t folder[MAX_PATH + 1];
    wchar_t path[MAX_PATH + 1];
    if (GetTempPathW(MAX_PATH + 1, folder) == 0 || GetTempFileNameW(folder, L"rrh", 0, path) == 0) {
        return;
    }
    const DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    // Gone when the last handle closes: ours, and those of hosts that inherited it.
    redirection_->writer =
        CreateFileW(path, FILE_APPEND_DATA, sharing, &inheritable, CREATE_ALWAYS,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    redirection_->reader =
        CreateFileW(path, GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0, nullptr);
    if (redirection_->writer == INVALID_HANDLE_VALUE ||
        redirection_->reader == INVALID_HANDLE_VALUE) {
        if (redirection_->writer != INVALID_HANDLE_VALUE) CloseHandle(redirection_->writer);
        if (redirection_->reader != INVALID_HANDLE_VALUE) CloseHandle(redirection_->reader);
        redirection_->writer = redirection_->reader = INVALID_HANDLE_VALUE;
        return;
    }
    std::fflush(stderr);
    redirection_->savedHandle = GetStdHandle(STD_ERROR_HANDLE);
    SetStdHandle(STD_ERROR_HANDLE, redirection_->writer);
    HANDLE forRuntime = nullptr;
    if (DuplicateHandle(GetCurrentProcess(), redirection_->writer, GetCurrentProcess(), &forRuntime,
                        0, FALSE, DUPLICATE_SAME_ACCESS)) {
        const int descriptor =
            _open_osfhandle(reinterpret_cast<intptr_t>(forRuntime), _O_WRONLY | _O_APPEND);
        if (descriptor >= 0) {
            redirection_->savedDescriptor = _dup(_fileno(stderr));
            _dup2(descriptor, _fileno(stderr));
            _close(descriptor);
        } else {
            CloseHandle(forRuntime);
        }
    }
}

HostErrorCapture::~HostErrorCapture() {
    if (redirection_->writer == INVALID_HANDLE_VALUE) {
        return;
    }
    std::fflush(stderr);
    if (redirection_->savedDescriptor >= 0) {
        _dup2(redirection_->savedDescriptor, _fileno(stderr));
        _close(redirection_->savedDescriptor);
    }
    SetStdHandle(STD_ERROR_HANDLE, redirection_->savedHandle);
    CloseHandle(redirection_->writer);
    CloseHandle(redirection_->reader);
}

std::string HostErrorCapture::take() {
    std::string text;
    if (redirection_->reader == INVALID_HANDLE_VALUE) {
        return text;
    }
    std::fflush(stderr);
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(redirection_->reader, chunk, sizeof chunk, &got, nullptr) && got > 0) {
        text.append(chunk, got);
    }
    return text;
}

}  // namespace tavik::check
