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
        SDL_DestroyTexture(entry.picture.texture);
    entries_.clear();
}

namespace {
// True when no pixel of an ARGB8888 surface lets anything behind it show through.
bool allOpaque(SDL_Surface* surface) {
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return opaque;
}
} // namespace

TextureCache::Picture TextureCache::get(const std::string& path, unsigned long frame) {
    auto it = entries_.find(path);
    if (it != entries_.end()) {
        it->second.lastUsed = frame;
        return it->second.picture;
    }
    if (failed_.count(path)) return {placeholder(), true};
    const Picture picture = load(path);
    if (!picture.texture) {
        failed_.insert(path);
        return {placeholder(), true};
    }
    entries_.emplace(path, Entry{picture, frame});
    return picture;
}

TextureCache::Picture TextureCache::load(const std::string& path) {
    if (path.empty()) {
        diagnostic("picture without a usable path: drawing a placeholder");
        return {};
    }
    // A picture already found unreadable (damaged or missing) was reported then; it is drawn
    // as the placeholder, whatever part of it a lenient decoder might still read.
    if (images_ && images_->wasReported(path)) return {};
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        diagnostic("cannot load picture '%s': %s", path.c_str(), IMG_GetError());
        return {};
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
            return {};
        }
    }
    // Opaque pictures (the backgrounds) are copied instead of blended: blending a full-screen
    // picture is most of what a software frame costs, and on opaque pixels it changes nothing.
    const bool opaque = allOpaque(surface);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        diagnostic("cannot make a texture of '%s': %s", path.c_str(), SDL_GetError());
        return {};
    }
    return {texture, opaque};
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
            SDL_DestroyTexture(it->second.picture.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace sleigh::sdl::detail
