/*
 * Answers size and alpha queries from the PNG file itself, caching nothing here; a damaged file
 * yields no value, an interlaced one a size but no mask.
 */
#include "sleigh/headless/PngImageSource.h"

#include "sleigh/kit/PngAlpha.h"
#include "sleigh/kit/PngFile.h"

namespace sleigh::headless {

std::optional<Size> PngImageSource::pictureSize(const std::string& path) {
    const kit::PngCheck png = kit::checkPng(path);
    if (!png.ok()) return std::nullopt;
    return png.size;
}

std::optional<AlphaMask> PngImageSource::alphaMask(const std::string& path) {
    return kit::readPngAlpha(path);
}

} // namespace sleigh::headless
