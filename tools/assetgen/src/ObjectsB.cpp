// Hidden-object drawers, part two: holly to bows.
#include "KindHelpers.h"

namespace assetgen::kinds {

// Draws one leaf in its own frame: the stem end is at the origin and the tip at (52, 0), then it
// is moved to (x, y) and turned by angle. Positive angles turn clockwise on screen. The save and
// restore keep the rotation from reaching the caller's later drawing.
static void hollyLeaf(cairo_t* cr, double x, double y, double angle, Rgb c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    // The points go out along the upper edge to the tip and back along the lower one, so their
    // order matters. Apart from the tip they pair up as mirror images, such as (10, -12) and (10,
    // 12).
    const double pts[][2] = {{10, -12}, {18, -6}, {26, -14}, {34, -6}, {44, -10}, {52, 0},
                             {44, 10},  {34, 6},  {26, 14},  {18, 6},  {10, 12}};
    for (auto& q : pts)
        cairo_line_to(cr, q[0], q[1]);
    cairo_close_path(cr);
    shaded(cr, c, 2.5);
    line(cr, 4, 0, 46, 0, darker(c, 0.4), 1.8);
    cairo_restore(cr);
}

void holly(cairo_t* cr, const Paint& p) {
    const double cx = p.w / 2;
    // The leaves spread from near the centre: pi + 0.35 points left and slightly up, -0.35 right
    // and slightly up, and pi/2 + 0.1 almost straight down.
    hollyLeaf(cr, cx - 4, 52, kPi + 0.35, p.main);
    hollyLeaf(cr, cx + 4, 52, -0.35, p.main);
    hollyLeaf(cr, cx, 56, kPi / 2 + 0.1, darker(p.main, 0.1));
    // The first entry names std::pair so that the list's element type can be deduced; the others
    // can then be plain braces. The berries are drawn over the leaves' stem ends, and the upper
    // one comes last, in front of the other two.
    for (auto [dx, dy] : {std::pair{-9.0, 46.0}, {9.0, 46.0}, {0.0, 36.0}}) {
        cairo_new_path(cr);
        ellipsePath(cr, cx + dx, dy, 10, 10);
        fillRadial(cr, cx + dx - 3, dy - 3, 12, hex(0xff7a7a), hex(0xb8141e));
        outline(cr, ink(), 2.5);
    }
}

void candle(cairo_t* cr, const Paint& p) {
    const double cx = p.w / 2;
    glow(cr, cx, 16, 20, hex(0xffe28a, 0.8));
    cairo_new_path(cr);
    cairo_move_to(cr, cx, 2);
    cairo_curve_to(cr, cx + 9, 14, cx + 6, 24, cx, 26);
    cairo_curve_to(cr, cx - 6, 24, cx - 9, 14, cx, 2);
    fillVertical(cr, 2, 26, hex(0xfff6c0), hex(0xff8c1a));
    cairo_new_path(cr);
    // The wick starts inside the flame, which ends at y = 26, and its lower end at 32 is covered
    // by the wax body drawn next from y = 30.
    line(cr, cx, 24, cx, 32, ink(), 2);
    cairo_new_path(cr);
    roundedRect(cr, cx - 14, 30, 28, 58, 3);
    shaded(cr, p.main);
    cairo_new_path(cr); // a wax drip
    cairo_move_to(cr, cx - 4, 30);
    cairo_line_to(cr, cx - 4, 46);
    setColor(cr, lighter(p.main, 0.4));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // The saucer covers y = 82 to 98 and is painted after the body so that it hides the candle's
    // foot at y = 88.
    cairo_new_path(cr);
    ellipsePath(cr, cx, 90, 21, 8);
    shaded(cr, p.accent);
}

void wreath(cairo_t* cr, const Paint& p) {
    cairo_new_path(cr);
    ellipsePath(cr, 50, 50, 46, 46);
    ellipsePath(cr, 50, 50, 22, 22);
    // Even-odd leaves the middle open, so the scene shows through the wreath. Winding is restored
    // afterwards because the rule stays set on the context.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    shaded(cr, p.main);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (int i = 0; i < 16; ++i) { // needle tufts
        const double a = i * kPi / 8;
        // Radius 34 is midway between the ring's edges at 22 and 46. Tufts of radius 9 therefore
        // cover 25 to 43 and stay within the ring, and at 22.5 degrees apart they overlap into a
        // closed band.
        const double r = 34;
        cairo_new_path(cr);
        ellipsePath(cr, 50 + r * std::cos(a), 50 + r * std::sin(a), 9, 9);
        setColor(cr, i % 2 ? lighter(p.main, 0.15) : darker(p.main, 0.15));
        cairo_fill(cr);
    }
    for (int i = 0; i < 6; ++i) {
        // The offset of 0.4 radians turns the six berries away from the horizontal axis, where a
        // tuft is centred.
        const double a = i * kPi / 3 + 0.4;
        dot(cr, 50 + 36 * std::cos(a), 50 + 36 * std::sin(a), 4.5, hex(0xe8323a));
    }
    cairo_new_path(cr); // bow at the bottom
    cairo_move_to(cr, 50, 86);
    cairo_line_to(cr, 34, 76);
    cairo_line_to(cr, 34, 96);
    cairo_close_path(cr);
    cairo_move_to(cr, 50, 86);
    cairo_line_to(cr, 66, 76);
    cairo_line_to(cr, 66, 96);
    cairo_close_path(cr);
    flat(cr, p.accent, 2.5);
}

