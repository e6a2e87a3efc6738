#pragma once
/// A picture file decoded into memory the way the texture cache makes textures of it.

#include "sleigh/kit/PngFile.h"

#include <SDL.h>

#include <optional>
#include <string>
#include <utility>

namespace sleigh::sdl::detail {

/// The pixels of a picture file in ARGB8888 and what they show. Move-only; frees its surface.
class DecodedPicture {
  public:
    enum class Failure {
        None,
        Load,    ///< SDL2_image cannot read the file
        Convert, ///< the pixels cannot be converted to ARGB8888
    };

    DecodedPicture() = default;
    ~DecodedPicture();
    DecodedPicture(DecodedPicture&& other) noexcept;
    DecodedPicture& operator=(DecodedPicture&& other) noexcept;
    DecodedPicture(const DecodedPicture&) = delete;
    DecodedPicture& operator=(const DecodedPicture&) = delete;

    /// The pixels (ARGB8888), owned by this object; null when decoding failed.
    SDL_Surface* surface() const { return surface_; }
    /// Hands the pixels over to the caller, who frees them.
    SDL_Surface* release() { return std::exchange(surface_, nullptr); }
    Failure failure = Failure::None;
    std::string error;   ///< SDL's message when decoding failed
    bool opaque = false; ///< every pixel fully opaque
    /// The box around the pixels that are not fully transparent (y down), empty when none is;
    /// the whole picture when it is opaque or was not looked at (see decodePicture).
    SDL_Rect visible{0, 0, 0, 0};

  private:
    friend DecodedPicture decodePicture(const std::string& path, long boxMinPixels);
    friend std::optional<DecodedPicture> decodeRows(kit::PngRows& rows, long boxMinPixels);
    SDL_Surface* surface_ = nullptr;
};

/// Reads `path` through SDL2_image, converts it to ARGB8888 and looks at its alpha; the
/// visible box is looked for only in pictures of at least `boxMinPixels` pixels.
DecodedPicture decodePicture(const std::string& path, long boxMinPixels);

/// The same pixels as decodePicture gives, from the rows kit::checkPng kept of an intact file,
/// without reading or inflating it again (the rows are unfiltered in place). Only for the
/// layout the asset generator writes (8-bit RGB or RGBA, not interlaced, no tRNS chunk);
/// nothing for any other. Calls no SDL but its surfaces, so any thread may, even before
/// SDL_Init.
std::optional<DecodedPicture> decodeRows(kit::PngRows& rows, long boxMinPixels);

} // namespace sleigh::sdl::detail
