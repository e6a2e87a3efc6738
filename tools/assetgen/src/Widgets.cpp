/*
 * Paints the interface widgets with cairo straight onto the caller's context, layering each from
 * back to front: shadow, rim or frame, coloured face, then icon, lettering or gloss. Round and
 * pill buttons both get their symbol from drawIcon, which saves and restores the drawing state;
 * the other routines do not. The path is shared state throughout: helpers append to it, gradient
 * fills leave it in place for the outline that follows, and cairo_new_path clears it before the
 * next shape. Decorative scatter comes from seeded generators, so it does not vary with the time
 * of a run.
 */
#include "Widgets.h"

#include "Random.h"

#include <cmath>
#include <numbers>

namespace assetgen {

namespace {
constexpr double kPi = std::numbers::pi;
const Rgb kInk = hex(0x3a2418);

// Keeps the body between -0.42 s and +0.02 s horizontally, which leaves the right half of the icon
// square for the sound waves or the cross that drawIcon adds.
void speaker(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.42, cy - s * 0.14);
    cairo_line_to(cr, cx - s * 0.22, cy - s * 0.14);
    cairo_line_to(cr, cx + s * 0.02, cy - s * 0.36);
    cairo_line_to(cr, cx + s * 0.02, cy + s * 0.36);
    cairo_line_to(cr, cx - s * 0.22, cy + s * 0.14);
    cairo_line_to(cr, cx - s * 0.42, cy + s * 0.14);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
}
} // namespace

// Coordinates are fractions of s measured from the centre, with y growing downwards, so an icon
// scales as a whole. Cairo's save and restore do not cover the path, so whatever path the caller
// had is discarded, even for Icon::None.
void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double s, Rgb c) {
    cairo_save(cr);
    cairo_new_path(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, s * 0.13);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (icon) {
    case Icon::Play:
        cairo_move_to(cr, cx - s * 0.28, cy - s * 0.38);
        cairo_line_to(cr, cx + s * 0.4, cy);
        cairo_line_to(cr, cx - s * 0.28, cy + s * 0.38);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    case Icon::Home:
        // One closed outline: roof first, then down the right wall, with the doorway cut as a
        // notch between -0.1 s and +0.1 s.
        cairo_move_to(cr, cx - s * 0.45, cy - s * 0.02);
        cairo_line_to(cr, cx, cy - s * 0.42);
        cairo_line_to(cr, cx + s * 0.45, cy - s * 0.02);
        cairo_line_to(cr, cx + s * 0.32, cy - s * 0.02);
        cairo_line_to(cr, cx + s * 0.32, cy + s * 0.38);
        cairo_line_to(cr, cx + s * 0.1, cy + s * 0.38);
        cairo_line_to(cr, cx + s * 0.1, cy + s * 0.14);
        cairo_line_to(cr, cx - s * 0.1, cy + s * 0.14);
        cairo_line_to(cr, cx - s * 0.1, cy + s * 0.38);
        cairo_line_to(cr, cx - s * 0.32, cy + s * 0.38);
        cairo_line_to(cr, cx - s * 0.32, cy - s * 0.02);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    case Icon::Restart:
        // The arc runs from -63 to 261 degrees, a sweep of 324, leaving a 36 degree gap near the
        // top. The arrowhead sits over the arc's starting end.
        cairo_arc(cr, cx, cy, s * 0.32, -kPi * 0.35, kPi * 1.45);
        cairo_stroke(cr);
        cairo_move_to(cr, cx + s * 0.12, cy - s * 0.48);
        cairo_line_to(cr, cx + s * 0.42, cy - s * 0.3);
        cairo_line_to(cr, cx + s * 0.1, cy - s * 0.12);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    case Icon::SoundOn:
    case Icon::SoundOff:
        speaker(cr, cx, cy, s, c);
        if (icon == Icon::SoundOn) {
            for (double r : {0.2, 0.36}) {
                cairo_new_path(cr);
                // Quarter circles facing right. The outer wave reaches 0.05 + 0.36 plus half the
                // line width, 0.065, so 0.475 s, just inside the square's edge at 0.5 s.
                cairo_arc(cr, cx + s * 0.05, cy, s * r, -kPi / 4, kPi / 4);
                cairo_stroke(cr);
            }
        } else {
            cairo_move_to(cr, cx + s * 0.14, cy - s * 0.16);
            cairo_line_to(cr, cx + s * 0.44, cy + s * 0.16);
            cairo_move_to(cr, cx + s * 0.44, cy - s * 0.16);
            cairo_line_to(cr, cx + s * 0.14, cy + s * 0.16);
            cairo_stroke(cr);
        }
        break;
    case Icon::Pause:
        roundedRect(cr, cx - s * 0.3, cy - s * 0.36, s * 0.2, s * 0.72, s * 0.05);
        roundedRect(cr, cx + s * 0.1, cy - s * 0.36, s * 0.2, s * 0.72, s * 0.05);
        cairo_fill(cr);
        break;
    case Icon::Next:
    case Icon::Previous: {
        // The sign mirrors the arrow's x offsets about cx, so both directions share one outline.
        const double d = icon == Icon::Next ? 1 : -1;
        cairo_move_to(cr, cx - d * s * 0.36, cy - s * 0.12);
        cairo_line_to(cr, cx, cy - s * 0.12);
        cairo_line_to(cr, cx, cy - s * 0.38);
        cairo_line_to(cr, cx + d * s * 0.42, cy);
        cairo_line_to(cr, cx, cy + s * 0.38);
        cairo_line_to(cr, cx, cy + s * 0.12);
        cairo_line_to(cr, cx - d * s * 0.36, cy + s * 0.12);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    }
    case Icon::More:
        for (double dx : {-0.3, 0.0, 0.3})
            ellipsePath(cr, cx + dx * s, cy, s * 0.11, s * 0.11);
        cairo_fill(cr);
        break;
    case Icon::None:
        break;
    }
    cairo_restore(cr);
}

