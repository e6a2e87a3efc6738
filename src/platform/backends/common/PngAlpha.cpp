// A small decoder that goes as far as the alpha channel: chunks, inflate, the five row
// filters, then one byte a pixel. The pictures it serves are drawn by the asset generator
// (8-bit RGBA, not interlaced); the other layouts get a whole picture's worth of opacity or
// nothing, and then the picture's box stands for its shape.

#include "sleigh/kit/PngAlpha.h"

#include "sleigh/kit/FileBytes.h"
#include "sleigh/kit/PngFile.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace sleigh::kit {

namespace {

using Bytes = std::vector<unsigned char>;

std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

struct Layout {
    std::uint32_t width = 0, height = 0;
    unsigned depth = 0, colour = 0, interlace = 0;
};

/// The header and the concatenated image data of a file that checkPng found whole.
bool readChunks(const std::string& path, Layout& l, Bytes& data) {
    const Bytes file = readFileBytes(path).value_or(Bytes{});
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = be32(&file[at]);
        if (file.size() - at - 12 < length) return false;
        const unsigned char* body = &file[at + 8];
        if (std::memcmp(&file[at + 4], "IHDR", 4) == 0 && length == 13) {
            l = {be32(body), be32(body + 4), body[8], body[9], body[12]};
        } else if (std::memcmp(&file[at + 4], "IDAT", 4) == 0) {
            data.insert(data.end(), body, body + length);
        } else if (std::memcmp(&file[at + 4], "IEND", 4) == 0) {
            return l.width > 0;
        }
        at += 12 + std::size_t{length};
    }
    return false;
}

unsigned char paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<unsigned char>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

/// Undoes one row's filter in place; `previous` is the row above (zeros for the first).
void unfilter(unsigned filter, unsigned char* row, const unsigned char* previous, std::size_t n,
              std::size_t bpp) {
    for (std::size_t i = 0; i < n; ++i) {
        const int a = i >= bpp ? row[i - bpp] : 0, b = previous[i];
        const int c = i >= bpp ? previous[i - bpp] : 0;
        int add = 0;
        switch (filter) {
        case 1:
            add = a;
            break;
        case 2:
            add = b;
            break;
        case 3:
            add = (a + b) / 2;
            break;
        case 4:
            add = paeth(a, b, c);
            break;
        default:
            break;
        }
        row[i] = static_cast<unsigned char>(row[i] + add);
    }
}

} // namespace

std::optional<AlphaMask> readPngAlpha(const std::string& path) {
    if (!checkPng(path).ok()) return std::nullopt;
    Layout l;
    Bytes data;
    if (!readChunks(path, l, data) || l.interlace != 0) return std::nullopt;
    AlphaMask mask;
    mask.width = static_cast<int>(l.width);
    mask.height = static_cast<int>(l.height);
    const std::size_t pixels = std::size_t{l.width} * l.height;
    const bool withAlpha = (l.colour == 4 || l.colour == 6) && (l.depth == 8 || l.depth == 16);
    if (!withAlpha) {
        mask.alpha.assign(pixels, 255);
        return mask;
    }
    const std::size_t bpp = (l.colour == 6 ? 4 : 2) * (l.depth / 8);
    const std::size_t stride = std::size_t{l.width} * bpp;
    Bytes raw((stride + 1) * l.height);
    uLongf size = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &size, data.data(), static_cast<uLong>(data.size())) != Z_OK ||
        size != raw.size())
        return std::nullopt;
    mask.alpha.resize(pixels);
    const Bytes zeros(stride, 0);
    for (std::uint32_t y = 0; y < l.height; ++y) {
        unsigned char* row = &raw[y * (stride + 1) + 1];
        const unsigned char* above = y == 0 ? zeros.data() : row - (stride + 1);
        unfilter(row[-1], row, above, stride, bpp);
        for (std::uint32_t x = 0; x < l.width; ++x) // the high byte of 16-bit samples comes first
            mask.alpha[std::size_t{y} * l.width + x] = row[x * bpp + bpp - l.depth / 8];
    }
    return mask;
}

} // namespace sleigh::kit
