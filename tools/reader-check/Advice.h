#pragma once

namespace tavik::check {

// What to do when a link is broken, as the platform's station is set up:
// one definition per platform (AdvicePosix.cpp, AdviceWin32.cpp).
extern const char *const kGetDll;
extern const char *const kGetHost;
extern const char *const kMapPort;
extern const char *const kHostRefused;  // why the host did not start
extern const char *const kStartHost;
extern const char *const kGetImports;

}  // namespace tavik::check
