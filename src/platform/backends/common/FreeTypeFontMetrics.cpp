/*
 * Measures text with FreeType and falls back to an estimate when the font, the size or the layout
 * cannot be used. measureText asks Library for the face of a path, which is opened on first use
 * and kept until the object is destroyed, then hands it to layoutGlyphs. That call sets the size
 * on the shared face, so one face serves every size.
 */
#include "sleigh/kit/FreeTypeFontMetrics.h"

#include "sleigh/AssetDiagnostic.h"
#include "sleigh/Log.h"
#include "sleigh/TextEstimate.h"
#include "sleigh/kit/FontFile.h"
#include "sleigh/kit/GlyphLayout.h"

#include <optional>

namespace sleigh::kit {

struct FreeTypeFontMetrics::Library {
    FT_Library library = nullptr;
    bool initFailed = false;
    // A null face marks a font that could not be loaded (already reported).
    std::map<std::string, FT_Face> faces;

    // Faces go before the library: FT_Done_FreeType frees the faces still open in it, and their
    // handles would then dangle.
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
        // Failures are stored as well, so a broken font is checked and reported once, not at each
        // measurement.
        faces.emplace(path, loaded);
        return loaded;
    }
};

FreeTypeFontMetrics::FreeTypeFontMetrics() : lib_(std::make_unique<Library>()) {}
FreeTypeFontMetrics::~FreeTypeFontMetrics() = default;

// False also for a path that was never looked up.
bool FreeTypeFontMetrics::wasReported(const std::string& path) const {
    const auto it = lib_->faces.find(path);
    return it != lib_->faces.end() && it->second == nullptr;
}

Size FreeTypeFontMetrics::measureText(const std::string& fontPath, float size,
                                      const std::string& text) {
    FT_Face face = lib_->face(fontPath);
    // The negated comparison sends a NaN size to the estimate too.
    if (face == nullptr || !(size > 0.0f) || size > 4096.0f) {
        return estimateTextSize(size, text);
    }
    const std::optional<GlyphLayout> layout = layoutGlyphs(face, size, text);
    return layout ? layout->box : estimateTextSize(size, text);
}

} // namespace sleigh::kit
