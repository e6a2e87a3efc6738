// The outdoor level backgrounds: village street, forest, frozen lake, market and rooftops.
#include "Scenes.h"

#include "Groups.h"
#include "Hiding.h"
#include "SceneParts.h"
#include "Scenery.h"
#include "Widgets.h"

#include <cmath>

namespace assetgen::scenes {

namespace {
// Paints snowy night and dusk scenes back to front (sky, distant shapes, ground, near objects,
// falling snow), then turns scenes into the saved level backgrounds. Depth comes from paint order
// alone, helped by larger and lower shapes nearer the viewer. drawScene() picks a scene by level
// number and gives it a freshly seeded generator, so a scene does not depend on what was drawn
// before it. Within a scene the generator is shared, so changing the number of draws alters
// whatever random detail follows. generateBackgrounds() adds the hiding places and the list column
// on top before saving.
const Rgb kInk = hex(0x3a2418);

// Takes one draw from the scene's generator. The bounds 0 to 5 must follow the table's size. The
// village also uses it to colour its presents.
Rgb houseColour(Random& rng) {
    static constexpr std::uint32_t walls[] = {0xb85a40, 0x5a7aa0, 0xd0a050,
                                              0x7a9a5a, 0xa05a7a, 0xe0c8a0};
    return hex(walls[rng.range(0, 5)]);
}

// Rails go first so the pickets cover them. Pickets are 12 wide at a pitch of 22 and rise to h + 8
// at the point; a span of 0 to 330 gets 15 of them. The loop tests a picket's left side, so the
// last one may stick out past x1 by less than 12 units.
void fence(cairo_t* cr, double x0, double x1, double baseY, double h) {
    strokeLine(cr, x0, baseY - h * 0.7, x1, baseY - h * 0.7, hex(0x7a4a24), 6);
    strokeLine(cr, x0, baseY - h * 0.3, x1, baseY - h * 0.3, hex(0x7a4a24), 6);
    for (double x = x0; x < x1; x += 22) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, baseY);
        cairo_line_to(cr, x, baseY - h);
        cairo_line_to(cr, x + 6, baseY - h - 8);
        cairo_line_to(cr, x + 12, baseY - h);
        cairo_line_to(cr, x + 12, baseY);
        cairo_close_path(cr);
        fillKeep(cr, hex(0x9a6438));
        outline(cr, kInk, 1.5);
        cairo_new_path(cr);
        ellipsePath(cr, x + 6, baseY - h - 4, 8, 4);
        setColor(cr, hex(0xf6f9ff));
        cairo_fill(cr);
    }
}

} // namespace

