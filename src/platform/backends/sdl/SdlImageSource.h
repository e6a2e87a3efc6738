#pragma once
/// Picture sizes for bounding boxes and taps.

#include "PicturePrefetch.h"

#include "sleigh/Backend.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace sleigh::sdl::detail {

/// Reads a PNG's size after checking the whole file (kit::checkPng), and any other format's
/// through SDL2_image. The pictures of the first frame can be read ahead (prefetch).
/// SDL2_image is loaded when it is first needed (ImageLibrary.h). The stage reports
/// pictures whose size cannot be read; the renderer asks wasReported() so that a missing file
/// gets one diagnostic, not two.
class SdlImageSource : public ImageSource {
  public:
    std::optional<Size> pictureSize(const std::string& path) override;
    /// Decodes the picture through SDL2_image for its alpha; nothing when it cannot.
    std::optional<AlphaMask> alphaMask(const std::string& path) override;
    bool wasReported(const std::string& path) const { return unreadable_.count(path) != 0; }
    /// Starts reading the files at `paths` on threads of their own (PicturePrefetch); sizes
    /// and pixels asked for later come from those reads.
    void prefetch(const std::vector<std::string>& paths, long boxMinPixels) {
        ahead_.start(paths, boxMinPixels);
    }
    /// The pixels read ahead for `path`, handed over once; nothing when it was not read ahead.
    std::optional<DecodedPicture> takePrefetched(const std::string& path) {
        return ahead_.takePicture(path);
    }
    /// Waits for the reads ahead and drops what nobody took.
    void dropPrefetched() { ahead_.clear(); }

  private:
    std::unordered_set<std::string> unreadable_;
    PicturePrefetch ahead_;
};

} // namespace sleigh::sdl::detail
