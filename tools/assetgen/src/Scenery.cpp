/*
 * Draws the outdoor scenery, wall and floor surfaces, festive decorations and small objects that
 * the backgrounds are put together from. Larger pieces are built from smaller ones: a window holds
 * a night sky, hills and pines, and a Christmas tree is a pine with ornaments. nightSky and
 * snowHills work from x = 0, so a caller that wants them elsewhere translates the context first
 * and clips it. Random choices come from the caller's generator in drawing order, so adding,
 * removing or reordering a draw changes all that follows. The context's colour and line width are
 * left as last set, so each shape sets its own before painting.
 */
#include "Scenery.h"

#include "Widgets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {
constexpr double kPi = std::numbers::pi;
const Rgb kInk = hex(0x3a2418);
// Picked with rng.range(0, 6) in christmasTree and with i % 7 in garland; both numbers must follow
// the size of this array.
constexpr std::array<std::uint32_t, 7> kLights{0xff4a4a, 0xffd23a, 0x4ad86a, 0x4a9aff,
                                               0xff8ad8, 0xffa030, 0xb07aff};
} // namespace

// Fills the area from (0, 0) to (w, h). Stars keep to the upper 80%, as hills usually cover the
// rest, and each takes four draws: x, y, radius and brightness.
void nightSky(cairo_t* cr, double w, double h, Rgb top, Rgb bottom, int stars, Random& rng) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, top, bottom);
    cairo_new_path(cr);
    for (int i = 0; i < stars; ++i) {
        const double x = rng.uniform(0, w), y = rng.uniform(0, h * 0.8), r = rng.uniform(0.5, 1.8);
        cairo_new_path(cr);
        ellipsePath(cr, x, y, r, r);
        setColor(cr, {1, 1, 0.9, rng.uniform(0.3, 0.95)});
        cairo_fill(cr);
    }
}

// The halo reaches three radii out and lies under the disc, so it has to be painted first.
void moon(cairo_t* cr, double cx, double cy, double r) {
    glow(cr, cx, cy, r * 3, hex(0xfff6d0, 0.35));
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy, r, r);
    fillRadial(cr, cx - r * 0.3, cy - r * 0.3, r * 1.3, hex(0xfffcef), hex(0xf0dca0));
    cairo_new_path(cr);
    // Crater offsets and sizes are fractions of r. The outermost ends about 0.55 r from the
    // centre, so none touches the rim. All three are gathered in one path and filled once.
    for (auto [dx, dy, k] : {std::tuple{0.3, 0.2, 0.18}, {-0.25, 0.35, 0.12}, {0.05, -0.35, 0.1}}) {
        ellipsePath(cr, cx + dx * r, cy + dy * r, k * r, k * r);
    }
    setColor(cr, hex(0xe6cf90, 0.6));
    cairo_fill(cr);
}

// Three ridges from back to front, each starting 18% of the height lower: top = 100 and bottom =
// 200 give base lines at 100, 118 and 136. Every ridge is filled down to `bottom`, so the nearer
// one hides the foot of the one behind.
void snowHills(cairo_t* cr, double w, double top, double bottom, Rgb snow, Random& rng) {
    for (int layer = 0; layer < 3; ++layer) {
        const double base = top + layer * (bottom - top) * 0.18;
        cairo_new_path(cr);
        cairo_move_to(cr, 0, bottom);
        const double phase = rng.uniform(0, 2 * kPi), waves = rng.uniform(1.2, 2.4);
        for (int i = 0; i <= 64; ++i) {
            const double x = w * i / 64.0;
            cairo_line_to(cr, x,
                          base + 18 * std::sin(phase + waves * 2 * kPi * i / 64.0) +
                              8 * std::sin(phase * 2 + 5 * 2 * kPi * i / 64.0));
        }
        cairo_line_to(cr, w, bottom);
        cairo_close_path(cr);
        // The blend runs 0, 0.5, 1 from the back layer to the front, so distant hills are darker
        // and the nearest has the plain snow colour.
        const Rgb c = mix(darker(snow, 0.25), snow, layer / 2.0);
        fillVertical(cr, base - 20, bottom, lighter(c, 0.2), darker(c, 0.1));
        cairo_new_path(cr);
    }
}

