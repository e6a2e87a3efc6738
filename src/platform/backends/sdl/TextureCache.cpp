#include "TextureCache.h"

#include "SdlImageSource.h"

#include "sleigh/Log.h"

#include <SDL_image.h>

namespace sleigh::sdl::detail {

TextureCache::TextureCache(SDL_Renderer* renderer, const SdlImageSource* images)
    : renderer_(renderer), images_(images) {}

TextureCache::~TextureCache() {
    clear();
    if (placeholder_) SDL_DestroyTexture(placeholder_);
}

void TextureCache::clear() {
    for (auto& [path, entry] : entries_)
        SDL_DestroyTexture(entry.texture);
    entries_.clear();
}

SDL_Texture* TextureCache::get(const std::string& path, unsigned long frame) {
    auto it = entries_.find(path);
    if (it != entries_.end()) {
        it->second.lastUsed = frame;
        return it->second.texture;
    }
    if (failed_.count(path)) return placeholder();
    SDL_Texture* texture = load(path);
    if (!texture) {
        failed_.insert(path);
        return placeholder();
    }
    entries_.emplace(path, Entry{texture, frame});
    return texture;
}

SDL_Texture* TextureCache::load(const std::string& path) {
    if (path.empty()) {
        diagnostic("picture without a usable path: drawing a placeholder");
        return nullptr;
    }
    // A picture already found unreadable (damaged or missing) was reported then; it is drawn
    // as the placeholder, whatever part of it a lenient decoder might still read.
    if (images_ && images_->wasReported(path)) return nullptr;
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        diagnostic("cannot load picture '%s': %s", path.c_str(), IMG_GetError());
        return nullptr;
    }
    // Every picture gets an alpha channel: SDL's software renderer blends pictures without
    // one (JPEGs, plain BMPs, paletted PNGs) through a generic per-pixel path that is about
    // ten times slower than its alpha blitter.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
        if (!surface) {
            diagnostic("cannot convert picture '%s': %s", path.c_str(), SDL_GetError());
            return nullptr;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        diagnostic("cannot make a texture of '%s': %s", path.c_str(), SDL_GetError());
        return nullptr;
    }
    return texture;
}

SDL_Texture* TextureCache::placeholder() {
    if (placeholder_) return placeholder_;
    // Magenta stands out against every picture of the game, so a missing file is easy to spot.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 0, 255, 255));
    placeholder_ = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    return placeholder_;
}

void TextureCache::evictUnused(unsigned long frame, unsigned long maxAge, unsigned long shown) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame - it->second.lastUsed > maxAge && it->second.lastUsed != shown) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace sleigh::sdl::detail
