// Reading particle descriptions: values of every kind, defaults for missing keys, unknown keys
// ignored, malformed input reported with what is wrong, and texture names kept inside the
// description's own folder.

#include "sleigh/ParticleDescription.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sleigh::ParticleDescription;

// The body goes in as raw XML, so a case holds only keys and values; a case about broken tags or a
// missing dict has to spell out its whole document.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body +
           "</dict></plist>";
}

TEST(ParticleDescription, ReadsEveryKindOfValue) {
    // Numbers come as <integer>, <real> and <string>, the last with blanks around it, and
    // emitterType as a <real> that must still select an enumerator. The last entries (configName,
    // textureImageData, yCoordFlipped) have no expectation below: they show that an ignored key
    // does not fail the parse, even with a <data> or <true/> value.
    const std::string xml = plist(R"(
        <key>maxParticles</key><integer>300</integer>
        <key>duration</key><real>1.5</real>
        <key>emitterType</key><real>1</real>
        <key>angle</key><real>270</real>
        <key>speed</key><string> 42.5 </string>
        <key>gravityx</key><real>-3</real>
        <key>gravityy</key><real>-98.5</real>
        <key>sourcePositionVariancex</key><real>512</real>
        <key>startColorRed</key><real>0.25</real>
        <key>finishColorVarianceAlpha</key><real>0.5</real>
        <key>finishParticleSize</key><real>4</real>
        <key>maxRadius</key><real>200</real>
        <key>minRadius</key><real>20</real>
        <key>rotatePerSecond</key><real>-45</real>
        <key>blendFuncSource</key><integer>770</integer>
        <key>blendFuncDestination</key><integer>1</integer>
        <key>textureFileName</key><string>snow.png</string>
        <key>configName</key><string>ignored</string>
        <key>textureImageData</key><data>H4sIAAAAAAAAA</data>
        <key>yCoordFlipped</key><true/>)");
    std::string error;
    auto d = sleigh::parseParticleDescription(xml, "fx/snow.plist", error);
    // Leaves the test at once when parsing failed, so the lines below do not dereference an empty
    // result.
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->maxParticles, 300);
    EXPECT_FLOAT_EQ(d->duration, 1.5f);
    EXPECT_EQ(d->emitterType, ParticleDescription::Emitter::Radial);
    EXPECT_FLOAT_EQ(d->angle, 270.0f);
    EXPECT_FLOAT_EQ(d->speed, 42.5f);
    EXPECT_FLOAT_EQ(d->gravity.x, -3.0f);
    EXPECT_FLOAT_EQ(d->gravity.y, -98.5f);
    EXPECT_FLOAT_EQ(d->sourcePositionVariance.x, 512.0f);
    EXPECT_FLOAT_EQ(d->startColor.r, 0.25f);
    EXPECT_FLOAT_EQ(d->finishColorVariance.a, 0.5f);
    EXPECT_FLOAT_EQ(d->finishParticleSize, 4.0f);
    EXPECT_FLOAT_EQ(d->maxRadius, 200.0f);
    EXPECT_FLOAT_EQ(d->minRadius, 20.0f);
    EXPECT_FLOAT_EQ(d->rotatePerSecond, -45.0f);
    EXPECT_EQ(d->blend, (sleigh::BlendFunc{770, 1}));
    // The folder comes from the second argument of the parse: "fx/snow.plist" gives "fx/", and
    // "snow.png" is put after it.
    EXPECT_EQ(d->textureFileName, "fx/snow.png");
}

TEST(ParticleDescription, MissingKeysKeepTheDefaults) {
    std::string error;
    auto d =
        sleigh::parseParticleDescription(plist("<key>speed</key><real>7</real>"), "a.plist", error);
    ASSERT_TRUE(d) << error;
    // Comparing with a default-constructed description lets a default change without breaking the
    // test. Duration and blend are compared with fixed values instead, so changing either of those
    // defaults needs a change here.
    const ParticleDescription defaults;
    EXPECT_FLOAT_EQ(d->speed, 7.0f);
    EXPECT_EQ(d->maxParticles, defaults.maxParticles);
    EXPECT_FLOAT_EQ(d->duration, -1.0f);
    EXPECT_FLOAT_EQ(d->particleLifespan, defaults.particleLifespan);
    EXPECT_EQ(d->blend, sleigh::BlendFunc::alpha());
    EXPECT_TRUE(d->textureFileName.empty());
}

