// The extra foreground layers: mostly transparent pictures drawn over a level's hidden
// objects. Each may hide part of an object but must leave most of it in view.
#include "Groups.h"
#include "Hiding.h"
#include "SceneParts.h"
#include "Scenery.h"
#include "Widgets.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

const Rgb kInk = hex(0x3a2418);

// A snow drift along the bottom edge, its crest `height` pixels above the bottom.
void drift(cairo_t* cr, double x0, double x1, double height, Random& rng) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, 768);
    const int steps = 24;
    // The phase shifts the ripple along the crest, so two drifts in one layer need not show the
    // same wave. It takes a number from rng, so adding or moving a drift changes the random shapes
    // drawn after it.
    const double phase = rng.uniform(0, 6.28);
    for (int i = 0; i <= steps; ++i) {
        const double u = i / static_cast<double>(steps), x = x0 + (x1 - x0) * u;
        // edge is 0 at both ends and 1 in the middle, so the crest swells from a quarter of the
        // height to all of it. With height 92 that is 23 pixels at the ends and 92 at the centre,
        // before the ripple of up to 6 pixels either way.
        const double edge = std::sin(u * 3.14159);
        cairo_line_to(cr, x, 768 - height * (0.25 + 0.75 * edge) - 6 * std::sin(phase + u * 14));
    }
    cairo_line_to(cr, x1, 768);
    cairo_close_path(cr);
    fillVertical(cr, 768 - height, 768, hex(0xffffff), hex(0xc8d6ee));
    outline(cr, hex(0x9aaccc, 0.8), 2);
}

// A snowy pine branch reaching in from (x, y) at `angle` (radians), `length` long.
void branch(cairo_t* cr, double x, double y, double angle, double length, Random& rng) {
    // Cairo's y grows downwards, so a positive sine makes the branch dip. From (1024, 96) at 2.6
    // and 300 long, the tip lands near (767, 251).
    const double c = std::cos(angle), s = std::sin(angle);
    strokeLine(cr, x, y, x + c * length, y + s * length, hex(0x4a2c18), 9);
    for (double t = 0.1; t < 1.0; t += 0.06) {
        const double px = x + c * length * t, py = y + s * length * t;
        // Twigs shorten towards the tip, from 34 pixels at t 0.1 to 17 at t 0.6. Counting down
        // from 1.1 instead of 1 keeps the length above zero for every t below 1.
        const double l = 34 * (1.1 - t);
        for (double side : {-1.0, 1.0}) {
            const double a = angle + side * 0.9 + rng.uniform(-0.15, 0.15);
            strokeLine(cr, px, py, px + std::cos(a) * l, py + std::sin(a) * l,
                       side > 0 ? hex(0x1e5a30) : hex(0x2e7a40), 4);
        }
    }
    for (double t = 0.15; t < 1.0; t += 0.2) {
        cairo_new_path(cr);
        ellipsePath(cr, x + c * length * t, y + s * length * t - 6, 22 * (1.1 - t), 7);
        setColor(cr, hex(0xf6f9ff, 0.95));
        cairo_fill(cr);
    }
}

void icicles(cairo_t* cr, double x0, double x1, double y, Random& rng) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x0, y - 14, x1 - x0, 16);
    fillVertical(cr, y - 14, y + 2, hex(0xffffff), hex(0xd0dcf0));
    outline(cr, hex(0x9aaccc), 1.5);
    // An icicle is 10 pixels wide and the next starts at least 12 further on, so they never
    // overlap. The margin of 6 at each end keeps their bases within x0 to x1.
    for (double x = x0 + 6; x < x1 - 6; x += rng.uniform(12, 26)) {
        const double l = rng.uniform(14, 46);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 5, y);
        cairo_line_to(cr, x, y + l);
        cairo_line_to(cr, x + 5, y);
        cairo_close_path(cr);
        fillVertical(cr, y, y + l, hex(0xf0f8ff, 0.95), hex(0xa0d0f0, 0.8));
    }
}

