/*
 * Tests one manifest entry from the cheapest check to the dearest and returns the first problem
 * found, or an empty string.
 */
#include "Verify.h"

#include <cairo.h>

namespace assetgen {

std::string verifyEntry(const std::filesystem::path& assetDir, const ManifestEntry& e) {
    const auto file = assetDir / e.name;
    // With an error code, a missing file becomes a returned message instead of an exception.
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return "was not produced";
    if (size == 0) return "is empty";
    if (e.kind != "png") return {};
    // Decoding is checked for every picture, its size only when the stated width is not zero.
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    std::string problem;
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS)
        problem = "does not decode as PNG";
    else if (e.width && (cairo_image_surface_get_width(s) != e.width ||
                         cairo_image_surface_get_height(s) != e.height))
        problem = "must be " + std::to_string(e.width) + "x" + std::to_string(e.height);
    cairo_surface_destroy(s);
    return problem;
}

} // namespace assetgen
