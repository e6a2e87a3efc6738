// Hidden-object drawers, part one: bells to pine cones.
#include "KindHelpers.h"

namespace assetgen::kinds {

// Works from the centre line cx: at aspect 0.9 the box is 90 units wide, so the rim from cx - 42
// to cx + 42 runs from 3 to 87. Parts are painted back to front, and the body's top at y = 16
// covers the lower edge of the bow, which reaches y = 20.
void bell(cairo_t* cr, const Paint& p) {
    const double cx = p.w / 2;
    cairo_new_path(cr); // the bow on top
    ellipsePath(cr, cx - 12, 12, 12, 8);
    ellipsePath(cr, cx + 12, 12, 12, 8);
    flat(cr, p.accent);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, 16);
    cairo_curve_to(cr, cx + 26, 16, cx + 28, 40, cx + 32, 70);
    cairo_curve_to(cr, cx + 34, 80, cx + 42, 82, cx + 42, 86);
    cairo_line_to(cr, cx - 42, 86);
    cairo_curve_to(cr, cx - 42, 82, cx - 34, 80, cx - 32, 70);
    cairo_curve_to(cr, cx - 28, 40, cx - 26, 16, cx, 16);
    cairo_close_path(cr);
    shaded(cr, p.main);
    // The clapper spans y = 84 to 98 and comes after the body, so it shows in front of the rim at
    // y = 86.
    cairo_new_path(cr);
    ellipsePath(cr, cx, 91, 8, 7);
    flat(cr, darker(p.main, 0.3));
    shine(cr, cx - 12, 40, 7, 16);
    line(cr, cx - 30, 74, cx + 30, 74, darker(p.main, 0.35), 2.5);
}

// The x positions are fractions of p.w, unlike most drawers here, while the stroke widths are
// fixed units. The path is a lambda because cairo_stroke clears the path, so each of the three
// strokes has to build it again.
void candyCane(cairo_t* cr, const Paint& p) {
    // The cane as a thick stroke, white with red stripes, outlined by stroking twice.
    auto path = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, p.w * 0.32, 94);
        cairo_line_to(cr, p.w * 0.32, 32);
        // The arc's ends must land on the two straight parts: 0.55 - 0.23 = 0.32 and 0.55 + 0.23 =
        // 0.78 of the width. With y pointing down, going from pi to 2 pi passes over the top.
        cairo_arc(cr, p.w * 0.55, 32, p.w * 0.23, kPi, 2 * kPi);
        cairo_line_to(cr, p.w * 0.78, 44);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    path();
    setColor(cr, ink());
    cairo_set_line_width(cr, 20);
    cairo_stroke(cr);
    path();
    setColor(cr, hex(0xfff8f0));
    // Stroking 14 wide over the 20 wide ink leaves an ink edge of 3 units on either side.
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    path();
    const double dashes[] = {7, 7};
    cairo_set_dash(cr, dashes, 2, 0);
    setColor(cr, p.main);
    cairo_stroke(cr);
    // The dash pattern is context state and would carry over to later strokes, so it is switched
    // off again.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// Coordinates are absolute and assume the 75 unit width that comes from the registry's aspect of
// 0.75; changing that aspect means redrawing the shape.
void mitten(cairo_t* cr, const Paint& p) {
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 78);
    cairo_curve_to(cr, 8, 50, 12, 10, 40, 8);
    cairo_curve_to(cr, 62, 6, 66, 30, 64, 46);
    cairo_curve_to(cr, 72, 36, 76, 52, 68, 60);
    cairo_line_to(cr, 62, 78);
    cairo_close_path(cr);
    shaded(cr, p.main);
    // The cuff starts at y = 74 and is painted after the hand, hiding its straight lower edge at y
    // = 78.
    cairo_new_path(cr);
    roundedRect(cr, 8, 74, 60, 20, 6);
    flat(cr, hex(0xfaf4ea));
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        // The middle star sits 10 units lower than its neighbours: the centres are (24, 40), (36,
        // 50) and (48, 40).
        starPath(cr, 24 + i * 12, 40 + (i % 2) * 10, 6, 2.5, 5);
        setColor(cr, p.accent);
        cairo_fill(cr);
    }
}

