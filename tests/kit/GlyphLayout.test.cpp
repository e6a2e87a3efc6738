// The glyph layout that text is measured and drawn with, in both packaged fonts: each line
// starts again at pen position 0 with no kerning carried over the break, kerning moves a pen
// within a line, and the box holds every pen and every line, empty ones too.
#include "sleigh/kit/GlyphLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using sleigh::kit::GlyphLayout;
using sleigh::kit::layoutGlyphs;
using sleigh::kit::PlacedGlyph;

const char* const kFonts[] = {"COASBL_.TTF", "fonts/arial.ttf"};

class Face {
  public:
    explicit Face(const char* name) {
        const auto path = std::filesystem::path(YULEFIND_ASSET_DIR) / name;
        if (FT_Init_FreeType(&library_) == 0) FT_New_Face(library_, path.c_str(), 0, &face_);
    }
    ~Face() {
        if (face_ != nullptr) FT_Done_Face(face_);
        if (library_ != nullptr) FT_Done_FreeType(library_);
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    FT_Face get() const { return face_; }

  private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

std::vector<PlacedGlyph> onLine(const GlyphLayout& layout, int line) {
    std::vector<PlacedGlyph> out;
    for (const PlacedGlyph& g : layout.glyphs)
        if (g.line == line) out.push_back(g);
    return out;
}

TEST(GlyphLayout, EveryLineStartsAgainAndTheBoxHoldsEveryPenAndLine) {
    const struct {
        const char* text;
        int lines;
        std::vector<int> sameAsFirst; // lines laid out exactly as the first one
    } cases[] = {
        {"AV\nAV", 2, {1}},
        {"oT\n\noT", 3, {2}}, // T kerns with a following o in both fonts
        {"WAVE\nwave\n", 3, {}},
        {"", 1, {}},
    };
    for (const char* font : kFonts) {
        Face face(font);
        ASSERT_NE(face.get(), nullptr) << font;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(font) + ": \"" + c.text + "\"");
            const auto layout = layoutGlyphs(face.get(), 30.0f, c.text);
            ASSERT_TRUE(layout.has_value());
            EXPECT_EQ(layout->box.height,
                      std::ceil(layout->lineHeight * static_cast<float>(c.lines)));
            for (const PlacedGlyph& g : layout->glyphs) {
                EXPECT_GE(g.x, 0.0f);
                EXPECT_LT(g.x, layout->box.width);
                EXPECT_LT(g.line, c.lines);
            }
            const auto first = onLine(*layout, 0);
            if (!first.empty()) {
                EXPECT_EQ(first.front().x, 0.0f);
            }
            for (int line : c.sameAsFirst) {
                const auto again = onLine(*layout, line);
                ASSERT_EQ(again.size(), first.size()) << "line " << line;
                for (std::size_t i = 0; i < first.size(); ++i) {
                    EXPECT_EQ(again[i].glyph, first[i].glyph) << "line " << line;
                    EXPECT_EQ(again[i].x, first[i].x) << "line " << line << ", glyph " << i;
                }
            }
        }
    }
}

TEST(GlyphLayout, KerningMovesThePenWithinALine) {
    for (const char* font : kFonts) {
        SCOPED_TRACE(font);
        Face face(font);
        ASSERT_NE(face.get(), nullptr);
        // "To" is kerned closer in both fonts: o starts before T's whole advance, which is
        // where the second T of the unkerned "TT" starts.
        const auto kerned = layoutGlyphs(face.get(), 30.0f, "To");
        const auto plain = layoutGlyphs(face.get(), 30.0f, "TT");
        ASSERT_TRUE(kerned && plain);
        ASSERT_EQ(kerned->glyphs.size(), 2u);
        ASSERT_EQ(plain->glyphs.size(), 2u);
        EXPECT_LT(kerned->glyphs[1].x, plain->glyphs[1].x - 1.0f);
    }
}

} // namespace
