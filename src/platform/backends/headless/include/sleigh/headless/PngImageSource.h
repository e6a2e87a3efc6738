#pragma once
/// Picture sizes read from PNG headers, without decoding the pixels.

#include "sleigh/Backend.h"

namespace sleigh::headless {

/// Reads width and height from a PNG file's IHDR chunk. Anything that is not a readable PNG
/// (missing file, other format, truncated header) gives nothing; the stage then uses its
/// placeholder size and writes the diagnostic.
class PngImageSource : public ImageSource {
  public:
    std::optional<Size> pictureSize(const std::string& path) override;
};

} // namespace sleigh::headless
