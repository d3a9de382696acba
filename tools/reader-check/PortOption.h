#pragma once
// The --port option as the usage offers it, where the library can be told a
// port: the synopsis's part and the option's lines; empty where it cannot.
// One definition per platform (PortOptionPosix.cpp, PortOptionWin32.cpp).

namespace tavik::check {

extern const char *const kPortSynopsis;
extern const char *const kPortOption;

}  // namespace tavik::check