void roundButton(cairo_t* cr, double cx, double cy, double d, Rgb base, Icon icon) {
    const double r = d / 2;
    cairo_new_path(cr); // drop shadow
    // The shadow's lower edge falls at 1.03 r, slightly outside the nominal circle: for d = 100 it
    // ends 51.5 below the centre, so the canvas needs a little margin there.
    ellipsePath(cr, cx, cy + r * 0.06, r * 0.97, r * 0.97);
    setColor(cr, {0, 0, 0, 0.3});
    cairo_fill(cr);
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy - r * 0.02, r * 0.94, r * 0.94);
    fillVertical(cr, cy - r, cy + r, hex(0xfff0b0), hex(0xc08a20)); // gold rim
    // Strokes the rim path the gradient fill left behind. The width stays at 1.5 up to d = 60 and
    // then grows, reaching 2.5 at d = 100.
    outline(cr, kInk, std::max(1.5, d * 0.025));
    cairo_new_path(cr);
    // A face of 0.8 r inside a rim of 0.94 r leaves a gold band 0.14 r wide, 7 units for d = 100.
    ellipsePath(cr, cx, cy - r * 0.02, r * 0.8, r * 0.8);
    fillRadial(cr, cx - r * 0.25, cy - r * 0.35, r * 1.2, lighter(base, 0.45), darker(base, 0.35));
    cairo_new_path(cr);
    // A faint dark copy goes down first, slightly right and below, so the white icon stands out
    // from the face.
    drawIcon(cr, icon, cx + 1, cy + r * 0.04, r * 1.0, {0, 0, 0, 0.25});
    drawIcon(cr, icon, cx, cy, r * 1.0, {1, 1, 1, 1});
    cairo_new_path(cr);
    // The gloss spans -0.72 r to -0.12 r, the same limits as its gradient, so it fades to nothing
    // exactly at its lower edge. Coming after the icon, it also tints the icon's top.
    ellipsePath(cr, cx, cy - r * 0.42, r * 0.55, r * 0.3);
    fillVertical(cr, cy - r * 0.72, cy - r * 0.12, {1, 1, 1, 0.55}, {1, 1, 1, 0.0});
    cairo_new_path(cr);
}

