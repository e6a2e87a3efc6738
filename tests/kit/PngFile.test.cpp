// The PNG check: intact files give their size; truncated, noisy or inconsistent ones are
// found damaged, whatever part of them breaks; files that are not PNGs are told apart.
#include "TempDir.h"

#include "sleigh/kit/PngFile.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using sleigh::Size;
using sleigh::kit::checkPng;
using sleigh::kit::PngCheck;
using Bytes = std::vector<unsigned char>;

/// Encodes a w x h RGBA picture with libpng (an independent writer), interlaced on request.
Bytes encode(int w, int h, bool interlaced) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng hands over the encoded bytes piece by piece; the callback gets `out` back through the
    // io pointer and appends to it, so no file is needed.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* o = static_cast<Bytes*>(png_get_io_ptr(p));
            o->insert(o->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 PNG_COLOR_TYPE_RGBA, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w * h * 4));
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i * 7);
    std::vector<png_bytep> rows;
    // The row pointers point into `pixels`, which must not be resized until the picture is
    // written. png_write_image needs all rows at once because it makes the interlace passes
    // itself.
    for (int y = 0; y < h; ++y)
        rows.push_back(&pixels[static_cast<std::size_t>(y * w * 4)]);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Stores `v` with its highest byte first, as PNG does: 37 becomes 0, 0, 0, 37. It overwrites four
