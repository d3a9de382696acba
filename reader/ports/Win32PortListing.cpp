// The system's COM ports on Windows, as the serial drivers register them, and
// PortIndex as the number of the port.
#include <windows.h>

#include <algorithm>
#include <iterator>

#include "reader/ports/PortCandidates.h"
#include "reader/windows/Utf16.h"

namespace rr3036 {

std::vector<std::string> listSystemPorts() {
    std::vector<std::string> names;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_QUERY_VALUE,
                      &key) != ERROR_SUCCESS) {
        return names;  // no serial driver has registered a port
    }
    // Each value: the driver's device name, holding the port's name ("COM3").
    for (DWORD index = 0;; ++index) {
        wchar_t valueName[256];
        DWORD valueNameLength = static_cast<DWORD>(std::size(valueName));
        wchar_t data[64];
        DWORD dataBytes = sizeof(data);
        DWORD type = 0;
        const LSTATUS status = RegEnumValueW(key, index, valueName, &valueNameLength, nullptr,
                                             &type, reinterpret_cast<BYTE *>(data), &dataBytes);
        if (status == ERROR_NO_MORE_ITEMS) {
            break;
        }
        if (status != ERROR_SUCCESS || type != REG_SZ) {
            continue;  // not a port name, or longer than any port name
        }
        size_t length = dataBytes / sizeof(wchar_t);
        while (length > 0 && data[length - 1] == L'\0') {
            --length;
        }
        names.push_back(windows::utf8({data, length}));
    }
    RegCloseKey(key);
    // By number: COM2 before COM10. Names without a number keep their order after them.
    std::stable_sort(names.begin(), names.end(), [](const std::string &a, const std::string &b) {
        return comPortNumber(a).value_or(kFirstIndexBeyondComPorts) <
               comPortNumber(b).value_or(kFirstIndexBeyondComPorts);
    });
    return names;
}

int32_t portIndexOf(const std::string &candidate, size_t position) {
    return comPortNumber(candidate).value_or(kFirstIndexBeyondComPorts +
                                             static_cast<int32_t>(position));
}

}  // namespace rr3036
