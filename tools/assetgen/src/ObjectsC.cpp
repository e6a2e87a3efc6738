// Hidden-object drawers, part three: acorns to music notes.
#include "KindHelpers.h"

namespace assetgen::kinds {

// The nut is painted before the cap, and their edges overlap: the nut's path starts at y 44 while
// the cap reaches down to y 48, so the cap covers the nut's straight top edge. Only the centre
// follows p.w; the shape keeps its fixed reach of 36 units to each side.
void acorn(cairo_t* cr, const Paint& p) {
    const double cx = p.w / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 30, 44);
    cairo_curve_to(cr, cx - 30, 80, cx - 6, 94, cx, 98);
    cairo_curve_to(cr, cx + 6, 94, cx + 30, 80, cx + 30, 44);
    cairo_close_path(cr);
    shaded(cr, hex(0xc98a3e));
    shine(cr, cx - 12, 62, 6, 12, 0.5);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 36, 48);
    cairo_curve_to(cr, cx - 36, 18, cx + 36, 18, cx + 36, 48);
    cairo_close_path(cr);
    shaded(cr, hex(0x7a5330));
    // The marks stand 14 apart at the top but 12 apart at the bottom, so they lean inwards: the
    // first runs from cx - 28 to cx - 24, the third is upright at cx, and the fifth mirrors the
    // first.
    for (int i = 0; i < 5; ++i)
        line(cr, cx - 28 + i * 14, 30, cx - 24 + i * 12, 46, hex(0x5a3a20), 2);
    line(cr, cx, 22, cx + 6, 6, hex(0x5a3a20), 5);
    (void)p;
}

// Painted from back to front: the trunk goes first so that the lowest tier, ending at y 84, hides
// its top edge at y 82. Baubles and star follow the tiers, which would otherwise cover them.
void tree(cairo_t* cr, const Paint& p) {
    const double cx = p.w / 2;
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - 7, 82, 14, 14);
    flat(cr, hex(0x7a4a24));
    for (int tier = 0; tier < 3; ++tier) {
        // Each tier starts 20 lower and is 8 wider on each side than the one before. The tiers run
        // from y 10 to 44, 30 to 64 and 50 to 84, so each later one covers the base of the one
        // above.
        const double top = 10 + tier * 20, half = 18 + tier * 8, bottom = 44 + tier * 20;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, top);
        cairo_line_to(cr, cx + half, bottom);
        cairo_line_to(cr, cx - half, bottom);
        cairo_close_path(cr);
        shaded(cr, p.main);
    }
    // Only the first element names std::pair. That fixes the element type of the list, and the
    // bare braces after it convert to that type; without it the list has no type to deduce.
    for (auto [dx, dy] : {std::pair{-8.0, 38.0}, {10.0, 56.0}, {-14.0, 74.0}, {16.0, 78.0}})
        dot(cr, cx + dx, dy, 4, dx > 0 ? p.accent : hex(0xffd84a));
    cairo_new_path(cr);
    starPath(cr, cx, 10, 10, 4, 5);
    flat(cr, hex(0xffd84a), 2);
}

// The coordinates are fixed and span x 4 to 96, so the drawing does not follow p.w. The shaft is
// stroked first and the canopy then covers its upper end.
void umbrella(cairo_t* cr, const Paint& p) {
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 40);
    cairo_line_to(cr, 50, 86);
    cairo_arc_negative(cr, 42, 86, 8, 0, kPi);
    setColor(cr, ink());
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 48);
    cairo_curve_to(cr, 8, 14, 92, 14, 96, 48);
    // Scallops the canopy's lower edge from right to left in four arcs, each 23 wide. Starting
    // from x 96 they end at 73, 50, 27 and 4, which brings the path back to its first point.
    for (int i = 3; i >= 0; --i)
        cairo_curve_to(cr, 92 - (3 - i) * 23, 40, 84 - (3 - i) * 23, 40, 73 - (3 - i) * 23, 48);
    cairo_close_path(cr);
    shaded(cr, p.main);
    // The ribs end at the x values where two scallops meet, so a change to the scallop width must
    // be made here too.
    for (double x : {27.0, 50.0, 73.0})
        line(cr, 50, 14, x, 46, darker(p.main, 0.3), 2);
    line(cr, 50, 6, 50, 14, ink(), 3);
}

