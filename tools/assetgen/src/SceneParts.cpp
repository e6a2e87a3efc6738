/*
 * Paints the indoor and street fittings of a level background straight onto the caller's cairo
 * context, in picture coordinates with y down. Each function stacks its shapes from back to front,
 * so the order of the blocks decides what hides what. Many sizes are fractions of the width or
 * height passed in, which lets one drawing serve several scales. Smaller pieces such as planks,
 * books and knick-knacks come from the Scenery functions. Where a Random is passed, it is the
 * caller's own running sequence: one draw more or less here changes everything drawn from it
 * afterwards.
 */
#include "SceneParts.h"

#include "Scenery.h"
#include "Widgets.h"

#include <array>
#include <cmath>

namespace assetgen {

namespace {
// Scenery.cpp and Play.cpp hold the same value; changing it here alone would give the furniture a
// different outline from the scenery around it.
const Rgb kInk = hex(0x3a2418);
// bunting indexes this with rng.range(0, 5), inclusive at both ends, so the array size and that 5
// have to change together.
constexpr std::array<std::uint32_t, 6> kFlags{0xd8323c, 0xffd23a, 0x2f9a4a,
                                              0x3a6fd8, 0xf07a24, 0xe86aa8};
} // namespace

// Covers the whole 1024 by 768 picture, so it must come before anything that stands in the room.
// The wall takes rows 0 to floorRow and the planks take the rest. The skirting board is drawn
// last, over the bottom 18 rows of the wall, to hide the seam.
void room(cairo_t* cr, Rgb wall, Rgb motif, int pattern, Rgb floor, double floorRow, Random& rng) {
    wallpaper(cr, 0, 0, 1024, floorRow, wall, motif, pattern);
    cairo_new_path(cr); // a soft light falling from above
    cairo_rectangle(cr, 0, 0, 1024, floorRow);
    // A translucent layer over the finished wallpaper: black at alpha 0.25 by the ceiling, fading
    // to a faint warm tint at the floor.
    fillVertical(cr, 0, floorRow, {0, 0, 0, 0.25}, {1, 0.9, 0.7, 0.05});
    cairo_new_path(cr);
    // Vertical planks 34 wide: 1024 needs 31 of them, the last cut to 4, and each takes one draw
    // from rng.
    planks(cr, 0, floorRow, 1024, 768 - floorRow, 34, floor, rng, true);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, floorRow, 1024, 768 - floorRow);
    // Darkens the floor where it meets the wall and fades to nothing at the bottom edge, which
    // gives the flat planks some depth.
    fillVertical(cr, floorRow, 768, {0, 0, 0, 0.3}, {0, 0, 0, 0.0});
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, floorRow - 18, 1024, 18);
    fillVertical(cr, floorRow - 18, floorRow, hex(0xf2e6d0), hex(0xc8b494));
    outline(cr, withAlpha(kInk, 0.6), 1.5);
}

