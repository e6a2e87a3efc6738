#pragma once
/// The game's buttons, icons, plates and popups, in one glossy festive style.

#include "Canvas.h"
#include "Fonts.h"

#include <string>

namespace assetgen {

enum class Icon { Play, Home, Restart, SoundOn, SoundOff, Pause, Next, Previous, More, None };

/// A round glossy button of diameter `d` centred at (cx, cy) with a white icon.
void roundButton(cairo_t* cr, double cx, double cy, double d, Rgb base, Icon icon);
/// A pill button filling (x, y, w, h) with an icon on the left and a label.
void pillButton(cairo_t* cr, const FontBook& fonts, double x, double y, double w, double h,
                Rgb base, Icon icon, const std::string& label);
/// Draws an icon in white, fitted into a square of side `s` centred at (cx, cy).
void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double s, Rgb c);
/// A five-pointed star: gold and shining when `earned`, a pale empty slot otherwise.
void festiveStar(cairo_t* cr, double cx, double cy, double r, bool earned);
/// A wooden-framed panel with a red ribbon title, for popups.
void popupPanel(cairo_t* cr, const FontBook& fonts, double x, double y, double w, double h,
                const std::string& title);
/// A full-screen veil that dims what lies below.
void veil(cairo_t* cr, double w, double h, double alpha);
/// Falling snowflakes and dots scattered over a region, for skies.
void snowfall(cairo_t* cr, double x, double y, double w, double h, int count, std::uint64_t seed,
              double alpha = 0.8);

} // namespace assetgen
