// The font check: both packaged fonts pass; a font cut short, overwritten in one byte,
// replaced by noise, too short or missing is found, each with its reason.
#include "TempDir.h"

#include "sleigh/kit/FontFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using sleigh::kit::checkFont;
using Bytes = std::vector<unsigned char>;

const char* const kFonts[] = {"COASBL_.TTF", "fonts/arial.ttf"};

Bytes packaged(const std::string& name) {
    std::ifstream in(std::filesystem::path(YULEFIND_ASSET_DIR) / name, std::ios::binary);
    return Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const std::filesystem::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

TEST(FontFile, BothPackagedFontsAreWhole) {
    for (const char* name : kFonts) {
        const auto r = checkFont((std::filesystem::path(YULEFIND_ASSET_DIR) / name).string());
        EXPECT_TRUE(r.ok()) << name << ": " << r.problem;
    }
}

struct Damage {
    const char* name;
    std::function<Bytes(Bytes)> apply;
    const char* problem; // a part of the reason given
};

TEST(FontFile, DamageIsFoundWithItsReason) {
    const Damage damages[] = {
        {"the first half",
         [](Bytes b) {
             b.resize(b.size() / 2);
             return b;
         },
         "runs past the end"},
        {"one byte in the middle changed",
         [](Bytes b) {
             b[b.size() / 2] ^= 0x5a;
             return b;
         },
         "does not match its checksum"},
        {"noise of the same size",
         [](Bytes b) {
             std::mt19937 r(11);
             for (auto& c : b)
                 c = static_cast<unsigned char>(r());
             return b;
         },
         "not a TrueType or OpenType font"},
        {"eleven bytes",
         [](Bytes b) {
             b.resize(11);
             return b;
         },
         "too short"},
        {"its directory cut",
         [](Bytes b) {
             b.resize(40);
             return b;
         },
         "table directory"},
    };
    TempDir dir;
    for (const char* font : kFonts) {
        const Bytes whole = packaged(font);
        ASSERT_GT(whole.size(), 10000u) << font;
        for (const Damage& d : damages) {
            SCOPED_TRACE(std::string(font) + ": " + d.name);
            const auto path = dir / "font.ttf";
            write(path, d.apply(whole));
            const auto r = checkFont(path.string());
            EXPECT_FALSE(r.ok());
            EXPECT_NE(r.problem.find(d.problem), std::string::npos) << r.problem;
        }
    }
    EXPECT_NE(checkFont((dir / "none.ttf").string()).problem.find("cannot be opened"),
              std::string::npos);
}

} // namespace
