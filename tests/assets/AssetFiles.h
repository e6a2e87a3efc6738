#pragma once
// Readers the asset tests share: decoded pictures and sounds, and where the files are.

#include "Manifest.h"

#include <cairo.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace assettest {

inline std::filesystem::path packaged() {
    return ASSETGEN_PACKAGED;
}
inline std::filesystem::path sources() {
    return ASSETGEN_SOURCES;
}

/// A decoded PNG (ARGB32, premultiplied); null surface when it does not decode.
struct Image {
    std::shared_ptr<cairo_surface_t> surface;
    explicit operator bool() const { return surface != nullptr; }
    int width() const { return cairo_image_surface_get_width(surface.get()); }
    int height() const { return cairo_image_surface_get_height(surface.get()); }
    /// Alpha of the pixel at column x, row y (0..255); 0 outside the picture.
    int alpha(int x, int y) const;
    /// Colour of the pixel (straight, not premultiplied, 0..255) and its alpha; all 0 outside.
    struct Pixel {
        int r = 0, g = 0, b = 0, a = 0;
    };
    Pixel pixel(int x, int y) const;
};
Image loadImage(const std::filesystem::path& file);

/// Decoded MP3 audio, all channels mixed to mono, in -1..1.
struct Sound {
    long rate = 0;
    int channels = 0;
    std::vector<float> samples;
    std::string error; ///< set when the file does not decode
    double seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0.0; }
};
Sound decodeMp3(const std::filesystem::path& file);

/// The packaged manifest entries (read once).
const std::vector<assetgen::ManifestEntry>& manifest();

/// The picture each level draws over its hidden objects, by level (level 9 has none), under
/// the packaged files' names.
inline const std::map<int, std::string> kExtraLayers{
    {1, "lvl_2_extra_object_place.png"},  {2, "lvl_2_extra_object_plce.png"},
    {3, "lvl_3_extra_object_place.png"},  {4, "lvl_4_extra_object_place.png"},
    {5, "lvl_5_extra_object_place.png"},  {6, "lvl_6_extra_object_place.png"},
    {7, "lvl_7_extra_object_place.png"},  {8, "lvl_8_extra_object.png"},
    {10, "lvl_10_extra_object_place.png"}};

} // namespace assettest
