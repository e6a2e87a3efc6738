// The pictures of the first frame are read while the window opens. Whatever state their
// files are in, the stage then sizes and draws them exactly as pictures read when they are
// first drawn, with the same diagnostics; a picture read ahead is not read again.
#include "SdlTestSupport.h"

#include "sleigh/Scene.h"
#include "sleigh/Sprite.h"

#include <png.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

using namespace sleigh;
using namespace sdltest;

namespace {

struct PngLayout {
    int colourType = PNG_COLOR_TYPE_RGBA;
    int filter = PNG_ALL_FILTERS; ///< the row filters libpng may choose from
    int depth = 8;
    bool interlaced = false;
    bool transparentColour = false; ///< a tRNS chunk (RGB only)
};

/// Writes a w x h PNG through libpng whose pixel (x, y) is `colour(x, y)`.
void writePng(const fs::path& path, int w, int h, const PngLayout& l,
              const std::function<Color4B(int, int)>& colour) {
    FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), l.depth,
                 l.colourType, l.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, l.filter);
    png_color_16 key{};
    key.red = 10;
    if (l.transparentColour) png_set_tRNS(png, info, nullptr, 0, &key);
    png_write_info(png, info);
    const bool alpha = l.colourType == PNG_COLOR_TYPE_RGBA;
    const int channels = alpha ? 4 : 3, bytes = l.depth / 8;
    std::vector<unsigned char> row(static_cast<std::size_t>(w * channels * bytes));
    for (int pass = 0; pass < (l.interlaced ? 7 : 1); ++pass) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const Color4B c = colour(x, y);
                const unsigned char v[4] = {c.r, c.g, c.b, c.a};
                for (int k = 0; k < channels; ++k)
                    for (int b = 0; b < bytes; ++b)
                        row[static_cast<std::size_t>((x * channels + k) * bytes + b)] = v[k];
            }
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
}

/// Busy pixels: every filter has something to do, and a translucent alpha shows in the blend.
Color4B busy(int x, int y) {
    const auto b = [](int v) { return static_cast<std::uint8_t>(v & 0xFF); };
    return {b(x * 37 + y * 11), b(x * x + y * 5), b(255 - x * 9 - y * 3), b(40 + (x * 13 ^ y * 7))};
}

/// What a run shows: the size the stage gave each picture, every pixel, every diagnostic.
struct Shown {
    std::vector<Size> sizes;
    std::vector<Color4B> pixels;
    std::vector<std::string> diagnostics;
};

