// The font check: both packaged fonts pass; a font cut short, overwritten in one byte,
// replaced by noise, too short or missing is found, each with its reason.
#include "DamagedFiles.h"
#include "TempDir.h"

#include "sleigh/kit/FontFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using damaged::Bytes;
using sleigh::kit::checkFont;

const char* const kFonts[] = {"COASBL_.TTF", "fonts/arial.ttf"};

TEST(FontFile, BothPackagedFontsAreWhole) {
    for (const char* name : kFonts) {
        const auto r = checkFont((std::filesystem::path(YULEFIND_ASSET_DIR) / name).string());
        EXPECT_TRUE(r.ok()) << name << ": " << r.problem;
    }
}

TEST(FontFile, DamageIsFoundWithItsReason) {
    // The two cuts stop in different parts of the header: 11 bytes are one short of the 12-byte
    // font header, while 40 hold it and only 28 bytes of the 16-byte table records that follow.
    const std::vector<damaged::Case> damages = {
        {"the first half", damaged::halve, "runs past the end"},
        {"one byte in the middle changed",
         [](Bytes b) {
             // XOR with a nonzero mask is sure to change the byte, and the length stays the same.
             b[b.size() / 2] ^= 0x5a;
             return b;
         },
         "does not match its checksum"},
        {"noise of the same size", damaged::noise(11), "not a TrueType or OpenType font"},
        {"eleven bytes", damaged::cutTo(11), "too short"},
        {"its directory cut", damaged::cutTo(40), "table directory"},
    };
    TempDir dir;
    for (const char* font : kFonts) {
        const Bytes whole = damaged::packaged(font);
        // An unreadable asset comes back empty from packaged(), and cutTo() would pad a short file
        // with zeros instead of cutting it, so the cases need a large file to mean anything.
        ASSERT_GT(whole.size(), 10000u) << font;
        SCOPED_TRACE(font);
        damaged::expectEachFound(whole, dir / "font.ttf", damages, checkFont);
    }
    EXPECT_NE(checkFont((dir / "none.ttf").string()).problem.find("cannot be opened"),
              std::string::npos);
}

} // namespace
