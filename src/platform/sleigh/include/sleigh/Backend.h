#pragma once
/// The seam between the engine core and a platform backend.

#include "sleigh/AlphaMask.h"
#include "sleigh/FileArrival.h"
#include "sleigh/Types.h"

#include <optional>
#include <string>

namespace sleigh {

class Renderer;
class AudioDevice;

/// Reads picture sizes (bounding boxes and taps depend on them in every backend).
class ImageSource {
  public:
    virtual ~ImageSource() = default;
    /// The size in pixels of the picture at `path`, or nothing if it cannot be read.
    virtual std::optional<Size> pictureSize(const std::string& path) = 0;
    /// The picture's alpha, for hit tests on what can be seen of it; nothing when the pixels
    /// cannot be read (then the picture's box stands for its shape). Called once per picture.
    virtual std::optional<AlphaMask> alphaMask(const std::string& /*path*/) { return std::nullopt; }
};

/// Measures text for labels.
class FontMetrics {
  public:
    virtual ~FontMetrics() = default;
    /// The box of `text` in the TTF font at `fontPath` at `size` points. A font that cannot
    /// be read gives an estimate and one diagnostic.
    virtual Size measureText(const std::string& fontPath, float size, const std::string& text) = 0;
};

/// What a backend hands the stage. All pointers are non-owning and must outlive their use by
/// the stage; any may be null (no drawing, silence, placeholder sizes, estimated text, every
/// file there from the start).
///
/// A new backend provides these and the other duties listed in the backend kit's contract
/// (sleigh/kit/BackendContract.h): the loop's tick, input, hide and show, the visible size
/// and the title.
struct Backend {
    ImageSource* images = nullptr;
    FontMetrics* fonts = nullptr;
    Renderer* renderer = nullptr;
    AudioDevice* audio = nullptr;
    FileArrival* files = nullptr;
};

} // namespace sleigh
