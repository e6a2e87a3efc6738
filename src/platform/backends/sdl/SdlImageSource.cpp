/*
 * Answers size and alpha queries for picture files: a size comes from a PNG check, read ahead
 * where possible, or else from a full decode, and a failed size query leaves its path in
 * unreadable_ for wasReported().
 */
#include "SdlImageSource.h"

#include "sleigh/kit/PngFile.h"

#include "ImageLibrary.h"

namespace sleigh::sdl::detail {

std::optional<Size> SdlImageSource::pictureSize(const std::string& path) {
    if (path.empty()) return std::nullopt;
    std::optional<kit::PngCheck> ahead = ahead_.takeCheck(path);
    const kit::PngCheck png = ahead ? std::move(*ahead) : kit::checkPng(path);
    if (png.ok()) return png.size;
    // A damaged PNG ends here and is not tried with the decoder below.
    if (png.status == kit::PngCheck::Status::Damaged) {
        unreadable_.insert(path);
        return std::nullopt;
    }
    // Not a PNG: other formats are sized by decoding them through SDL2_image.
    SDL_Surface* surface = loadImage(path.c_str());
    if (!surface) {
        unreadable_.insert(path);
        return std::nullopt;
    }
    const Size size{static_cast<float>(surface->w), static_cast<float>(surface->h)};
    SDL_FreeSurface(surface);
    return size;
}

std::optional<AlphaMask> SdlImageSource::alphaMask(const std::string& path) {
    if (path.empty()) return std::nullopt;
    SDL_Surface* loaded = loadImage(path.c_str());
    // Unlike in pictureSize, a failure here is not recorded in unreadable_.
    if (!loaded) return std::nullopt;
    // RGBA32 keeps its bytes in r, g, b, a order on every machine.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the null check, so a failed conversion does not leak it.
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    AlphaMask mask;
    mask.width = rgba->w;
    mask.height = rgba->h;
    mask.alpha.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows start pitch bytes apart, which may include padding, while the mask is packed: at
        // width 3, pixel (2, 1) is read from byte pitch + 11 and stored at index 5.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            mask.alpha[static_cast<std::size_t>(y * rgba->w + x)] = row[x * 4 + 3];
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return mask;
}

} // namespace sleigh::sdl::detail