void poinsettia(cairo_t* cr, double cx, double baseY, double size) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - size * 0.35, baseY - size * 0.45);
    cairo_line_to(cr, cx + size * 0.35, baseY - size * 0.45);
    cairo_line_to(cr, cx + size * 0.26, baseY);
    cairo_line_to(cr, cx - size * 0.26, baseY);
    cairo_close_path(cr);
    fillVertical(cr, baseY - size * 0.45, baseY, hex(0xe0a040), hex(0x9a6020));
    outline(cr, kInk, 2.5);
    for (int ring = 0; ring < 2; ++ring)
        for (int i = 0; i < 7; ++i) {
            // 0.8976 is a seventh of a full turn. Ring 0 holds the long green leaves; ring 1 holds
            // the shorter red petals, painted over them and turned by about half a step so the
            // green shows in the gaps.
            const double a = i * 0.8976 + ring * 0.45, l = size * (ring ? 0.38 : 0.55);
            const double px = cx, py = baseY - size * 0.7;
            cairo_new_path(cr);
            // The path is not part of the state that cairo_save keeps. The petal is built in
            // turned coordinates and survives the restore, while its fill and outline run in the
            // picture's own coordinates.
            cairo_save(cr);
            cairo_translate(cr, px, py);
            cairo_rotate(cr, a);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, l * 0.3, -l * 0.25, l * 0.8, -l * 0.15, l, 0);
            cairo_curve_to(cr, l * 0.8, l * 0.15, l * 0.3, l * 0.25, 0, 0);
            cairo_restore(cr);
            fillKeep(cr, ring ? hex(0xe8303a) : hex(0x2a7a3a));
            outline(cr, kInk, 1.8);
        }
    for (int i = 0; i < 5; ++i) {
        cairo_new_path(cr);
        ellipsePath(cr, cx + (i - 2) * 4, baseY - size * 0.7 + (i % 2) * 4, 3, 3);
        setColor(cr, hex(0xffe040));
        cairo_fill(cr);
    }
}

// (cx, baseY) is the middle of the bottom edge. Both control points of a side sit at 0.55 w, which
// bulges it to about 0.52 w at half height, just past the ends of the hoops. The snowy lid rises
// 10 pixels above h.
void barrel(cairo_t* cr, double cx, double baseY, double w, double h) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w * 0.42, baseY);
    cairo_curve_to(cr, cx - w * 0.55, baseY - h * 0.5, cx - w * 0.55, baseY - h * 0.5,
                   cx - w * 0.42, baseY - h);
    cairo_line_to(cr, cx + w * 0.42, baseY - h);
    cairo_curve_to(cr, cx + w * 0.55, baseY - h * 0.5, cx + w * 0.55, baseY - h * 0.5,
                   cx + w * 0.42, baseY);
    cairo_close_path(cr);
    fillVertical(cr, baseY - h, baseY, hex(0xb07a44), hex(0x6a4020));
    outline(cr, kInk, 3);
    for (double k : {0.18, 0.82})
        strokeLine(cr, cx - w * 0.5, baseY - h * k, cx + w * 0.5, baseY - h * k, hex(0x4a4a54), 6);
    cairo_new_path(cr);
    ellipsePath(cr, cx, baseY - h, w * 0.42, 10);
    fillKeep(cr, hex(0xf6f9ff));
    outline(cr, kInk, 2);
}

void sack(cairo_t* cr, double cx, double baseY, double size) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - size * 0.5, baseY);
    cairo_curve_to(cr, cx - size * 0.6, baseY - size * 0.7, cx - size * 0.2, baseY - size * 0.85,
                   cx - size * 0.1, baseY - size * 0.9);
    cairo_line_to(cr, cx + size * 0.1, baseY - size * 0.9);
    cairo_curve_to(cr, cx + size * 0.2, baseY - size * 0.85, cx + size * 0.6, baseY - size * 0.7,
                   cx + size * 0.5, baseY);
    cairo_close_path(cr);
    fillVertical(cr, baseY - size, baseY, hex(0xe8dcc0), hex(0xa8987a));
    outline(cr, kInk, 2.5);
    strokeLine(cr, cx - size * 0.14, baseY - size * 0.82, cx + size * 0.14, baseY - size * 0.82,
               hex(0xc8323c), 5);
}