void village(cairo_t* cr, Random& rng) {
    nightSky(cr, 1024, 768, hex(0x0a1640), hex(0x4a6aa8), 160, rng);
    moon(cr, 880, 90, 40);
    for (int i = 0; i < 9; ++i)
        pine(cr, rng.uniform(0, 1024), rng.uniform(330, 370), rng.uniform(120, 180), hex(0x1e4a3a));
    // Two rows of houses: far and near.
    for (int i = 0; i < 8; ++i)
        house(cr, -20 + i * 135, 420, 120, 170, houseColour(rng), hex(0x5a2a2a), rng);
    garland(cr, 0, 250, 1024, 250, 40, rng);
    cairo_new_path(cr); // the snowy street
    // Starts at the houses' base line, y = 420, and so hides whatever the earlier pieces drew
    // below it.
    cairo_rectangle(cr, 0, 420, 1024, 348);
    fillVertical(cr, 420, 768, hex(0xdfe8f8), hex(0xb8c8e4));
    cairo_new_path(cr);
    cairo_new_path(cr); // a cobbled lane running into the distance
    // The lane widens from 160 units at the horizon to 580 at the bottom edge; that is what makes
    // it seem to recede.
    cairo_move_to(cr, 440, 420);
    cairo_line_to(cr, 600, 420);
    cairo_line_to(cr, 820, 768);
    cairo_line_to(cr, 240, 768);
    cairo_close_path(cr);
    fillVertical(cr, 420, 768, hex(0x9aa0b4), hex(0x7a8098));
    cairo_new_path(cr);
    for (int i = 0; i < 140; ++i) { // cobbles, with snow in the gaps
        // t is the depth: 0 at the horizon, 1 at the bottom edge. It sets the height, the spread
        // (half width 80 growing to 290) and the stone size (5 x 3 growing to 14 x 8). At t = 1
        // the factor 0.95 holds centres between 244.5 and 795.5, inside the lane's 240 to 820.
        // Changing the lane's corners means changing these numbers too.
        const double t = rng.uniform(0, 1), y = 420 + t * 348;
        const double half = 80 + t * 210, x = 520 + rng.uniform(-half, half) * 0.95;
        cairo_new_path(cr);
        ellipsePath(cr, x, y, 5 + t * 9, 3 + t * 5);
        setColor(cr, i % 4 ? hex(0x6a7088, 0.7) : hex(0xf4f8ff, 0.9));
        cairo_fill(cr);
    }
    for (int i = 0; i < 60; ++i) { // footprints
        cairo_new_path(cr);
        ellipsePath(cr, rng.uniform(0, 1024), rng.uniform(440, 760), rng.uniform(3, 6), 2);
        setColor(cr, hex(0x9aaac8, 0.6));
        cairo_fill(cr);
    }
    cairo_new_path(cr); // shop signs hanging from two houses
    for (double x : {190.0, 600.0}) {
        strokeLine(cr, x, 300, x + 50, 300, hex(0x2a2a34), 4);
        cairo_new_path(cr);
        roundedRect(cr, x + 8, 306, 44, 30, 5);
        fillVertical(cr, 306, 336, hex(0xe8c070), hex(0xa87830));
        outline(cr, kInk, 2);
        cairo_new_path(cr);
        // (x + 30, 321) is the middle of the board, which spans x + 8 to x + 52 and 306 to 336.
        starPath(cr, x + 30, 321, 8, 3.5, 5);
        setColor(cr, hex(0xc8323c));
        cairo_fill(cr);
    }
    for (double x : {120.0, 480.0, 860.0})
        streetLamp(cr, x, 470, 150);
    fence(cr, 0, 330, 560, 44);
    fence(cr, 700, 1024, 560, 44);
    crate(cr, 380, 560, 70, 40,
          hex(0x8a5a30)); // a snowman is hidden here, so none stands in the street
    cairo_new_path(cr);   // a bench with snow on it
    // Seat and backrest are two rectangles in one path, so a single fill and outline serves both.
    // The snow drawn later covers the backrest's top edge at 578.
    cairo_rectangle(cr, 560, 600, 140, 12);
    cairo_rectangle(cr, 560, 578, 140, 10);
    fillKeep(cr, hex(0x8a5a30));
    outline(cr, kInk, 2);
    for (double x : {570.0, 686.0})
        strokeLine(cr, x, 612, x, 640, hex(0x2a2a34), 5);
    cairo_new_path(cr);
    roundedRect(cr, 556, 570, 148, 10, 5);
    setColor(cr, hex(0xf6f9ff));
    cairo_fill(cr);
    cairo_new_path(cr); // a red post box
    roundedRect(cr, 846, 580, 40, 70, 12);
    fillVertical(cr, 580, 650, hex(0xe8404a), hex(0x9a1822));
    outline(cr, kInk, 2.5);
    strokeLine(cr, 854, 600, 878, 600, kInk, 3);
    cairo_new_path(cr);
    // The snow cap is 4 units wider than the box on either side and goes on last, over the box's
    // outline.
    roundedRect(cr, 842, 574, 48, 12, 6);
    setColor(cr, hex(0xf6f9ff));
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) { // a pile of snowballs
        cairo_new_path(cr);
        // i % 3 is the column and i / 3 the row. The upper row moves right by 9, half the pitch of
        // 18, so its balls sit over the gaps: 440, 458, 476 below and 449, 467, 485 above.
        ellipsePath(cr, 440 + (i % 3) * 18 + (i / 3) * 9, 700 - (i / 3) * 15, 10, 10);
        fillRadial(cr, 436 + (i % 3) * 18, 696 - (i / 3) * 15, 12, hex(0xffffff), hex(0xc8d4ec));
        outline(cr, withAlpha(kInk, 0.4), 1.2);
    }
    for (int i = 0; i < 4; ++i)
        pine(cr, 60 + i * 300, 740, rng.uniform(120, 170), hex(0x2a6a3a));
    for (int i = 0; i < 6; ++i)
        present(cr, rng.uniform(40, 980), rng.uniform(600, 720), rng.uniform(30, 46),
                rng.uniform(26, 40), houseColour(rng), hex(0xfff4e0));
    // Comes last so the flakes fall in front of the whole scene. It is handed one drawn number
    // instead of the generator.
    snowfall(cr, 0, 0, 1024, 768, 300, rng.next());
}

