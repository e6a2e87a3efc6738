// Hidden-object drawers, part four: workshop, kitchen and garden odds and ends.
#include "KindHelpers.h"

namespace assetgen::kinds {

// The two blades mirror each other about y 50, and the second is painted over the first where they
// cross. The horizontal measures scale with p.w while the vertical ones are fixed.
void scissors(cairo_t* cr, const Paint& p) { // lying open, handles on the left
    const double w = p.w;
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.42, 50);
    cairo_line_to(cr, w * 0.98, 22);
    cairo_line_to(cr, w * 0.50, 58);
    cairo_close_path(cr);
    shaded(cr, hex(0xd8dde6));
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.42, 50);
    cairo_line_to(cr, w * 0.98, 78);
    cairo_line_to(cr, w * 0.50, 42);
    cairo_close_path(cr);
    shaded(cr, hex(0xc0c6d0));
    for (double y : {28.0, 72.0}) {
        cairo_new_path(cr);
        ellipsePath(cr, w * 0.2, y, w * 0.17, 20);
        // Drops the current point, so that no line can join the outer ellipse to the inner one.
        cairo_new_sub_path(cr);
        ellipsePath(cr, w * 0.2, y, w * 0.09, 10);
        // With the even-odd rule the area inside both ellipses counts as outside, which leaves the
        // finger hole open. The rule belongs to the cairo context and outlasts this path, so it is
        // set back to winding after each handle.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        shaded(cr, p.main);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
    dot(cr, w * 0.46, 50, 4, ink());
}

void spool(cairo_t* cr, const Paint& p) { // a reel of thread
    const double w = p.w;
    cairo_new_path(cr);
    cairo_rectangle(cr, w * 0.2, 16, w * 0.6, 68);
    shaded(cr, p.main);
    // Eight turns of thread, from y 24 to 80. Each falls 3 units to the right, so the last ends at
    // y 83, just above the body's lower edge at 84.
    for (double y = 24; y < 82; y += 8)
        line(cr, w * 0.22, y, w * 0.78, y + 3, darker(p.main, 0.25), 1.6);
    // The flanges cover y 4 to 16 and 84 to 96, so they meet the body exactly at its top and
    // bottom.
    for (double y : {4.0, 84.0}) {
        cairo_new_path(cr);
        roundedRect(cr, w * 0.06, y, w * 0.88, 12, 4);
        shaded(cr, hex(0xc89050));
    }
    line(cr, w * 0.78, 60, w * 0.98, 96, p.main, 3);
}

