// PNG and ICO encoding with libpng and zlib. Only IHDR, IDAT and IEND are written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

// Encodes straight 8-bit RGBA (rows top to bottom) as a PNG: bit depth 8, colour type 6,
// no interlace, fixed compression settings, so equal pixels always give equal bytes.
std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint8_t> &rgba);

struct IcoImage {
    int size;                   // width = height in pixels
    std::vector<uint8_t> rgba;  // straight 8-bit RGBA, size × size
};

// A Windows icon file: images below 256 px as 32-bit BGRA DIBs (with their AND mask),
// 256 px and larger as embedded PNGs.
std::vector<uint8_t> encodeIco(const std::vector<IcoImage> &images);

void writeFile(const std::string &path, const std::vector<uint8_t> &bytes);

}  // namespace art