void forest(cairo_t* cr, Random& rng) {
    nightSky(cr, 1024, 768, hex(0x050a24), hex(0x1a3a6a), 260, rng);
    moon(cr, 520, 80, 34);
    cairo_new_path(cr); // a ribbon of northern light
    // The lower edge runs back through the same x positions 60 units further down, so the ribbon
    // has an even height. The gradient goes from clear at y = 60 to 25% at 280, which leaves the
    // upper side faint.
    cairo_move_to(cr, 0, 160);
    cairo_curve_to(cr, 300, 60, 600, 220, 1024, 110);
    cairo_line_to(cr, 1024, 170);
    cairo_curve_to(cr, 600, 280, 300, 120, 0, 220);
    cairo_close_path(cr);
    fillVertical(cr, 60, 280, hex(0x4af0a0, 0.0), hex(0x4af0a0, 0.25));
    cairo_new_path(cr);
    for (int i = 0; i < 16; ++i) // the far edge of the forest reaches high into the sky
        pine(cr, i * 68 + rng.uniform(-20, 20), 470, rng.uniform(330, 430), hex(0x0c2220));
    snowHills(cr, 1024, 470, 768, hex(0xc8d8f0), rng);
    for (int layer = 0; layer < 3; ++layer)
        for (int i = 0; i < 12; ++i) {
            // Layers run from far to near: bases start at 430, 540 and 650, heights gain 40 a
            // layer, and the green brightens. The divisor 2.0 keeps the mix fractional (0, 0.5,
            // 1); with an integer 2 the middle layer would get the darkest colour.
            const double x = rng.uniform(-30, 1054), base = 430 + layer * 110 + rng.uniform(0, 40);
            pine(cr, x, base, rng.uniform(160, 260) + layer * 40,
                 mix(hex(0x0e2a24), hex(0x2a6a44), layer / 2.0));
        }
    for (int i = 0; i < 14; ++i) { // mushrooms, stumps and stones on the forest floor
        const double x = rng.uniform(0, 1024), y = rng.uniform(560, 760);
        cairo_new_path(cr);
        // Odd passes draw a stump, even ones a stone, both standing near y. The stone takes one
        // more draw for its width, so changing the test or the count shifts the trees' later
        // companions such as fireflies and snow.
        if (i % 2) {
            roundedRect(cr, x - 22, y - 30, 44, 30, 6);
            fillKeep(cr, hex(0x6a4428));
            outline(cr, kInk, 2);
            cairo_new_path(cr);
            ellipsePath(cr, x, y - 30, 22, 7);
            fillKeep(cr, hex(0xe8cfa0));
            outline(cr, kInk, 1.5);
        } else {
            ellipsePath(cr, x, y - 10, rng.uniform(18, 30), 12);
            fillVertical(cr, y - 22, y, hex(0x8a94a8), hex(0x4a5468));
            outline(cr, kInk, 1.5);
        }
    }
    for (int i = 0; i < 5; ++i) { // a fallen log and a sign post
        cairo_new_path(cr);
        roundedRect(cr, 60 + i * 200, 736 - (i % 2) * 20, 120, 22, 11);
        // One gradient range covers both log heights, 716 to 738 and 736 to 758, so the lower logs
        // come out darker.
        fillVertical(cr, 716, 760, hex(0x8a5a30), hex(0x4a2a14));
        outline(cr, kInk, 2);
    }
    strokeLine(cr, 300, 640, 300, 520, hex(0x6a4428), 8);
    cairo_new_path(cr);
    // Painted after the post, whose top end at y = 520 it hides.
    roundedRect(cr, 250, 520, 110, 34, 6);
    fillVertical(cr, 520, 554, hex(0xb07a44), hex(0x7a4a24));
    outline(cr, kInk, 2.5);
    for (int i = 0; i < 20; ++i) { // fireflies of light
        const double x = rng.uniform(0, 1024), y = rng.uniform(200, 700);
        glow(cr, x, y, 10, hex(0xfff0a0, 0.7));
    }

    snowfall(cr, 0, 0, 1024, 768, 200, rng.next());
}

