// Every packaged file the game names exists after the build and is valid for its type.
#include "AssetFiles.h"

#include "sleigh/ParticleDescription.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

using namespace assettest;
namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that can't be opened raises no error
// here: the result is an empty string, which the callers then judge like any other text.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// What is wrong with one file, or empty when it is fine.
std::string checkPicture(const assetgen::ManifestEntry& e) {
    const Image img = loadImage(packaged() / e.name);
    if (!img) return "does not decode as PNG";
    // A width of zero in the manifest means no fixed size. With a width given, both sides must
    // match exactly; without one, the height in the entry is not looked at.
    if (e.width && (img.width() != e.width || img.height() != e.height))
        return "is " + std::to_string(img.width()) + "x" + std::to_string(img.height());
    // Pictures without a fixed size only have to be plausible: at least 8 pixels each way and no
    // larger than the 1024 by 768 screen. Both limits are inclusive, so 1024x768 passes and
    // 1025x768 does not.
    if (!e.width &&
        (img.width() < 8 || img.height() < 8 || img.width() > 1024 || img.height() > 768))
        return "has an unlikely size";
    return {};
}

// A description can come back together with a message, so the two are tested separately and either
// one fails the file. The texture is looked up by its name directly under the packaged folder, not
// relative to the plist.
std::string checkParticles(const assetgen::ManifestEntry& e) {
    std::string error;
    const auto d = sleigh::parseParticleDescription(readText(packaged() / e.name), e.name, error);
    if (!d) return "does not parse: " + error;
    if (!error.empty()) return "parses with a diagnostic: " + error;
    if (d->textureFileName.empty()) return "names no texture";
    if (!loadImage(packaged() / d->textureFileName))
        return "texture " + d->textureFileName + " is missing";
    if (d->maxParticles <= 0 || d->particleLifespan <= 0) return "emits nothing";
    return {};
}

// The decoder's own error text is passed on as the problem, ahead of any test on rate or length.
// The length is a lower bound only: a sound of exactly minSeconds passes, and a longer one is
// never rejected.
std::string checkSound(const assetgen::ManifestEntry& e) {
    const Sound s = decodeMp3(packaged() / e.name);
    if (!s.error.empty()) return s.error;
    if (s.rate != 44100) return "plays at " + std::to_string(s.rate) + " Hz";
    if (s.seconds() < e.minSeconds) return "lasts only " + std::to_string(s.seconds()) + " s";
    return {};
}

