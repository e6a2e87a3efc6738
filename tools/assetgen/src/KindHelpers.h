#pragma once
/// Shared strokes of the hidden-object drawers: a shaded fill with the common outline.

#include "ObjectKinds.h"

#include <cmath>
#include <numbers>

namespace assetgen::kinds {

inline constexpr double kPi = std::numbers::pi;

/// Fills the current path with `c`, lighter at its top and darker at its bottom, then
/// outlines it in ink. The path is consumed.
inline void shaded(cairo_t* cr, Rgb c, double line = kLine) {
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    fillVertical(cr, y0, y1, lighter(c, 0.35), darker(c, 0.25));
    outline(cr, ink(), line);
}

/// Fills the current path flat with `c` and outlines it in ink. The path is consumed.
inline void flat(cairo_t* cr, Rgb c, double line = kLine) {
    fillKeep(cr, c);
    outline(cr, ink(), line);
}

/// A stroked line in `c` of width `w` from (x0,y0) to (x1,y1).
inline void line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double w) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColor(cr, c);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

/// A filled dot.
inline void dot(cairo_t* cr, double x, double y, double r, Rgb c) {
    cairo_new_path(cr);
    ellipsePath(cr, x, y, r, r);
    setColor(cr, c);
    cairo_fill(cr);
}

} // namespace assetgen::kinds