// Works inwards and then forwards: brick face, dark opening, glow, flames, logs, mantel. The
// number of bricks depends on w and h and each brick takes a draw, so resizing the fireplace also
// changes its flames and whatever the caller draws next from rng.
void fireplace(cairo_t* cr, double x, double top, double w, double h, Random& rng) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x, top, w, h);
    fillKeep(cr, hex(0x9a4a34));
    outline(cr, kInk, 3);
    for (double y = top + 26; y < top + h; y += 16) // bricks
        for (double bx = x + ((static_cast<int>((y - top) / 16) % 2) ? 0 : 15); bx < x + w;
             bx += 30) {
            cairo_new_path(cr);
            // Bricks are 28 by 14 in a 30 by 16 grid, leaving 2 points of mortar. The min cuts the
            // last brick of a row at the right edge of the face.
            cairo_rectangle(cr, bx + 1, y + 1, std::min(28.0, x + w - bx - 1), 14);
            setColor(cr, mix(hex(0xb85a40), hex(0x8a3a28), rng.uniform(0, 1)));
            cairo_fill(cr);
        }
    const double ox = x + w * 0.2, ow = w * 0.6, oy = top + h * 0.35, oh = h * 0.65;
    cairo_new_path(cr); // the opening
    cairo_move_to(cr, ox, top + h);
    cairo_line_to(cr, ox, oy + ow * 0.3);
    // Both control points lie at oy, but the curve stays below them. With w = 200, ow is 120: the
    // sides end 36 below oy and the crown of the arch comes to 9 below it.
    cairo_curve_to(cr, ox, oy, ox + ow, oy, ox + ow, oy + ow * 0.3);
    cairo_line_to(cr, ox + ow, top + h);
    cairo_close_path(cr);
    fillVertical(cr, oy, top + h, hex(0x1a0a06), hex(0x3a1a0c));
    outline(cr, kInk, 3);
    glow(cr, ox + ow / 2, top + h - oh * 0.25, ow * 0.6, hex(0xffa030, 0.6));
    for (int i = 0; i < 5; ++i) { // flames
        // Five flames centred from 25% to 75% of the opening, each 30% to 50% of its height, so
        // they stay well under the arch.
        const double fx = ox + ow * (0.25 + i * 0.125), fh = oh * rng.uniform(0.3, 0.5);
        cairo_new_path(cr);
        cairo_move_to(cr, fx - 14, top + h - 14);
        cairo_curve_to(cr, fx - 16, top + h - fh * 0.6, fx - 2, top + h - fh * 0.8, fx,
                       top + h - fh);
        cairo_curve_to(cr, fx + 4, top + h - fh * 0.7, fx + 16, top + h - fh * 0.5, fx + 14,
                       top + h - 14);
        cairo_close_path(cr);
        fillVertical(cr, top + h - fh, top + h, hex(0xfff0a0), hex(0xff5a10));
    }
    for (int i = 0; i < 3; ++i) { // logs
        cairo_new_path(cr);
        // The logs come after the flames to cover their feet. Each is 0.3 of the opening wide but
        // only 0.22 further along than the last, so neighbours overlap.
        roundedRect(cr, ox + ow * 0.15 + i * ow * 0.22, top + h - 18, ow * 0.3, 14, 7);
        fillKeep(cr, hex(0x6a3a1a));
        outline(cr, kInk, 1.5);
    }
    cairo_new_path(cr); // mantel
    // The mantel overhangs the bricks by 20 on both sides and reaches from top - 16 to top + 6, so
    // leave room above `top`.
    roundedRect(cr, x - 20, top - 16, w + 40, 22, 4);
    fillVertical(cr, top - 16, top + 6, hex(0xc08050), hex(0x7a4424));
    outline(cr, kInk, 3);
}

// `y` is the upper face of the board, the line the objects stand on. Board and brackets go below
// it, down to y + 30.
void shelf(cairo_t* cr, double x0, double x1, double y, Random& rng) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x0, y, x1 - x0, 12);
    fillVertical(cr, y, y + 12, hex(0xb07040), hex(0x6a3a1a));
    outline(cr, kInk, 2);
    for (double x : {x0 + 16, x1 - 26}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, y + 12);
        cairo_line_to(cr, x + 10, y + 12);
        cairo_line_to(cr, x + 10, y + 30);
        cairo_close_path(cr);
        fillKeep(cr, hex(0x6a3a1a));
        outline(cr, kInk, 1.5);
    }
    double x = x0 + 8;
    // Every turn moves x on by at least 34 (a knick-knack of 26 plus its gap of 8), so the loop
    // ends. A shelf of 38 or less stays empty.
    while (x < x1 - 30) {
        if (rng.uniform() < 0.5) {
            const double w = rng.uniform(40, 90);
            // The run of books is cut off 8 short of the board's end, whatever width was drawn for
            // it.
            books(cr, x, std::min(x + w, x1 - 8), y, rng.uniform(34, 52), rng);
            x += w + 6;
        } else {
            const double s = rng.uniform(26, 40);
            knickknack(cr, x + s / 2, y, s, rng);
            x += s + 8;
        }
    }
}

