#pragma once
/// Pieces of scenery shared by the backgrounds and the menu pictures. Picture coordinates:
/// origin top left, y down.

#include "Canvas.h"
#include "Random.h"

namespace assetgen {

/// A stroked straight line of width `w`.
void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double w);
/// A night sky gradient over (0, 0, w, h) with a scatter of stars.
void nightSky(cairo_t* cr, double w, double h, Rgb top, Rgb bottom, int stars, Random& rng);
/// A moon with a soft halo.
void moon(cairo_t* cr, double cx, double cy, double r);
/// Rolling snowy ground from y = `top` (its highest crest) down to `bottom`.
void snowHills(cairo_t* cr, double w, double top, double bottom, Rgb snow, Random& rng);
/// A snowy pine standing on (cx, baseY), `h` tall.
void pine(cairo_t* cr, double cx, double baseY, double h, Rgb green, bool snow = true);
/// A decorated Christmas tree with baubles, lights and a star on top.
/// Without `topStar` the tree wears a red bow on top instead of a star.
void christmasTree(cairo_t* cr, double cx, double baseY, double h, Random& rng,
                   bool topStar = true);
/// A little house with a snowy roof standing on (x .. x + w, baseY).
void house(cairo_t* cr, double x, double baseY, double w, double h, Rgb wall, Rgb roof,
           Random& rng);
/// A garland sagging from (x0, y0) to (x1, y1) with coloured lights along it.
void garland(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, Random& rng,
             bool lights = true);
/// A window with a night view and snow on the sill.
void window(cairo_t* cr, double x, double y, double w, double h, Rgb frame, Random& rng);
/// A wrapped present box.
void present(cairo_t* cr, double x, double y, double w, double h, Rgb box, Rgb ribbon);
/// Horizontal planks filling a rectangle (floors, walls, shelves).
void planks(cairo_t* cr, double x, double y, double w, double h, double plank, Rgb wood,
            Random& rng, bool vertical = false);
/// Wallpaper: a base colour with a repeating pattern of small motifs.
void wallpaper(cairo_t* cr, double x, double y, double w, double h, Rgb base, Rgb motif,
               int pattern);
/// A row of books on a shelf between x0 and x1 standing on baseY.
void books(cairo_t* cr, double x0, double x1, double baseY, double maxH, Random& rng);
/// A small clutter item chosen at random (jar, box, ball, vase...), for shelves and floors.
void knickknack(cairo_t* cr, double cx, double baseY, double size, Random& rng);

} // namespace assetgen
