#pragma once
/// The ten level backgrounds, one drawer per scene (1024 x 768, picture coordinates).

#include "Canvas.h"
#include "Random.h"

namespace assetgen::scenes {

void livingRoom(cairo_t* cr, Random& rng); // level 1
void village(cairo_t* cr, Random& rng);    // level 2
void workshop(cairo_t* cr, Random& rng);   // level 3
void forest(cairo_t* cr, Random& rng);     // level 4
void kitchen(cairo_t* cr, Random& rng);    // level 5
void frozenLake(cairo_t* cr, Random& rng); // level 6
void attic(cairo_t* cr, Random& rng);      // level 7
void market(cairo_t* cr, Random& rng);     // level 8
void bedroom(cairo_t* cr, Random& rng);    // level 9
void rooftops(cairo_t* cr, Random& rng);   // level 10

/// Draws the whole scene of `level` (1..10) into a 1024 x 768 area of `cr`, exactly as its
/// background picture shows it. Does nothing for another number.
void drawScene(int level, cairo_t* cr);

} // namespace assetgen::scenes
