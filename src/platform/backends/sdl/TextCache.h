#pragma once
/// Rasterised text: one texture per distinct text for drawing labels.

#include "sleigh/Renderer.h"
#include "sleigh/kit/FreeTypeFontMetrics.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <map>
#include <string>
#include <unordered_set>

namespace sleigh::sdl::detail {

/// Opens each font file once per point size and keeps one white texture per distinct text,
/// which the renderer tints into the label's box. Labels are measured by the kit's FreeType
/// measurer (`metrics`, which must outlive the cache), not here, so that their boxes are the
/// same in every backend. Requires TTF_Init for its lifetime. A font that cannot be opened is
/// not drawn and gives one diagnostic, none when the measurer reported it already.
class TextCache {
  public:
    explicit TextCache(const kit::FreeTypeFontMetrics* metrics = nullptr) : metrics_(metrics) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The texture of `run` for `renderer`, marked as used in `frame`; null when there is
    /// nothing to draw. Valid until evictUnused or clear.
    SDL_Texture* texture(SDL_Renderer* renderer, const TextRun& run, unsigned long frame);
    /// Frees the textures not used in the last `maxAge` frames, except those used in frame
    /// `shown` (the one on screen).
    void evictUnused(unsigned long frame, unsigned long maxAge, unsigned long shown);
    /// Frees every text texture (the fonts stay open).
    void clearTextures();
    std::size_t textureCount() const { return textures_.size(); }

  private:
    using FontKey = std::pair<std::string, int>;
    using TextKey = std::tuple<std::string, int, std::string>;
    struct Entry {
        SDL_Texture* texture = nullptr;
        unsigned long lastUsed = 0;
    };
    TTF_Font* font(const std::string& path, float size);

    const kit::FreeTypeFontMetrics* metrics_;
    std::map<FontKey, TTF_Font*> fonts_;
    std::unordered_set<std::string> failedFonts_;
    std::map<TextKey, Entry> textures_;
};

/// The whole points a float font size opens at (at least 1).
int pointSize(float size);

} // namespace sleigh::sdl::detail
