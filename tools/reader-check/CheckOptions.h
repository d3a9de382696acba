#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tavik::check {

struct CheckOptions {
    bool help = false;
    // One inventory every scan interval, printing only changes, until interrupted.
    bool watch = false;
    // "COM<n>" or a device path; empty: every port, as the station looks.
    std::string port;
};

// The manual page is made from this text (help2man): "Usage:" and the
// "Exit status:" list become its SYNOPSIS and EXIT STATUS.
inline constexpr const char *kUsage =
    "Usage: tavik-reader-check [--watch] [--port COM<n>|DEVICE] [--help]\n"
    "Walks the station's way to the reader (library, AutoOpenComPort,\n"
    "GetReaderInformation, OpenRf, Inventory, CloseSpecComPort) and prints one\n"
    "line per step; on a failure, its likely causes and what to do.\n"
    "  --watch         scan every 200 ms as the station does, print only changes;\n"
    "                  Ctrl+C ends it and closes the port\n"
    "  --port PORT     check only this port: COM<n> as the station names it, or a\n"
    "                  device such as /dev/ttyUSB0 (our reader library only: the\n"
    "                  vendor's DLL chooses its port itself)\n"
    "  --help          this text\n"
    "\n"
    "Exit status:\n"
    "  0  the chain works\n"
    "  2  bad arguments\n"
    "  3  the reader library, its host or the DLL\n"
    "  4  no reader opened (AutoOpenComPort)\n"
    "  5  the reader's address is not this build's\n"
    "  6  the RF field did not switch on (OpenRf)\n"
    "  7  an inventory failed or lost the reader\n"
    "  8  the port did not close\n";

// Null with `problem` saying why when the arguments are wrong.
std::optional<CheckOptions> parseCheckOptions(const std::vector<std::string> &arguments,
                                              std::string &problem);

}  // namespace tavik::check