void lollipop(cairo_t* cr, const Paint& p) {
    const double cx = p.w / 2;
    // The same line is drawn twice, 7 wide in ink and then 4 wide in cream, which leaves a border
    // of 1.5 on each side. The second line stops one unit earlier so that the border shows at the
    // foot as well.
    line(cr, cx, 50, cx, 98, ink(), 7);
    line(cr, cx, 50, cx, 97, hex(0xfbf5ea), 4);
    cairo_new_path(cr);
    ellipsePath(cr, cx, 27, 24, 24);
    flat(cr, hex(0xfff7f0));
    cairo_new_path(cr); // the spiral
    // On an empty path cairo_line_to acts as a move, so the first point needs no special case. The
    // last point has angle 19.2, about three turns, and radius 22.8. One turn adds about 7.5 to
    // the radius, so the 6 wide stroke leaves a narrow pale gap between turns.
    for (int i = 0; i <= 60; ++i) {
        const double a = i * 0.32, r = i * 0.38;
        cairo_line_to(cr, cx + r * std::cos(a), 27 + r * std::sin(a));
    }
    setColor(cr, p.main);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // The rim is stroked last because the spiral, at 22.8 plus half its stroke width, reaches 25.8
    // and runs slightly over the disc's edge at 24.
    cairo_new_path(cr);
    ellipsePath(cr, cx, 27, 24, 24);
    outline(cr, ink(), kLine);
}

void cupcake(cairo_t* cr, const Paint& p) {
    const double cx = p.w / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 34, 54);
    cairo_line_to(cr, cx + 34, 54);
    cairo_line_to(cr, cx + 26, 96);
    cairo_line_to(cr, cx - 26, 96);
    cairo_close_path(cr);
    shaded(cr, p.accent);
    // The pleats close in from 12 apart at the top to 9.5 at the bottom, so the outer ones go from
    // 24 to 19 off centre and follow the taper of the wrapper.
    for (int i = -2; i <= 2; ++i)
        line(cr, cx + i * 12, 58, cx + i * 9.5, 92, darker(p.accent, 0.3), 2);
    // The icing starts at y 56, just below the wrapper's upper edge at y 54, and hides that edge
    // by being painted later.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 38, 56);
    cairo_curve_to(cr, cx - 44, 36, cx - 26, 28, cx - 16, 30);
    cairo_curve_to(cr, cx - 14, 12, cx + 14, 12, cx + 16, 30);
    cairo_curve_to(cr, cx + 26, 28, cx + 44, 36, cx + 38, 56);
    cairo_close_path(cr);
    shaded(cr, p.main);
    dot(cr, cx, 12, 7, hex(0xe0283a));
    for (int i = 0; i < 6; ++i)
        dot(cr, cx - 24 + i * 10, 40 + (i % 2) * 6, 2, hex(0xfff4a0));
}

// Body, head, beak, eye and wing are layered in that order. The beak begins at about x 90, inside
// the head that ends at x 96, so it must come after the head.
void duck(cairo_t* cr, const Paint& p) {
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 56);
    cairo_curve_to(cr, 8, 92, 94, 98, 100, 62);
    cairo_curve_to(cr, 102, 50, 90, 44, 78, 52);
    cairo_curve_to(cr, 60, 60, 30, 40, 12, 56);
    cairo_close_path(cr);
    shaded(cr, p.main);
    cairo_new_path(cr);
    ellipsePath(cr, 76, 30, 20, 20);
    shaded(cr, p.main);
    cairo_new_path(cr);
    cairo_move_to(cr, 92, 32);
    cairo_curve_to(cr, 104, 28, 110, 34, 108, 38);
    cairo_curve_to(cr, 104, 42, 96, 42, 90, 40);
    cairo_close_path(cr);
    flat(cr, hex(0xff8a1e), 2.5);
    dot(cr, 80, 25, 3, ink());
    cairo_new_path(cr); // wing
    cairo_move_to(cr, 34, 62);
    cairo_curve_to(cr, 44, 50, 66, 58, 64, 70);
    cairo_curve_to(cr, 54, 76, 40, 72, 34, 62);
    flat(cr, darker(p.main, 0.12), 2.2);
    (void)p.accent;
}