// bytes that must already exist.
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k)
        b[at + static_cast<std::size_t>(k)] = static_cast<unsigned char>(v >> (24 - 8 * k));
}
std::uint32_t get32(const Bytes& b, std::size_t at) {
    // Each byte is widened before its shift; a plain unsigned char would become a signed int,
    // which a value of 128 or more shifted by 24 does not fit.
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
           (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}
/// Where the chunk named `type` starts (its length field), or npos.
std::size_t findChunk(const Bytes& b, const char* type) {
    // Chunks begin after the 8-byte signature. Each takes its data length plus 12 bytes for
    // length, type and CRC, so the header chunk with 13 data bytes at 8 is followed by one at 33.
    for (std::size_t at = 8; at + 8 <= b.size(); at += 12 + get32(b, at))
        if (std::string(b.begin() + static_cast<long>(at) + 4,
                        b.begin() + static_cast<long>(at) + 8) == type)
            return at;
    return std::string::npos;
}
/// Rewrites the CRC of the chunk at `at`, so that only the change meant is seen.
void fixCrc(Bytes& b, std::size_t at) {
    const std::uint32_t length = get32(b, at);
    // The CRC covers the type and the data but not the length field, hence the start at 4 and the
    // length + 4. The length must already be right, since it also tells where the CRC is stored.
    put32(b, at + 8 + length, static_cast<std::uint32_t>(crc32(0, &b[at + 4], length + 4)));
}
/// A whole chunk with a correct CRC.
Bytes chunk(const char* type, const Bytes& data) {
    Bytes c(8 + data.size() + 4);
    // The length has to be in place before fixCrc() reads it back.
    put32(c, 0, static_cast<std::uint32_t>(data.size()));
    std::copy(type, type + 4, c.begin() + 4);
    std::copy(data.begin(), data.end(), c.begin() + 8);
    fixCrc(c, 0);
    return c;
}
void insertBefore(Bytes& b, const char* type, const Bytes& what) {
    // `type` must be present in `b`: the npos of a failed search is no usable position.
    b.insert(b.begin() + static_cast<long>(findChunk(b, type)), what.begin(), what.end());
}

// `damage` edits the bytes in place, and `expected` holds for the plain and the interlaced picture
// alike.
struct Case {
    const char* name;
    std::function<void(Bytes&)> damage;
    PngCheck::Status expected;
};

TEST(PngFile, IntactFilesGiveTheirSizeAndEveryKindOfDamageIsFound) {
    // The fixed offsets below follow from the header chunk starting at 8: its data begins at 16
    // with the width, then the height at 20, the bit depth at 24 and the colour type at 25. The
    // end chunk has no data, so cutting 12 bytes removes exactly that chunk.
    const std::vector<Case> cases = {
        {"intact", [](Bytes&) {}, PngCheck::Status::Ok},
        {"halved", [](Bytes& b) { b.resize(b.size() / 2); }, PngCheck::Status::Damaged},
        {"without its end chunk", [](Bytes& b) { b.resize(b.size() - 12); },
         PngCheck::Status::Damaged},
        {"noise in the image data",
         [](Bytes& b) { b[findChunk(b, "IDAT") + 8 + get32(b, findChunk(b, "IDAT")) / 2] ^= 0x5a; },
         PngCheck::Status::Damaged},
        {"noise in the image data, checksum made to fit",
         [](Bytes& b) {
             const std::size_t at = findChunk(b, "IDAT");
             // Starting at 8 leaves the length and type alone, so the chunk is still found and
             // measured correctly. With the CRC fixed afterwards, the damage has to show in the
             // compressed data itself.
             for (std::size_t i = 8; i < 8 + get32(b, at); i += 3)
                 b[at + i] ^= 0xa5;
             fixCrc(b, at);
         },
         PngCheck::Status::Damaged},
        {"header taller than the data",
         [](Bytes& b) {
             // The header now promises 24 rows while the data holds 23.
             put32(b, 20, get32(b, 20) + 1);
             fixCrc(b, 8);
         },
         PngCheck::Status::Damaged},
        {"header narrower than the data",
         [](Bytes& b) {
             // At 36 pixels a plain row takes 36 * 4 + 1 = 145 bytes instead of 149, so the data
             // holds more than the header asks for.
             put32(b, 16, get32(b, 16) - 1);
             fixCrc(b, 8);
         },
         PngCheck::Status::Damaged},
        {"impossible bit depth",
         [](Bytes& b) {
             // PNG allows bit depths of 1, 2, 4, 8 and 16 only.
             b[24] = 3;
             fixCrc(b, 8);
         },
         PngCheck::Status::Damaged},
        {"zero width",
         [](Bytes& b) {
             put32(b, 16, 0);
             fixCrc(b, 8);
         },
         PngCheck::Status::Damaged},
        {"unknown critical chunk", [](Bytes& b) { insertBefore(b, "IDAT", chunk("ABCD", {1})); },
         PngCheck::Status::Damaged},
        {"ancillary chunk is skipped",
         [](Bytes& b) {
             // A lower-case first letter marks a chunk as ancillary, so a reader may skip it; the
             // capital A of "ABCD" above makes that one critical.
             insertBefore(b, "IDAT", chunk("tEXt", {'a', 0, 'b'}));
         },
         PngCheck::Status::Ok},
        {"bytes after the end chunk are ignored", [](Bytes& b) { b.push_back(0); },
         PngCheck::Status::Ok},
        {"no signature", [](Bytes& b) { b[1] = 'X'; }, PngCheck::Status::NotPng},
        {"empty file", [](Bytes& b) { b.clear(); }, PngCheck::Status::NotPng},
    };
    TempDir dir;
    for (bool interlaced : {false, true}) {
        const Bytes original = encode(37, 23, interlaced);
        for (const Case& c : cases) {
            // Each case damages its own copy, so no damage carries over to the next.
            Bytes bytes = original;
            c.damage(bytes);
            const std::string path = (dir / "p.png").string();
            // The unnamed stream is closed at the end of this statement, so the whole file is on
            // disk before checkPng() opens it.
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
            const PngCheck got = checkPng(path);
            const std::string what = std::string(c.name) + (interlaced ? " (interlaced)" : "");
            EXPECT_EQ(got.status, c.expected) << what << ": " << got.problem;
            if (c.expected == PngCheck::Status::Ok) {
                EXPECT_EQ(got.size, (Size{37, 23})) << what;
            }
            if (c.expected == PngCheck::Status::Damaged) {
                EXPECT_FALSE(got.problem.empty()) << what;
            }
            // Keeping the inflated rows changes nothing of the check; only an intact file
            // leaves them, all of them.
            sleigh::kit::PngRows rows;
            const PngCheck kept = checkPng(path, rows);
            EXPECT_EQ(kept.status, got.status) << what;
            EXPECT_EQ(kept.problem, got.problem) << what;
            // An interlaced picture has separate rows, with their own filter bytes, in each pass,
            // so the plain size does not apply to it. Without interlacing each row is a filter
            // byte and 37 * 4 bytes: 149 * 23 = 3427 in all.
            if (c.expected == PngCheck::Status::Ok && !interlaced) {
                EXPECT_EQ(rows.data.size(), std::size_t{(37 * 4 + 1) * 23}) << what;
                EXPECT_EQ(rows.width, 37u) << what;
                EXPECT_EQ(rows.colour, 6u) << what;
            } else if (c.expected != PngCheck::Status::Ok) {
                EXPECT_TRUE(rows.data.empty()) << what;
            }
        }
    }
}

TEST(PngFile, DataSplitByAnotherChunkAndPaletteWithoutPaletteAreDamaged) {
    TempDir dir;
    // Split: a second IDAT after an ancillary chunk that follows the first.
    Bytes split = encode(4, 4, false);
    const std::size_t end = findChunk(split, "IEND");
    // The extra chunk is empty and has a correct CRC, so only its place in the file is wrong.
    const Bytes extra = chunk("IDAT", {});
    const Bytes text = chunk("tEXt", {'a', 0, 'b'});
    // Both go in at the same position, the later one in front: the order becomes IDAT, tEXt, IDAT,
    // IEND.
    split.insert(split.begin() + static_cast<long>(end), extra.begin(), extra.end());
    split.insert(split.begin() + static_cast<long>(end), text.begin(), text.end());
    // Palette picture (colour type 3) whose PLTE chunk is missing.
    Bytes palette = encode(4, 4, false);
    // Bit depth 8 is allowed for palette pictures too, so the header alone remains valid.
    palette[25] = 3;
    fixCrc(palette, 8);
    for (const Bytes* b : {&split, &palette}) {
        std::ofstream((dir / "p.png").string(), std::ios::binary)
            .write(reinterpret_cast<const char*>(b->data()),
                   static_cast<std::streamsize>(b->size()));
        EXPECT_EQ(checkPng((dir / "p.png").string()).status, PngCheck::Status::Damaged);
    }
}

TEST(PngFile, EveryPackagedPictureIsIntact) {
    const std::string folder = YULEFIND_ASSET_DIR;
    // The count makes the test fail when the folder holds no pictures, where the loop alone would
    // pass without checking anything. Subfolders are not searched.
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".png") continue;
        ++pictures;
        const PngCheck got = checkPng(entry.path().string());
        EXPECT_TRUE(got.ok()) << entry.path() << ": " << got.problem;
    }
    EXPECT_GT(pictures, 0);
}

TEST(PngFile, MissingFilesAndFoldersAreNotPictures) {
    TempDir dir;
    EXPECT_EQ(checkPng((dir / "nowhere.png").string()).status, PngCheck::Status::NotPng);
    EXPECT_EQ(checkPng(dir.path().string()).status, PngCheck::Status::NotPng);
}

} // namespace
