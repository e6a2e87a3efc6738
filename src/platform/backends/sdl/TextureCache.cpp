#include "TextureCache.h"

#include "SdlImageSource.h"

#include "sleigh/AssetDiagnostic.h"
#include "sleigh/Log.h"

#include <SDL_image.h>

#include <algorithm>

namespace sleigh::sdl::detail {

TextureCache::TextureCache(SDL_Renderer* renderer, const SdlImageSource* images)
    : renderer_(renderer), images_(images) {}

TextureCache::~TextureCache() {
    clear();
    if (placeholder_) SDL_DestroyTexture(placeholder_);
}

void TextureCache::release(Picture& picture) {
    SDL_DestroyTexture(picture.texture);
    if (picture.blitCopy) SDL_FreeSurface(picture.blitCopy);
    picture = {};
}

void TextureCache::clear() {
    for (auto& [path, entry] : entries_)
        release(entry.picture);
    entries_.clear();
}

namespace {
enum class Alpha {
    Opaque,     // no pixel lets anything behind it show through
    HardEdged,  // every pixel fully opaque or fully transparent, some transparent
    Translucent // some pixel partly transparent (or the pixels could not be read)
};

// What the alpha channel of an ARGB8888 surface holds.
Alpha alphaOf(SDL_Surface* surface) {
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return Alpha::Translucent;
    Alpha kind = Alpha::Opaque;
    for (int y = 0; y < surface->h && kind != Alpha::Translucent; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 a = row[x] >> 24;
            if (a == 0xFF) continue;
            if (a != 0) {
                kind = Alpha::Translucent;
                break;
            }
            kind = Alpha::HardEdged;
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return kind;
}
// The box around the pixels that are not fully transparent, grown by `border` pixels within
// the picture; an empty box when every pixel is transparent.
SDL_Rect visibleBox(SDL_Surface* surface, int border) {
    int left = surface->w, right = -1, top = surface->h, bottom = -1;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return {0, 0, surface->w, surface->h};
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (right < 0) return {0, 0, 0, 0};
    left = std::max(0, left - border);
    top = std::max(0, top - border);
    right = std::min(surface->w - 1, right + border);
    bottom = std::min(surface->h - 1, bottom + border);
    return {left, top, right - left + 1, bottom - top + 1};
}

// Cropping pays only for large pictures that are mostly transparent.
constexpr int kCropMinPixels = 128 * 128;
constexpr double kCropMaxShare = 0.7;
constexpr int kCropBorder = 2;
} // namespace

TextureCache::Picture TextureCache::get(const std::string& path, unsigned long frame, bool whole) {
    if (whole) {
        // Cached apart from the cropped texture, under a key no file name has.
        const std::string key = path + '\n';
        auto it = entries_.find(key);
        if (it != entries_.end()) {
            it->second.lastUsed = frame;
            return it->second.picture;
        }
        const Picture picture = load(path, true);
        if (!picture.texture) return {placeholder(), true};
        entries_.emplace(key, Entry{picture, frame});
        return picture;
    }
    auto it = entries_.find(path);
    if (it != entries_.end()) {
        it->second.lastUsed = frame;
        return it->second.picture;
    }
    if (failed_.count(path)) return {placeholder(), true};
    const Picture picture = load(path, false);
    if (!picture.texture) {
        failed_.insert(path);
        return {placeholder(), true};
    }
    entries_.emplace(path, Entry{picture, frame});
    return picture;
}

TextureCache::Picture TextureCache::load(const std::string& path, bool whole) {
    if (path.empty()) {
        diagnostic("picture without a usable path: drawing a placeholder");
        return {};
    }
    // A picture already found unreadable (damaged or missing) was reported then; it is drawn
    // as the placeholder, whatever part of it a lenient decoder might still read.
    // The stage may have sized it through another backend's source (a headless run's
    // screenshots), which reported it there.
    if ((images_ && images_->wasReported(path)) || assetWasReported(path)) return {};
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        assetDiagnostic(path, "cannot load picture '%s': %s", path.c_str(), IMG_GetError());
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
    Picture picture;
    const Alpha alpha = alphaOf(surface);
    picture.opaque = alpha == Alpha::Opaque;
    picture.fileW = surface->w;
    picture.fileH = surface->h;
    picture.part = {0, 0, surface->w, surface->h};
    SDL_Surface* source = surface;
    if (!picture.opaque && !whole && surface->w * surface->h >= kCropMinPixels) {
        const SDL_Rect box = visibleBox(surface, kCropBorder);
        if (box.w * box.h <= kCropMaxShare * surface->w * surface->h && box.w > 0 && box.h > 0) {
            // A view into the same pixels: the texture copies only the box.
            source = SDL_CreateRGBSurfaceWithFormatFrom(
                static_cast<Uint8*>(surface->pixels) + box.y * surface->pitch + box.x * 4, box.w,
                box.h, 32, surface->pitch, SDL_PIXELFORMAT_ARGB8888);
            if (source) {
                picture.part = box;
            } else {
                source = surface;
            }
        }
    }
    picture.texture = SDL_CreateTextureFromSurface(renderer_, source);
    if (source != surface) SDL_FreeSurface(source);
    if (picture.texture && keepBlitCopies_ && !whole && alpha == Alpha::HardEdged &&
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND) == 0 &&
        SDL_SetSurfaceRLE(surface, 1) == 0) {
        picture.blitCopy = surface; // encoded at its first blit
    } else {
        SDL_FreeSurface(surface);
    }
    if (!picture.texture) {
        diagnostic("cannot make a texture of '%s': %s", path.c_str(), SDL_GetError());
        return {};
    }
    return picture;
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
            release(it->second.picture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace sleigh::sdl::detail
