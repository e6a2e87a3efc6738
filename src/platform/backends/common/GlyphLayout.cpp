/*
 * Places the glyphs of a UTF-8 text line by line and measures the box around them. A pen starts at
 * zero on each line and moves by kerning and advance, in 26.6 fixed point turned into floats. The
 * face keeps the size set here after the call.
 */
#include "sleigh/kit/GlyphLayout.h"

#include "sleigh/kit/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sleigh::kit {

std::optional<GlyphLayout> layoutGlyphs(FT_Face face, float size, const std::string& text) {
    // At 72 dpi a point is one pixel, and FreeType counts in 64ths: size 12.5 becomes 800.
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(size * 64.0f)), 72, 72) !=
        0) {
        return std::nullopt;
    }
    GlyphLayout layout;
    layout.lineHeight = static_cast<float>(face->size->metrics.height) / 64.0f;
    layout.ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
    const bool kerning = FT_HAS_KERNING(face);
    float widest = 0.0f, width = 0.0f;
    int line = 0;
    FT_UInt previous = 0;
    for (std::uint32_t cp : decodeUtf8(text)) {
        if (cp == '\n') {
            widest = std::max(widest, width);
            width = 0.0f;
            previous = 0; // no kerning across a line break
            ++line;
            continue;
        }
        // Index 0 is the font's missing glyph; it is placed but never kerned.
        const FT_UInt glyph = FT_Get_Char_Index(face, cp);
        if (kerning && previous != 0 && glyph != 0) {
            FT_Vector delta{};
            if (FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &delta) == 0) {
                width += static_cast<float>(delta.x) / 64.0f;
            }
        }
        layout.glyphs.push_back({glyph, width, line});
        // A glyph that does not load is placed all the same and takes no room.
        if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0) {
            width += static_cast<float>(face->glyph->advance.x) / 64.0f;
        }
        previous = glyph;
    }
    widest = std::max(widest, width);
    // Empty text is still one line high, and "a\n" counts as two lines.
    layout.box =
        Size{std::ceil(widest), std::ceil(layout.lineHeight * static_cast<float>(line + 1))};
    return layout;
}

} // namespace sleigh::kit
