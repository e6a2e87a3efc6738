#pragma once
/// Text laid out glyph by glyph in a FreeType face: the one layout that text is both measured
/// and drawn with. Only code that already works with FreeType includes this header.

#include "sleigh/Types.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <optional>
#include <string>
#include <vector>

namespace sleigh::kit {

/// One glyph of laid-out text.
struct PlacedGlyph {
    FT_UInt glyph = 0; ///< its index in the face (0: the face has no glyph for the character)
    float x = 0.0f;    ///< its pen position from the start of its line, in points
    int line = 0;      ///< its line, 0 the first
};

/// Text laid out at one point size (one point is one pixel).
struct GlyphLayout {
    std::vector<PlacedGlyph> glyphs; ///< in the order of the text, line breaks left out
    float lineHeight = 0.0f;         ///< the face's distance from one baseline to the next
    float ascender = 0.0f;           ///< from the top of a line to its baseline
    Size box{}; ///< the widest line's width by the line height times the lines, rounded up
};

/// Lays out UTF-8 `text` in `face` at `size` points: a line break ('\n') starts a new line at
/// pen position 0, every other code point moves the pen by its glyph's advance, and kerning
/// between neighbours on a line moves it before the glyph is placed. Leaves the face set to
/// `size`. Nothing when FreeType refuses that size.
std::optional<GlyphLayout> layoutGlyphs(FT_Face face, float size, const std::string& text);

} // namespace sleigh::kit
