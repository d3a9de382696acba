// libFuzzer target: tavik-reader-check's command line, its arguments the
// NUL-separated pieces of the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "CheckOptions.h"
#include "PortCandidates.h"

namespace {

void require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    std::vector<std::string> arguments;
    for (size_t start = 0; start <= input.size();) {
        const size_t end = std::min(input.find('\0', start), input.size());
        arguments.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    std::string problem;
    const auto options = tavik::check::parseCheckOptions(arguments, problem);
    require(options.has_value() == problem.empty());
    if (options && !options->port.empty()) {
        // A port the check can look for: a station's COM port, or a device path.
        const auto number = rr3036::comPortNumber(options->port);
        require((number && *number <= 255) || options->port.find('/') != std::string::npos);
    }
    return 0;
}
