// Reading the committed pictures for the artwork test: the chunk list as stored, and the pixels
// decoded by libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artest {

std::vector<uint8_t> readBytes(const std::string &path);

struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
};
// The chunks of a PNG stream in file order; throws on a bad signature or a truncated stream.
std::vector<Chunk> pngChunks(const std::vector<uint8_t> &png);

struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> px;  // straight RGBA, rows top to bottom
    const uint8_t *at(int x, int y) const { return &px[(size_t(y) * w + x) * 4]; }
    int a(int x, int y) const { return at(x, y)[3]; }
};
// Decodes a PNG stream (any colour type) to 8-bit RGBA with libpng.
Image decodePng(const std::vector<uint8_t> &png);

}  // namespace artest