// The tip is exactly h above baseY. Four triangles are painted from the top down, so each lower
// tier overlaps the one above it.
void pine(cairo_t* cr, double cx, double baseY, double h, Rgb green, bool snow) {
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - h * 0.04, baseY - h * 0.12, h * 0.08, h * 0.12);
    setColor(cr, hex(0x4a2c18));
    cairo_fill(cr);
    for (int t = 0; t < 4; ++t) {
        // With h = 100, tier 0 spans 100 to 55 above the ground and is 16 wide on each side; tier
        // 3 spans 40 to 10 and is 37 wide. The trunk is 12 tall, so it ends hidden behind the last
        // tier.
        const double top = baseY - h + t * h * 0.2, bottom = baseY - h * 0.55 + t * h * 0.15;
        const double half = h * (0.16 + t * 0.07);
        cairo_new_path(cr);
        cairo_move_to(cr, cx, top);
        cairo_line_to(cr, cx + half, bottom);
        cairo_line_to(cr, cx - half, bottom);
        cairo_close_path(cr);
        fillVertical(cr, top, bottom, lighter(green, 0.1), darker(green, 0.25));
        cairo_new_path(cr);
        if (snow) {
            cairo_move_to(cr, cx, top);
            // The cap's right corner lies on the slope: 45% of the way down, the tier is 45% of
            // its half-width wide. The left corner is a little lower, at 50%, which puts it just
            // inside the edge.
            cairo_line_to(cr, cx + half * 0.45, top + (bottom - top) * 0.45);
            cairo_curve_to(cr, cx + half * 0.1, top + (bottom - top) * 0.55, cx - half * 0.1,
                           top + (bottom - top) * 0.4, cx - half * 0.45,
                           top + (bottom - top) * 0.5);
            cairo_close_path(cr);
            setColor(cr, hex(0xf4f8ff, 0.9));
            cairo_fill(cr);
        }
    }
}

// `h` is measured from the floor to the tip of the pine; the star rises a further 0.05 h. Trunk,
// pine, lights and baubles are layered in that order, with the bow or star last.
void christmasTree(cairo_t* cr, double cx, double baseY, double h, Random& rng, bool topStar) {
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - h * 0.05, baseY - h * 0.1, h * 0.1, h * 0.1);
    fillKeep(cr, hex(0x5a3018));
    outline(cr, kInk, 2);
    // Raised by 0.06 h and shortened to 0.94 h, the pine still has its tip at baseY - h. Its own
    // trunk starts inside the one above and fills the gap up to the lowest branches.
    pine(cr, cx, baseY - h * 0.06, h * 0.94, hex(0x2a7a3a), false);
    // Garlands of lights across the tiers.
    for (int t = 0; t < 4; ++t) {
        // Four rows at 0.78, 0.59, 0.40 and 0.21 of the height, widening with the tree. Each has
        // seven lights, and the half sine wave makes its middle hang 0.04 h lower.
        const double y = baseY - h * (0.78 - t * 0.19);
        const double half = h * (0.08 + t * 0.08);
        for (int i = 0; i <= 6; ++i) {
            const double u = i / 6.0;
            const double x = cx - half + 2 * half * u, yy = y + std::sin(u * kPi) * h * 0.04;
            const Rgb c = hex(kLights[static_cast<std::size_t>(rng.range(0, 6))]);
            glow(cr, x, yy, h * 0.03, withAlpha(c, 0.6));
            cairo_new_path(cr);
            ellipsePath(cr, x, yy, h * 0.012, h * 0.012);
            setColor(cr, lighter(c, 0.4));
            cairo_fill(cr);
        }
    }
    for (int i = 0; i < 14; ++i) { // baubles
        const double u = rng.uniform(0.2, 0.95);
        // u is the way down from the tip, and the allowed spread grows with it to follow the
        // tree's outline. For h = 200 and u = 0.5 a bauble sits 85 below the tip and at most 28
        // from the centre line.
        const double y = baseY - h + u * h * 0.85, half = h * 0.33 * u;
        const double x = cx + rng.uniform(-half, half) * 0.85, r = h * rng.uniform(0.022, 0.035);
        cairo_new_path(cr);
        ellipsePath(cr, x, y, r, r);
        const Rgb c = hex(kLights[static_cast<std::size_t>(rng.range(0, 6))]);
        fillRadial(cr, x - r * 0.3, y - r * 0.3, r * 1.4, lighter(c, 0.5), darker(c, 0.3));
        outline(cr, withAlpha(kInk, 0.6), 1.2);
    }
    // Without a star the tip gets a red bow made of two ellipses, and the function ends here.
    if (!topStar) {
        cairo_new_path(cr);
        ellipsePath(cr, cx - h * 0.04, baseY - h * 0.97, h * 0.04, h * 0.025);
        ellipsePath(cr, cx + h * 0.04, baseY - h * 0.97, h * 0.04, h * 0.025);
        fillKeep(cr, hex(0xd8202c));
        outline(cr, kInk, 1.5);
        return;
    }
    glow(cr, cx, baseY - h, h * 0.12, hex(0xfff2a0, 0.7));
    cairo_new_path(cr);
    starPath(cr, cx, baseY - h * 0.98, h * 0.07, h * 0.03, 5);
    fillRadial(cr, cx, baseY - h, h * 0.08, hex(0xfff8c0), hex(0xf0a810));
    outline(cr, kInk, 2);
}

