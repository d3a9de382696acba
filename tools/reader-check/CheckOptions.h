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

// The usage and help text. The manual page is made from it (help2man):
// "Usage:" and the "Exit status:" list become its SYNOPSIS and EXIT STATUS.
std::string usage();

// Null with `problem` saying why when the arguments are wrong.
std::optional<CheckOptions> parseCheckOptions(const std::vector<std::string> &arguments,
                                              std::string &problem);

}  // namespace tavik::check