// Side points and band are set by fixed distances from the edges, the inner points by fractions of
// p.w, so a wider crown stretches between unchanged margins.
void crown(cairo_t* cr, const Paint& p) {
    const double w = p.w;
    cairo_new_path(cr);
    cairo_move_to(cr, 8, 84);
    cairo_line_to(cr, 4, 26);
    cairo_line_to(cr, w * 0.3, 54);
    cairo_line_to(cr, w * 0.5, 14);
    cairo_line_to(cr, w * 0.7, 54);
    cairo_line_to(cr, w - 4, 26);
    cairo_line_to(cr, w - 8, 84);
    cairo_close_path(cr);
    shaded(cr, p.main);
    cairo_new_path(cr);
    roundedRect(cr, 6, 76, w - 12, 16, 4);
    shaded(cr, darker(p.main, 0.1));
    // Comparing doubles with == works here because 0.5 is represented exactly and x is a copy of
    // that same literal.
    for (double x : {0.25, 0.5, 0.75})
        dot(cr, w * x, 84, 5, x == 0.5 ? p.accent : hex(0x3a7be0));
    // The middle pearl is recognised by repeating the expression that produced it. Both places
    // must stay the same, or it drops to the height of the side pearls.
    for (double x : {4.0, w * 0.5, w - 4})
        dot(cr, x, x == w * 0.5 ? 12 : 24, 5.5, hex(0xfff2a8));
}

// Laid out for a picture 200 wide: the lenses at x 52 and 148 mirror each other about x 100, and
// p.w is not used.
void glasses(cairo_t* cr, const Paint& p) {
    for (double cx : {52.0, 148.0}) {
        cairo_new_path(cr);
        ellipsePath(cr, cx, 56, 38, 30);
        setColor(cr, hex(0xa8d4ff, 0.8));
        cairo_fill_preserve(cr);
        // The ink ring is 14 wide and the coloured one 8, centred on the same ellipse, so 3 units
        // of ink remain on either side.
        outline(cr, ink(), 14);
        cairo_new_path(cr);
        ellipsePath(cr, cx, 56, 38, 30);
        outline(cr, p.main, 8);
        shine(cr, cx - 12, 44, 10, 6, 0.8);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 88, 52);
    cairo_curve_to(cr, 94, 40, 106, 40, 112, 52);
    setColor(cr, ink());
    cairo_set_line_width(cr, 12);
    // Keeping the path lets the second, narrower stroke run along the same curve. The bridge ends
    // at x 88 and 112, two units inside the lens edges at 90 and 110, so it joins both rims.
    cairo_stroke_preserve(cr);
    setColor(cr, p.main);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    line(cr, 14, 48, 4, 30, ink(), 5);
    line(cr, 186, 48, 196, 30, ink(), 5);
}

void book(cairo_t* cr, const Paint& p) {
    cairo_new_path(cr); // pages
    roundedRect(cr, 18, 22, 100, 64, 4);
    flat(cr, hex(0xfbf3dc));
    // The cover is painted later and reaches x 106 and y 78, so the lines at y 70 and 74 remain
    // visible only in the page strip to its right.
    for (int i = 0; i < 4; ++i)
        line(cr, 22, 70 + i * 4, 114, 70 + i * 4, hex(0xd8cba8), 1.5);
    cairo_new_path(cr); // cover
    roundedRect(cr, 6, 12, 100, 66, 5);
    shaded(cr, p.main);
    cairo_new_path(cr);
    cairo_rectangle(cr, 6, 12, 16, 66);
    flat(cr, darker(p.main, 0.25), 2);
    cairo_new_path(cr);
    roundedRect(cr, 38, 28, 52, 30, 3);
    outline(cr, p.accent, 3);
    cairo_new_path(cr);
    // The star's centre is the middle of the frame: 38 + 52 / 2 is 64 and 28 + 30 / 2 is 43. Move
    // both together.
    starPath(cr, 64, 43, 10, 4, 5);
    setColor(cr, p.accent);
    cairo_fill(cr);
}

