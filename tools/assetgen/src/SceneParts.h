#pragma once
/// Furniture and fittings for the level backgrounds (picture coordinates, y down).

#include "Canvas.h"
#include "Random.h"

namespace assetgen {

/// A room: patterned wall above `floorRow`, wooden floor below, a skirting board between.
void room(cairo_t* cr, Rgb wall, Rgb motif, int pattern, Rgb floor, double floorRow, Random& rng);
/// A brick fireplace with a fire, its mantel top at `top`.
void fireplace(cairo_t* cr, double x, double top, double w, double h, Random& rng);
/// A wall shelf from x0 to x1 at `y` holding books and knick-knacks.
void shelf(cairo_t* cr, double x0, double x1, double y, Random& rng);
/// An oval rug.
void rug(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c);
/// An armchair standing on baseY.
void armchair(cairo_t* cr, double x, double baseY, double w, Rgb c);
/// A table top at `top`, with legs down to baseY.
void table(cairo_t* cr, double x, double top, double w, double baseY, Rgb wood);
/// A framed picture on the wall.
void framedPicture(cairo_t* cr, double x, double y, double w, double h, Random& rng);
/// Curtains hanging on both sides of (x .. x + w) from y down h.
void curtains(cairo_t* cr, double x, double y, double w, double h, Rgb c);
/// A standing lamp with a glowing shade.
void lamp(cairo_t* cr, double cx, double baseY, double h, Rgb shade);
/// A wooden crate or chest.
void crate(cairo_t* cr, double x, double baseY, double w, double h, Rgb wood);
/// A cupboard with doors and knobs.
void cupboard(cairo_t* cr, double x, double y, double w, double h, Rgb c);
/// A street lamp post with a warm light.
void streetLamp(cairo_t* cr, double cx, double baseY, double h);
/// A bunting of small triangular flags.
void bunting(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, Random& rng);
/// Scattered clutter (knick-knacks) around the given rectangle's floor line.
void clutterRow(cairo_t* cr, double x0, double x1, double baseY, double size, int count,
                Random& rng);

} // namespace assetgen