void house(cairo_t* cr, double x, double baseY, double w, double h, Rgb wall, Rgb roof,
           Random& rng) {
    // The roof takes 45% of h and the wall the other 55%, so `h` is the height up to the ridge;
    // chimney and snow go slightly above it.
    const double roofH = h * 0.45, wallTop = baseY - h + roofH;
    cairo_new_path(cr);
    cairo_rectangle(cr, x, wallTop, w, baseY - wallTop);
    fillVertical(cr, wallTop, baseY, lighter(wall, 0.1), darker(wall, 0.2));
    outline(cr, withAlpha(kInk, 0.8), 2);
    // Chimney, roof and its snow.
    cairo_new_path(cr);
    // Painted before the roof, so the slope covers its lower part and it seems to rise from
    // behind.
    cairo_rectangle(cr, x + w * 0.68, baseY - h - roofH * 0.1, w * 0.12, roofH * 0.6);
    fillKeep(cr, hex(0x8a3a2a));
    outline(cr, withAlpha(kInk, 0.8), 2);
    cairo_new_path(cr);
    cairo_move_to(cr, x - w * 0.08, wallTop + 2);
    cairo_line_to(cr, x + w / 2, baseY - h);
    cairo_line_to(cr, x + w * 1.08, wallTop + 2);
    cairo_close_path(cr);
    fillVertical(cr, baseY - h, wallTop, lighter(roof, 0.1), darker(roof, 0.2));
    outline(cr, withAlpha(kInk, 0.8), 2);
    cairo_new_path(cr);
    cairo_move_to(cr, x - w * 0.1, wallTop + 4);
    // The snow peaks 5 above the ridge and goes a little past the eaves on both sides. Its wavy
    // lower edge runs back from right to left and is highest at the centre, where a strip of roof
    // shows.
    cairo_line_to(cr, x + w / 2, baseY - h - 5);
    cairo_line_to(cr, x + w * 1.1, wallTop + 4);
    cairo_curve_to(cr, x + w * 0.8, wallTop - 6, x + w * 0.7, wallTop + 8, x + w / 2, wallTop - 14);
    cairo_curve_to(cr, x + w * 0.3, wallTop + 6, x + w * 0.2, wallTop - 4, x - w * 0.1,
                   wallTop + 4);
    setColor(cr, hex(0xf6f9ff));
    cairo_fill(cr);
    // Lit windows and a door.
    const int cols = w > 90 ? 2 : 1;
    for (int i = 0; i < cols; ++i) {
        // Houses over 90 wide get windows at 12% and 62% of the width; narrower ones get a single
        // window at 20%, clear of the door.
        const double wx = x + w * (cols == 1 ? 0.2 : 0.12 + i * 0.5),
                     wy = wallTop + (baseY - wallTop) * 0.2;
        const double ww = w * 0.24, wh = (baseY - wallTop) * 0.32;
        glow(cr, wx + ww / 2, wy + wh / 2, ww * 1.1, hex(0xffc860, 0.35));
        cairo_new_path(cr);
        cairo_rectangle(cr, wx, wy, ww, wh);
        fillVertical(cr, wy, wy + wh, hex(0xfff0a0), hex(0xffa838));
        outline(cr, withAlpha(kInk, 0.8), 1.8);
        strokeLine(cr, wx + ww / 2, wy, wx + ww / 2, wy + wh, withAlpha(kInk, 0.7), 1.5);
    }
    cairo_new_path(cr);
    const double dw = w * 0.2, dh = (baseY - wallTop) * 0.5;
    // The door comes after the windows because its top, at half the wall height, slightly overlaps
    // the right window, which ends at 52%.
    roundedRect(cr, x + w * 0.62, baseY - dh, dw, dh, 3);
    fillKeep(cr, darker(roof, 0.2));
    outline(cr, withAlpha(kInk, 0.8), 1.8);
    (void)rng;
}