void horseshoe(cairo_t* cr, const Paint& p) { // open end down, nail holes round the arch
    const double cx = p.w / 2, r = p.w * 0.32;
    // The same arc is stroked twice, 28 wide in ink and then 21 wide in grey, leaving 3.5 of ink
    // along both sides.
    for (auto [c, width] : {std::pair{ink(), 28.0}, {hex(0xa8aeb8), 21.0}}) {
        cairo_new_path(cr);
        // Cairo's angles grow clockwise when y points down, so this arc runs from the lower left
        // over the top to the lower right. Both ends lie 0.78 pi from the top at 1.5 pi, which
        // keeps the gap centred at the bottom.
        cairo_arc(cr, cx, 48, r, 0.72 * kPi, 2.28 * kPi);
        setColor(cr, c);
        cairo_set_line_width(cr, width);
        // Butt ends stop the stroke exactly at the arc's end angles. The setting stays on the
        // context, so the highlight below is cut off in the same way.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, 48, r - 4, 0.74 * kPi, 2.26 * kPi);
    setColor(cr, hex(0xd8dde6));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (int i = 0; i < 7; ++i) {
        // The seven holes run from 0.85 pi to about 2.15 pi. The fourth lands at 1.501 pi, almost
        // exactly the top of the arch; a different count or start needs a new step to stay
        // centred.
        const double a = kPi * (0.85 + i * 0.217);
        dot(cr, cx + r * std::cos(a), 48 + r * std::sin(a), 2.6, ink());
    }
}

// Spout and handle are painted before the body, which then covers the parts that reach into it.
// The lid overlaps the body's top at y 34, and the knob overlaps the lid.
void teapot(cairo_t* cr, const Paint& p) {
    const double w = p.w, cx = w / 2;
    cairo_new_path(cr); // spout
    cairo_move_to(cr, cx + w * 0.22, 62);
    cairo_curve_to(cr, cx + w * 0.36, 60, cx + w * 0.4, 40, cx + w * 0.48, 30);
    cairo_line_to(cr, cx + w * 0.46, 44);
    cairo_curve_to(cr, cx + w * 0.42, 60, cx + w * 0.36, 80, cx + w * 0.2, 82);
    cairo_close_path(cr);
    shaded(cr, p.main);
    cairo_new_path(cr); // handle
    cairo_arc(cr, cx - w * 0.32, 62, 16, 0.5 * kPi, 1.5 * kPi);
    setColor(cr, ink());
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The arc is built again because cairo_stroke clears the path. At 4 wide over 9, the colour
    // leaves 2.5 of ink on each side.
    cairo_arc(cr, cx - w * 0.32, 62, 16, 0.5 * kPi, 1.5 * kPi);
    setColor(cr, p.main);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_new_path(cr); // body
    cairo_move_to(cr, cx - w * 0.3, 92);
    cairo_curve_to(cr, cx - w * 0.42, 60, cx - w * 0.3, 34, cx, 34);
    cairo_curve_to(cr, cx + w * 0.3, 34, cx + w * 0.42, 60, cx + w * 0.3, 92);
    cairo_close_path(cr);
    shaded(cr, p.main);
    line(cr, cx - w * 0.34, 64, cx + w * 0.34, 64, p.accent, 5);
    cairo_new_path(cr); // lid and knob
    ellipsePath(cr, cx, 32, w * 0.2, 7);
    shaded(cr, lighter(p.main, 0.2));
    cairo_new_path(cr);
    ellipsePath(cr, cx, 22, 7, 7);
    shaded(cr, p.accent);
    shine(cr, cx - w * 0.14, 50, 6, 9);
}

// Only p.w is taken from the paint; the colours are fixed. The neck uses fixed offsets and the
// belly fractions of p.w, so a wider picture broadens the belly but not the neck. Control points
// at half the width are not touched by the curve, which stays inside the picture.
void pear(cairo_t* cr, const Paint& p) {
    const double cx = p.w / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, 14);
    cairo_curve_to(cr, cx + 14, 14, cx + 12, 40, cx + p.w * 0.4, 64);
    cairo_curve_to(cr, cx + p.w * 0.5, 90, cx + 20, 98, cx, 98);
    cairo_curve_to(cr, cx - 20, 98, cx - p.w * 0.5, 90, cx - p.w * 0.4, 64);
    cairo_curve_to(cr, cx - 12, 40, cx - 14, 14, cx, 14);
    cairo_close_path(cr);
    shaded(cr, hex(0xb8c040));
    shine(cr, cx - 12, 66, 6, 12);
    line(cr, cx, 16, cx + 4, 2, hex(0x5a3a20), 4);
    cairo_new_path(cr);
    ellipsePath(cr, cx + 14, 10, 10, 5);
    flat(cr, hex(0x3d8a3a), 2);
}

// The tail's root at 0.24 of the width lies under the body, which starts at 0.2 and is painted
// later, so the two join without a gap.
void fish(cairo_t* cr, const Paint& p) {
    const double w = p.w;
    cairo_new_path(cr); // tail
    cairo_move_to(cr, w * 0.24, 50);
    cairo_line_to(cr, w * 0.02, 22);
    cairo_line_to(cr, w * 0.06, 50);
    cairo_line_to(cr, w * 0.02, 78);
    cairo_close_path(cr);
    shaded(cr, darker(p.main, 0.1));
    cairo_new_path(cr); // body
    cairo_move_to(cr, w * 0.2, 50);
    cairo_curve_to(cr, w * 0.4, 14, w * 0.82, 14, w * 0.98, 50);
    cairo_curve_to(cr, w * 0.82, 86, w * 0.4, 86, w * 0.2, 50);
    cairo_close_path(cr);
    shaded(cr, p.main);
    for (double x : {0.42, 0.54, 0.66})
        line(cr, w * x, 34, w * (x - 0.04), 66, darker(p.main, 0.25), 2);
    dot(cr, w * 0.84, 44, 5, hex(0xffffff));
    // The pupil sits 0.01 of the width nearer the nose than the white of the eye, which makes the
    // fish look forward.
    dot(cr, w * 0.85, 44, 2.5, ink());
    shine(cr, w * 0.6, 32, 10, 4);
}