void snowflake(cairo_t* cr, const Paint& p) {
    glow(cr, 50, 50, 48, withAlpha(p.main, 0.35));
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    // Pass 0 strokes the whole flake wide and dark, pass 1 narrow and light on top, leaving a dark
    // edge of 2.25 units. Finishing all the dark arms first keeps their edges from crossing the
    // light ones at the centre. The path is rebuilt because cairo_stroke clears it.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        for (int i = 0; i < 6; ++i) {
            const double a = i * kPi / 3;
            const double c = std::cos(a), s = std::sin(a);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 44 * c, 44 * s);
            for (double d : {18.0, 30.0}) {
                // The inner twigs are longer than the outer ones. Comparing doubles with == holds
                // here because d is taken straight from the literals 18.0 and 30.0.
                const double b = d == 18 ? 11 : 8;
                for (double side : {-1.0, 1.0}) {
                    const double a2 = a + side * kPi / 4;
                    cairo_move_to(cr, d * c, d * s);
                    // Each twig leaves the arm at 45 degrees. On the arm along x, the one at d =
                    // 18 with side = 1 goes from (18, 0) to about (25.8, 7.8).
                    cairo_line_to(cr, d * c + b * std::cos(a2), d * s + b * std::sin(a2));
                }
            }
        }
        setColor(cr, pass == 0 ? darker(p.main, 0.55) : lighter(p.main, 0.6));
        cairo_set_line_width(cr, pass == 0 ? 9 : 4.5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// The sticks come first, so the drum skin, painted later over y = 19 to 41, covers their tips at y
// = 22.
void drum(cairo_t* cr, const Paint& p) {
    const double cx = p.w / 2;
    line(cr, cx - 30, 4, cx - 6, 22, hex(0xc8924a), 5); // sticks
    line(cr, cx + 30, 4, cx + 6, 22, hex(0xc8924a), 5);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 44, 30);
    cairo_line_to(cr, cx - 44, 84);
    cairo_curve_to(cr, cx - 44, 98, cx + 44, 98, cx + 44, 84);
    cairo_line_to(cr, cx + 44, 30);
    cairo_close_path(cr);
    shaded(cr, p.main);
    cairo_new_path(cr); // zigzag cord
    for (int i = 0; i <= 8; ++i)
        cairo_line_to(cr, cx - 42 + i * 10.5, (i % 2) ? 82 : 40);
    setColor(cr, hex(0xf6e7b0));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_new_path(cr);
    ellipsePath(cr, cx, 30, 44, 11);
    flat(cr, hex(0xf7efe0));
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 44, 84);
    // This repeats the body's bottom curve so that the accent hoop lies exactly on its edge;
    // change both together.
    cairo_curve_to(cr, cx - 44, 98, cx + 44, 98, cx + 44, 84);
    outline(cr, p.accent, 5);
}

void train(cairo_t* cr, const Paint& p) {
    cairo_new_path(cr); // cab
    cairo_rectangle(cr, 84, 22, 42, 52);
    shaded(cr, p.main);
    cairo_new_path(cr);
    cairo_rectangle(cr, 92, 30, 26, 18);
    flat(cr, hex(0xfff1b8), 2);
    cairo_new_path(cr);
    roundedRect(cr, 78, 14, 54, 10, 3);
    flat(cr, p.accent, 2.5);
    cairo_new_path(cr); // boiler
    // The boiler ends at x = 88, four units inside the cab that starts at 84, so no gap shows
    // between them.
    roundedRect(cr, 16, 40, 72, 34, 12);
    shaded(cr, p.main);
    cairo_new_path(cr);
    cairo_rectangle(cr, 28, 16, 14, 26);
    flat(cr, darker(p.main, 0.3));
    cairo_new_path(cr); // cow catcher
    cairo_move_to(cr, 16, 68);
    cairo_line_to(cr, 4, 84);
    cairo_line_to(cr, 20, 84);
    cairo_close_path(cr);
    flat(cr, p.accent, 2.5);
    // The wheels reach up to y = 70 and are painted after the body, covering parts of its lower
    // edge at y = 74.
    for (double x : {36.0, 66.0, 108.0}) {
        cairo_new_path(cr);
        ellipsePath(cr, x, 82, 12, 12);
        flat(cr, hex(0x3b3b44));
        dot(cr, x, 82, 4, p.accent);
    }
    for (double x : {40.0, 60.0})
        line(cr, x, 44, x, 72, lighter(p.main, 0.3), 2);
}