void garland(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, Random& rng,
             bool lights) {
    // Point on the hanging curve for u from 0 to 1: the straight line plus a parabola that reaches
    // `sag` at the middle. Branch, needles and lights share it, so they stay together when the
    // shape changes.
    auto at = [&](double u, double& x, double& y) {
        x = x0 + (x1 - x0) * u;
        y = y0 + (y1 - y0) * u + sag * 4 * u * (1 - u);
    };
    // A dark stroke 16 wide and then a lighter one 10 wide on the same curve leave a dark rim of 3
    // on each side.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        for (int i = 0; i <= 40; ++i) {
            double x, y;
            at(i / 40.0, x, y);
            cairo_line_to(cr, x, y);
        }
        setColor(cr, pass == 0 ? hex(0x1a4a22) : hex(0x2e8a3e));
        cairo_set_line_width(cr, pass == 0 ? 16 : 10);
        cairo_stroke(cr);
    }
    // About one tuft per 9 points of straight distance, with the sag left out: ends 540 apart give
    // 60 steps and so 61 tufts of three needles.
    const int tufts = static_cast<int>(std::hypot(x1 - x0, y1 - y0) / 9);
    for (int i = 0; i <= tufts; ++i) { // needles
        double x, y;
        at(i / static_cast<double>(tufts), x, y);
        for (int k = 0; k < 3; ++k) {
            const double a = rng.uniform(0, 2 * kPi), l = rng.uniform(5, 11);
            strokeLine(cr, x, y, x + l * std::cos(a), y + l * std::sin(a),
                       k % 2 ? hex(0x3aa04a) : hex(0x1e5a28), 2.2);
        }
    }
    if (!lights) return;
    // One light for six tuft steps, but at least three: ends 540 apart give 10 lights.
    const int count = std::max(3, tufts / 6);
    for (int i = 0; i < count; ++i) {
        double x, y;
        at((i + 0.5) / count, x, y);
        // Colours go round in order without using rng, so switching the lights on or off doesn't
        // alter what the caller draws later.
        const Rgb c = hex(kLights[static_cast<std::size_t>(i % 7)]);
        glow(cr, x, y + 9, 16, withAlpha(c, 0.55));
        cairo_new_path(cr);
        ellipsePath(cr, x, y + 9, 4.5, 7);
        fillRadial(cr, x - 1, y + 7, 8, lighter(c, 0.6), c);
        outline(cr, withAlpha(kInk, 0.7), 1.2);
    }
}

// x, y, w and h describe the glass; the frame adds 10 all round and the snowy sill 14 on each
// side. The view is painted first, then the falling snow, then the bars, so the snow appears to be
// outside.
void window(cairo_t* cr, double x, double y, double w, double h, Rgb frame, Random& rng) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x - 10, y - 10, w + 20, h + 20);
    fillVertical(cr, y - 10, y + h + 10, lighter(frame, 0.15), darker(frame, 0.2));
    outline(cr, kInk, 2.5);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    // The view's functions start at the origin, so it is moved to the corner of the glass, and the
    // clip stops hills and pines at the frame.
    cairo_translate(cr, x, y);
    // The star count follows the area: a window of 180 by 200 gets 40 stars, and 90 flakes from
    // the call below.
    nightSky(cr, w, h, hex(0x0c1a40), hex(0x3a5a9a), static_cast<int>(w * h / 900), rng);
    snowHills(cr, w, h * 0.7, h, hex(0xe8f0ff), rng);
    for (int i = 0; i < 3; ++i)
        pine(cr, rng.uniform(0, w), h * rng.uniform(0.8, 0.95), h * rng.uniform(0.25, 0.4),
             hex(0x1e4a34));
    cairo_restore(cr);
    // This comes after the restore because snowfall is given x and y itself; under the translation
    // they would count twice. It takes one value from rng as its seed.
    snowfall(cr, x, y, w, h, static_cast<int>(w * h / 400), rng.next(), 0.8);
    strokeLine(cr, x + w / 2, y, x + w / 2, y + h, frame, 7);
    strokeLine(cr, x, y + h / 2, x + w, y + h / 2, frame, 7);
    cairo_new_path(cr); // snow on the sill
    roundedRect(cr, x - 14, y + h + 4, w + 28, 12, 6);
    fillKeep(cr, hex(0xf6f9ff));
    outline(cr, withAlpha(kInk, 0.5), 1.5);
}