void rug(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c) {
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy, rx, ry);
    fillKeep(cr, c);
    outline(cr, darker(c, 0.4), 3);
    for (double k : {0.8, 0.55, 0.3}) {
        cairo_new_path(cr);
        ellipsePath(cr, cx, cy, rx * k, ry * k);
        const double dashes[] = {10, 6};
        // The dash pattern is part of the cairo context, not of the path. Without the reset below,
        // every later outline on this context would be dashed as well.
        cairo_set_dash(cr, dashes, 2, 0);
        outline(cr, k == 0.55 ? hex(0xffe0a0, 0.8) : lighter(c, 0.35), 4);
        cairo_set_dash(cr, nullptr, 0, 0);
    }
}

// Height follows from the width, and the arms mark the full width from x to x + w. Back, seat,
// arms and feet are drawn in that order, so the arms overlap the ends of the seat.
void armchair(cairo_t* cr, double x, double baseY, double w, Rgb c) {
    const double h = w * 0.95;
    cairo_new_path(cr);
    roundedRect(cr, x + w * 0.1, baseY - h, w * 0.8, h * 0.7, w * 0.15); // back
    fillVertical(cr, baseY - h, baseY, lighter(c, 0.2), darker(c, 0.2));
    outline(cr, kInk, 3);
    cairo_new_path(cr);
    roundedRect(cr, x + w * 0.12, baseY - h * 0.45, w * 0.76, h * 0.3, 10); // seat
    fillKeep(cr, lighter(c, 0.1));
    outline(cr, kInk, 3);
    for (double ax : {x, x + w * 0.78}) {
        cairo_new_path(cr);
        roundedRect(cr, ax, baseY - h * 0.62, w * 0.22, h * 0.5, 12);
        fillVertical(cr, baseY - h * 0.62, baseY, lighter(c, 0.15), darker(c, 0.25));
        outline(cr, kInk, 3);
    }
    for (double lx : {x + w * 0.1, x + w * 0.84}) {
        cairo_new_path(cr);
        // The feet are 0.12 h tall, which is exactly where the arms end: 0.62 h - 0.5 h above
        // baseY.
        cairo_rectangle(cr, lx, baseY - h * 0.12, w * 0.06, h * 0.12);
        fillKeep(cr, hex(0x4a2a14));
        outline(cr, kInk, 1.5);
    }
}

// The legs go first so that the board, from top - 14 to top + 4, covers their upper ends.
void table(cairo_t* cr, double x, double top, double w, double baseY, Rgb wood) {
    for (double lx : {x + 12, x + w - 24}) {
        cairo_new_path(cr);
        cairo_rectangle(cr, lx, top, 12, baseY - top);
        fillKeep(cr, darker(wood, 0.25));
        outline(cr, kInk, 2);
    }
    cairo_new_path(cr);
    roundedRect(cr, x, top - 14, w, 18, 4);
    fillVertical(cr, top - 14, top + 4, lighter(wood, 0.2), darker(wood, 0.2));
    outline(cr, kInk, 2.5);
}

void framedPicture(cairo_t* cr, double x, double y, double w, double h, Random& rng) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, w, h);
    fillVertical(cr, y, y + h, hex(0xe0b050), hex(0x8a6020));
    outline(cr, kInk, 2.5);
    cairo_save(cr);
    // Inside the 8-point frame the picture is drawn as a small scene with its own origin. The clip
    // keeps hills and tree off the frame, and the restore undoes both clip and translation. Both w
    // and h must exceed 16 to leave any picture.
    cairo_rectangle(cr, x + 8, y + 8, w - 16, h - 16);
    cairo_clip(cr);
    cairo_translate(cr, x + 8, y + 8);
    nightSky(cr, w - 16, h - 16, hex(0x3a5a8a), hex(0xa0c0e0), 6, rng);
    snowHills(cr, w - 16, (h - 16) * 0.6, h - 16, hex(0xf0f4ff), rng);
    pine(cr, (w - 16) * 0.6, (h - 16) * 0.85, (h - 16) * 0.5, hex(0x2a6a3a));
    cairo_restore(cr);
}