// The outline runs from the dip at the top down the left side and back up the right, with mirrored
// offsets from cx. The stem starts in that same dip at y 28.
void apple(cairo_t* cr, const Paint& p) {
    const double cx = p.w / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, 28);
    cairo_curve_to(cr, cx - 20, 12, cx - 46, 24, cx - 44, 54);
    cairo_curve_to(cr, cx - 42, 82, cx - 20, 100, cx, 90);
    cairo_curve_to(cr, cx + 20, 100, cx + 42, 82, cx + 44, 54);
    cairo_curve_to(cr, cx + 46, 24, cx + 20, 12, cx, 28);
    cairo_close_path(cr);
    shaded(cr, p.main);
    shine(cr, cx - 18, 44, 8, 12, 0.55);
    line(cr, cx, 28, cx + 4, 8, hex(0x5a3a20), 4);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + 4, 16);
    cairo_curve_to(cr, cx + 14, 2, cx + 30, 6, cx + 32, 12);
    cairo_curve_to(cr, cx + 22, 22, cx + 12, 20, cx + 4, 16);
    flat(cr, hex(0x4caa3c), 2);
    (void)p.accent;
}

void boot(cairo_t* cr, const Paint& p) {
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 8);
    cairo_line_to(cr, 56, 8);
    cairo_line_to(cr, 58, 56);
    cairo_curve_to(cr, 74, 58, 84, 64, 84, 80);
    cairo_line_to(cr, 84, 88);
    cairo_line_to(cr, 8, 88);
    cairo_line_to(cr, 12, 60);
    cairo_close_path(cr);
    shaded(cr, p.main);
    // The sole begins at y 86, two units above the bottom of the boot, so no gap can show between
    // them.
    cairo_new_path(cr);
    cairo_rectangle(cr, 6, 86, 80, 10);
    flat(cr, hex(0x2a2024));
    cairo_new_path(cr);
    roundedRect(cr, 14, 2, 48, 16, 6);
    flat(cr, hex(0xfbf8f2));
    cairo_new_path(cr); // buckle
    cairo_rectangle(cr, 26, 52, 20, 14);
    outline(cr, p.accent, 4);
}

void mushroom(cairo_t* cr, const Paint& p) {
    cairo_new_path(cr);
    cairo_move_to(cr, 36, 52);
    cairo_curve_to(cr, 34, 80, 30, 92, 28, 96);
    cairo_line_to(cr, 72, 96);
    cairo_curve_to(cr, 70, 92, 66, 80, 64, 52);
    cairo_close_path(cr);
    shaded(cr, hex(0xf6ead2));
    // The cap's lower edge sags to about y 60 in the middle and so hides the flat top of the stem
    // at y 52.
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 56);
    cairo_curve_to(cr, 4, 10, 96, 10, 96, 56);
    cairo_curve_to(cr, 70, 62, 30, 62, 4, 56);
    cairo_close_path(cr);
    shaded(cr, p.main);
    for (auto [x, y, r] : {std::tuple{30.0, 34.0, 7.0},
                           {58.0, 26.0, 6.0},
                           {76.0, 42.0, 5.0},
                           {46.0, 48.0, 4.0},
                           {16.0, 48.0, 4.0}})
        dot(cr, x, y, r, hex(0xfffaf0));
}

void note(cairo_t* cr, const Paint& p) {
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 74);
    cairo_line_to(cr, 24, 18);
    cairo_line_to(cr, 66, 6);
    cairo_line_to(cr, 66, 64);
    setColor(cr, ink());
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    // The coloured beam lies 4 units below the ink beam and is painted over it, which leaves a
    // dark edge along the top.
    line(cr, 24, 22, 66, 10, p.main, 10);
    // The heads come last to cover the stem ends. Each centre is 10 to the left of its stem and 4
    // below its end, so the stem meets the head near its right side.
    for (auto [x, y] : {std::pair{14.0, 78.0}, {56.0, 68.0}}) {
        cairo_new_path(cr);
        ellipsePath(cr, x, y, 13, 10);
        shaded(cr, p.main);
    }
    (void)p.accent;
}

} // namespace assetgen::kinds
