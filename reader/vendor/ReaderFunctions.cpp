/*
 * Builds the export names a reader function may go by and picks out those of the table that a
 * DLL's export list has under none of them; names must match exactly, case included.
 */
#include "reader/vendor/ReaderFunctions.h"

#include <algorithm>

namespace rr3036::vendor {

std::array<std::string, 3> exportNames(const ReaderFunction &function) {
    const std::string name(function.name);
    // Four bytes an argument: AutoOpenComPort, with 3, gives _AutoOpenComPort@12 and
    // AutoOpenComPort@12.
    const std::string bytes = "@" + std::to_string(4 * function.argumentCount);
    return {name, "_" + name + bytes, name + bytes};
}

std::vector<std::string> missingReaderFunctions(const std::vector<std::string> &exports) {
    std::vector<std::string> missing;
    for (const ReaderFunction &function : ReaderFunctions) {
        const auto names = exportNames(function);
        const bool exported = std::any_of(names.begin(), names.end(), [&](const std::string &name) {
            return std::find(exports.begin(), exports.end(), name) != exports.end();
        });
        if (!exported) missing.emplace_back(function.name);
    }
    return missing;
}

}  // namespace rr3036::vendor