void curtains(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x - 30, y - 20, w + 60, 12);
    fillKeep(cr, hex(0x7a4a24));
    outline(cr, kInk, 2);
    for (int side = 0; side < 2; ++side) {
        // One outline serves both curtains: it starts at the outer edge, and dir mirrors it
        // inwards. With w = 200 the left one hangs from x - 26 to x + 34 at the top.
        const double edge = side == 0 ? x - 26 : x + w + 26, dir = side == 0 ? 1 : -1;
        cairo_new_path(cr);
        cairo_move_to(cr, edge, y - 8);
        cairo_line_to(cr, edge + dir * w * 0.3, y - 8);
        cairo_curve_to(cr, edge + dir * w * 0.12, y + h * 0.4, edge + dir * w * 0.2, y + h * 0.7,
                       edge + dir * w * 0.28, y + h);
        cairo_line_to(cr, edge, y + h);
        cairo_close_path(cr);
        fillVertical(cr, y, y + h, lighter(c, 0.15), darker(c, 0.25));
        outline(cr, kInk, 2.5);
        // The cloth is narrowest at about 0.19 w. The outermost fold starts at 0.18 w and leans
        // outwards, so it stays on the cloth.
        for (int f = 1; f < 4; ++f)
            strokeLine(cr, edge + dir * f * w * 0.06, y, edge + dir * f * w * 0.05, y + h * 0.95,
                       darker(c, 0.3), 2);
    }
}

void lamp(cairo_t* cr, double cx, double baseY, double h, Rgb shade) {
    strokeLine(cr, cx, baseY - h * 0.7, cx, baseY - 4, hex(0x3a3a40), 5);
    cairo_new_path(cr);
    ellipsePath(cr, cx, baseY - 3, h * 0.14, 5);
    fillKeep(cr, hex(0x3a3a40));
    outline(cr, kInk, 1.5);
    // The glow sits behind the shade, so it must be painted before it.
    glow(cr, cx, baseY - h * 0.72, h * 0.45, hex(0xffd070, 0.45));
    cairo_new_path(cr);
    cairo_move_to(cr, cx - h * 0.1, baseY - h);
    cairo_line_to(cr, cx + h * 0.1, baseY - h);
    cairo_line_to(cr, cx + h * 0.18, baseY - h * 0.7);
    cairo_line_to(cr, cx - h * 0.18, baseY - h * 0.7);
    cairo_close_path(cr);
    fillVertical(cr, baseY - h, baseY - h * 0.7, lighter(shade, 0.4), shade);
    outline(cr, kInk, 2);
}

void crate(cairo_t* cr, double x, double baseY, double w, double h, Rgb wood) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x, baseY - h, w, h);
    fillVertical(cr, baseY - h, baseY, lighter(wood, 0.15), darker(wood, 0.2));
    outline(cr, kInk, 2.5);
    for (double k : {0.33, 0.66})
        strokeLine(cr, x, baseY - h * k, x + w, baseY - h * k, darker(wood, 0.35), 2);
    strokeLine(cr, x + 4, baseY - 4, x + w - 4, baseY - h + 4, darker(wood, 0.3), 4);
}