void frozenLake(cairo_t* cr, Random& rng) {
    nightSky(cr, 1024, 768, hex(0x2a4a8a), hex(0xf0b8a0), 40, rng);
    cairo_new_path(cr); // distant mountains
    // The far range comes first and the nearer, lower one over it. Even points are peaks and odd
    // ones valleys 90 units deeper. The deepest near valley is 200 + 90 + 30 = 320, so the ridge
    // stays above the base line at 340. Twelve steps of 85.3 reach 1023.6, and the last line
    // closes the gap to the edge.
    for (int range = 0; range < 2; ++range) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 340);
        for (int i = 0; i <= 12; ++i)
            cairo_line_to(cr, i * 85.3,
                          (range ? 200 : 110) + (i % 2 ? 90 : 0) + rng.uniform(-30, 30));
        cairo_line_to(cr, 1024, 340);
        cairo_close_path(cr);
        fillVertical(cr, range ? 160 : 80, 340, range ? hex(0xf4f8ff) : hex(0xc8d4f0),
                     range ? hex(0x8a9ac8) : hex(0x6a7aa8));
        cairo_new_path(cr);
    }
    for (int i = 0; i < 18; ++i) // pines climbing the slopes
        pine(cr, rng.uniform(0, 1024), rng.uniform(230, 330), rng.uniform(40, 80), hex(0x2a5a4a));
    // This lower row is painted after the slope pines and is taller, which brings it closer to the
    // viewer.
    for (int i = 0; i < 14; ++i)
        pine(cr, rng.uniform(0, 1024), rng.uniform(340, 370), rng.uniform(70, 120), hex(0x1e4a3a));
    cairo_new_path(cr); // the frozen lake
    // Spans y = 350 to 690, the same range as the gradient, and x = 40 to 1080, so the right shore
    // lies outside the picture.
    ellipsePath(cr, 560, 520, 520, 170);
    fillVertical(cr, 350, 690, hex(0xbfe4f8), hex(0x7ab4e0));
    outline(cr, hex(0xffffff, 0.8), 4);
    for (int i = 0; i < 14; ++i) { // skate marks and cracks
        cairo_new_path(cr);
        const double x = rng.uniform(180, 940), y = rng.uniform(400, 640);
        cairo_move_to(cr, x, y);
        // Control points 20 above and 20 below the ends bend the mark into a shallow S, 130 units
        // long.
        cairo_curve_to(cr, x + 40, y - 20, x + 80, y + 20, x + 130, y);
        setColor(cr, hex(0xffffff, 0.6));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_new_path(cr); // snowy banks in front
    cairo_move_to(cr, 0, 768);
    cairo_line_to(cr, 0, 600);
    cairo_curve_to(cr, 200, 660, 300, 720, 520, 730);
    cairo_curve_to(cr, 760, 740, 900, 680, 1024, 700);
    cairo_line_to(cr, 1024, 768);
    cairo_close_path(cr);
    fillVertical(cr, 600, 768, hex(0xffffff), hex(0xd0dcf0));
    cairo_new_path(cr);
    for (double x : {60.0, 140.0, 960.0})
        pine(cr, x, 650, rng.uniform(200, 260), hex(0x2a6a3a));
    // A bench and a little hut by the shore.
    house(cr, 820, 420, 130, 150, hex(0xa05a3a), hex(0x4a2a2a), rng);
    cairo_new_path(cr);
    cairo_rectangle(cr, 300, 700, 160, 14);
    fillKeep(cr, hex(0x8a5a30));
    outline(cr, kInk, 2);
    for (double x : {310.0, 440.0})
        strokeLine(cr, x, 714, x, 744, hex(0x5a3a1a), 6);
    for (int i = 0; i < 10; ++i) { // lumps of snow and stones on the ice
        const double x = rng.uniform(180, 940), y = rng.uniform(430, 650), r = rng.uniform(8, 18);
        cairo_new_path(cr);
        ellipsePath(cr, x, y, r, r * 0.55);
        // Passes 0, 3, 6 and 9 make grey stones, the others snow. The gradient covers a full r
        // above and below the centre while the ellipse reaches just 0.55 r, so the end colours are
        // not quite met and the shading stays soft.
        fillVertical(cr, y - r, y + r, i % 3 ? hex(0xffffff) : hex(0x8a94a8),
                     i % 3 ? hex(0xc8d6ee) : hex(0x4a5468));
        outline(cr, withAlpha(kInk, 0.4), 1.2);
    }
    snowfall(cr, 0, 0, 1024, 768, 180, rng.next());
}

