// The serial line on Windows: a COM port through the Win32 communications API.
#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <string>

#include "reader/lib/SerialLine.h"
#include "reader/protocol/LineSettings.h"
#include "reader/windows/Utf16.h"

namespace rr3036 {
namespace {

using protocol::kLineSettings;

static_assert(kLineSettings.dataBits == 8 && !kLineSettings.parityBit &&
                  kLineSettings.stopBits == 1 && !kLineSettings.flowControl,
              "the DCB fields below must match");

// Milliseconds left until the deadline, at least 1 (0 would mean "no time-out"
// to some of the timeouts below) and far below MAXDWORD, which is special.
DWORD millisecondsUntil(Clock::time_point deadline) {
    return static_cast<DWORD>(
        std::clamp<long long>(timeLeftUntil(deadline).count(), 1, 24 * 60 * 60 * 1000));
}

// COM1 to COM9 open by name alone; COM10 and every other device need the
// device namespace prefix, which is harmless for the others.
std::wstring devicePath(const std::string &name) {
    const std::string path = name.rfind("\\\\", 0) == 0 ? name : "\\\\.\\" + name;
    return windows::utf16(path);
}

bool applyLineSettings(HANDLE handle) {
    DCB dcb{};
    dcb.DCBlength = sizeof(dcb);
    if (!GetCommState(handle, &dcb)) {
        return false;
    }
    dcb.BaudRate = static_cast<DWORD>(kLineSettings.baudRate);
    dcb.ByteSize = static_cast<BYTE>(kLineSettings.dataBits);
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fParity = FALSE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fErrorChar = FALSE;
    dcb.fNull = FALSE;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    dcb.fAbortOnError = FALSE;
    return SetCommState(handle, &dcb) != FALSE;
}

// A named object per port that lives while one of our lines holds the port.
// Windows' serial drivers refuse a second opener by themselves; Wine does not,
// so two stations under Wine would share a port without it.
HANDLE claimPort(const std::wstring &path) {
    std::wstring name = L"Local\\RR3036-port-";
    for (const wchar_t c : path) {
        name += c == L'\\' ? L'/' : static_cast<wchar_t>(std::towupper(c));
    }
    const HANDLE claim = CreateMutexW(nullptr, FALSE, name.c_str());
    if (claim != nullptr && GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(claim);
        return nullptr;
    }
    return claim;
}

class Win32SerialLine final : public SerialLine {
  public:
    Win32SerialLine(HANDLE handle, HANDLE claim) : handle_(handle), claim_(claim) {}
    ~Win32SerialLine() override {
        CloseHandle(handle_);
        CloseHandle(claim_);
    }
    Win32SerialLine(const Win32SerialLine &) = delete;
    Win32SerialLine &operator=(const Win32SerialLine &) = delete;

    Io write(std::span<const uint8_t> bytes, Clock::time_point deadline) override {
        while (!bytes.empty()) {
            if (Clock::now() >= deadline) {
                return Io::TimedOut;
            }
            COMMTIMEOUTS timeouts{};
            timeouts.WriteTotalTimeoutConstant = millisecondsUntil(deadline);
            if (!SetCommTimeouts(handle_, &timeouts)) {
                return Io::Failed;
            }
            DWORD written = 0;
            const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), MAXDWORD));
            if (!WriteFile(handle_, bytes.data(), chunk, &written, nullptr)) {
                return Io::Failed;
            }
            bytes = bytes.subspan(written);
        }
        return Io::Ok;
    }

    Io readSome(std::span<uint8_t> buffer, size_t &received, Clock::time_point deadline) override {
        received = 0;
        while (Clock::now() < deadline) {
            // Returns what has come once the line is quiet for a millisecond
            // after the first byte, or empty at the time-out. (Wine ignores
            // the form meant for this, MAXDWORD interval and multiplier.)
            COMMTIMEOUTS timeouts{};
            timeouts.ReadIntervalTimeout = 1;
            timeouts.ReadTotalTimeoutMultiplier = 0;
            timeouts.ReadTotalTimeoutConstant = millisecondsUntil(deadline);
            if (!SetCommTimeouts(handle_, &timeouts)) {
                return Io::Failed;
            }
            DWORD count = 0;
            const DWORD wanted = static_cast<DWORD>(std::min<size_t>(buffer.size(), MAXDWORD));
            if (!ReadFile(handle_, buffer.data(), wanted, &count, nullptr)) {
                return Io::Failed;
            }
            if (count > 0) {
                if (Clock::now() >= deadline) {
                    return Io::TimedOut;  // too late: dropped, as the next exchange would
                }
                received = count;
                return Io::Ok;
            }
        }
        return Io::TimedOut;
    }

    void discardInput() override { PurgeComm(handle_, PURGE_RXCLEAR | PURGE_RXABORT); }

  private:
    HANDLE handle_;
    HANDLE claim_;
};

}  // namespace

std::unique_ptr<SerialLine> openSerialLine(const std::string &path, OpenFailure &failure) {
    failure = OpenFailure::InUse;
    const std::wstring device = devicePath(path);
    const HANDLE claim = claimPort(device);
    if (claim == nullptr) {
        return nullptr;
    }
    // No sharing: a second opener, in this process or another, is refused.
    const HANDLE handle = CreateFileW(device.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            failure = OpenFailure::Absent;
        } else if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) {
            failure = OpenFailure::NotSerial;
        }
        CloseHandle(claim);
        return nullptr;
    }
    failure = OpenFailure::NotSerial;
    auto line = std::make_unique<Win32SerialLine>(handle, claim);
    if (GetFileType(handle) != FILE_TYPE_CHAR || !applyLineSettings(handle) ||
        !PurgeComm(handle, PURGE_RXCLEAR | PURGE_TXCLEAR | PURGE_RXABORT | PURGE_TXABORT)) {
        return nullptr;
    }
    failure = OpenFailure::None;
    return line;
}

}  // namespace rr3036