// The biscuit has a fixed dough colour, so p.main is not used; the level shows only in the accent
// of the two buttons.
void gingerbread(cairo_t* cr, const Paint& p) {
    const double cx = p.w / 2;
    const Rgb dough = hex(0xb8733a);
    cairo_new_path(cr);
    ellipsePath(cr, cx, 20, 16, 16);          // head
    roundedRect(cr, cx - 18, 32, 36, 40, 12); // body
    cairo_move_to(cr, cx - 14, 40);           // arms
    roundedRect(cr, cx - 40, 38, 30, 14, 7);
    roundedRect(cr, cx + 10, 38, 30, 14, 7);
    roundedRect(cr, cx - 22, 62, 17, 34, 8); // legs
    roundedRect(cr, cx + 5, 62, 17, 34, 8);
    setColor(cr, dough);
    // Head, body and limbs overlap within one path, and the nonzero rule fills them as one solid
    // shape; even-odd would punch holes where two parts overlap.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The path has to survive the fill because the outline on the next line strokes it.
    cairo_fill_preserve(cr);
    outline(cr, ink(), kLine);
    cairo_new_path(cr); // icing
    for (double y : {44.0, 56.0})
        ellipsePath(cr, cx, y, 3.5, 3.5);
    setColor(cr, p.accent);
    cairo_fill(cr);
    dot(cr, cx - 6, 17, 2.5, ink());
    dot(cr, cx + 6, 17, 2.5, ink());
    cairo_new_path(cr);
    // Angles grow clockwise on screen because y points down, so 0.2 pi to 0.8 pi is the lower part
    // of the circle: a smile whose lowest point is y = 29.
    cairo_arc(cr, cx, 22, 7, 0.2 * kPi, 0.8 * kPi);
    setColor(cr, hex(0xfffaf0));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (double x : {cx - 32.0, cx + 32.0})
        line(cr, x - 2, 41, x + 2, 49, hex(0xfffaf0), 2.5);
}

// The glow is painted before the housing, so the opaque glass covers its middle and only the light
// around the lantern shows.
void lantern(cairo_t* cr, const Paint& p) {
    const double cx = p.w / 2;
    cairo_new_path(cr);
    cairo_arc(cr, cx, 12, 9, kPi, 2 * kPi); // handle ring
    outline(cr, ink(), 4);
    glow(cr, cx, 56, 30, hex(0xffd46a, 0.7));
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 20, 22);
    cairo_line_to(cr, cx + 20, 22);
    cairo_line_to(cr, cx + 26, 30);
    cairo_line_to(cr, cx - 26, 30);
    cairo_close_path(cr);
    shaded(cr, p.main);
    cairo_new_path(cr);
    roundedRect(cr, cx - 20, 30, 40, 52, 4);
    // The gradient's ends, 30 and 82, are the top and bottom of the glass rectangle (30 + 52);
    // move them together. The roof ends and the base begins at the same two heights.
    fillVertical(cr, 30, 82, hex(0xfff3b0), hex(0xffb43c));
    outline(cr, ink(), kLine);
    line(cr, cx, 30, cx, 82, p.main, 3);
    // The flame follows the vertical bar so that it stands in front of it.
    cairo_new_path(cr);
    ellipsePath(cr, cx, 64, 5, 9);
    setColor(cr, hex(0xff7a1c));
    cairo_fill(cr);
    cairo_new_path(cr);
    roundedRect(cr, cx - 26, 82, 52, 12, 3);
    shaded(cr, p.main);
}

// Fur colours are fixed and p.main colours only the bow tie. The order of the blobs is the depth
// order: ears, arms and feet go first so that the body and head cover their inner edges, and the
// pale belly and muzzle go on top of the fur.
void teddy(cairo_t* cr, const Paint& p) {
    const double cx = p.w / 2;
    const Rgb fur = hex(0xa8743e), pale = hex(0xe5c08a);
    auto blob = [&](double x, double y, double rx, double ry, Rgb c) {
        cairo_new_path(cr);
        ellipsePath(cr, x, y, rx, ry);
        shaded(cr, c);
    };
    blob(cx - 20, 13, 9, 9, fur);
    blob(cx + 20, 13, 9, 9, fur);
    blob(cx - 30, 58, 10, 16, fur); // arms
    blob(cx + 30, 58, 10, 16, fur);
    blob(cx - 18, 86, 13, 11, fur); // feet
    blob(cx + 18, 86, 13, 11, fur);
    blob(cx, 64, 25, 26, fur);
    blob(cx, 62, 13, 15, pale);
    blob(cx, 28, 22, 20, fur);
    blob(cx, 35, 10, 7, pale);
    dot(cr, cx - 8, 24, 3, ink());
    dot(cr, cx + 8, 24, 3, ink());
    dot(cr, cx, 32, 3.5, ink());
    // Two triangles share the point (cx, 47), just above the head's lower edge at y = 48, so the
    // tie has to be drawn after the head.
    cairo_new_path(cr); // bow tie
    cairo_move_to(cr, cx, 47);
    cairo_line_to(cr, cx - 12, 41);
    cairo_line_to(cr, cx - 12, 53);
    cairo_close_path(cr);
    cairo_move_to(cr, cx, 47);
    cairo_line_to(cr, cx + 12, 41);
    cairo_line_to(cr, cx + 12, 53);
    cairo_close_path(cr);
    flat(cr, p.main, 2.2);
}

