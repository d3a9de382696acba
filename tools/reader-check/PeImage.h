#pragma once

#include <string>
#include <vector>

namespace tavik::check {

// What the station's chain needs to know of a Windows program or DLL, read
// from its file's headers: no Windows and no loader needed, so it is told on
// Linux too.
struct PeImage {
    enum class Problem { None, Missing, NotWindowsImage };
    Problem problem = Problem::None;
    int bits = 0;  // 32 or 64; 0 for another machine
    std::vector<std::string> exports;
};

PeImage readPeImage(const std::string &path);

}  // namespace tavik::check
