#include "CheckOptions.h"

#include "PortCandidates.h"

namespace tavik::check {

namespace {

// "COM1" to "COM255", as the station names ports.
bool isStationComPort(const std::string &port) {
    const std::optional<int32_t> number = rr3036::comPortNumber(port);
    return number && *number <= 255 && port == "COM" + std::to_string(*number);
}

}  // namespace

std::optional<CheckOptions> parseCheckOptions(const std::vector<std::string> &arguments,
                                              std::string &problem) {
    CheckOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--watch") {
            options.watch = true;
        } else if (argument == "--port") {
            if (i + 1 == arguments.size()) {
                problem = "--port needs a value: COM<n> or a device such as /dev/ttyUSB0";
                return std::nullopt;
            }
            if (!options.port.empty()) {
                problem = "--port given twice: one port is checked at a time";
                return std::nullopt;
            }
            options.port = arguments[++i];
            if (!isStationComPort(options.port) && options.port.find('/') == std::string::npos) {
                problem = "bad port '" + options.port +
                          "', expected COM1 to COM255 or a device such as /dev/ttyUSB0";
                return std::nullopt;
            }
        } else {
            problem = "unknown argument '" + argument + "'";
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace tavik::check
