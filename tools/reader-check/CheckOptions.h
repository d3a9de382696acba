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

inline constexpr const char *kUsage =
    "usage: tavik-reader-check [--watch] [--port COM<n>|DEVICE] [--help]\n"
    "Walks the station's way to the reader (library, AutoOpenComPort,\n"
    "GetReaderInformation, OpenRf, Inventory, CloseSpecComPort) and prints one\n"
    "line per step; on a failure, its likely causes and what to do.\n"
    "  --watch         scan every 200 ms as the station does, print only changes;\n"
    "                  Ctrl+C ends it and closes the port\n"
    "  --port PORT     check only this port: COM<n> as the station names it, or a\n"
    "                  device such as /dev/ttyUSB0 (our reader library only: the\n"
    "                  vendor's DLL chooses its port itself)\n"
    "  --help          this text\n"
    "Exit status: 0 the chain works; 2 bad arguments; 3 the reader library, its\n"
    "host or the DLL; 4 no reader opened (AutoOpenComPort); 5 the reader's address\n"
    "is not this build's; 6 the RF field did not switch on (OpenRf); 7 an\n"
    "inventory failed or lost the reader; 8 the port did not close.\n";

// Null with `problem` saying why when the arguments are wrong.
std::optional<CheckOptions> parseCheckOptions(const std::vector<std::string> &arguments,
                                              std::string &problem);

// n of "COM<n>" (1 to 255), or 0 when `port` is not of that form.
int comPortNumber(const std::string &port);

}  // namespace tavik::check