void stocking(cairo_t* cr, const Paint& p) {
    cairo_new_path(cr);
    cairo_move_to(cr, 18, 22);
    cairo_line_to(cr, 56, 22);
    cairo_line_to(cr, 56, 60);
    cairo_curve_to(cr, 58, 74, 70, 70, 70, 84);
    cairo_curve_to(cr, 70, 96, 50, 98, 36, 94);
    cairo_curve_to(cr, 22, 90, 14, 80, 18, 64);
    cairo_close_path(cr);
    shaded(cr, p.main);
    line(cr, 22, 46, 54, 46, hex(0xffffff, 0.8), 4);
    line(cr, 20, 58, 55, 58, p.accent, 4);
    // The cuff covers y = 6 to 26 and so hides the leg's open top edge at y = 22.
    cairo_new_path(cr);
    roundedRect(cr, 12, 6, 50, 20, 7);
    flat(cr, hex(0xfbf6ee));
    cairo_new_path(cr); // hanging loop
    // From -pi/2 to pi/2 is the right-hand half circle, so the loop sticks out beyond the cuff, as
    // far as x = 66.
    cairo_arc(cr, 60, 10, 6, -kPi / 2, kPi / 2);
    outline(cr, ink(), 2.5);
}

void key(cairo_t* cr, const Paint& p) {
    cairo_new_path(cr);
    ellipsePath(cr, 34, 50, 28, 28);
    ellipsePath(cr, 34, 50, 13, 13);
    // Two concentric ellipses under the even-odd rule make a ring with a real hole, through which
    // the scene shows. The rule is context state, so it is set back to winding before the shank.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    shaded(cr, p.main);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    // The shank starts at x = 60, inside the ring's right edge at 62, so the two parts join
    // without a gap. Its teeth reach down to y = 78 and 72.
    cairo_move_to(cr, 60, 42);
    cairo_line_to(cr, 180, 42);
    cairo_line_to(cr, 180, 58);
    cairo_line_to(cr, 170, 58);
    cairo_line_to(cr, 170, 78);
    cairo_line_to(cr, 156, 78);
    cairo_line_to(cr, 156, 58);
    cairo_line_to(cr, 146, 58);
    cairo_line_to(cr, 146, 72);
    cairo_line_to(cr, 134, 72);
    cairo_line_to(cr, 134, 58);
    cairo_line_to(cr, 60, 58);
    cairo_close_path(cr);
    shaded(cr, p.main);
    shine(cr, 26, 36, 8, 5, 0.6);
}