void santaHat(cairo_t* cr, const Paint& p) {
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 78);
    cairo_curve_to(cr, 20, 30, 50, 8, 80, 18);
    // The outline turns back at (100, 58), the drooping tip, and runs under the fold to the brim.
    // The bobble drawn last is centred two units below that point and hides it.
    cairo_curve_to(cr, 96, 24, 104, 40, 100, 58);
    cairo_curve_to(cr, 90, 44, 82, 40, 76, 42);
    cairo_curve_to(cr, 92, 56, 98, 66, 100, 78);
    cairo_close_path(cr);
    shaded(cr, p.main);
    cairo_new_path(cr);
    roundedRect(cr, 6, 72, 102, 24, 12);
    flat(cr, hex(0xfbf8f2));
    cairo_new_path(cr);
    ellipsePath(cr, 100, 60, 11, 11);
    flat(cr, hex(0xfbf8f2));
}

void cookie(cairo_t* cr, const Paint& p) {
    cairo_new_path(cr);
    for (int i = 0; i < 24; ++i) { // scalloped edge
        const double a = i * kPi / 12;
        // Vertices 15 degrees apart alternate between radius 47 and 44, and straight lines between
        // them give the wavy rim.
        const double r = (i % 2) ? 44 : 47;
        cairo_line_to(cr, 50 + r * std::cos(a), 50 + r * std::sin(a));
    }
    cairo_close_path(cr);
    shaded(cr, hex(0xd9a05b));
    cairo_new_path(cr);
    ellipsePath(cr, 50, 50, 32, 32);
    fillKeep(cr, lighter(p.main, 0.55));
    cairo_new_path(cr);
    for (int i = 0; i < 12; ++i) { // sprinkles
        const double a = i * 0.53 + 0.2;
        // A fixed formula scatters the sprinkles, so every run gives the same picture. The radius
        // goes 8, 15, 22, 9, 16 and so on up to 25; with about 3.6 units of half length added, the
        // sprinkles stay within the icing's radius of 32.
        const double r = 8 + (i * 7) % 20;
        const double x = 50 + r * std::cos(a), y = 50 + r * std::sin(a);
        line(cr, x - 3, y - 2, x + 3, y + 2, i % 2 ? p.accent : p.main, 3);
    }
}

void clock(cairo_t* cr, const Paint& p) {
    const double cx = p.w / 2;
    for (double dx : {-22.0, 22.0}) { // bells on top
        cairo_new_path(cr);
        cairo_arc(cr, cx + dx, 20, 10, kPi, 2 * kPi);
        cairo_close_path(cr);
        flat(cr, p.accent);
    }
    line(cr, cx - 26, 92, cx - 30, 98, ink(), 5);
    line(cr, cx + 26, 92, cx + 30, 98, ink(), 5);
    cairo_new_path(cr);
    ellipsePath(cr, cx, 58, 38, 38);
    shaded(cr, p.main);
    cairo_new_path(cr);
    ellipsePath(cr, cx, 58, 29, 29);
    flat(cr, hex(0xfffbef), 2.5);
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        // The ticks lie between radius 24 and 27, inside the face's radius of 29.
        line(cr, cx + 24 * std::cos(a), 58 + 24 * std::sin(a), cx + 27 * std::cos(a),
             58 + 27 * std::sin(a), ink(), 2);
    }
    // The longer hand points straight up and the shorter one just short of the four. The hub is
    // drawn after both to cover their joint.
    line(cr, cx, 58, cx, 38, ink(), 3.5);
    line(cr, cx, 58, cx + 14, 64, ink(), 3.5);
    dot(cr, cx, 58, 3, p.accent);
}

