#include "TextRaster.h"

#include "sleigh/AssetDiagnostic.h"
#include "sleigh/kit/FontFile.h"
#include "sleigh/kit/GlyphLayout.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <optional>

namespace sleigh::web::detail {

struct TextRaster::Fonts {
    FT_Library library = nullptr;
    std::map<std::string, FT_Face> faces; // null: could not be read (reported once)

    ~Fonts() {
        for (auto& [path, face] : faces)
            if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }

    FT_Face face(const std::string& path) {
        if (auto it = faces.find(path); it != faces.end()) return it->second;
        FT_Face loaded = nullptr;
        if (library == nullptr && FT_Init_FreeType(&library) != 0) library = nullptr;
        // The same check as the measurer's: FreeType opens a font cut short and would draw its
        // missing glyphs as nothing inside a box that was only estimated. The file is named once
        // for the whole engine, so the measurer's own line about it is the only one.
        if (const kit::FontCheck check = kit::checkFont(path); !check.ok()) {
            assetDiagnostic(path, "font cannot be read, text is not drawn: %s (%s)", path.c_str(),
                            check.problem.c_str());
        } else if (library == nullptr || FT_New_Face(library, path.c_str(), 0, &loaded) != 0) {
            loaded = nullptr;
            assetDiagnostic(path, "font cannot be read, text is not drawn: %s", path.c_str());
        }
        faces.emplace(path, loaded);
        return loaded;
    }
};

TextRaster::TextRaster() : fonts_(std::make_unique<Fonts>()) {}
TextRaster::~TextRaster() = default;

namespace {

void blit(TextPixels& out, const FT_Bitmap& bitmap, int left, int top) {
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const int y = top + static_cast<int>(row);
        if (y < 0 || y >= out.height) continue;
        for (unsigned col = 0; col < bitmap.width; ++col) {
            const int x = left + static_cast<int>(col);
            if (x < 0 || x >= out.width) continue;
            const std::uint8_t a = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + col];
            std::uint8_t& dst = out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4 + 3];
            dst = std::max(dst, a);
        }
    }
}

} // namespace

TextPixels TextRaster::draw(const std::string& fontPath, float size, const std::string& text,
                            float scale) {
    TextPixels out;
    FT_Face face = fonts_->face(fontPath);
    const float px = size * scale;
    if (face == nullptr || !(px > 0.0f) || px > 8192.0f) return out;
    // Laid out at the point size first, exactly as the text was measured, then drawn with
    // every position scaled: the pixels fill the measured box at any scale.
    const std::optional<kit::GlyphLayout> layout = kit::layoutGlyphs(face, size, text);
    if (!layout) return out;
    out.width = std::max(1, static_cast<int>(std::lround(layout->box.width * scale)));
    out.height = std::max(1, static_cast<int>(std::lround(layout->box.height * scale)));
    out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 255);
    for (std::size_t i = 3; i < out.rgba.size(); i += 4)
        out.rgba[i] = 0;
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(px * 64.0f)), 72, 72))
        return out;
    for (const kit::PlacedGlyph& p : layout->glyphs) {
        if (FT_Load_Glyph(face, p.glyph, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot g = face->glyph;
        const float baseline =
            (layout->ascender + layout->lineHeight * static_cast<float>(p.line)) * scale;
        blit(out, g->bitmap, static_cast<int>(std::lround(p.x * scale)) + g->bitmap_left,
             static_cast<int>(std::lround(baseline)) - g->bitmap_top);
    }
    return out;
}

} // namespace sleigh::web::detail