void cupboard(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, w, h);
    fillVertical(cr, y, y + h, lighter(c, 0.1), darker(c, 0.15));
    outline(cr, kInk, 2.5);
    // One door per full 90 of width, and at least one, so a cupboard 60 wide still gets a door.
    const int doors = std::max(1, static_cast<int>(w / 90));
    for (int i = 0; i < doors; ++i) {
        const double dx = x + 6 + i * (w - 12) / doors, dw = (w - 12) / doors - 6;
        cairo_new_path(cr);
        roundedRect(cr, dx, y + 6, dw, h - 12, 4);
        outline(cr, darker(c, 0.35), 2);
        cairo_new_path(cr);
        // Even doors have the knob on the right and odd ones on the left, so a pair opens from the
        // middle. With w = 200 there are two doors and the knobs stand at x + 84 and x + 110.
        ellipsePath(cr, dx + (i % 2 ? 10 : dw - 10), y + h / 2, 4, 4);
        fillKeep(cr, hex(0xe0c060));
        outline(cr, kInk, 1.2);
    }
}

// `h` is the height of the post alone. Lantern, cap and snow add another 44 above it.
void streetLamp(cairo_t* cr, double cx, double baseY, double h) {
    strokeLine(cr, cx, baseY, cx, baseY - h, hex(0x2a2a34), 7);
    glow(cr, cx, baseY - h - 10, 60, hex(0xffd070, 0.5));
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 12, baseY - h - 26);
    cairo_line_to(cr, cx + 12, baseY - h - 26);
    cairo_line_to(cr, cx + 8, baseY - h);
    cairo_line_to(cr, cx - 8, baseY - h);
    cairo_close_path(cr);
    fillVertical(cr, baseY - h - 26, baseY - h, hex(0xfff6c0), hex(0xffb040));
    outline(cr, hex(0x2a2a34), 3);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 16, baseY - h - 26);
    cairo_line_to(cr, cx, baseY - h - 40);
    cairo_line_to(cr, cx + 16, baseY - h - 26);
    cairo_close_path(cr);
    fillKeep(cr, hex(0x2a2a34));
    cairo_new_path(cr);
    ellipsePath(cr, cx, baseY - h - 40, 10, 4);
    setColor(cr, hex(0xf6f9ff));
    cairo_fill(cr);
}

void bunting(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, Random& rng) {
    cairo_new_path(cr);
    // Counted on the horizontal distance only: 300 across gives 10 flags, and anything under 30
    // gives a bare string.
    const int n = static_cast<int>(std::abs(x1 - x0) / 30);
    for (int i = 0; i <= 40; ++i) {
        const double u = i / 40.0;
        // 4u(1 - u) is 0 at both ends and 1 in the middle, so the string drops exactly `sag` below
        // the straight line at its centre. The first call starts the path, since cairo treats a
        // line without a current point as a move.
        cairo_line_to(cr, x0 + (x1 - x0) * u, y0 + (y1 - y0) * u + sag * 4 * u * (1 - u));
    }
    outline(cr, hex(0x4a3a2a), 2);
    for (int i = 0; i < n; ++i) {
        const double u = (i + 0.5) / n;
        // The same curve as the string, so the flags hang on it. The half step in u keeps them off
        // the end points: with 10 flags the first is at 0.05.
        const double x = x0 + (x1 - x0) * u, y = y0 + (y1 - y0) * u + sag * 4 * u * (1 - u);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 10, y);
        cairo_line_to(cr, x + 10, y);
        cairo_line_to(cr, x, y + 22);
        cairo_close_path(cr);
        fillKeep(cr, hex(kFlags[static_cast<std::size_t>(rng.range(0, 5))]));
        outline(cr, withAlpha(kInk, 0.7), 1.2);
    }
}

// Positions are independent, so pieces may overlap, and a later one covers an earlier one. The
// shift of up to 4 around baseY keeps them from standing in a strict line.
void clutterRow(cairo_t* cr, double x0, double x1, double baseY, double size, int count,
                Random& rng) {
    for (int i = 0; i < count; ++i) {
        const double s = size * rng.uniform(0.7, 1.2);
        knickknack(cr, rng.uniform(x0, x1), baseY + rng.uniform(-4, 4), s, rng);
    }
}

} // namespace assetgen