void pillButton(cairo_t* cr, const FontBook& fonts, double x, double y, double w, double h,
                Rgb base, Icon icon, const std::string& label) {
    cairo_new_path(cr);
    roundedRect(cr, x + 2, y + 4, w - 4, h - 4, (h - 4) / 2);
    setColor(cr, {0, 0, 0, 0.3});
    cairo_fill(cr);
    cairo_new_path(cr);
    // The body stops at y + h - 4 while the shadow runs to y + h, so the shadow shows below it
    // without leaving the given box. A corner radius of half the height makes the ends
    // semicircles.
    roundedRect(cr, x + 1, y + 1, w - 2, h - 5, (h - 5) / 2);
    fillVertical(cr, y, y + h, hex(0xfff0b0), hex(0xc08a20));
    outline(cr, kInk, 2);
    const double inset = h * 0.11;
    cairo_new_path(cr);
    roundedRect(cr, x + inset, y + inset, w - 2 * inset, h - 5 - 2 * inset,
                (h - 5 - 2 * inset) / 2);
    fillVertical(cr, y, y + h, lighter(base, 0.35), darker(base, 0.3));
    cairo_new_path(cr);
    roundedRect(cr, x + inset * 2, y + inset * 1.4, w - 4 * inset, (h - 5) * 0.3, (h - 5) * 0.15);
    setColor(cr, {1, 1, 1, 0.25});
    cairo_fill(cr);
    const double cy = y + (h - 5) / 2;
    // The label is centred on the full width, then moved right by a quarter of h if there is an
    // icon. With h = 60 the icon is 30 wide, centred 33 from the left edge, and the label shifts
    // by 15.
    double textCx = x + w / 2;
    if (icon != Icon::None) {
        drawIcon(cr, icon, x + h * 0.55, cy, h * 0.5, {1, 1, 1, 1});
        textCx += h * 0.25;
    }
    TextStyle style{fonts.display(), h * 0.5, {1, 1, 1, 1}, kInk, 3, {0, 0, 0, 0.35}};
    drawText(cr, label, textCx, cy, style);
}

void festiveStar(cairo_t* cr, double cx, double cy, double r, bool earned) {
    cairo_new_path(cr);
    if (earned) glow(cr, cx, cy, r * 1.05, hex(0xfff2a0, 0.6));
    cairo_new_path(cr);
    starPath(cr, cx, cy + r * 0.06, r * 0.95, r * 0.42, 5);
    if (earned)
        fillRadial(cr, cx - r * 0.2, cy - r * 0.3, r * 1.2, hex(0xfff6b8), hex(0xe09a10));
    else
        fillVertical(cr, cy - r, cy + r, hex(0x8a7a6a, 0.85), hex(0x4a3a30, 0.85));
    outline(cr, kInk, std::max(1.5, r * 0.07));
    if (earned) shine(cr, cx - r * 0.22, cy - r * 0.2, r * 0.28, r * 0.18, 0.7);
    cairo_new_path(cr);
}

