/*
 * Turns straight RGBA pixels into PNG or ICO bytes held in memory, and writes byte vectors to
 * disk. The ICO path reuses the PNG encoder for large images and lays out smaller ones itself as
 * bottom-up bitmaps. It finishes each image before the icon directory, because directory entries
 * carry sizes and offsets. Failures detected here surface as std::runtime_error.
 */
#include "tools/artwork/pngio.h"

#include <png.h>

#include <cstdio>
#include <stdexcept>

namespace art {

namespace {

// libpng hands over the encoded stream in pieces, so each call appends to the vector registered
// through png_set_write_fn.
void appendData(png_structp png, png_bytep data, png_size_t length) {
    auto *out = static_cast<std::vector<uint8_t> *>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// A null flush callback would select libpng's stdio default, which treats the I/O pointer as a
// FILE.
void flushNothing(png_structp) {}

// Low byte first, as ICO and DIB fields require on any host: 0x0120 becomes 20 01.
void put16(std::vector<uint8_t> &v, uint32_t x) {
    v.push_back(uint8_t(x & 0xFF));
    v.push_back(uint8_t((x >> 8) & 0xFF));
}
void put32(std::vector<uint8_t> &v, uint32_t x) {
    put16(v, x & 0xFFFF);
    put16(v, x >> 16);
}

}  // namespace

std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint8_t> &rgba) {
    // Widening width first keeps the product out of int arithmetic. Passing this check also keeps
    // the row pointers below inside the buffer.
    if (rgba.size() != size_t(width) * height * 4) throw std::runtime_error("encodePng: bad size");
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) throw std::runtime_error("png_create_write_struct failed");
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("png_create_info_struct failed");
    }
    // With no custom error handler, libpng reports errors by jumping back here, so this must
    // precede the encoding calls.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng failed while encoding");
    }
    png_set_write_fn(png, &out, appendData, flushNothing);
    png_set_compression_level(png, 9);
    png_set_compression_mem_level(png, 9);
    png_set_compression_strategy(png, 0);  // Z_DEFAULT_STRATEGY
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(&rgba[size_t(y) * width * 4]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<uint8_t> encodeIco(const std::vector<IcoImage> &images) {
    std::vector<std::vector<uint8_t>> blobs;
    for (const IcoImage &im : images) {
        const int n = im.size;
        // These sizes don't fit the one-byte width field of the directory.
        if (n >= 256) {
            blobs.push_back(encodePng(n, n, im.rgba));
            continue;
        }
        // BITMAPINFOHEADER, 32 bpp BGRA bottom-up, then the 1-bit AND mask (rows padded to 4
        // bytes).
        std::vector<uint8_t> b;
        // One bit per pixel, rounded up to whole 32-bit words: n = 48 needs 6 bytes and gets 8.
        const int maskStride = ((n + 31) / 32) * 4;
        put32(b, 40);
        put32(b, uint32_t(n));
        put32(b, uint32_t(2 * n));  // colour rows + mask rows
        put16(b, 1);
        put16(b, 32);
        put32(b, 0);  // BI_RGB
        // For n = 16 this is 1024 colour bytes plus 64 mask bytes, 1088 in total.
        put32(b, uint32_t(n * n * 4 + maskStride * n));
        put32(b, 0);
        put32(b, 0);
        put32(b, 0);
        put32(b, 0);
        for (int y = n - 1; y >= 0; --y) {
            for (int x = 0; x < n; ++x) {
                const uint8_t *p = &im.rgba[(size_t(y) * n + x) * 4];
                b.push_back(p[2]);
                b.push_back(p[1]);
                b.push_back(p[0]);
                b.push_back(p[3]);
            }
        }
        for (int y = n - 1; y >= 0; --y) {
            // Starting from zero leaves padding bits clear. Only alpha 0 sets a mask bit, leftmost
            // pixel in the highest bit: x = 10 sets 0x20 in byte 1.
            std::vector<uint8_t> row(size_t(maskStride), 0);
            for (int x = 0; x < n; ++x)
                if (im.rgba[(size_t(y) * n + x) * 4 + 3] == 0)
                    row[x / 8] |= uint8_t(0x80 >> (x % 8));
            b.insert(b.end(), row.begin(), row.end());
        }
        blobs.push_back(std::move(b));
    }
    std::vector<uint8_t> out;
    put16(out, 0);  // reserved
    put16(out, 1);  // type: icon
    put16(out, uint16_t(images.size()));
    // Image data starts after the 6-byte header and 16 bytes per entry, so three images put the
    // first at 54.
    uint32_t offset = 6 + 16 * uint32_t(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const int n = images[i].size;
        // A stored 0 means 256 in this format.
        out.push_back(uint8_t(n >= 256 ? 0 : n));
        out.push_back(uint8_t(n >= 256 ? 0 : n));
        out.push_back(0);  // no palette
        out.push_back(0);  // reserved
        put16(out, 1);     // colour planes
        put16(out, 32);    // bits per pixel
        put32(out, uint32_t(blobs[i].size()));
        put32(out, offset);
        offset += uint32_t(blobs[i].size());
    }
    // Must keep the order of the directory entries, whose offsets were summed in it.
    for (const auto &b : blobs) out.insert(out.end(), b.begin(), b.end());
    return out;
}

void writeFile(const std::string &path, const std::vector<uint8_t> &bytes) {
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing flushes buffered data and can itself fail, so it runs even after a short write and
    // its result counts. A failure can leave a partial file behind.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) throw std::runtime_error("failed writing " + path);
}

}  // namespace art