// The layers go from tail to body, breast, head and beak, so the head covers the upper part of the
// breast. Only the breast takes its colour from p.main.
void bird(cairo_t* cr, const Paint& p) { // a robin sitting
    const double w = p.w;
    cairo_new_path(cr); // tail
    cairo_move_to(cr, w * 0.3, 66);
    cairo_line_to(cr, w * 0.02, 88);
    cairo_line_to(cr, w * 0.12, 94);
    cairo_line_to(cr, w * 0.4, 78);
    cairo_close_path(cr);
    shaded(cr, hex(0x7a5a3a));
    cairo_new_path(cr);
    ellipsePath(cr, w * 0.52, 64, w * 0.34, 28);
    shaded(cr, hex(0x8a6a44));
    cairo_new_path(cr); // red breast
    // Body and breast end at the same right edge: 0.52 + 0.34 and 0.66 + 0.2 both give 0.86 of the
    // width. Changing one ellipse alone breaks that shared outline.
    ellipsePath(cr, w * 0.66, 64, w * 0.2, 20);
    flat(cr, p.main, 2);
    cairo_new_path(cr);
    ellipsePath(cr, w * 0.7, 32, w * 0.2, 20);
    shaded(cr, hex(0x8a6a44));
    cairo_new_path(cr); // beak
    cairo_move_to(cr, w * 0.86, 28);
    cairo_line_to(cr, w * 0.99, 34);
    cairo_line_to(cr, w * 0.86, 38);
    cairo_close_path(cr);
    flat(cr, hex(0xe8b030), 2);
    dot(cr, w * 0.76, 28, 3.5, ink());
    for (double x : {0.46, 0.58})
        line(cr, w * x, 90, w * x, 99, ink(), 3);
}

void kite(cairo_t* cr, const Paint& p) {
    const double w = p.w, cx = w / 2;
    // The tail starts at y 70, inside the kite's lower tip at y 72, and is stroked first so that
    // the sail hides its beginning.
    cairo_new_path(cr); // tail with bows
    cairo_move_to(cr, cx, 70);
    cairo_curve_to(cr, cx + w * 0.3, 80, cx - w * 0.3, 88, cx + w * 0.1, 98);
    setColor(cr, ink());
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, 2);
    cairo_line_to(cr, cx + w * 0.46, 30);
    cairo_line_to(cr, cx, 72);
    cairo_line_to(cr, cx - w * 0.46, 30);
    cairo_close_path(cr);
    shaded(cr, p.main);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, 2);
    cairo_line_to(cr, cx + w * 0.46, 30);
    cairo_line_to(cr, cx, 30);
    cairo_close_path(cr);
    // A second closed triangle in the same path, so one call paints the upper right and lower left
    // quarters. They touch only at the crossing point (cx, 30).
    cairo_move_to(cr, cx, 72);
    cairo_line_to(cr, cx - w * 0.46, 30);
    cairo_line_to(cr, cx, 30);
    cairo_close_path(cr);
    flat(cr, p.accent, 2);
    for (double y : {82.0, 92.0}) {
        cairo_new_path(cr);
        // The corners are visited crosswise, so the outline intersects itself at (cx, y) and forms
        // two triangles meeting there, which gives the bow its shape.
        cairo_move_to(cr, cx - 8, y - 5);
        cairo_line_to(cr, cx + 8, y + 5);
        cairo_line_to(cr, cx + 8, y - 5);
        cairo_line_to(cr, cx - 8, y + 5);
        cairo_close_path(cr);
        flat(cr, p.accent, 1.5);
    }
}

void feather(cairo_t* cr, const Paint& p) {
    const double w = p.w, cx = w / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, 2);
    // The control points at 0.55 of the width from cx lie outside the picture, but they only pull
    // the curve; the vane itself reaches roughly 0.38 to each side.
    cairo_curve_to(cr, cx + w * 0.55, 20, cx + w * 0.45, 70, cx + 2, 84);
    cairo_curve_to(cr, cx - w * 0.45, 70, cx - w * 0.55, 20, cx, 2);
    cairo_close_path(cr);
    shaded(cr, p.main);
    // The shaft runs on to y 98 while the vane ends at y 84, so the last 14 units show as a bare
    // quill.
    line(cr, cx, 6, cx, 98, ink(), 3);
    // Six pairs of barbs, with y from 18 to 73. Each starts on the shaft 6 lower than it ends, so
    // the lowest pair begins at y 79, still inside the vane.
    for (double y = 18; y < 76; y += 11) {
        line(cr, cx, y + 6, cx + w * 0.3, y, darker(p.main, 0.3), 1.5);
        line(cr, cx, y + 6, cx - w * 0.3, y, darker(p.main, 0.3), 1.5);
    }
}

