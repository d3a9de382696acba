// Apart from the headers' reader, which the installer's check compiles on its
// own. C's stdio rather than the file streams: those bring the locale's
// machinery into every program that reads a file, the reader host included.
#include <cstdio>
#include <memory>

#include "PeHeaders.h"

namespace rr3036::vendor {

namespace {

std::FILE *openForReading(const std::filesystem::path &path) {
#ifdef _WIN32
    return _wfopen(path.c_str(), L"rb");  // any name, not just the code page's
#else
    return std::fopen(path.c_str(), "rb");
#endif
}

}  // namespace

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path &path) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(openForReading(path), std::fclose);
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

}  // namespace rr3036::vendor
