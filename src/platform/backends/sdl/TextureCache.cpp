#include "TextureCache.h"

#include "PictureDecode.h"
#include "SdlImageSource.h"

#include "sleigh/AssetDiagnostic.h"
#include "sleigh/Log.h"

#include <algorithm>

namespace sleigh::sdl::detail {

TextureCache::TextureCache(SDL_Renderer* renderer, SdlImageSource* images)
    : renderer_(renderer), images_(images) {}

TextureCache::~TextureCache() {
    clear();
    if (blitTarget_) SDL_FreeSurface(blitTarget_);
    if (placeholder_) SDL_DestroyTexture(placeholder_);
}

void TextureCache::keepBlitCopies(Uint32 format) {
    if (blitTarget_) SDL_FreeSurface(blitTarget_);
    blitTarget_ = format == SDL_PIXELFORMAT_UNKNOWN
                      ? nullptr
                      : SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, format);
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
// Cropping pays only for large pictures that are mostly transparent.
constexpr double kCropMaxShare = 0.7;
constexpr int kCropBorder = 2;
constexpr long kNoBox = 0x7fffffffL; // no picture has that many pixels

// `box` grown by `border` pixels within a picture of w x h; an empty box stays empty.
SDL_Rect grown(SDL_Rect box, int border, int w, int h) {
    if (box.w <= 0 || box.h <= 0) return {0, 0, 0, 0};
    const int left = std::max(0, box.x - border), top = std::max(0, box.y - border);
    const int right = std::min(w - 1, box.x + box.w - 1 + border);
    const int bottom = std::min(h - 1, box.y + box.h - 1 + border);
    return {left, top, right - left + 1, bottom - top + 1};
}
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
    std::optional<DecodedPicture> ahead = images_ ? images_->takePrefetched(path) : std::nullopt;
    DecodedPicture decoded =
        ahead ? std::move(*ahead) : decodePicture(path, whole ? kNoBox : kCropMinPixels);
    if (decoded.failure == DecodedPicture::Failure::Load) {
        assetDiagnostic(path, "cannot load picture '%s': %s", path.c_str(), decoded.error.c_str());
        return {};
    }
    if (!decoded.surface()) {
        diagnostic("cannot convert picture '%s': %s", path.c_str(), decoded.error.c_str());
        return {};
    }
    SDL_Surface* surface = decoded.release();
    // Opaque pictures (the backgrounds) are copied instead of blended: blending a full-screen
    // picture is most of what a software frame costs, and on opaque pixels it changes nothing.
    Picture picture;
    picture.opaque = decoded.opaque;
    picture.fileW = surface->w;
    picture.fileH = surface->h;
    picture.part = {0, 0, surface->w, surface->h};
    SDL_Surface* source = surface;
    const SDL_Rect box = grown(decoded.visible, kCropBorder, surface->w, surface->h);
    if (!picture.opaque && !whole && surface->w * surface->h >= kCropMinPixels &&
        box.w * box.h <= kCropMaxShare * surface->w * surface->h && box.w > 0 && box.h > 0) {
        // A view into the same pixels: the texture copies only the box.
        source = SDL_CreateRGBSurfaceWithFormatFrom(
            static_cast<Uint8*>(surface->pixels) + box.y * surface->pitch + box.x * 4, box.w, box.h,
            32, surface->pitch, SDL_PIXELFORMAT_ARGB8888);
        if (source) {
            picture.part = box;
        } else {
            source = surface;
        }
    }
    picture.texture = SDL_CreateTextureFromSurface(renderer_, source);
    if (source != surface) SDL_FreeSurface(source);
    if (picture.texture && blitTarget_ && !whole && !picture.opaque &&
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND) == 0 &&
        SDL_SetSurfaceRLE(surface, 1) == 0) {
        // Encoded now, by a first blit, for the window's format: the encoding replaces the
        // pixels, so the copy holds no more than the picture's visible runs.
        SDL_Rect one{0, 0, 1, 1};
        SDL_BlitSurface(surface, &one, blitTarget_, nullptr);
        picture.blitCopy = surface;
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