// The glass is symmetric about y 50. Its neck is 4 units to each side of cx whatever the width,
// while the bulbs scale with p.w.
void hourglass(cairo_t* cr, const Paint& p) {
    const double w = p.w, cx = w / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.14, 12);
    cairo_line_to(cr, w * 0.86, 12);
    cairo_curve_to(cr, w * 0.86, 40, cx + 4, 44, cx + 4, 50);
    cairo_curve_to(cr, cx + 4, 56, w * 0.86, 60, w * 0.86, 88);
    cairo_line_to(cr, w * 0.14, 88);
    cairo_curve_to(cr, w * 0.14, 60, cx - 4, 56, cx - 4, 50);
    cairo_curve_to(cr, cx - 4, 44, w * 0.14, 40, w * 0.14, 12);
    cairo_close_path(cr);
    // The outline that follows strokes this same path, so the fill has to leave it in place.
    fillKeep(cr, hex(0xe8f4ff, 0.85));
    outline(cr, ink(), kLine);
    cairo_new_path(cr); // sand
    cairo_move_to(cr, w * 0.2, 86);
    cairo_curve_to(cr, w * 0.3, 66, w * 0.7, 66, w * 0.8, 86);
    cairo_close_path(cr);
    // The upper sand is a second subpath filled along with the heap below. Its point at y 48 stops
    // just above the middle of the neck.
    cairo_move_to(cr, w * 0.3, 30);
    cairo_line_to(cr, w * 0.7, 30);
    cairo_line_to(cr, cx, 48);
    cairo_close_path(cr);
    fillKeep(cr, hex(0xe0b050));
    cairo_new_path(cr);
    // The end plates come last and cover y 2 to 14 and 86 to 98, hiding the glass edges at y 12
    // and 88. The sand heap's base at y 86 meets the lower plate.
    for (double y : {2.0, 86.0}) {
        cairo_new_path(cr);
        roundedRect(cr, w * 0.02, y, w * 0.96, 12, 3);
        shaded(cr, p.main);
    }
}

void carrot(cairo_t* cr, const Paint& p) { // lying, leaves to the left
    const double w = p.w;
    // The leaves reach 0.24 of the width, past the root's left end at 0.2, so they are painted
    // first and tucked behind it.
    for (double dy : {-14.0, 0.0, 14.0}) {
        cairo_new_path(cr);
        ellipsePath(cr, w * 0.12, 50 + dy, w * 0.12, 7);
        flat(cr, hex(0x3d8a3a), 2);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.2, 28);
    cairo_curve_to(cr, w * 0.3, 24, w * 0.34, 26, w * 0.98, 50);
    cairo_curve_to(cr, w * 0.34, 74, w * 0.3, 76, w * 0.2, 72);
    cairo_curve_to(cr, w * 0.16, 60, w * 0.16, 40, w * 0.2, 28);
    cairo_close_path(cr);
    shaded(cr, hex(0xf07a24));
    // Each mark starts lower the further right it lies, at y 42.7, 44 and 45.3, because the root's
    // upper edge falls towards the tip.
    for (double x : {0.34, 0.5, 0.66})
        line(cr, w * x, 40 + x * 8, w * (x + 0.05), 46 + x * 8, darker(hex(0xf07a24), 0.35), 2);
}

void cherries(cairo_t* cr, const Paint& p) {
    const double w = p.w;
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.3, 62);
    cairo_curve_to(cr, w * 0.34, 30, w * 0.46, 14, w * 0.56, 6);
    // The move starts a second stem without a line from the first. Both end at the same point,
    // 0.56 of the width and y 6, which is also where the leaf begins.
    cairo_move_to(cr, w * 0.72, 62);
    cairo_curve_to(cr, w * 0.7, 30, w * 0.62, 14, w * 0.56, 6);
    setColor(cr, hex(0x4a6a2a));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_new_path(cr);
    ellipsePath(cr, w * 0.7, 12, w * 0.14, 7);
    flat(cr, hex(0x3d8a3a), 2);
    // The fruits are painted over the stem ends at y 62. With centres at 0.28 and 0.72 and a
    // radius of 0.22, they touch at exactly half the width.
    for (double x : {0.28, 0.72}) {
        cairo_new_path(cr);
        ellipsePath(cr, w * x, 74, w * 0.22, 23);
        shaded(cr, p.main);
        shine(cr, w * (x - 0.08), 66, 5, 7);
    }
}

