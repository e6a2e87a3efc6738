/*
 * Wraps cairo for drawing pictures: colour arithmetic, a Picture that owns surface and context,
 * and free functions that build or paint paths. The path functions add to the current path without
 * painting. The fill functions keep that path, so fills can be stacked and followed by outline(),
 * which uses it up. glow() and shine() stand alone: they discard whatever path was there and leave
 * none behind.
 */
#include "Canvas.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace assetgen {

Rgb hex(std::uint32_t rgb, double alpha) {
    // For example, 0xFF8000 gives 1.0, 128/255 (about 0.502) and 0. Bits above the lowest 24 are
    // ignored, so opacity comes only from `alpha`.
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

Rgb mix(Rgb a, Rgb b, double t) {
    // `t` is not clamped: 0.2 mixed with 1.0 at 0.25 gives 0.4, while a `t` outside 0..1 can leave
    // the colour range.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Rgb lighter(Rgb c, double t) {
    // The white takes the alpha of `c`, so the mix changes the colour but not its opacity.
    return mix(c, {1, 1, 1, c.a}, t);
}
Rgb darker(Rgb c, double t) {
    return mix(c, {0, 0, 0, c.a}, t);
}
Rgb withAlpha(Rgb c, double a) {
    return {c.r, c.g, c.b, a};
}

// The context is made from surface_, so surface_ must stay declared before cr_ in the class.
Picture::Picture(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Picture::~Picture() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Picture::save(const std::filesystem::path& file) const {
    // Finishes pending drawing before the pixels are read for the file.
    cairo_surface_flush(surface_);
    std::filesystem::create_directories(file.parent_path());
    if (cairo_surface_write_to_png(surface_, file.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + file.string());
}

void setColor(cairo_t* cr, Rgb c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Caps the radius at half the shorter side: a 40 by 10 box asked for 8 gets 5. A larger radius
    // would make the corner arcs overlap.
    r = std::min(r, std::min(w, h) / 2);
    const double pi = std::numbers::pi;
    cairo_new_sub_path(cr);
    // cairo links each arc to the end of the previous one with a straight line, which draws the
    // right, bottom and left sides; closing the path draws the top.
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would put the cairo context into an error state, so an empty ellipse adds
    // nothing.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    // Path points are already transformed when added, so the ellipse survives the restore and a
    // later stroke has an even width all round.
    cairo_restore(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        // Tips and inner corners alternate in steps of pi / points: five points give ten corners
        // 36 degrees apart. Since y grows downwards, -pi/2 points up.
        const double a = rotation - std::numbers::pi / 2 + i * std::numbers::pi / points;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // Drops only our reference; the context holds its own while the pattern is its source.
    cairo_pattern_destroy(p);
}

void fillRadial(cairo_t* cr, double cx, double cy, double radius, Rgb inner, Rgb outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void outline(cairo_t* cr, Rgb c, double width) {
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void fillKeep(cairo_t* cr, Rgb c) {
    setColor(cr, c);
    cairo_fill_preserve(cr);
}

void glow(cairo_t* cr, double cx, double cy, double radius, Rgb c) {
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy, radius, radius);
    // The outer stop keeps the same red, green and blue, so the glow fades without shifting in
    // hue.
    fillRadial(cr, cx, cy, radius, c, withAlpha(c, 0));
    cairo_new_path(cr);
}

void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy, rx, ry);
    // The gradient is circular even when the ellipse is not. With rx 20 and ry 8, the upper edge
    // lies at 8/20 of the fade and still has 60% of `alpha`, while the left and right ends reach
    // zero.
    fillRadial(cr, cx, cy, std::max(rx, ry), {1, 1, 1, alpha}, {1, 1, 1, 0});
    cairo_new_path(cr);
}

} // namespace assetgen