// Paints beyond the given rectangle: the ribbon starts 26 above y, and the shadow reaches 6 to the
// right and 10 below. Callers must leave room for both.
void popupPanel(cairo_t* cr, const FontBook& fonts, double x, double y, double w, double h,
                const std::string& title) {
    cairo_new_path(cr);
    roundedRect(cr, x + 6, y + 10, w, h, 34);
    setColor(cr, {0, 0, 0, 0.4});
    cairo_fill(cr);
    cairo_new_path(cr); // wooden frame
    roundedRect(cr, x, y, w, h, 34);
    fillVertical(cr, y, y + h, hex(0xa8642c), hex(0x6a3816));
    outline(cr, kInk, 4);
    cairo_new_path(cr); // cream card
    roundedRect(cr, x + 16, y + 16, w - 32, h - 32, 24);
    fillVertical(cr, y, y + h, hex(0xfff8ea), hex(0xf2dfbf));
    outline(cr, hex(0xc9a46a), 3);
    // Seeding from the size gives panels of equal size the same snowflake pattern.
    Random rng(static_cast<std::uint64_t>(w * 7 + h));
    for (int i = 0; i < 14; ++i) { // faint snowflakes on the card
        // The margins hold the flake centres inside the card and below the ribbon, whose tails end
        // at y + 44. They need w above 80 and h above 130 to leave a range to draw from.
        const double sx = rng.uniform(x + 40, x + w - 40), sy = rng.uniform(y + 90, y + h - 40);
        cairo_new_path(cr);
        starPath(cr, sx, sy, rng.uniform(6, 12), 2, 6);
        setColor(cr, hex(0xe3c99a, 0.5));
        cairo_fill(cr);
    }
    // Ribbon banner with the title across the top edge.
    const double bw = std::min(w * 0.86, 380.0), bh = 64, bx = x + (w - bw) / 2, by = y - 26;
    cairo_new_path(cr);
    // side mirrors the tail, and the point at 20 between the two at 34 cuts its notch. Both tails
    // are painted before the band, which then covers their inner edges.
    for (double side : {-1.0, 1.0}) { // tails
        const double ex = side < 0 ? bx : bx + bw;
        cairo_move_to(cr, ex, by + 14);
        cairo_line_to(cr, ex + side * 34, by + 14);
        cairo_line_to(cr, ex + side * 20, by + bh / 2 + 10);
        cairo_line_to(cr, ex + side * 34, by + bh + 6);
        cairo_line_to(cr, ex, by + bh + 6);
        cairo_close_path(cr);
    }
    fillKeep(cr, hex(0x9a1822));
    outline(cr, kInk, 3);
    cairo_new_path(cr);
    roundedRect(cr, bx, by, bw, bh, 10);
    fillVertical(cr, by, by + bh, hex(0xe8404a), hex(0xa81c26));
    outline(cr, kInk, 3);
    TextStyle style{fonts.display(), 40, hex(0xfff4d6), kInk, 3, {0, 0, 0, 0.35}};
    drawText(cr, title, x + w / 2, by + bh / 2 - 2, style);
    cairo_new_path(cr);
}

void veil(cairo_t* cr, double w, double h, double alpha) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    // The middle is dimmed less than the rim: alpha 0.5 gives 0.4 at the centre, rising to 0.5 at
    // a distance of 0.7 w.
    fillRadial(cr, w / 2, h / 2, w * 0.7, {0.02, 0.04, 0.12, alpha * 0.8}, {0.0, 0.0, 0.05, alpha});
    cairo_new_path(cr);
}

// Each flake takes four random draws in a fixed order, so raising count keeps the earlier flakes
// and adds more, while reordering the draws changes the whole picture. A count of zero paints
// nothing. Centres stay in the region, but a flake may spill over its edge by up to its radius of
// 3.2.
void snowfall(cairo_t* cr, double x, double y, double w, double h, int count, std::uint64_t seed,
              double alpha) {
    Random rng(seed);
    for (int i = 0; i < count; ++i) {
        const double sx = rng.uniform(x, x + w), sy = rng.uniform(y, y + h);
        const double r = rng.uniform(0.8, 3.2);
        cairo_new_path(cr);
        ellipsePath(cr, sx, sy, r, r);
        setColor(cr, {1, 1, 1, alpha * rng.uniform(0.4, 1.0)});
        cairo_fill(cr);
    }
}

} // namespace assetgen
