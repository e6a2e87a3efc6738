#pragma once
/// Picture sizes of PNG files that have been checked whole.

#include "sleigh/Backend.h"

namespace sleigh::headless {

/// Reads width and height of a PNG file after checking the whole file (kit::checkPng).
/// Anything that is not an intact PNG (missing file, other format, truncated or noisy data)
/// gives nothing; the stage then uses its placeholder size and writes the diagnostic.
class PngImageSource : public ImageSource {
  public:
    std::optional<Size> pictureSize(const std::string& path) override;
    /// Decodes the whole PNG for its alpha (pictures without alpha are opaque everywhere);
    /// nothing when it cannot be decoded.
    std::optional<AlphaMask> alphaMask(const std::string& path) override;
};

} // namespace sleigh::headless