// The handle is a full ring from x = 68 to 108. The body, drawn later and reaching x = 84, covers
// its left side, which leaves a handle open from 84 to 98.
void mug(cairo_t* cr, const Paint& p) {
    cairo_new_path(cr);
    ellipsePath(cr, 88, 54, 20, 22);
    ellipsePath(cr, 88, 54, 10, 12);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    flat(cr, p.main);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (int i = 0; i < 3; ++i) { // steam
        cairo_new_path(cr);
        const double x = 30 + i * 16;
        cairo_move_to(cr, x, 20);
        cairo_curve_to(cr, x - 8, 14, x + 8, 8, x, 2);
        setColor(cr, hex(0xffffff, 0.7));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    roundedRect(cr, 14, 24, 70, 72, 10);
    shaded(cr, p.main);
    cairo_new_path(cr);
    ellipsePath(cr, 49, 27, 33, 5);
    flat(cr, hex(0x6b3a1e), 2);
    cairo_new_path(cr);
    starPath(cr, 49, 62, 14, 6, 5);
    setColor(cr, p.accent);
    cairo_fill(cr);
}

void gift(cairo_t* cr, const Paint& p) {
    cairo_new_path(cr);
    roundedRect(cr, 10, 36, 80, 58, 3);
    shaded(cr, p.main);
    cairo_new_path(cr);
    roundedRect(cr, 6, 26, 88, 16, 3);
    shaded(cr, lighter(p.main, 0.1));
    cairo_new_path(cr);
    // The ribbon runs from the lid's top at y = 26 to the box's bottom at 94 (36 + 58), so it
    // follows both parts and must change with either.
    cairo_rectangle(cr, 43, 26, 14, 68);
    flat(cr, p.accent, 2);
    cairo_new_path(cr); // bow loops
    ellipsePath(cr, 36, 18, 14, 9);
    ellipsePath(cr, 64, 18, 14, 9);
    flat(cr, p.accent, 2.5);
    // The two loops meet at x = 50, and the knot is painted last to cover that joint.
    cairo_new_path(cr);
    ellipsePath(cr, 50, 22, 6, 6);
    flat(cr, darker(p.accent, 0.2), 2);
}

void bauble(cairo_t* cr, const Paint& p) {
    const double cx = p.w / 2;
    cairo_new_path(cr);
    cairo_arc(cr, cx, 8, 6, kPi, 2 * kPi);
    outline(cr, ink(), 2.5);
    cairo_new_path(cr);
    roundedRect(cr, cx - 10, 8, 20, 12, 2);
    flat(cr, hex(0xd9b24a));
    cairo_new_path(cr);
    ellipsePath(cr, cx, 58, 40, 39);
    // The light centre lies up and to the left of the globe's own centre (cx, 58), on the same
    // side as the highlight drawn at the end.
    fillRadial(cr, cx - 12, 44, 52, lighter(p.main, 0.45), darker(p.main, 0.3));
    outline(cr, ink(), kLine);
    cairo_new_path(cr); // a band of zigzag
    for (int i = 0; i <= 8; ++i)
        cairo_line_to(cr, cx - 38 + i * 9.5, 58 + ((i % 2) ? -6 : 6));
    setColor(cr, p.accent);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    shine(cr, cx - 14, 42, 10, 8, 0.7);
}

// Only p.main is used: the glow goes behind, then the star, then a lighter star of half the outer
// radius on the same centre.
void star(cairo_t* cr, const Paint& p) {
    glow(cr, 50, 52, 50, withAlpha(lighter(p.main, 0.5), 0.55));
    cairo_new_path(cr);
    starPath(cr, 50, 54, 44, 19, 5);
    shaded(cr, p.main);
    cairo_new_path(cr);
    starPath(cr, 50, 54, 22, 9, 5);
    setColor(cr, lighter(p.main, 0.5));
    cairo_fill(cr);
}

void snowman(cairo_t* cr, const Paint& p) {
    const double cx = p.w / 2;
    const Rgb snow = hex(0xf4f8ff);
    cairo_new_path(cr);
    ellipsePath(cr, cx, 74, 30, 24);
    shaded(cr, snow);
    cairo_new_path(cr);
    ellipsePath(cr, cx, 42, 20, 17);
    shaded(cr, snow);
    cairo_new_path(cr);
    // The scarf spans y = 47 to 57 and hides the seam where the head, ending at 59, overlaps the
    // body, starting at 50. It is the only part that takes a level colour.
    ellipsePath(cr, cx, 52, 22, 5);
    flat(cr, p.main, 2); // scarf
    cairo_new_path(cr);  // hat
    cairo_rectangle(cr, cx - 13, 4, 26, 20);
    cairo_rectangle(cr, cx - 20, 22, 40, 5);
    flat(cr, hex(0x2c2c34), 2);
    dot(cr, cx - 7, 38, 2.5, ink());
    dot(cr, cx + 7, 38, 2.5, ink());
    cairo_new_path(cr);
    cairo_move_to(cr, cx, 42);
    cairo_line_to(cr, cx + 14, 46);
    cairo_line_to(cr, cx, 47);
    cairo_close_path(cr);
    setColor(cr, hex(0xff8a1e));
    cairo_fill(cr);
    for (double y : {66.0, 78.0})
        dot(cr, cx, y, 3, ink());
}

void pinecone(cairo_t* cr, const Paint& p) {
    const double cx = p.w / 2;
    const Rgb scale = hex(0x8b5a2b);
    line(cr, cx, 2, cx, 12, hex(0x5b3a1a), 4);
    for (int row = 0; row < 6; ++row) {
        const double y = 18 + row * 13;
        // Half the row's width peaks at row 2: the rows get 16, 21, 26, 21, 16 and 11, giving the
        // tapered cone.
        const double half = 26 - std::abs(row - 2.0) * 5;
        for (int k = -1; k <= 1; ++k) {
            cairo_new_path(cr);
            // Scales in a row overlap, being 0.9 of half wide but only 0.6 apart. Rows are 13
            // apart and 18 tall, so each row covers the lower edge of the one above.
            ellipsePath(cr, cx + k * half * 0.6, y, half * 0.45, 9);
            shaded(cr, row % 2 ? scale : lighter(scale, 0.1), 2.2);
        }
    }
    cairo_new_path(cr); // a sprig of needles for colour
    for (int i = 0; i < 5; ++i) {
        // Moving back to (cx, 10) each time makes five separate needles in one path, stroked
        // together; their tips run from cx - 22 to cx + 22.
        cairo_move_to(cr, cx, 10);
        cairo_line_to(cr, cx - 22 + i * 11, 2);
    }
    setColor(cr, p.main);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

} // namespace assetgen::kinds
