#include "CheckOptions.h"

#include <cctype>

namespace tavik::check {

int comPortNumber(const std::string &port) {
    if (port.size() < 4 || port.size() > 6 || port.compare(0, 3, "COM") != 0) {
        return 0;
    }
    int number = 0;
    for (size_t i = 3; i < port.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(port[i])) == 0) {
            return 0;
        }
        number = number * 10 + (port[i] - '0');
    }
    return number >= 1 && number <= 255 && port[3] != '0' ? number : 0;
}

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
            if (comPortNumber(options.port) == 0 && options.port.find('/') == std::string::npos) {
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
