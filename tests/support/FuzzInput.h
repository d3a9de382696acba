#pragma once
// What the fuzzers share: a check that stops the run where a property fails
// (libFuzzer keeps the input), and an input read as a command line.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace tavik::fuzz {

inline void require(bool holds) {
    if (!holds) std::abort();
}

// The arguments are the NUL-separated pieces of the input, empty ones too.
inline std::vector<std::string> argumentsOf(std::string_view input) {
    std::vector<std::string> arguments;
    for (size_t start = 0; start <= input.size();) {
        const size_t end = std::min(input.find('\0', start), input.size());
        arguments.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    return arguments;
}

}  // namespace tavik::fuzz
