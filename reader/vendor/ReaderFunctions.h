#pragma once
// The five functions of the reader vendor's RR3036.dll that rr3036-host.exe
// resolves, with their argument counts, and the names a DLL may export each by.
// The host pairs them by position with bridge::wire::kCalls, which keeps this order.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace rr3036::vendor {

struct ReaderFunction {
    std::string_view name;
    int argumentCount;
};

inline constexpr std::array<ReaderFunction, 5> ReaderFunctions = {{{"AutoOpenComPort", 3},
                                                                   {"GetReaderInformation", 6},
                                                                   {"OpenRf", 2},
                                                                   {"Inventory", 6},
                                                                   {"CloseSpecComPort", 1}}};

// The table's entry: a name that is not in it does not compile.
consteval ReaderFunction readerFunction(std::string_view name) {
    for (const ReaderFunction &function : ReaderFunctions) {
        if (function.name == name) return function;
    }
    throw "not one of the five reader functions";
}

// The plain name, then the 32-bit convention's decorations with the argument
// bytes: _Name@N (Microsoft's tools) and Name@N (the GNU tools).
std::array<std::string, 3> exportNames(const ReaderFunction &function);

// The five that `exports` names by none of their names, in the table's order.
std::vector<std::string> missingReaderFunctions(const std::vector<std::string> &exports);

}  // namespace rr3036::vendor
