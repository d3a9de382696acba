#include "EmulatorOptions.h"

#include "Frame.h"

namespace rr3036::emulator {

std::optional<EmulatorOptions> parseOptions(const std::vector<std::string> &arguments,
                                            std::string &problem) {
    EmulatorOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        if (argument == "--demo") {
            options.demo = true;
            continue;
        }
        if (argument != "--address" && argument != "--tag") {
            problem = "unknown argument '" + argument + "'";
            return std::nullopt;
        }
        if (i + 1 == arguments.size()) {
            problem = argument + " needs a value";
            return std::nullopt;
        }
        const std::string &value = arguments[++i];
        if (argument == "--address") {
            const auto address = parseHexByte(value);
            if (!address || *address == RR3036_BROADCAST_ADDRESS) {
                problem = "bad address '" + value + "', expected two hexadecimal digits 00 to FE";
                return std::nullopt;
            }
            options.address = *address;
        } else {
            const auto tag = parseTag(value);
            if (!tag) {
                problem = "bad tag '" + value + "', expected DSFID:UID with a 16-digit UID";
                return std::nullopt;
            }
            if (options.tags.size() == RR3036_MAX_TAGS) {
                problem = "more than 255 tags";
                return std::nullopt;
            }
            options.tags.push_back(*tag);
        }
    }
    return options;
}

}  // namespace rr3036::emulator
