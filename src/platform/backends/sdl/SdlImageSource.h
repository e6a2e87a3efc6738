#pragma once
/// Picture sizes for bounding boxes and taps.

#include "sleigh/Backend.h"

#include <string>
#include <unordered_set>

namespace sleigh::sdl::detail {

/// Reads a PNG's size after checking the whole file (kit::checkPng), and any other format's
/// through SDL2_image.
/// Requires IMG_Init for its lifetime when non-PNG pictures are asked for. The stage reports
/// pictures whose size cannot be read; the renderer asks wasReported() so that a missing file
/// gets one diagnostic, not two.
class SdlImageSource : public ImageSource {
  public:
    std::optional<Size> pictureSize(const std::string& path) override;
    /// Decodes the picture through SDL2_image for its alpha; nothing when it cannot.
    std::optional<AlphaMask> alphaMask(const std::string& path) override;
    bool wasReported(const std::string& path) const { return unreadable_.count(path) != 0; }

  private:
    std::unordered_set<std::string> unreadable_;
};

} // namespace sleigh::sdl::detail
