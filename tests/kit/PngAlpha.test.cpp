// The alpha reader against libpng's own decoder: every packaged picture and pictures of each
// layout it serves give libpng's alpha byte for byte; layouts without alpha are opaque;
// interlaced pictures and files that are not PNGs give nothing.
#include "TempDir.h"

#include "sleigh/kit/PngAlpha.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using sleigh::kit::readPngAlpha;
using Bytes = std::vector<unsigned char>;

/// libpng's reading of the file's alpha, one byte a pixel (empty when it cannot read it).
Bytes libpngAlpha(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_GA;
    Bytes ga(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, ga.data(), 0, nullptr)) return {};
    Bytes alpha;
    for (std::size_t i = 1; i < ga.size(); i += 2)
        alpha.push_back(ga[i]);
    return alpha;
}

/// Writes a w x h picture in `format` whose bytes run through every value, so that libpng's
/// encoder picks all its row filters.
void write(const std::string& path, int w, int h, png_uint_32 format, bool interlaced) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    FILE* f = std::fopen(path.c_str(), "wb");
    png_init_io(png, f);
    const bool sixteen = (format & PNG_FORMAT_FLAG_LINEAR) != 0;
    const int colour = (format & PNG_FORMAT_FLAG_COLOR ? PNG_COLOR_MASK_COLOR : 0) |
                       (format & PNG_FORMAT_FLAG_ALPHA ? PNG_COLOR_MASK_ALPHA : 0);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h),
                 sixteen ? 16 : 8, colour, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    Bytes pixels(rowBytes * static_cast<std::size_t>(h));
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>((i * 7) ^ (i / 5));
    std::vector<png_bytep> rows;
    for (int y = 0; y < h; ++y)
        rows.push_back(&pixels[rowBytes * static_cast<std::size_t>(y)]);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

TEST(PngAlpha, EveryPackagedPictureReadsAsLibpngReadsIt) {
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(YULEFIND_ASSET_DIR)) {
        if (entry.path().extension() != ".png") continue;
        ++pictures;
        const auto mask = readPngAlpha(entry.path().string());
        ASSERT_TRUE(mask.has_value()) << entry.path();
        EXPECT_TRUE(mask->isWhole()) << entry.path();
        EXPECT_EQ(mask->alpha, libpngAlpha(entry.path().string())) << entry.path();
    }
    EXPECT_GT(pictures, 0);
}

TEST(PngAlpha, EachLayoutGivesLibpngsAlphaOrNothing) {
    TempDir dir;
    struct Case {
        const char* name;
        png_uint_32 format;
        bool interlaced;
        bool read;
    };
    const Case cases[] = {
        {"rgba8", PNG_FORMAT_RGBA, false, true},
        {"ga8", PNG_FORMAT_GA, false, true},
        {"rgba16", PNG_FORMAT_LINEAR_RGB_ALPHA, false, true},
        {"rgb8 (no alpha)", PNG_FORMAT_RGB, false, true},
        {"grey8 (no alpha)", PNG_FORMAT_GRAY, false, true},
        {"rgba8 interlaced", PNG_FORMAT_RGBA, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir / (std::string(c.name) + ".png")).string();
        write(path, 37, 23, c.format, c.interlaced);
        const auto mask = readPngAlpha(path);
        ASSERT_EQ(mask.has_value(), c.read);
        if (!c.read) continue;
        EXPECT_EQ(mask->width, 37);
        EXPECT_EQ(mask->height, 23);
        const Bytes expected = libpngAlpha(path);
        if (!(c.format & PNG_FORMAT_FLAG_ALPHA)) {
            EXPECT_EQ(mask->alpha, Bytes(37 * 23, 255));
            continue;
        }
        // 16-bit samples are cut to their high byte; libpng rounds them.
        const int tolerance = c.format & PNG_FORMAT_FLAG_LINEAR ? 1 : 0;
        ASSERT_EQ(mask->alpha.size(), expected.size());
        int off = 0;
        for (std::size_t i = 0; i < expected.size(); ++i)
            off += std::abs(mask->alpha[i] - expected[i]) > tolerance ? 1 : 0;
        EXPECT_EQ(off, 0) << "pixels whose alpha differs from libpng's";
    }
}

TEST(PngAlpha, WhatIsNotAWholePngHasNoAlpha) {
    TempDir dir;
    { std::ofstream(dir / "text.png") << "not a picture"; }
    EXPECT_FALSE(readPngAlpha((dir / "text.png").string()).has_value());
    EXPECT_FALSE(readPngAlpha((dir / "nowhere.png").string()).has_value());
    EXPECT_FALSE(readPngAlpha(dir.path().string()).has_value());
}

} // namespace
