#include "PictureDecode.h"

#include "ImageLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace sleigh::sdl::detail {

namespace {

// True when no pixel of an ARGB8888 surface lets anything behind it show through.
bool isOpaque(SDL_Surface* surface) {
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] >> 24) != 0xFF) return false;
        }
    }
    return true;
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

// Looks at the alpha of a decoded ARGB8888 surface and hands it over to `decoded`.
void settle(DecodedPicture& decoded, SDL_Surface*& held, SDL_Surface* surface, long boxMinPixels) {
    decoded.visible = {0, 0, surface->w, surface->h};
    // Unreadable pixels are taken as they come: blended, whole.
    if (!SDL_MUSTLOCK(surface) || SDL_LockSurface(surface) == 0) {
        decoded.opaque = isOpaque(surface);
        if (!decoded.opaque && long{surface->w} * surface->h >= boxMinPixels)
            decoded.visible = visibleBox(surface);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    }
    held = surface;
}

unsigned char paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<unsigned char>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Undoes one row's filter in place; `up` is the row above (zeros for the first). One loop per
// filter: the filters' cost is most of what is left once the data is inflated.
template <std::size_t Bpp>
bool unfilter(unsigned filter, unsigned char* row, const unsigned char* up, std::size_t n) {
    switch (filter) {
    case 0:
        return true;
    case 1:
        for (std::size_t i = Bpp; i < n; ++i)
            row[i] = static_cast<unsigned char>(row[i] + row[i - Bpp]);
        return true;
    case 2:
        for (std::size_t i = 0; i < n; ++i)
            row[i] = static_cast<unsigned char>(row[i] + up[i]);
        return true;
    case 3:
        for (std::size_t i = 0; i < Bpp; ++i)
            row[i] = static_cast<unsigned char>(row[i] + up[i] / 2);
        for (std::size_t i = Bpp; i < n; ++i)
            row[i] = static_cast<unsigned char>(row[i] + (row[i - Bpp] + up[i]) / 2);
        return true;
    case 4:
        for (std::size_t i = 0; i < Bpp; ++i)
            row[i] = static_cast<unsigned char>(row[i] + up[i]);
        for (std::size_t i = Bpp; i < n; ++i)
            row[i] = static_cast<unsigned char>(row[i] + paeth(row[i - Bpp], up[i], up[i - Bpp]));
        return true;
    default:
        return false;
    }
}

// Unfilters every row of `data` and writes it into `surface` (ARGB8888) as SDL2_image then a
// conversion to ARGB8888 would: RGB gets an opaque alpha.
template <std::size_t Bpp>
bool writePixels(std::vector<unsigned char>& data, SDL_Surface* surface) {
    const std::size_t w = static_cast<std::size_t>(surface->w), stride = w * Bpp;
    const std::vector<unsigned char> zeros(stride, 0);
    for (int y = 0; y < surface->h; ++y) {
        unsigned char* row = &data[static_cast<std::size_t>(y) * (stride + 1) + 1];
        const unsigned char* up = y == 0 ? zeros.data() : row - (stride + 1);
        if (!unfilter<Bpp>(row[-1], row, up, stride)) return false;
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (std::size_t x = 0; x < w; ++x) {
            const unsigned char* p = row + x * Bpp;
            const Uint32 a = Bpp == 4 ? p[3] : 0xFFu;
            out[x] = (a << 24) | (Uint32{p[0]} << 16) | (Uint32{p[1]} << 8) | p[2];
        }
    }
    return true;
}

} // namespace

DecodedPicture::~DecodedPicture() {
    if (surface_) SDL_FreeSurface(surface_);
}

DecodedPicture::DecodedPicture(DecodedPicture&& other) noexcept
    : failure(other.failure), error(std::move(other.error)), opaque(other.opaque),
      visible(other.visible), surface_(std::exchange(other.surface_, nullptr)) {}

DecodedPicture& DecodedPicture::operator=(DecodedPicture&& other) noexcept {
    if (this != &other) {
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = std::exchange(other.surface_, nullptr);
        failure = other.failure;
        error = std::move(other.error);
        opaque = other.opaque;
        visible = other.visible;
    }
    return *this;
}

DecodedPicture decodePicture(const std::string& path, long boxMinPixels) {
    DecodedPicture decoded;
    SDL_Surface* surface = loadImage(path.c_str());
    if (!surface) {
        decoded.failure = DecodedPicture::Failure::Load;
        decoded.error = SDL_GetError();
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
    settle(decoded, decoded.surface_, surface, boxMinPixels);
    return decoded;
}

std::optional<DecodedPicture> decodeRows(kit::PngRows& rows, long boxMinPixels) {
    const bool layout = rows.depth == 8 && (rows.colour == 2 || rows.colour == 6) &&
                        !rows.interlaced && !rows.transparentColour;
    const std::size_t bpp = rows.colour == 6 ? 4 : 3;
    const std::size_t w = rows.width, h = rows.height;
    if (!layout || w > 0x7fffu || h > 0x7fffu || rows.data.size() != (w * bpp + 1) * h)
        return std::nullopt;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(w), static_cast<int>(h), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return std::nullopt;
    if (!(bpp == 4 ? writePixels<4>(rows.data, surface) : writePixels<3>(rows.data, surface))) {
        SDL_FreeSurface(surface);
        return std::nullopt;
    }
    DecodedPicture decoded;
    settle(decoded, decoded.surface_, surface, boxMinPixels);
    return decoded;
}

} // namespace sleigh::sdl::detail
