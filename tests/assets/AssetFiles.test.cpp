// Shared readers of the asset tests (see AssetFiles.h), and the tests of the manifest reader.
#include "AssetFiles.h"

#include <gtest/gtest.h>
#include <mpg123.h>

#include <cstring>
#include <fstream>
#include <stdexcept>

namespace assettest {

int Image::alpha(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    std::uint32_t px;
    // ARGB32 keeps each pixel as one native-endian 32-bit word with alpha in the top byte, so
    // copying the whole word and shifting works on either byte order. Rows are stepped by the
    // stride, which may be larger than width * 4.
    std::memcpy(&px, data + y * stride + x * 4, 4);
    return static_cast<int>(px >> 24);
}

Image::Pixel Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return {};
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    std::uint32_t px;
    std::memcpy(&px, data + y * stride + x * 4, 4);
    const int a = static_cast<int>(px >> 24);
    // A fully transparent pixel has no colour to recover, and going on would divide by zero.
    if (a == 0) return {};
    // Undoes the premultiplication: a stored red of 64 at alpha 128 gives 64 * 255 / 128 = 127,
    // rounded down. The mask is needed because the shifted word still carries the higher channels.
    auto straight = [a](std::uint32_t c) { return static_cast<int>((c & 0xff) * 255 / a); };
    return {straight(px >> 16), straight(px >> 8), straight(px), a};
}

Image loadImage(const std::filesystem::path& file) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    // Cairo reports a failed load through the status of the surface it returns, not through a null
    // pointer, and that error surface is released like a normal one.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return {};
    }
    cairo_surface_flush(s);
    // Copies of an Image share this one surface, and the last copy to go destroys it.
    return Image{std::shared_ptr<cairo_surface_t>(s, cairo_surface_destroy)};
}

Sound decodeMp3(const std::filesystem::path& file) {
    Sound out;
    int err = MPG123_OK;
    // The handle is tied to its deleter here, so the early returns below release it too.
    std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> mh(mpg123_new(nullptr, &err),
                                                                mpg123_delete);
    if (!mh) {
        out.error = "mpg123 does not start";
        return out;
    }
    // Clears the accepted output formats before the loop adds signed 16-bit at four rates. The
    // read loop treats the decoded bytes as short, so another encoding allowed here would be
    // misread.
    mpg123_format_none(mh.get());
    for (long rate : {44100L, 48000L, 32000L, 22050L})
        mpg123_format(mh.get(), rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(mh.get(), file.c_str()) != MPG123_OK) {
        out.error = "does not open";
        return out;
    }
    int encoding = 0;
    // Must succeed before the read loop: with channels still 0, the inner loop's index would never
    // advance.
    if (mpg123_getformat(mh.get(), &out.rate, &out.channels, &encoding) != MPG123_OK) {
        out.error = std::string("no audio format: ") + mpg123_strerror(mh.get());
        return out;
    }
    std::vector<short> buffer(8192);
    for (;;) {
        size_t done = 0;
        const int r = mpg123_read(mh.get(), buffer.data(), buffer.size() * sizeof(short), &done);
        const std::size_t n = done / sizeof(short);
        // Walks whole frames, one sample per channel, and stops before a frame that is not
        // complete.
        for (std::size_t i = 0; i + static_cast<std::size_t>(out.channels) <= n;
             i += static_cast<std::size_t>(out.channels)) {
            float sum = 0;
            for (int c = 0; c < out.channels; ++c)
                sum += buffer[i + static_cast<std::size_t>(c)];
            // Averages the channels and scales to -1..1: a stereo frame of 16384 and 0 gives 16384
            // / 65536 = 0.25.
            out.samples.push_back(sum / (32768.0f * static_cast<float>(out.channels)));
        }
        // The result is checked only after the samples are stored, so data delivered along with
        // the final status is kept. On a decoding error the samples gathered so far stay in the
        // result beside the error text.
        if (r == MPG123_DONE) break;
        if (r != MPG123_OK && r != MPG123_NEW_FORMAT) {
            out.error = std::string("decoding fails: ") + mpg123_strerror(mh.get());
            break;
        }
    }
    mpg123_close(mh.get());
    return out;
}

const std::vector<assetgen::ManifestEntry>& manifest() {
    // Read on the first call; the returned reference then stays valid until the process ends. If
    // reading throws, the next call tries again.
    static const auto entries = assetgen::readManifest(sources() / "manifest.txt");
    return entries;
}

} // namespace assettest

namespace {

using assetgen::expandRanges;
using assetgen::readManifest;

TEST(ManifestReader, ExpandsEveryRangeInOrder) {
    EXPECT_EQ(expandRanges("level_{1..3}.png"),
              (std::vector<std::string>{"level_1.png", "level_2.png", "level_3.png"}));
    const auto objects = expandRanges("Finding_obj_{1..10}_{1..10}.png");
    ASSERT_EQ(objects.size(), 100u);
    EXPECT_EQ(objects.front(), "Finding_obj_1_1.png");
    // The last range runs fastest: indexes 0 to 9 hold 1_1 to 1_10, so index 10 begins the second
    // group.
    EXPECT_EQ(objects[10], "Finding_obj_2_1.png");
    EXPECT_EQ(objects.back(), "Finding_obj_10_10.png");
    EXPECT_EQ(expandRanges("plain.png"), std::vector<std::string>{"plain.png"});
}

// A malformed entry stops the generator with its line number instead of being skipped.
TEST(ManifestReader, RejectsMalformedEntriesNamingTheLine) {
    const struct {
        const char* line;
        const char* why;
    } cases[] = {
        {"a.png menu", "expected name group kind"}, {"a.wav sounds wav", "unknown kind"},
        {"a.mp3 sounds mp3", "shortest length"},    {"a.png menu png 1024", "WxH"},
        {"a_{1..}.png menu png", "bad range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto file = std::filesystem::temp_directory_path() / "assetgen-manifest.txt";
        // The bad entry is the fourth line, after a comment, a blank and a valid entry, so the
        // ":4" expected below also proves that skipped lines are counted. The temporary stream
        // closes at the end of this statement, which puts the text on disk before it is read back.
        std::ofstream(file) << "# comment\n\nok.png menu png\n" << c.line << "\n";
        try {
            readManifest(file);
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(":4"), std::string::npos) << e.what();
        }
        std::filesystem::remove(file);
    }
}

} // namespace
