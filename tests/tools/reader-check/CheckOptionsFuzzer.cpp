// libFuzzer target: tavik-reader-check's command line, its arguments the
// NUL-separated pieces of the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "reader/ports/PortCandidates.h"
#include "tests/support/FuzzInput.h"
#include "tools/reader-check/CheckOptions.h"

using tavik::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const std::vector<std::string> arguments = tavik::fuzz::argumentsOf(input);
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