// The bow stands above y, reaching y - 11, so `y` is the top of the box and not of the whole
// present.
void present(cairo_t* cr, double x, double y, double w, double h, Rgb box, Rgb ribbon) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, w, h);
    fillVertical(cr, y, y + h, lighter(box, 0.2), darker(box, 0.2));
    outline(cr, kInk, 2);
    cairo_new_path(cr);
    cairo_rectangle(cr, x + w * 0.42, y, w * 0.16, h);
    cairo_rectangle(cr, x, y + h * 0.4, w, h * 0.16);
    setColor(cr, ribbon);
    cairo_fill(cr);
    cairo_new_path(cr);
    // The loops are centred at 38% and 62% with a half-width of 12%, so they meet at the middle,
    // right over the vertical ribbon.
    ellipsePath(cr, x + w * 0.38, y - 5, w * 0.12, 6);
    ellipsePath(cr, x + w * 0.62, y - 5, w * 0.12, 6);
    fillKeep(cr, ribbon);
    outline(cr, withAlpha(kInk, 0.7), 1.5);
}

// `plank` is the width of one board and must be above zero, or the loop never advances. Vertical
// boards are laid side by side along w, the others stacked down h. Each gets its own shade with
// one draw.
void planks(cairo_t* cr, double x, double y, double w, double h, double plank, Rgb wood,
            Random& rng, bool vertical) {
    const double length = vertical ? w : h;
    for (double p = 0; p < length; p += plank) {
        const Rgb c = mix(wood, darker(wood, 0.25), rng.uniform(0, 0.6));
        cairo_new_path(cr);
        if (vertical)
            cairo_rectangle(cr, x + p, y, std::min(plank, w - p), h);
        else
            cairo_rectangle(cr, x, y + p, w, std::min(plank, h - p));
        if (vertical)
            fillKeep(cr, c);
        else
            fillVertical(cr, y + p, y + p + plank, lighter(c, 0.08), darker(c, 0.1));
        outline(cr, darker(wood, 0.5), 1.2);
    }
}

