#pragma once
/// TTF fonts and rasterised text: measuring for labels and textures for drawing.

#include "sleigh/Backend.h"
#include "sleigh/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <map>
#include <string>
#include <unordered_set>

namespace sleigh::sdl::detail {

/// Opens each font file once per point size, measures text with it and keeps one white
/// texture per distinct text, which the renderer tints. Requires TTF_Init for its lifetime.
/// A font that cannot be opened gives one diagnostic; its text is estimated and not drawn.
class TextCache : public FontMetrics {
  public:
    TextCache() = default;
    ~TextCache() override;
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    Size measureText(const std::string& fontPath, float size, const std::string& text) override;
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

    std::map<FontKey, TTF_Font*> fonts_;
    std::unordered_set<std::string> failedFonts_;
    std::map<TextKey, Entry> textures_;
};

/// The whole points a float font size opens at (at least 1).
int pointSize(float size);

} // namespace sleigh::sdl::detail