class FirstPictures : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto b = [](int v) { return static_cast<std::uint8_t>(v & 0xFF); };
        const int filters[] = {PNG_FILTER_NONE, PNG_FILTER_SUB,   PNG_FILTER_UP,
                               PNG_FILTER_AVG,  PNG_FILTER_PAETH, PNG_ALL_FILTERS};
        for (int filter : filters) {
            for (int type : {PNG_COLOR_TYPE_RGBA, PNG_COLOR_TYPE_RGB}) {
                const std::string name = "f" + std::to_string(filter) + "t" + std::to_string(type);
                writePng(dir / (name + ".png"), 37, 29, {type, filter}, busy);
                names.push_back(name + ".png");
            }
        }
        // Hard-edged: opaque or transparent pixels only.
        writePng(dir / "hard.png", 31, 27, {}, [&](int x, int y) {
            return (x + y) % 5 ? Color4B{b(x * 8), 200, b(y * 9), 255} : Color4B{0, 0, 0, 0};
        });
        // Layouts only the general decoder reads.
        writePng(dir / "wide.png", 23, 21, {PNG_COLOR_TYPE_RGBA, PNG_ALL_FILTERS, 16}, busy);
        writePng(dir / "interlaced.png", 23, 21, {PNG_COLOR_TYPE_RGBA, PNG_ALL_FILTERS, 8, true},
                 busy);
        writePng(dir / "keyed.png", 23, 21, {PNG_COLOR_TYPE_RGB, PNG_ALL_FILTERS, 8, false, true},
                 [&](int x, int y) {
                     return (x + y) % 3 ? busy(x, y) : Color4B{10, 0, 0, 255};
                 });
        writeAlphaBmp(dir / "bitmap.bmp", 19, 17, busy);
        // Damaged: cut in half, and noise after an intact header.
        writePng(dir / "cut.png", 37, 29, {}, busy);
        fs::resize_file(dir / "cut.png", fs::file_size(dir / "cut.png") / 2);
        writePng(dir / "noisy.png", 37, 29, {}, busy);
        {
            std::fstream f(dir / "noisy.png", std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(60);
            for (int i = 0; i < 80; ++i)
                f.put(static_cast<char>(i * 53 + 7));
        }
        for (const char* n : {"hard.png", "wide.png", "interlaced.png", "keyed.png", "bitmap.bmp",
                              "cut.png", "noisy.png", "missing.png"})
            names.push_back(n);
    }
    void TearDown() override {
        Stage::instance().reset();
        Stage::instance().setBackend({});
    }

    /// Opens an offscreen backend (reading `ahead` while it opens) and builds a scene of one
    /// sprite per picture, laid out on a grid.
    void open(sdl::SdlBackend& backend, const std::vector<std::string>& ahead) {
        Stage::instance().reset();
        Stage::instance().setAssetRoot(dir.path());
        sdl::SdlOptions options;
        options.visibleSize = {320, 240};
        options.offscreen = true;
        options.audio = false;
        options.vsync = false;
        for (const std::string& name : ahead)
            options.firstPictures.push_back((dir / name).string());
        ASSERT_TRUE(backend.open(options)) << backend.error();
        backend.install();
        auto scene = Scene::create();
        for (std::size_t i = 0; i < names.size(); ++i) {
            auto sprite = Sprite::create(names[i]);
            sprite->setPosition(20.0f + 40.0f * static_cast<float>(i % 8),
                                20.0f + 40.0f * static_cast<float>(i / 8));
            sprites.push_back(scene->addChild(std::move(sprite)));
        }
        Stage::instance().runWithScene(std::move(scene));
    }
    Shown draw(sdl::SdlBackend& backend, const Diagnostics& diagnostics) {
        Stage::instance().frame(1.0 / 60.0);
        Shown shown;
        for (Node* s : sprites)
            shown.sizes.push_back(s->getContentSize());
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                shown.pixels.push_back(backend.pixelAt({x + 0.5f, y + 0.5f}));
        shown.diagnostics = diagnostics.lines;
        return shown;
    }
    Shown run(bool readAhead) {
        Diagnostics diagnostics;
        sdl::SdlBackend backend;
        open(backend, readAhead ? names : std::vector<std::string>{});
        Shown shown = draw(backend, diagnostics);
        sprites.clear();
        TearDown();
        return shown;
    }

    TempDir dir;
    std::vector<std::string> names;
    std::vector<Node*> sprites;
};

TEST_F(FirstPictures, ReadAheadTheyAreSizedAndDrawnAsPicturesReadWhenDrawn) {
    const Shown plain = run(false);
    const Shown ahead = run(true);
    ASSERT_EQ(plain.sizes.size(), ahead.sizes.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(plain.sizes[i].width, ahead.sizes[i].width) << names[i];
        EXPECT_EQ(plain.sizes[i].height, ahead.sizes[i].height) << names[i];
    }
    EXPECT_EQ(plain.diagnostics, ahead.diagnostics);
    EXPECT_EQ(plain.diagnostics.size(), 3u) << "cut, noisy and missing, each once";
    int differ = 0;
    for (std::size_t i = 0; i < plain.pixels.size(); ++i) {
        const Color4B a = plain.pixels[i], b = ahead.pixels[i];
        if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) {
            if (++differ <= 5)
                ADD_FAILURE() << "pixel " << i % 320 << "," << i / 320 << ": " << str(a)
                              << " read when drawn, " << str(b) << " read ahead";
        }
    }
    EXPECT_EQ(differ, 0);
}

TEST_F(FirstPictures, APictureReadAheadIsNotReadAgain) {
    Diagnostics diagnostics;
    sdl::SdlBackend backend;
    open(backend, {"f8t6.png"}); // sized, so its read has been checked
    // Another picture now: the one read while the window opened is drawn all the same.
    writePng(dir / "f8t6.png", 37, 29, {}, [](int, int) { return Color4B{0, 0, 255, 255}; });
    const Shown shown = draw(backend, diagnostics);
    const std::size_t at = std::size_t{20} * 320 + 20; // the middle of the first sprite
    const Color4B c = shown.pixels[at];
    EXPECT_FALSE(c.r == 0 && c.g == 0 && c.b == 255) << str(c);
}

} // namespace
