// Apart from the headers' reader, which the installer's check compiles
// without the file streams.
#include <fstream>
#include <iterator>

#include "PeHeaders.h"

namespace rr3036::vendor {

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path &path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(stream), {});
}

}  // namespace rr3036::vendor