void market(cairo_t* cr, Random& rng) {
    nightSky(cr, 1024, 768, hex(0x1a1440), hex(0x6a4a8a), 100, rng);
    for (int i = 0; i < 8; ++i)
        house(cr, -30 + i * 140, 300, 130, 200, houseColour(rng), hex(0x4a2a3a), rng);
    cairo_new_path(cr); // cobbled square with snow
    // The square begins at y = 300, the houses' base line, so the houses stand on its far edge.
    cairo_rectangle(cr, 0, 300, 1024, 468);
    fillVertical(cr, 300, 768, hex(0xb8b0c0), hex(0x7a7088));
    for (int i = 0; i < 260; ++i) {
        cairo_new_path(cr);
        ellipsePath(cr, rng.uniform(0, 1024), rng.uniform(300, 768), rng.uniform(6, 12),
                    rng.uniform(4, 7));
        setColor(cr, i % 3 ? hex(0x8a8098, 0.6) : hex(0xf4f8ff, 0.7));
        cairo_fill(cr);
    }
    bunting(cr, 0, 120, 1024, 120, 60, rng);
    christmasTree(cr, 512, 420, 300, rng, false); // a star is hidden here: the tree wears a bow
    // Three stalls with striped roofs and goods on the counters.
    static constexpr std::uint32_t roofs[] = {0xd8323c, 0x2f8a4a, 0x3a6fd8};
    for (int s = 0; s < 3; ++s) {
        // Stalls start at x = 40, 380 and 720. The middle one, painted after the tree, spans the
        // tree's centre at 512 with its roof from y = 360, so it hides the foot at 420 and the
        // tree rises behind it. roofs needs one colour per stall.
        const double x = 40 + s * 340, top = 360;
        cairo_new_path(cr);
        cairo_rectangle(cr, x, top + 60, 260, 200);
        fillVertical(cr, top + 60, top + 260, hex(0xc08a50), hex(0x7a4a24));
        outline(cr, kInk, 3);
        // Six strips of 50 make an awning 300 wide over a 260 stall, overhanging 20 at both ends.
        // Even strips take the stall's colour, odd ones are cream. The curved lower edge dips to
        // top + 72, three quarters of the way to its control points.
        for (int k = 0; k < 6; ++k) {
            cairo_new_path(cr);
            cairo_move_to(cr, x - 20 + k * 50, top);
            cairo_line_to(cr, x + 30 + k * 50, top);
            cairo_line_to(cr, x + 30 + k * 50, top + 60);
            cairo_curve_to(cr, x + 18 + k * 50, top + 76, x - 8 + k * 50, top + 76, x - 20 + k * 50,
                           top + 60);
            cairo_close_path(cr);
            fillKeep(cr, k % 2 ? hex(0xfff4e0) : hex(roofs[s]));
            outline(cr, kInk, 2);
        }
        garland(cr, x - 10, top + 70, x + 270, top + 70, 16, rng);
        shelf(cr, x + 10, x + 250, top + 150, rng);
        cairo_new_path(cr);
        // The counter's upper edge, top + 210 = 570, is also the base line given to clutterRow(),
        // so the goods stand on it.
        cairo_rectangle(cr, x - 10, top + 210, 280, 18);
        fillKeep(cr, hex(0x8a5a30));
        outline(cr, kInk, 2.5);
        clutterRow(cr, x + 10, x + 250, top + 210, 32, 6, rng);
    }
    for (double x : {20.0, 1000.0})
        streetLamp(cr, x, 760, 260);
    for (int i = 0; i < 6; ++i)
        crate(cr, rng.uniform(20, 940), rng.uniform(680, 740), rng.uniform(40, 70),
              rng.uniform(30, 50), hex(0xa07040));
    snowfall(cr, 0, 0, 1024, 768, 220, rng.next());
}

