#pragma once
/// Picture sizes for bounding boxes and taps, read without decoding where the format allows.

#include "sleigh/Backend.h"

#include <string>
#include <unordered_set>

namespace sleigh::sdl::detail {

/// Reads a PNG's size from its header and any other format through SDL2_image.
/// Requires IMG_Init for its lifetime when non-PNG pictures are asked for. The stage reports
/// pictures whose size cannot be read; the renderer asks wasReported() so that a missing file
/// gets one diagnostic, not two.
class SdlImageSource : public ImageSource {
  public:
    std::optional<Size> pictureSize(const std::string& path) override;
    bool wasReported(const std::string& path) const { return unreadable_.count(path) != 0; }

  private:
    std::unordered_set<std::string> unreadable_;
};

/// The size stored in a PNG file's header, or nothing when the file is not a PNG.
std::optional<Size> pngHeaderSize(const std::string& path);

} // namespace sleigh::sdl::detail
