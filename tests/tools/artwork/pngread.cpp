/*
 * Loads a file into memory and gives two independent views of PNG bytes. pngChunks walks the
 * stored chunk list itself, while decodePng has libpng turn the same bytes into pixels. Failures
 * to open, parse or decode are thrown as std::runtime_error.
 */
#include "tests/tools/artwork/pngread.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace artest {

std::vector<uint8_t> readBytes(const std::string &path) {
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) throw std::runtime_error("cannot open " + path);
    std::vector<uint8_t> out;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    std::fclose(f);
    return out;
}

static uint32_t be32(const uint8_t *p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

std::vector<Chunk> pngChunks(const std::vector<uint8_t> &png) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (png.size() < 8 || std::memcmp(png.data(), sig, 8) != 0)
        throw std::runtime_error("not a PNG signature");
    std::vector<Chunk> out;
    size_t pos = 8;
    while (pos < png.size()) {
        // Each chunk spends 12 bytes around its data: length, type and a trailing CRC, which is
        // stepped over without being checked.
        if (pos + 12 > png.size()) throw std::runtime_error("truncated chunk");
        const uint32_t len = be32(&png[pos]);
        if (pos + 12 + len > png.size()) throw std::runtime_error("truncated chunk data");
        Chunk c;
        c.type.assign(reinterpret_cast<const char *>(&png[pos + 4]), 4);
        c.data.assign(png.begin() + long(pos + 8), png.begin() + long(pos + 8 + len));
        out.push_back(std::move(c));
        // A first chunk with 13 data bytes moves pos from 8 to 33.
        pos += 12 + len;
    }
    return out;
}

Image decodePng(const std::vector<uint8_t> &png) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, png.data(), png.size()))
        throw std::runtime_error(std::string("libpng: ") + img.message);
    // Must precede PNG_IMAGE_SIZE, which derives bytes per pixel from the format: 4 here, so 10x10
    // needs 400.
    img.format = PNG_FORMAT_RGBA;
    Image out;
    out.w = int(img.width);
    out.h = int(img.height);
    out.px.resize(PNG_IMAGE_SIZE(img));
    // Row stride 0 means tightly packed rows, top first, as Image::at assumes.
    if (!png_image_finish_read(&img, nullptr, out.px.data(), 0, nullptr)) {
        png_image_free(&img);
        throw std::runtime_error(std::string("libpng: ") + img.message);
    }
    return out;
}

}  // namespace artest