void rooftops(cairo_t* cr, Random& rng) {
    nightSky(cr, 1024, 768, hex(0x040a28), hex(0x2a3a78), 300, rng);
    moon(cr, 512, 140, 70);
    // Far roofs, then the near rooftops the player looks across.
    for (double x : {150.0, 860.0}) { // a steeple and a clock tower stand above the town
        // Tells the two towers apart by position: 150 is the clock tower, 860 the steeple. The
        // steeple's tip rises to y = 40 against 110, and the clock hands are left off its disc.
        const bool steeple = x > 500;
        cairo_new_path(cr);
        cairo_rectangle(cr, x - 40, 170, 80, 300);
        fillVertical(cr, 170, 470, hex(0x3a3a5a), hex(0x1e1e34));
        outline(cr, kInk, 2.5);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 50, 172);
        cairo_line_to(cr, x, steeple ? 40 : 110);
        cairo_line_to(cr, x + 50, 172);
        cairo_close_path(cr);
        fillVertical(cr, 40, 172, hex(0x4a3a5a), hex(0x2a1e3a));
        outline(cr, kInk, 2.5);
        cairo_new_path(cr);
        ellipsePath(cr, x, 220, 24, 24);
        fillVertical(cr, 196, 244, hex(0xfff0b0), hex(0xe0a840));
        outline(cr, kInk, 2);
        if (!steeple) {
            strokeLine(cr, x, 220, x, 204, kInk, 2.5);
            strokeLine(cr, x, 220, x + 10, 224, kInk, 2.5);
        }
        for (double wy : {290.0, 360.0}) {
            cairo_new_path(cr);
            roundedRect(cr, x - 12, wy, 24, 40, 10);
            fillVertical(cr, wy, wy + 40, hex(0xfff0a0), hex(0xffa838));
            outline(cr, kInk, 2);
        }
    }
    for (int i = 0; i < 10; ++i)
        house(cr, -40 + i * 115, 460, 110, 200, hex(0x2a2a4a), hex(0x1a1a34), rng);
    for (int i = 0; i < 5; ++i) {
        // Roofs are 260 wide at a pitch of 230, so each later one covers the last 30 units of its
        // neighbour and the row runs unbroken from -60 to 1120. The random peak anchors the ridge
        // snow, chimney, smoke and window too.
        const double x = -60 + i * 230, peak = rng.uniform(300, 380);
        cairo_new_path(cr);
        cairo_move_to(cr, x, 768);
        cairo_line_to(cr, x, peak + 120);
        cairo_line_to(cr, x + 130, peak);
        cairo_line_to(cr, x + 260, peak + 120);
        cairo_line_to(cr, x + 260, 768);
        cairo_close_path(cr);
        fillVertical(cr, peak, 768, hex(0x5a5478), hex(0x2a2640));
        outline(cr, kInk, 3);
        // The roof shape is traced again as a clip, so slates can be laid past its edges and
        // trimmed. The clip must be lifted before the snow and smoke, which reach above the roof.
        cairo_save(cr); // rows of round slates
        cairo_move_to(cr, x, 768);
        cairo_line_to(cr, x, peak + 120);
        cairo_line_to(cr, x + 130, peak);
        cairo_line_to(cr, x + 260, peak + 120);
        cairo_line_to(cr, x + 260, 768);
        cairo_close_path(cr);
        cairo_clip(cr);
        for (double y = peak + 20; y < 768; y += 22)
            for (double sx = x + (static_cast<int>(y) / 22 % 2) * 13; sx < x + 270; sx += 26) {
                cairo_new_path(cr);
                cairo_arc(cr, sx, y, 13, 0, 3.14159);
                outline(cr, hex(0x1e1a30, 0.7), 2);
            }
        cairo_restore(cr);
        cairo_new_path(cr); // snow on the ridge
        // The outer edge lies 8 units outside the roof line. The curves return below it, so the
        // snow is 38 thick at the ridge and tapers to a point at both eaves.
        cairo_move_to(cr, x - 8, peak + 128);
        cairo_line_to(cr, x + 130, peak - 8);
        cairo_line_to(cr, x + 268, peak + 128);
        cairo_curve_to(cr, x + 200, peak + 80, x + 160, peak + 40, x + 130, peak + 30);
        cairo_curve_to(cr, x + 100, peak + 40, x + 60, peak + 80, x - 8, peak + 128);
        setColor(cr, hex(0xf4f8ff));
        cairo_fill(cr);
        // A chimney on each roof, some smoking.
        const double cx = x + 60 + rng.uniform(0, 120);
        cairo_new_path(cr);
        cairo_rectangle(cr, cx, peak + 20, 44, 90);
        fillKeep(cr, hex(0xa04a34));
        outline(cr, kInk, 2.5);
        cairo_new_path(cr);
        roundedRect(cr, cx - 6, peak + 12, 56, 14, 6);
        fillKeep(cr, hex(0xf4f8ff));
        for (int k = 0; k < 4; ++k)
            glow(cr, cx + 22 + k * 8, peak - 10 - k * 26, 18 + k * 4, hex(0xc0c8e0, 0.3));
        // A lit attic window.
        const double wx = x + 100, wy = peak + 150;
        // The halo shares the window's centre and is painted first, so it shows around the bright
        // pane and not over it.
        glow(cr, wx + 30, wy + 25, 50, hex(0xffc860, 0.4));
        cairo_new_path(cr);
        roundedRect(cr, wx, wy, 60, 50, 6);
        fillVertical(cr, wy, wy + 50, hex(0xfff0a0), hex(0xffa838));
        outline(cr, kInk, 2.5);
    }
    garland(cr, 0, 420, 500, 470, 50, rng);
    garland(cr, 520, 470, 1024, 430, 50, rng);
    for (int i = 0; i < 8; ++i) { // snow caught on the slates
        cairo_new_path(cr);
        ellipsePath(cr, rng.uniform(40, 980), rng.uniform(560, 740), rng.uniform(20, 40), 7);
        setColor(cr, hex(0xf4f8ff, 0.9));
        cairo_fill(cr);
    }
    snowfall(cr, 0, 0, 1024, 768, 260, rng.next());
}

} // namespace assetgen::scenes