void wallpaper(cairo_t* cr, double x, double y, double w, double h, Rgb base, Rgb motif,
               int pattern) {
    cairo_save(cr);
    // Motifs are centred on grid points that include the very edge, so parts of them fall outside.
    // The clip cuts them there, and also limits cairo_paint to the wall.
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    setColor(cr, base);
    cairo_paint(cr);
    setColor(cr, motif);
    for (double yy = y; yy < y + h; yy += 40)
        for (double xx = x + (static_cast<int>((yy - y) / 40) % 2) * 20; xx < x + w; xx += 40) {
            cairo_new_path(cr);
            if (pattern == 0)
                starPath(cr, xx, yy, 6, 2.5, 5);
            else if (pattern == 1)
                ellipsePath(cr, xx, yy, 3, 3);
            else {
                cairo_move_to(cr, xx, yy - 6);
                cairo_line_to(cr, xx + 5, yy);
                cairo_line_to(cr, xx, yy + 6);
                cairo_line_to(cr, xx - 5, yy);
                cairo_close_path(cr);
            }
            cairo_fill(cr);
        }
    if (pattern == 1)
        for (double xx = x; xx < x + w; xx += 40) {
            cairo_new_path(cr);
            // Stripes for the dotted pattern, from xx + 17 to xx + 23: as wide as a dot and
            // running through the dots of the shifted rows, at half the motif's alpha.
            cairo_rectangle(cr, xx + 17, y, 6, h);
            setColor(cr, withAlpha(motif, motif.a * 0.5));
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

void books(cairo_t* cr, double x0, double x1, double baseY, double maxH, Random& rng) {
    static constexpr std::array<std::uint32_t, 6> colours{0x8a2a2a, 0x2a5a8a, 0x3a7a3a,
                                                          0xa87a2a, 0x6a3a7a, 0x2a6a6a};
    // Books are added until 8 or less is left, so a gap that small stays empty and no book is cut
    // narrower than 8. The min trims the last one at x1.
    for (double x = x0; x < x1 - 8;) {
        const double w = rng.uniform(9, 18), h = maxH * rng.uniform(0.65, 1.0);
        const Rgb c = hex(colours[static_cast<std::size_t>(rng.range(0, 5))]);
        cairo_new_path(cr);
        cairo_rectangle(cr, x, baseY - h, std::min(w, x1 - x), h);
        fillKeep(cr, c);
        outline(cr, withAlpha(kInk, 0.8), 1.2);
        strokeLine(cr, x + 2, baseY - h * 0.8, x + w - 2, baseY - h * 0.8, lighter(c, 0.4), 1.5);
        x += w + rng.uniform(0, 2);
    }
}

// Draws one of five objects, all resting on baseY and staying within 0.45 of `size` on either side
// of cx. Colour and kind are picked before any drawing, so every object uses exactly two draws
// whatever it turns out to be.
void knickknack(cairo_t* cr, double cx, double baseY, double size, Random& rng) {
    static constexpr std::array<std::uint32_t, 6> colours{0xc0503a, 0x4a8ac0, 0xd0a040,
                                                          0x6aa05a, 0xa060a0, 0xe0d0b0};
    const Rgb c = hex(colours[static_cast<std::size_t>(rng.range(0, 5))]);
    cairo_new_path(cr);
    switch (rng.range(0, 4)) {
    case 0: // jar
        roundedRect(cr, cx - size * 0.3, baseY - size * 0.8, size * 0.6, size * 0.8, size * 0.12);
        fillKeep(cr, withAlpha(lighter(c, 0.3), 0.85));
        outline(cr, withAlpha(kInk, 0.8), 1.5);
        // The lid starts a new shape without clearing the path, relying on outline to have used up
        // the jar's; the plate's inner ring does the same.
        cairo_rectangle(cr, cx - size * 0.32, baseY - size * 0.92, size * 0.64, size * 0.14);
        fillKeep(cr, darker(c, 0.2));
        outline(cr, withAlpha(kInk, 0.8), 1.5);
        break;
    case 1: // box
        cairo_rectangle(cr, cx - size * 0.45, baseY - size * 0.5, size * 0.9, size * 0.5);
        fillVertical(cr, baseY - size * 0.5, baseY, lighter(c, 0.2), darker(c, 0.2));
        outline(cr, withAlpha(kInk, 0.8), 1.5);
        break;
    case 2: // vase
        cairo_move_to(cr, cx - size * 0.15, baseY - size * 0.9);
        cairo_curve_to(cr, cx - size * 0.1, baseY - size * 0.6, cx - size * 0.4, baseY - size * 0.4,
                       cx - size * 0.2, baseY);
        cairo_line_to(cr, cx + size * 0.2, baseY);
        cairo_curve_to(cr, cx + size * 0.4, baseY - size * 0.4, cx + size * 0.1, baseY - size * 0.6,
                       cx + size * 0.15, baseY - size * 0.9);
        cairo_close_path(cr);
        fillVertical(cr, baseY - size, baseY, lighter(c, 0.3), darker(c, 0.2));
        outline(cr, withAlpha(kInk, 0.8), 1.5);
        break;
    case 3: // ball
        ellipsePath(cr, cx, baseY - size * 0.3, size * 0.3, size * 0.3);
        fillRadial(cr, cx - size * 0.1, baseY - size * 0.4, size * 0.4, lighter(c, 0.5),
                   darker(c, 0.2));
        outline(cr, withAlpha(kInk, 0.8), 1.5);
        break;
    // Reached for 4, the top of the inclusive range. Only the ring takes the random colour.
    default: // plate standing up
        ellipsePath(cr, cx, baseY - size * 0.4, size * 0.4, size * 0.4);
        fillKeep(cr, hex(0xf4efe4));
        outline(cr, withAlpha(kInk, 0.8), 1.5);
        ellipsePath(cr, cx, baseY - size * 0.4, size * 0.28, size * 0.28);
        outline(cr, c, 2.5);
        break;
    }
    cairo_new_path(cr);
}

// Discards any path under construction and leaves none behind, so call it between shapes. The
// colour and width it sets stay on the context, and a dash pattern that is still active applies to
// the line too.
void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double w) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColor(cr, c);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

} // namespace assetgen
