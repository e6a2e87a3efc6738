#include "sleigh/kit/FreeTypeFontMetrics.h"

#include "sleigh/AssetDiagnostic.h"
#include "sleigh/Log.h"
#include "sleigh/TextEstimate.h"
#include "sleigh/kit/FontFile.h"
#include "sleigh/kit/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace sleigh::kit {

struct FreeTypeFontMetrics::Library {
    FT_Library library = nullptr;
    bool initFailed = false;
    // A null face marks a font that could not be loaded (already reported).
    std::map<std::string, FT_Face> faces;

    ~Library() {
        for (auto& [path, face] : faces) {
            if (face != nullptr) FT_Done_Face(face);
        }
        if (library != nullptr) FT_Done_FreeType(library);
    }

    FT_Face face(const std::string& path) {
        if (auto it = faces.find(path); it != faces.end()) return it->second;
        FT_Face loaded = nullptr;
        if (library == nullptr && !initFailed) initFailed = FT_Init_FreeType(&library) != 0;
        if (library == nullptr) {
            diagnostic("font metrics unavailable (FreeType did not start), estimating: %s",
                       path.c_str());
        } else if (const kit::FontCheck check = kit::checkFont(path); !check.ok()) {
            // FreeType opens a font cut short and then measures its missing glyphs as empty.
            assetDiagnostic(path, "font cannot be read, estimating text sizes: %s (%s)",
                            path.c_str(), check.problem.c_str());
        } else if (FT_New_Face(library, path.c_str(), 0, &loaded) != 0) {
            loaded = nullptr;
            assetDiagnostic(path, "font cannot be read, estimating text sizes: %s", path.c_str());
        }
        faces.emplace(path, loaded);
        return loaded;
    }
};

FreeTypeFontMetrics::FreeTypeFontMetrics() : lib_(std::make_unique<Library>()) {}
FreeTypeFontMetrics::~FreeTypeFontMetrics() = default;

bool FreeTypeFontMetrics::wasReported(const std::string& path) const {
    const auto it = lib_->faces.find(path);
    return it != lib_->faces.end() && it->second == nullptr;
}

Size FreeTypeFontMetrics::measureText(const std::string& fontPath, float size,
                                      const std::string& text) {
    FT_Face face = lib_->face(fontPath);
    if (face == nullptr || !(size > 0.0f) || size > 4096.0f) {
        return estimateTextSize(size, text);
    }
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(size * 64.0f)), 72, 72) !=
        0) {
        return estimateTextSize(size, text);
    }
    const std::vector<std::uint32_t> codepoints = kit::decodeUtf8(text);
    const float lineHeight = static_cast<float>(face->size->metrics.height) / 64.0f;
    const bool kerning = FT_HAS_KERNING(face);
    float widest = 0.0f, width = 0.0f;
    int lines = 1;
    FT_UInt previous = 0;
    for (std::uint32_t cp : codepoints) {
        if (cp == '\n') {
            widest = std::max(widest, width);
            width = 0.0f;
            previous = 0;
            ++lines;
            continue;
        }
        const FT_UInt glyph = FT_Get_Char_Index(face, cp);
        if (kerning && previous != 0 && glyph != 0) {
            FT_Vector delta{};
            if (FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &delta) == 0) {
                width += static_cast<float>(delta.x) / 64.0f;
            }
        }
        if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0) {
            width += static_cast<float>(face->glyph->advance.x) / 64.0f;
        }
        previous = glyph;
    }
    widest = std::max(widest, width);
    return Size{std::ceil(widest), std::ceil(lineHeight * static_cast<float>(lines))};
}

} // namespace sleigh::kit