namespace assetgen {

namespace {

// A frosted column behind the find list (design x up to 100, y from 171 up), so its entries
// read over any scene. Nothing is hidden there: taps in that strip are ignored.
void listColumn(cairo_t* cr) {
    cairo_new_path(cr);
    roundedRect(cr, 3, 92, 86, 482, 18);
    fillVertical(cr, 92, 574, hex(0xffffff, 0.42), hex(0xe8f0ff, 0.34));
    outline(cr, hex(0xf0d890, 0.9), 2.5);
    // The dividers keep 11 units clear of the column's sides (3 to 89) and must follow the spacing
    // of the list entries.
    for (double y : {157.0, 258.0, 360.0, 463.0}) // faint dividers between the five slots
        strokeLine(cr, 14, y, 78, y, hex(0xffffff, 0.5), 1.5);
}

} // namespace

void scenes::drawScene(int level, cairo_t* cr) {
    using Draw = void (*)(cairo_t*, Random&);
    // Order is the level numbering: level 1 is entry 0. The range test below guards the index, so
    // a new scene needs both changed.
    static constexpr Draw all[] = {livingRoom, village, workshop, forest,  kitchen,
                                   frozenLake, attic,   market,   bedroom, rooftops};
    if (level < 1 || level > 10) return;
    Random rng(static_cast<std::uint64_t>(1000 + level)); // the same seed every time: same scene
    // Keeps colour, line width, clip or transform changes made by a scene from reaching the
    // caller's context.
    cairo_save(cr);
    all[level - 1](cr, rng);
    cairo_restore(cr);
}

void generateBackgrounds(const Context& ctx) {
    for (int level = 1; level <= 10; ++level) {
        Picture pic(1024, 768);
        // The order matters: hiding places go over the finished scene, and the list column goes
        // over both so the find list stays readable. drawScene() by itself adds neither.
        scenes::drawScene(level, pic.cr());
        drawHidingPlaces(pic.cr(), level, ctx.level(level));
        listColumn(pic.cr());
        ctx.save(pic, "level_" + std::to_string(level) + "_bg.png");
    }
}

} // namespace assetgen
