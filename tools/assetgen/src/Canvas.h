#pragma once
/// Small helpers over cairo for drawing the game's pictures: an owning picture, colours,
/// common paths and gradient fills. Everything here is deterministic.

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace assetgen {

/// A colour with components in 0..1.
struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;
};

/// 0xRRGGBB to a colour.
Rgb hex(std::uint32_t rgb, double alpha = 1.0);
/// Linear mix: t = 0 gives a, t = 1 gives b (alpha mixed too).
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double t); ///< towards white by t
Rgb darker(Rgb c, double t);  ///< towards black by t
Rgb withAlpha(Rgb c, double a);

/// An ARGB32 image surface and its drawing context. Owns both; not copyable.
class Picture {
  public:
    Picture(int width, int height);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// Writes the picture as PNG (cairo writes no time stamp, so the bytes are reproducible).
    /// Throws std::runtime_error when the file cannot be written.
    void save(const std::filesystem::path& file) const;

  private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void setColor(cairo_t* cr, Rgb c);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
/// A star with `points` tips, the first pointing up (rotation in radians added).
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation = 0.0);
/// Fills the current path (kept) with a vertical gradient from `top` at y0 to `bottom` at y1.
void fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom);
/// Fills the current path (kept) with a radial gradient from `inner` at the centre to `outer`.
void fillRadial(cairo_t* cr, double cx, double cy, double radius, Rgb inner, Rgb outer);
/// Strokes the current path (cleared) with a round-joined outline.
void outline(cairo_t* cr, Rgb c, double width);
/// Fills the current path with `c` and keeps it.
void fillKeep(cairo_t* cr, Rgb c);
/// A soft round glow: a radial gradient from `c` to transparent.
void glow(cairo_t* cr, double cx, double cy, double radius, Rgb c);
/// A white highlight ellipse at the upper left of a shape, for a glossy look.
void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.45);

} // namespace assetgen