TEST(ParticleDescription, MaxParticlesLimitsAreInclusive) {
    // Both ends must be accepted, 0 included; their neighbours -1 and 10001 are among the refused
    // inputs of the next test.
    for (int n : {0, 10000}) {
        std::string error;
        auto d = sleigh::parseParticleDescription(
            plist("<key>maxParticles</key><integer>" + std::to_string(n) + "</integer>"), "a",
            error);
        ASSERT_TRUE(d) << n << ": " << error;
        EXPECT_EQ(d->maxParticles, n);
    }
}

TEST(ParticleDescription, MalformedInputSaysWhatIsWrong) {
    struct Case {
        std::string xml;
        std::string expected; // a part of the error text
    };
    // A bare <dict> root is read too: its "x" gets as far as the missing-value error. A <key>
    // straight after a <key> leaves the first without a value, so the error names "speed" and not
    // "angle". Number text must be used up to its end ("12abc" fails), and nan and the overflowing
    // 1e999 are refused. 1e12 is a finite number but does not fit a 32-bit int, so it must meet
    // the range check before any conversion.
    const std::vector<Case> cases = {
        {"<plist><dict><key>speed</key><real>1</real>", "malformed XML"},
        {"", "malformed XML"},
        {"<dict><key>x</key></dict><!-- -->", "\"x\" has no value"},
        {"<plist><array/></plist>", "no <plist><dict>"},
        {plist("<key>speed</key>"), "\"speed\" has no value"},
        {plist("<key>speed</key><key>angle</key><real>1</real>"), "\"speed\" has no value"},
        {plist("<real>1</real>"), "without a <key>"},
        {plist("<key>speed</key><real>fast</real>"), "\"speed\" is not a number: \"fast\""},
        {plist("<key>angle</key><real>12abc</real>"), "\"angle\" is not a number"},
        {plist("<key>angle</key><real></real>"), "\"angle\" is not a number"},
        {plist("<key>angle</key><real>nan</real>"), "\"angle\" is not a number"},
        {plist("<key>speed</key><real>1e999</real>"), "\"speed\" is not a number"},
        {plist("<key>speed</key><array/>"), "\"speed\" has a <array>"},
        {plist("<key>maxParticles</key><integer>-1</integer>"), "maxParticles must be"},
        {plist("<key>maxParticles</key><integer>10001</integer>"), "maxParticles must be"},
        {plist("<key>maxParticles</key><real>1e12</real>"), "maxParticles must be"},
        {plist("<key>emitterType</key><integer>2</integer>"), "emitterType must be"},
        {plist("<key>blendFuncSource</key><integer>-770</integer>"), "not a blend constant"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case keeps an earlier message from satisfying the search below.
        std::string error;
        EXPECT_FALSE(sleigh::parseParticleDescription(c.xml, "bad.plist", error)) << c.xml;
        EXPECT_NE(error.find(c.expected), std::string::npos)
            << c.xml << "\n  error: " << error << "\n  expected: " << c.expected;
    }
}

TEST(ParticleDescription, TextureNameIsReducedToItsBaseNameBesideTheDescription) {
    struct Case {
        std::string texture, description, expected;
    };
    // What stands before the last slash or backslash is dropped and the rest goes into the
    // description's folder: "../../etc/passwd" leaves "passwd", which becomes "fx/passwd". Where
    // no file name is left, as with ".." or "pictures/", the result is empty and not the bare
    // folder "fx/".
    const std::vector<Case> cases = {
        {"spark.png", "fx/fire.plist", "fx/spark.png"},
        {"spark.png", "fire.plist", "spark.png"},
        {"../../etc/passwd", "fx/fire.plist", "fx/passwd"},
        {"/usr/share/pixmaps/x.png", "fire.plist", "x.png"},
        {"..\\..\\windows\\x.png", "fx/fire.plist", "fx/x.png"},
        {"..", "fx/fire.plist", ""},
        {"pictures/", "fx/fire.plist", ""},
        {"", "fire.plist", ""},
    };
    for (const Case& c : cases) {
        std::string error;
        auto d = sleigh::parseParticleDescription(
            plist("<key>textureFileName</key><string>" + c.texture + "</string>"), c.description,
            error);
        // An unusable texture name is not a parse error: a description must come back even where
        // the expected name is empty.
        ASSERT_TRUE(d) << c.texture << ": " << error;
        EXPECT_EQ(d->textureFileName, c.expected) << c.texture << " in " << c.description;
    }
}

} // namespace