void heart(cairo_t* cr, const Paint& p) {
    const double cx = p.w / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, 92);
    cairo_curve_to(cr, cx - 30, 70, cx - 52, 50, cx - 50, 30);
    // The first two curves make the left half and the next two mirror them about cx, so an edit on
    // one side needs the same on the other.
    cairo_curve_to(cr, cx - 48, 8, cx - 14, 4, cx, 26);
    cairo_curve_to(cr, cx + 14, 4, cx + 48, 8, cx + 50, 30);
    cairo_curve_to(cr, cx + 52, 50, cx + 30, 70, cx, 92);
    cairo_close_path(cr);
    shaded(cr, p.main);
    shine(cr, cx - 24, 30, 10, 8, 0.6);
    cairo_new_path(cr); // icing swirl
    cairo_move_to(cr, cx - 30, 46);
    cairo_curve_to(cr, cx - 20, 36, cx - 10, 56, cx, 46);
    // The control points (cx - 10, 56) and (cx + 10, 36) lie in line with the joint at (cx, 46),
    // so the two waves join without a kink.
    cairo_curve_to(cr, cx + 10, 36, cx + 20, 56, cx + 30, 46);
    setColor(cr, hex(0xfffaf2));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void skate(cairo_t* cr, const Paint& p) {
    cairo_new_path(cr);
    cairo_move_to(cr, 30, 6);
    cairo_line_to(cr, 62, 6);
    cairo_line_to(cr, 64, 46);
    cairo_curve_to(cr, 90, 48, 108, 54, 108, 68);
    cairo_line_to(cr, 22, 70);
    cairo_curve_to(cr, 22, 50, 28, 30, 30, 6);
    cairo_close_path(cr);
    shaded(cr, p.main);
    for (int i = 0; i < 4; ++i)
        line(cr, 46, 14 + i * 9, 60, 18 + i * 9, p.accent, 2.5);
    // The posts are drawn before the blade, whose 7 unit ink stroke around y = 86 covers their
    // lower ends.
    line(cr, 40, 70, 40, 84, hex(0x9aa3ad), 4);
    line(cr, 92, 70, 92, 84, hex(0x9aa3ad), 4);
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 86);
    cairo_line_to(cr, 108, 86);
    cairo_curve_to(cr, 118, 86, 118, 76, 112, 74);
    setColor(cr, ink());
    cairo_set_line_width(cr, 7);
    // The path is kept so that the same blade can be stroked again at width 4, leaving 1.5 units
    // of ink on either side.
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xd8e0e8));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void sled(cairo_t* cr, const Paint& p) {
    cairo_new_path(cr); // runner
    cairo_move_to(cr, 10, 82);
    cairo_line_to(cr, 126, 82);
    cairo_curve_to(cr, 146, 82, 146, 58, 132, 58);
    setColor(cr, ink());
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    setColor(cr, p.accent);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (double x : {36.0, 70.0, 104.0})
        line(cr, x, 60, x, 80, ink(), 5);
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        // The planks are 9 tall and 9 apart, so they touch without gaps. The middle one has the
        // plain main colour and the outer two a lighter one.
        roundedRect(cr, 14, 34 + i * 9, 118, 9, 4);
        shaded(cr, i % 2 ? p.main : lighter(p.main, 0.12), 2.2);
    }
}

void bow(cairo_t* cr, const Paint& p) {
    const double cx = p.w / 2;
    cairo_new_path(cr); // tails
    cairo_move_to(cr, cx - 4, 52);
    cairo_line_to(cr, cx - 30, 94);
    cairo_line_to(cr, cx - 18, 90);
    cairo_line_to(cr, cx - 12, 98);
    cairo_line_to(cr, cx + 2, 54);
    cairo_close_path(cr);
    cairo_move_to(cr, cx + 4, 52);
    cairo_line_to(cr, cx + 30, 94);
    cairo_line_to(cr, cx + 18, 90);
    cairo_line_to(cr, cx + 12, 98);
    cairo_line_to(cr, cx - 2, 54);
    cairo_close_path(cr);
    shaded(cr, darker(p.main, 0.1));
    // The factor s mirrors the loop about cx: -1 draws the left one and 1 the right one, both
    // starting and ending at (cx, 46).
    for (double s : {-1.0, 1.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, 46);
        cairo_curve_to(cr, cx + s * 30, 4, cx + s * 70, 14, cx + s * 62, 46);
        cairo_curve_to(cr, cx + s * 58, 72, cx + s * 26, 66, cx, 46);
        cairo_close_path(cr);
        shaded(cr, p.main);
    }
    // The knot comes last because it hides the point where the loops meet and the upper ends of
    // the tails, at y = 52 to 54.
    cairo_new_path(cr);
    roundedRect(cr, cx - 10, 34, 20, 24, 6);
    shaded(cr, darker(p.main, 0.15));
}

} // namespace assetgen::kinds