void pencil(cairo_t* cr, const Paint& p) { // lying, point to the right
    const double w = p.w;
    cairo_new_path(cr);
    cairo_rectangle(cr, w * 0.14, 26, w * 0.62, 48);
    shaded(cr, p.main);
    // The lines at y 42 and 58 divide the barrel, y 26 to 74, into three faces of 16 each, with a
    // light upper edge and a dark lower one.
    line(cr, w * 0.14, 42, w * 0.76, 42, lighter(p.main, 0.3), 3);
    line(cr, w * 0.14, 58, w * 0.76, 58, darker(p.main, 0.3), 3);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.76, 26);
    cairo_line_to(cr, w * 0.98, 50);
    cairo_line_to(cr, w * 0.76, 74);
    cairo_close_path(cr);
    flat(cr, hex(0xf0d0a0));
    cairo_new_path(cr);
    // The lead has to stay inside the wooden cone. At 0.92 of the width the cone is about 6.5
    // units high on either side of y 50, so the 6 used here just fits.
    cairo_move_to(cr, w * 0.92, 44);
    cairo_line_to(cr, w * 0.98, 50);
    cairo_line_to(cr, w * 0.92, 56);
    cairo_close_path(cr);
    flat(cr, ink(), 1);
    cairo_new_path(cr);
    roundedRect(cr, w * 0.02, 26, w * 0.12, 48, 6);
    shaded(cr, hex(0xe86aa8));
}

void shell(cairo_t* cr, const Paint& p) { // a scallop
    const double w = p.w, cx = w / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, 96);
    cairo_line_to(cr, w * 0.04, 40);
    cairo_curve_to(cr, w * 0.04, 0, w * 0.96, 0, w * 0.96, 40);
    cairo_close_path(cr);
    shaded(cr, p.main);
    // The five ribs fan out from one point near the base. Their upper ends lie at y 24, 18, 12, 18
    // and 24, following the arched edge, whose highest point is y 10.
    for (int i = 1; i < 6; ++i) {
        const double x = w * (0.08 + i * 0.14);
        line(cr, cx, 92, x, 12 + std::abs(i - 3) * 6, darker(p.main, 0.3), 2);
    }
    // The hinge plate is painted last to cover the shell's tip and the point where the ribs meet.
    cairo_new_path(cr);
    roundedRect(cr, cx - w * 0.14, 84, w * 0.28, 14, 4);
    shaded(cr, darker(p.main, 0.1));
}

void basket(cairo_t* cr, const Paint& p) {
    const double w = p.w;
    cairo_new_path(cr); // handle
    // The radius depends on the width, so a wider basket has a taller handle: at a p.w of 120 the
    // arch peaks at 48 - 43.2, or y 4.8. Much wider values push it above y 0.
    cairo_arc(cr, w / 2, 48, w * 0.36, kPi, 2 * kPi);
    setColor(cr, ink());
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, 48, w * 0.36, kPi, 2 * kPi);
    setColor(cr, hex(0xc8904a));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.04, 46);
    cairo_line_to(cr, w * 0.96, 46);
    cairo_line_to(cr, w * 0.84, 96);
    cairo_line_to(cr, w * 0.16, 96);
    cairo_close_path(cr);
    shaded(cr, hex(0xc8904a));
    for (double y = 58; y < 94; y += 12)
        line(cr, w * 0.1, y, w * 0.9, y, darker(hex(0xc8904a), 0.3), 2);
    // Five uprights, from 0.22 to 0.78. The limit lies midway between the last one and the next
    // step at 0.92, so rounding in the repeated addition cannot change their number.
    for (double x = 0.22; x < 0.85; x += 0.14)
        line(cr, w * x, 48, w * x, 94, darker(hex(0xc8904a), 0.2), 2);
    cairo_new_path(cr);
    roundedRect(cr, w * 0.02, 42, w * 0.96, 10, 4);
    shaded(cr, p.main);
}

} // namespace assetgen::kinds
