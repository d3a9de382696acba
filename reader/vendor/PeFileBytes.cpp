// Apart from the headers' reader, which the installer's check compiles on its
// own. C's stdio rather than the file streams: those bring the locale's
// machinery into every program that reads a file, the reader host included.
#include <cstdio>
#include <memory>

#include "reader/vendor/PeHeaders.h"

#ifdef _WIN32
#include "reader/windows/Utf16.h"
#endif

namespace rr3036::vendor {

namespace {

std::optional<std::vector<std::uint8_t>> readAll(std::FILE *opened) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(opened, std::fclose);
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

}  // namespace

#ifdef _WIN32

// Any name, not just the code page's.
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::wstring &path) {
    return readAll(_wfopen(path.c_str(), L"rb"));
}

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string &path) {
    const std::wstring wide = windows::utf16(path);
    if (wide.empty()) return std::nullopt;  // empty, or not UTF-8
    return readFileBytes(wide);
}

#else

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string &path) {
    return readAll(std::fopen(path.c_str(), "rb"));
}

#endif

}  // namespace rr3036::vendor
