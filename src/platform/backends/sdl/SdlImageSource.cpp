#include "SdlImageSource.h"

#include "sleigh/kit/PngFile.h"

#include <SDL_image.h>

namespace sleigh::sdl::detail {

std::optional<Size> SdlImageSource::pictureSize(const std::string& path) {
    if (path.empty()) return std::nullopt;
    const kit::PngCheck png = kit::checkPng(path);
    if (png.ok()) return png.size;
    if (png.status == kit::PngCheck::Status::Damaged) {
        unreadable_.insert(path);
        return std::nullopt;
    }
    // Not a PNG: other formats are sized by decoding them through SDL2_image.
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        unreadable_.insert(path);
        return std::nullopt;
    }
    const Size size{static_cast<float>(surface->w), static_cast<float>(surface->h)};
    SDL_FreeSurface(surface);
    return size;
}

} // namespace sleigh::sdl::detail