// Hanging things on a line (cloths, utensils, stockings).
void hangingLine(cairo_t* cr, double x0, double x1, double y, int items, Random& rng,
                 bool utensils) {
    strokeLine(cr, x0, y, x1, y, utensils ? hex(0x8a8a94) : hex(0x6a4a2a), utensils ? 6 : 2.5);
    for (int i = 0; i < items; ++i) {
        // Each item hangs in the middle of an equal share of the line: 4 items between 300 and 620
        // get shares of 80 and hang at 340, 420, 500 and 580.
        const double x = x0 + (x1 - x0) * (i + 0.5) / items;
        cairo_new_path(cr);
        if (utensils) {
            strokeLine(cr, x, y, x, y + 60, hex(0x9aa0aa), 5);
            // Odd items end in an oval and even ones in a slab. Both span y + 56 to y + 84, so the
            // one gradient below fits either.
            if (i % 2)
                ellipsePath(cr, x, y + 70, 10, 14);
            else
                roundedRect(cr, x - 10, y + 56, 20, 28, 4);
            fillVertical(cr, y + 56, y + 84, hex(0xe0e4ea), hex(0x8a9098));
            outline(cr, kInk, 1.8);
        } else {
            // Only cloths take random numbers. The hem is uneven because the left corner stops at
            // 0.9 of the height.
            const double w = rng.uniform(40, 70), h = rng.uniform(50, 80);
            cairo_move_to(cr, x - w / 2, y);
            cairo_line_to(cr, x + w / 2, y);
            cairo_line_to(cr, x + w / 2 - 4, y + h);
            cairo_line_to(cr, x - w / 2 + 4, y + h * 0.9);
            cairo_close_path(cr);
            static constexpr std::uint32_t cloth[] = {0xd8484a, 0x3a8a5a, 0xe8c050, 0x4a7ad0};
            fillKeep(cr, hex(cloth[i % 4]));
            outline(cr, kInk, 1.8);
        }
    }
}

void layerLevel1(cairo_t* cr, Random& rng) {
    garland(cr, 300, 96, 1030, 110, 40, rng);
    poinsettia(cr, 960, 768, 150);
    poinsettia(cr, 620, 768, 90);
}

void layerLevel2(cairo_t* cr, Random& rng) {
    drift(cr, 220, 1024, 92, rng);
    branch(cr, 1024, 96, 2.6, 300, rng);
    // This branch enters through the find-list strip, so clearListStrip later erases it up to x
    // 100. It ends near x 126, which leaves only the tip in view.
    branch(cr, 0, 470, -0.25, 130, rng);
}

void layerLevel3(cairo_t* cr, Random& rng) {
    cairo_new_path(cr); // a beam in front near the top
    cairo_rectangle(cr, 0, 90, 1024, 26);
    // The beam comes first and the line below is strung at 116, its lower edge, so the cloths seem
    // to hang from the beam.
    fillVertical(cr, 90, 116, hex(0x9a6438), hex(0x5a3418));
    outline(cr, kInk, 3);
    hangingLine(cr, 300, 620, 116, 4, rng, false);
    crate(cr, 880, 768, 144, 70, hex(0xb0804a));
    present(cr, 820, 720, 60, 48, hex(0xd8323c), hex(0xffd23a));
}

void layerLevel4(cairo_t* cr, Random& rng) {
    branch(cr, 0, 110, 0.35, 330, rng);
    branch(cr, 1024, 250, 2.95, 230, rng);
    drift(cr, 0, 1024, 44, rng);
}

// Neither the utensils nor the sack uses rng, so the seed has no effect on this level's own
// shapes.
void layerLevel5(cairo_t* cr, Random& rng) {
    hangingLine(cr, 260, 760, 92, 6, rng, true);
    sack(cr, 960, 768, 120);
    cairo_new_path(cr); // a rolling pin lying on the table edge
    roundedRect(cr, 840, 612, 150, 22, 11);
    fillVertical(cr, 612, 634, hex(0xe0b880), hex(0x9a7040));
    outline(cr, kInk, 2);
}

void layerLevel6(cairo_t* cr, Random& rng) {
    drift(cr, 0, 520, 64, rng);
    drift(cr, 560, 1024, 48, rng);
    for (int i = 0; i < 9; ++i) { // reeds by the shore
        const double x = 560 + i * 12;
        strokeLine(cr, x, 768, x + rng.uniform(-14, 14), 660 + rng.uniform(-20, 20), hex(0x8a6a3a),
                   4);
    }
    // 3.3 is just past pi, so the branch points left and rises slightly, ending near (826, 268).
    branch(cr, 1024, 300, 3.3, 200, rng);
    branch(cr, 0, 150, 0.12, 330, rng);
}

