/*
 * Turns text runs into SDL textures through two levels of cache. A draw asks for a run's texture;
 * a miss opens or reuses the font, rasterises the text on the CPU and uploads it. Failures are
 * remembered too, so a bad font or text costs one attempt rather than one per frame. Frame numbers
 * stamped on each request later decide which textures are evicted, while fonts stay open until
 * destruction.
 */
#include "TextCache.h"

#include "sleigh/AssetDiagnostic.h"
#include "sleigh/Log.h"
#include "sleigh/kit/FontFile.h"

#include <cmath>
#include <tuple>

namespace sleigh::sdl::detail {

// Halves round away from zero: 12.5 gives 13, and 0.3 gives 0, raised to 1. Both cache keys use
// the result, so sizes 12.6 and 13.2 share one font and texture.
int pointSize(float size) {
    const long rounded = std::lround(size);
    return rounded < 1 ? 1 : static_cast<int>(rounded);
}

TextCache::~TextCache() {
    clearTextures();
    for (auto& [key, f] : fonts_)
        TTF_CloseFont(f);
}

TTF_Font* TextCache::font(const std::string& path, float size) {
    const FontKey key{path, pointSize(size)};
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // Failure is kept per path, not per size: after one failed size no new size is tried, though
    // sizes already open are still found above.
    if (failedFonts_.count(path)) return nullptr;
    // A font cut short still opens and then draws its missing glyphs as nothing.
    const kit::FontCheck check = path.empty() ? kit::FontCheck{} : kit::checkFont(path);
    TTF_Font* f = path.empty() || !check.ok() ? nullptr : TTF_OpenFont(path.c_str(), key.second);
    if (!f && metrics_ && metrics_->wasReported(path)) {
        failedFonts_.insert(path); // the measurer named it when the label was laid out
        return nullptr;
    }
    if (!f) {
        assetDiagnostic(path, "cannot open font '%s': %s; its text is not drawn", path.c_str(),
                        path.empty()  ? "no usable path"
                        : !check.ok() ? check.problem.c_str()
                                      : TTF_GetError());
        failedFonts_.insert(path);
        return nullptr;
    }
    fonts_.emplace(key, f);
    return f;
}

SDL_Texture* TextCache::texture(SDL_Renderer* renderer, const TextRun& run, unsigned long frame) {
    if (run.text.empty()) return nullptr;
    const TextKey key{run.fontPath, pointSize(run.size), run.text};
    // The key leaves out the renderer, so call clearTextures before drawing with another one.
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame;
        return it->second.texture;
    }
    TTF_Font* f = font(run.fontPath, run.size);
    if (!f) return nullptr;
    // White text: the node's colour reaches it as the vertex colour at draw time, so a tint
    // change does not need a new texture.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(f, run.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        diagnostic("cannot render text '%s': %s", run.text.c_str(), TTF_GetError());
        textures_.emplace(key, Entry{nullptr, frame}); // do not retry every frame
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    // A failed upload is cached as null as well.
    textures_.emplace(key, Entry{t, frame});
    return t;
}

void TextCache::evictUnused(unsigned long frame, unsigned long maxAge, unsigned long shown) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // With frame 100 and maxAge 60, an entry last used at 39 goes and one at 40 stays.
        if (frame - it->second.lastUsed > maxAge && it->second.lastUsed != shown) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextCache::clearTextures() {
    for (auto& [key, e] : textures_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    textures_.clear();
}

} // namespace sleigh::sdl::detail
