#include "PictureDecode.h"

#include <SDL_image.h>

#include <algorithm>
#include <utility>

namespace sleigh::sdl::detail {

namespace {

enum class Alpha {
    Opaque,     // no pixel lets anything behind it show through
    HardEdged,  // every pixel fully opaque or fully transparent, some transparent
    Translucent // some pixel partly transparent
};

// What the alpha channel of an ARGB8888 surface holds.
Alpha alphaOf(SDL_Surface* surface) {
    Alpha kind = Alpha::Opaque;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 a = row[x] >> 24;
            if (a == 0xFF) continue;
            if (a != 0) return Alpha::Translucent;
            kind = Alpha::HardEdged;
        }
    }
    return kind;
}

// The box around the pixels of an ARGB8888 surface that are not fully transparent.
SDL_Rect visibleBox(SDL_Surface* surface) {
    int left = surface->w, right = -1, top = surface->h, bottom = -1;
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
    if (right < 0) return {0, 0, 0, 0};
    return {left, top, right - left + 1, bottom - top + 1};
}

} // namespace

DecodedPicture::~DecodedPicture() {
    if (surface_) SDL_FreeSurface(surface_);
}

DecodedPicture::DecodedPicture(DecodedPicture&& other) noexcept
    : failure(other.failure), error(std::move(other.error)), opaque(other.opaque),
      hardEdged(other.hardEdged), visible(other.visible),
      surface_(std::exchange(other.surface_, nullptr)) {}

DecodedPicture& DecodedPicture::operator=(DecodedPicture&& other) noexcept {
    if (this != &other) {
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = std::exchange(other.surface_, nullptr);
        failure = other.failure;
        error = std::move(other.error);
        opaque = other.opaque;
        hardEdged = other.hardEdged;
        visible = other.visible;
    }
    return *this;
}

DecodedPicture decodePicture(const std::string& path, long boxMinPixels) {
    DecodedPicture decoded;
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        decoded.failure = DecodedPicture::Failure::Load;
        decoded.error = IMG_GetError();
        return decoded;
    }
    // Every picture gets an alpha channel: SDL's software renderer blends pictures without
    // one (JPEGs, plain BMPs, paletted PNGs) through a generic per-pixel path that is about
    // ten times slower than its alpha blitter.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
        if (!surface) {
            decoded.failure = DecodedPicture::Failure::Convert;
            decoded.error = SDL_GetError();
            return decoded;
        }
    }
    decoded.visible = {0, 0, surface->w, surface->h};
    // Unreadable pixels are taken as they come: blended, whole.
    if (!SDL_MUSTLOCK(surface) || SDL_LockSurface(surface) == 0) {
        const Alpha alpha = alphaOf(surface);
        decoded.opaque = alpha == Alpha::Opaque;
        decoded.hardEdged = alpha == Alpha::HardEdged;
        if (!decoded.opaque && long{surface->w} * surface->h >= boxMinPixels)
            decoded.visible = visibleBox(surface);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    }
    decoded.surface_ = surface;
    return decoded;
}

} // namespace sleigh::sdl::detail
