#pragma once

#include <cstdlib>
#include <string>

// The environment that makes librr3036 forward to the x86_64 host under
// 64-bit Wine with a fake reader DLL of the win64 build.
inline std::string win64Product(const std::string &name) {
    return std::string(WIN64_BIN) + name;
}

inline void useVendorBridge(const std::string &dll = "fake-reader.dll") {
    setenv("RR3036_WINE", WINE_RUN, 1);
    setenv("RR3036_HOST", win64Product("rr3036-host.exe").c_str(), 1);
    setenv("RR3036_VENDOR_DLL", win64Product(dll).c_str(), 1);
    unsetenv("FAKE_READER_FAULT");
    unsetenv("FAKE_READER_TAGS");
    unsetenv("RR3036_HOST_START_SECONDS");
}