// The fonts must render every character the game writes with them.
std::string checkFont(const assetgen::ManifestEntry& e) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return "FreeType does not start";
    FT_Face face = nullptr;
    std::string problem;
    // When the face fails to load there is nothing to release but the library. Otherwise the face
    // is released inside the else branch, before the library that owns it.
    if (FT_New_Face(lib, (packaged() / e.name).c_str(), 0, &face) != 0) {
        problem = "does not load with FreeType";
    } else {
        for (char c : std::string("0123456789 /:%+-")) {
            // Glyph index 0 is FreeType's answer for a character the font lacks. The loop does not
            // stop at the first gap, so the last one is reported: with both '%' and '+' absent,
            // the message names '+'.
            if (c != ' ' && FT_Get_Char_Index(face, static_cast<FT_ULong>(c)) == 0)
                problem = std::string("has no glyph for '") + c + "'";
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(lib);
    return problem;
}

std::string checkText(const assetgen::ManifestEntry& e) {
    const std::string text = readText(packaged() / e.name);
    // Leaving off the first letter lets both "License" and "license" match. A file that reads as
    // empty reports the same problem as one without the word.
    return text.find("icense") == std::string::npos ? "holds no licence" : "";
}

TEST(PackagedAssets, EveryManifestFileIsValidForItsType) {
    // Without this an empty manifest would pass, since the loop below would have nothing to check.
    ASSERT_FALSE(manifest().empty());
    for (const auto& e : manifest()) {
        SCOPED_TRACE(e.name);
        // A missing file ends the whole test here, while an invalid one is recorded by the EXPECT
        // below and the loop goes on to the next entry.
        ASSERT_TRUE(fs::exists(packaged() / e.name)) << e.name << " was not produced";
        std::string problem;
        if (e.kind == "png")
            problem = checkPicture(e);
        else if (e.kind == "plist")
            problem = checkParticles(e);
        else if (e.kind == "mp3")
            problem = checkSound(e);
        else if (e.kind == "font")
            problem = checkFont(e);
        else
            problem = checkText(e);
        EXPECT_EQ(problem, "") << e.name;
    }
}

// Each effect behaves as the screen that plays it needs.
TEST(PackagedAssets, ParticleEffectsSuitTheirUse) {
    using Emitter = sleigh::ParticleDescription::Emitter;
    const struct {
        const char* file;
        Emitter emitter;
        double minDuration, maxDuration; // -1 .. -1: for ever
        bool fallsAcrossTheWidth;        // snow from the top edge over the whole screen
    } effects[] = {
        {"mainscreen_bg_plist.plist", Emitter::Gravity, -1, -1, true},
        {"coman_bg_plist.plist", Emitter::Gravity, -1, -1, true},
        {"tree_Star.plist", Emitter::Gravity, -1, -1, false},
        {"Object_Found_plist.plist", Emitter::Gravity, 0.1, 1.0, false},
        {"Find_obj_plist.plist", Emitter::Radial, 3.0, 5.0, false},
        {"Find_obj_1_plist.plist", Emitter::Gravity, 0.1, 1.0, false},
    };
    for (const auto& e : effects) {
        SCOPED_TRACE(e.file);
        std::string error;
        const auto d =
            sleigh::parseParticleDescription(readText(packaged() / e.file), e.file, error);
        ASSERT_TRUE(d) << error;
        EXPECT_EQ(d->emitterType, e.emitter);
        // The two bounds work as a pair: with -1 in both columns they accept a duration of exactly
        // -1 and nothing else.
        EXPECT_GE(d->duration, e.minDuration);
        EXPECT_LE(d->duration, e.maxDuration);
        if (e.fallsAcrossTheWidth) {
            EXPECT_GE(d->sourcePositionVariance.x, 400);
            // The angle is in degrees and 270 (or -90) points straight down, where the sine is -1.
            // The limit leaves about 25 degrees either way: 250 gives -0.94 and passes, 240 gives
            // -0.87 and fails.
            EXPECT_LT(std::sin(d->angle * 3.14159265 / 180), -0.9) << "snow falls down";
                        // A typical flake crosses the whole screen before it fades.
            EXPECT_GE(d->speed * d->particleLifespan, 768);
        }
        if (e.emitter == Emitter::Radial) {
            EXPECT_GT(d->maxRadius, 30) << "a ring around the object";
        }
    }
}

TEST(PackagedAssets, ManifestHoldsTheOddlySpelledNames) {
    std::set<std::string> names;
    for (const auto& e : manifest())
        names.insert(e.name);
    // The lookup is by exact name, so tidying a spelling in the manifest fails here. Both the
    // "place" and "plce" pictures of level 2 have to be present.
    for (const char* name :
         {"lvl_2_extra_object_place.png", "lvl_2_extra_object_plce.png", "lvl_8_extra_object.png",
          "lavel_complat_screen.png", "Worg_object_Sound.mp3", "Loadinddot.png", "panal_img.png",
          "mery_christmas.png", "mmore_btn.png", "COASBL_.TTF", "fonts/arial.ttf",
          "Finding_obj_10_10.png"})
        EXPECT_TRUE(names.count(name)) << name;
    EXPECT_FALSE(names.count("lvl_9_extra_object_place.png")) << "level 9 has no extra layer";
}

// Every asset name written in the game's own code is one we produce. Names built by a format
// ("Santa_%d.png") must match a produced file for some number from 1 to 10.
TEST(PackagedAssets, EveryNameInTheGameCodeIsProduced) {
    std::set<std::string> names;
    for (const auto& e : manifest())
        names.insert(e.name);
    // Group 1 is the name without its quotes. Only letters, digits, underscore, slash, percent and
    // dot may come before the extension, so a literal with a space or a hyphen is not picked up.
    const std::regex literal(R"re("([A-Za-z0-9_/%.]+\.(png|plist|mp3|ttf|TTF))")re");
    int found = 0;
    const fs::path root = YULEFIND_GAME_SOURCES;
    for (const char* folder : {"app", "screens", "level", "panel"}) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& f : fs::recursive_directory_iterator(root / folder)) {
            if (!f.is_regular_file()) continue;
            // The regex iterators below point into this string, so it has to stay alive and
            // unchanged until the matches are used up.
            const std::string text = readText(f.path());
            for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m) {
                const std::string name = (*m)[1];
                ++found;
                bool produced = names.count(name) > 0;
                // The outer loop fills the first %d and the inner loop the second, so
                // "Finding_obj_%d_%d.png" is tried as 1_1, 1_2 and so on up to 10_10 until one is
                // produced. With a single %d the inner loop has nothing to replace and tests the
                // same name. A name without %d skips the loops and relies on the exact lookup
                // above.
                for (int a = 1; a <= 10 && !produced && name.find("%d") != std::string::npos; ++a) {
                    std::string once = name;
                    once.replace(once.find("%d"), 2, std::to_string(a));
                    for (int b = 1; b <= 10 && !produced; ++b) {
                        std::string twice = once;
                        if (const auto p = twice.find("%d"); p != std::string::npos)
                            twice.replace(p, 2, std::to_string(b));
                        produced = names.count(twice) > 0;
                    }
                }
                EXPECT_TRUE(produced)
                    << name << " (in " << f.path().string() << ") is not produced";
            }
        }
    }
    // The count covers every literal matched, repeats included. Zero means nothing was compared,
    // so the test shows as skipped instead of passed.
    if (found == 0) GTEST_SKIP() << "the game code names no asset yet";
}

} // namespace