void layerLevel7(cairo_t* cr, Random& rng) {
    hangingLine(cr, 560, 1020, 110, 5, rng, false);
    crate(cr, 930, 768, 94, 80, hex(0x9a6a3a));
    cairo_new_path(cr); // cobweb in the right corner
    for (int i = 0; i < 6; ++i)
        strokeLine(cr, 1024, 90, 1024 - 120 * (i / 5.0), 90 + 120 * (1 - i / 5.0),
                   hex(0xffffff, 0.5), 1.5);
    for (double r : {40.0, 80.0}) {
        // Without a fresh path, cairo_arc would join the second arc to any current point with a
        // straight line.
        cairo_new_path(cr);
        cairo_arc(cr, 1024, 90, r, 1.5708, 3.14159);
        outline(cr, hex(0xffffff, 0.45), 1.5);
    }
}

void layerLevel8(cairo_t* cr, Random& rng) {
    bunting(cr, 100, 96, 1024, 110, 50, rng);
    barrel(cr, 170, 768, 130, 110);
    barrel(cr, 960, 768, 110, 90);
}

void layerLevel10(cairo_t* cr, Random& rng) {
    cairo_new_path(cr); // the eave of the roof the player stands under
    cairo_rectangle(cr, 200, 0, 824, 84);
    fillVertical(cr, 0, 84, hex(0x2a2030), hex(0x4a3a48));
    outline(cr, kInk, 3);
    // The snow bar of the icicles starts 14 above the given y, at 82, and so overlaps the eave
    // that ends at 84. The eave has to be painted first.
    icicles(cr, 200, 1024, 96, rng);
    drift(cr, 0, 1024, 40, rng);
    cairo_new_path(cr); // a chimney pot in front at the right edge
    cairo_rectangle(cr, 974, 560, 50, 208);
    fillKeep(cr, hex(0x9a4a34));
    outline(cr, kInk, 3);
}

// The find list owns the strip on the left edge, from the panel band (design y 680) down to
// the top of the hint button at its largest (design y 202): the layer draws nothing there, so
// the entries are never covered. Art that runs into it is cut off along the strip's edge.
void clearListStrip(cairo_t* cr) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // Design y counts from the bottom, so the strip starts at row 768 - 680 = 88. It is 479 high
    // and ends at row 567, one row beyond design y 202 (row 566).
    cairo_rectangle(cr, 0, 768 - 680, 100, 680 - 201);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace

void generateLayers(const Context& ctx) {
    using Draw = void (*)(cairo_t*, Random&);
    // Level 9 has no row here, so no layer is written for it. The names are spelled out, not built
    // from the level number: those of levels 1 and 2 differ by one letter, and making them alike
    // would send both pictures to one file.
    const struct {
        int level;
        const char* name;
        Draw draw;
    } layers[] = {
        {1, "lvl_2_extra_object_place.png", layerLevel1}, // level 1's layer carries a 2 in its name
        {2, "lvl_2_extra_object_plce.png", layerLevel2},
        {3, "lvl_3_extra_object_place.png", layerLevel3},
        {4, "lvl_4_extra_object_place.png", layerLevel4},
        {5, "lvl_5_extra_object_place.png", layerLevel5},
        {6, "lvl_6_extra_object_place.png", layerLevel6},
        {7, "lvl_7_extra_object_place.png", layerLevel7},
        {8, "lvl_8_extra_object.png", layerLevel8},
        {10, "lvl_10_extra_object_place.png", layerLevel10},
    };
    for (const auto& l : layers) {
        Picture pic(1024, 768);
        // Each level has its own generator, seeded 2001 for level 1 up to 2010 for level 10, so a
        // change to one level's drawing leaves the random shapes of the others alone.
        Random rng(static_cast<std::uint64_t>(2000 + l.level));
        l.draw(pic.cr(), rng);
        // The covers go over the level's own art. The strip is cleared after both, since anything
        // drawn later could cover the find list again.
        drawCovers(pic.cr(), l.level, ctx.level(l.level));
        clearListStrip(pic.cr());
        ctx.save(pic, l.name);
    }
}

} // namespace assetgen
