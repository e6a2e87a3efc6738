#include "sleigh/headless/PngImageSource.h"

#include "sleigh/kit/PngFile.h"

#include <vector>

#include <png.h>

namespace sleigh::headless {

std::optional<Size> PngImageSource::pictureSize(const std::string& path) {
    const kit::PngCheck png = kit::checkPng(path);
    if (!png.ok()) return std::nullopt;
    return png.size;
}

std::optional<AlphaMask> PngImageSource::alphaMask(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    // Grey plus alpha: libpng turns every colour type and depth into two bytes a pixel.
    image.format = PNG_FORMAT_GA;
    const std::size_t pixels = std::size_t{image.width} * image.height;
    std::vector<unsigned char> ga(pixels * 2);
    if (!png_image_finish_read(&image, nullptr, ga.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    AlphaMask mask;
    mask.width = static_cast<int>(image.width);
    mask.height = static_cast<int>(image.height);
    mask.alpha.resize(pixels);
    for (std::size_t i = 0; i < pixels; ++i)
        mask.alpha[i] = ga[i * 2 + 1];
    return mask;
}

} // namespace sleigh::headless
