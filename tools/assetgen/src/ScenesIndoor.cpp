// The indoor level backgrounds: living room, workshop, kitchen, attic and bedroom.
#include "Scenes.h"

#include "Groups.h"
#include "SceneParts.h"
#include "Scenery.h"
#include "Widgets.h"

namespace assetgen::scenes {

namespace {
// Paints furnished rooms onto a cairo context, working from walls and floor towards the viewer.
// Nothing sorts by depth: a later call paints over an earlier one, so statement order is what puts
// a pillow on a quilt or a pot on a bench. Positions are fixed numbers in a 1024 x 768 picture,
// and pieces that touch repeat the same edge values, so moving one usually means moving what rests
// on it. One generator runs through a whole scene, so adding or removing a draw changes the random
// details after it.
const Rgb kInk = hex(0x3a2418);
}

// A pegboard of tools: hammer, saw, screwdriver and pliers hanging on hooks.
void toolBoard(cairo_t* cr, double x, double y, double w, double h, Random& rng) {
    cairo_new_path(cr);
    roundedRect(cr, x, y, w, h, 6);
    fillKeep(cr, hex(0xc8a070));
    outline(cr, kInk, 2.5);
    // Peg holes start 12 units in from the top left and repeat every 18. The workshop's 260 x 130
    // board gets 14 columns by 7 rows.
    for (double py = y + 12; py < y + h; py += 18)
        for (double px = x + 12; px < x + w; px += 18) {
            cairo_new_path(cr);
            ellipsePath(cr, px, py, 2, 2);
            setColor(cr, hex(0x8a6a40));
            cairo_fill(cr);
        }
    // Four equal columns, one tool centred in each: a board at x = 380 with w = 260 puts them at
    // 412.5, 477.5, 542.5 and 607.5. Tool sizes do not scale with the board, and the saw reaches y
    // + 116, so a shorter board would let it hang out below.
    const double step = w / 4;
    for (int i = 0; i < 4; ++i) {
        const double cx = x + step * (i + 0.5), top = y + 16;
        switch (i) {
        case 0: // hammer
            // The handle starts at top + 10, inside the head drawn next, so the head hides its
            // upper end.
            strokeLine(cr, cx, top + 10, cx, top + 90, hex(0x9a6a3a), 8);
            cairo_new_path(cr);
            roundedRect(cr, cx - 22, top, 44, 16, 4);
            fillVertical(cr, top, top + 16, hex(0xc8ccd4), hex(0x6a707a));
            outline(cr, kInk, 1.8);
            break;
        case 1: // saw
            cairo_new_path(cr);
            cairo_move_to(cr, cx - 12, top + 20);
            cairo_line_to(cr, cx + 12, top + 20);
            cairo_line_to(cr, cx + 6, top + 100);
            cairo_line_to(cr, cx - 6, top + 100);
            cairo_close_path(cr);
            fillVertical(cr, top + 20, top + 100, hex(0xe0e4ea), hex(0x9aa0aa));
            outline(cr, kInk, 1.5);
            cairo_new_path(cr);
            roundedRect(cr, cx - 14, top, 28, 24, 6);
            fillKeep(cr, hex(0xb8542a));
            outline(cr, kInk, 1.8);
            break;
        case 2: // screwdriver
            strokeLine(cr, cx, top + 40, cx, top + 95, hex(0xa0a6b0), 4);
            cairo_new_path(cr);
            roundedRect(cr, cx - 7, top, 14, 42, 6);
            fillKeep(cr, hex(0xe0a020));
            outline(cr, kInk, 1.8);
            break;
        default: // pliers
            // Two mirrored strokes that cross a third of the way down, at top + 30, which leaves
            // short jaws above and long grips below.
            strokeLine(cr, cx - 4, top, cx + 8, top + 90, hex(0x3a6fd8), 6);
            strokeLine(cr, cx + 4, top, cx - 8, top + 90, hex(0x3a6fd8), 6);
            break;
        }
    }
    (void)rng;
}

void livingRoom(cairo_t* cr, Random& rng) {
    room(cr, hex(0x8a2a2a), hex(0xc85a4a, 0.6), 0, hex(0x9a6a3a), 520, rng);
    window(cr, 770, 110, 170, 210, hex(0xf2e6d0), rng);
    // Repeats the window's x and width (770 and 170) and starts 10 units above it; keep the two
    // calls in step.
    curtains(cr, 770, 100, 170, 330, hex(0x2f6a3a));
    framedPicture(cr, 560, 90, 120, 90, rng);
    fireplace(cr, 380, 300, 260, 230, rng);
    garland(cr, 360, 292, 660, 292, 26, rng);
    for (double x : {420.0, 500.0, 590.0})
        knickknack(cr, x, 284, 34, rng);
    shelf(cr, 40, 330, 150, rng);
    shelf(cr, 60, 320, 280, rng);
    rug(cr, 470, 640, 300, 80, hex(0x8a2a3a));
    christmasTree(cr, 140, 700, 420, rng);
    armchair(cr, 760, 640, 190, hex(0x3a5a9a));
    table(cr, 560, 600, 140, 660, hex(0x9a6030));
    lamp(cr, 990, 640, 240, hex(0xe8c060));
    // A gift is one of the hidden things here, so no presents lie under the tree.
    crate(cr, 40, 730, 90, 50, hex(0x9a6a3a));
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        // A corner radius of half the 18-unit side turns the square into a circle. The pitch of 20
        // leaves 2 units between neighbours.
        roundedRect(cr, 46 + i * 20, 668, 18, 18, 9);
        fillKeep(cr, hex(0x8a5a30));
        outline(cr, kInk, 1.5);
    }
    clutterRow(cr, 540, 700, 586, 26, 3, rng);
}

void workshop(cairo_t* cr, Random& rng) {
    room(cr, hex(0x6a4a2a), hex(0x8a6a40, 0.5), 1, hex(0x7a5a3a), 540, rng);
    // Covers the wall that room() painted down to y = 540 with upright boards; the floor below
    // that line stays as room() left it.
    planks(cr, 0, 0, 1024, 540, 60, hex(0x8a5a30), rng, true);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, 1024, 540);
    // A black veil, 35% opaque at the ceiling and 5% at the floor line, shades the boards. It has
    // to come before the window and shelves, or it would darken them too.
    fillVertical(cr, 0, 540, {0, 0, 0, 0.35}, {0, 0, 0, 0.05});
    window(cr, 420, 70, 180, 150, hex(0xd8c8a8), rng);
    garland(cr, 0, 30, 1024, 30, 40, rng);
    for (double y : {200.0, 320.0, 440.0}) { // toy shelves on both walls
        // The shelves stop at 340 and resume at 660, leaving the middle free for the window (420
        // to 600) and the tool board (380 to 640).
        shelf(cr, 20, 340, y, rng);
        shelf(cr, 660, 1000, y, rng);
    }
    // The workbench across the middle.
    cairo_new_path(cr);
    // The top edge, y = 560, is the base line for the knickknacks and paint pots below, and the
    // legs start at its underside, 584.
    cairo_rectangle(cr, 180, 560, 660, 24);
    fillVertical(cr, 560, 584, hex(0xc08a50), hex(0x7a4a24));
    outline(cr, kInk, 3);
    for (double x : {200.0, 800.0}) {
        cairo_new_path(cr);
        cairo_rectangle(cr, x, 584, 24, 150);
        fillKeep(cr, hex(0x6a3a1a));
        outline(cr, kInk, 2);
    }
    for (int i = 0; i < 5; ++i)
        knickknack(cr, 260 + i * 120 + rng.uniform(-20, 20), 560, 34, rng);
    for (int i = 0; i < 4; ++i)
        present(cr, 260 + i * 140, 680 + rng.uniform(0, 30), 60, 50,
                hex(i % 2 ? 0x8a4ad0 : 0x2f9a4a), hex(0xfff4e0));
    for (int i = 0; i < 4; ++i)
        crate(cr, 20 + i * 60, 740, 56, 60 + i * 8, hex(0xb0804a));
    crate(cr, 900, 740, 100, 90, hex(0xa07040));
    lamp(cr, 510, 380, 110, hex(0x3a8a6a));
    toolBoard(cr, 380, 400, 260, 130, rng);
    for (int i = 0; i < 4; ++i) { // paint pots on the bench
        const double x = 640 + i * 40;
        cairo_new_path(cr);
        // Bottom edge 528 + 32 = 560 sits on the bench. Pots come after the knickknacks, so they
        // cover any random item that lands behind them.
        roundedRect(cr, x, 528, 28, 32, 4);
        fillVertical(cr, 528, 560, hex(0xd0d4dc), hex(0x8a909a));
        outline(cr, kInk, 1.8);
        cairo_new_path(cr);
        ellipsePath(cr, x + 14, 530, 14, 5);
        static constexpr std::uint32_t paints[] = {0xd8323c, 0x2f9a4a, 0x3a6fd8, 0xf0c030};
        fillKeep(cr, hex(paints[i]));
        outline(cr, kInk, 1.5);
    }
}

void kitchen(cairo_t* cr, Random& rng) {
    room(cr, hex(0xe8d8b0), hex(0xd86a5a, 0.5), 2, hex(0xb08a5a), 560, rng);
    // Checked tiles behind the counter.
    for (double y = 300; y < 420; y += 24)
        for (double x = 0; x < 1024; x += 24) {
            cairo_new_path(cr);
            cairo_rectangle(cr, x, y, 24, 24);
            // y / 24 is 12.5, 13.5 and so on, so the sum stays halfway between whole numbers and
            // the cast is not upset by rounding. The first tile gives 12, even and blue; its right
            // and lower neighbours give 13, cream.
            setColor(cr, (static_cast<int>(x / 24 + y / 24) % 2) ? hex(0xf4efe4) : hex(0x9ac0d8));
            cairo_fill(cr);
        }
    cupboard(cr, 20, 40, 300, 180, hex(0x8ab0a0));
    cupboard(cr, 700, 40, 300, 180, hex(0x8ab0a0));
    window(cr, 400, 60, 220, 170, hex(0xf2e6d0), rng);
    curtains(cr, 400, 50, 220, 120, hex(0xd8484a));
    garland(cr, 360, 38, 660, 38, 24, rng);
    shelf(cr, 40, 320, 270, rng);
    shelf(cr, 700, 990, 270, rng);
    // Counter with drawers and an oven.
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 420, 1024, 26);
    fillVertical(cr, 420, 446, hex(0xf0e8e0), hex(0xb8aca0));
    outline(cr, kInk, 2.5);
    cupboard(cr, 0, 446, 380, 120, hex(0xc89a6a));
    cupboard(cr, 600, 446, 424, 120, hex(0xc89a6a));
    cairo_new_path(cr);
    // The oven fills the gap between the two lower cupboards, which end at 380 and resume at 600,
    // with 10 units to spare on either side.
    cairo_rectangle(cr, 390, 446, 200, 120);
    fillKeep(cr, hex(0x3a3a44));
    outline(cr, kInk, 2.5);
    cairo_new_path(cr);
    roundedRect(cr, 410, 466, 160, 80, 8);
    fillVertical(cr, 466, 546, hex(0xff9a40, 0.9), hex(0x8a2a10, 0.9));
    outline(cr, hex(0xc0c0c8), 3);
    for (int i = 0; i < 7; ++i)
        knickknack(cr, 40 + i * 140 + rng.uniform(-20, 20), 420, 40, rng);
    table(cr, 200, 650, 620, 760, hex(0xa06a3a));
    cairo_new_path(cr); // tablecloth
    cairo_move_to(cr, 190, 640);
    cairo_line_to(cr, 830, 640);
    cairo_line_to(cr, 820, 700);
    cairo_line_to(cr, 200, 700);
    cairo_close_path(cr);
    fillKeep(cr, hex(0xf4f0ea));
    outline(cr, kInk, 2);
    // Stripes 15 wide with 15 between them, 21 in total, the last from 800 to 815. They keep
    // within the cloth's narrower lower edge, 200 to 820, so none spills past the slanted sides.
    for (double x = 200; x < 820; x += 30) {
        cairo_new_path(cr);
        cairo_rectangle(cr, x, 640, 15, 60);
        setColor(cr, hex(0xd83a3a, 0.55));
        cairo_fill(cr);
    }
    clutterRow(cr, 230, 800, 644, 34, 6, rng);
    // A kettle on the stove, copper pans on the tiles and a stack of plates.
    cairo_new_path(cr);
    cairo_move_to(cr, 450, 418);
    // The control points at y = 370 pull the curve up to only 382 at its middle (418 / 4 + 370 * 3
    // / 4), just under the gradient's start at 380.
    cairo_curve_to(cr, 440, 370, 540, 370, 530, 418);
    cairo_close_path(cr);
    fillVertical(cr, 380, 418, hex(0xe0e4ea), hex(0x8a909a));
    outline(cr, kInk, 2);
    strokeLine(cr, 530, 400, 556, 384, hex(0x8a909a), 6);
    cairo_new_path(cr);
    // With y down, cairo's angles run clockwise, so pi to 2 pi traces the upper half circle: the
    // kettle's handle.
    cairo_arc(cr, 490, 380, 18, 3.14159, 6.28318);
    outline(cr, kInk, 3);
    // Radii are 22, 26 and 30. Centring at 318 + r keeps the pans' top edges level at 318, where
    // the hooks end, however large the pan.
    for (int i = 0; i < 3; ++i) {
        const double x = 660 + i * 70, r = 22 + i * 4;
        strokeLine(cr, x, 300, x, 318, kInk, 3);
        cairo_new_path(cr);
        ellipsePath(cr, x, 318 + r, r, r);
        fillRadial(cr, x - r * 0.3, 318 + r * 0.7, r * 1.3, hex(0xf0a070), hex(0xa0501e));
        outline(cr, kInk, 2);
    }
    // Stacked from the bottom up, 6 units apart, so each plate overlaps the one beneath. The
    // lowest, centred at 414 with half height 6, rests on the counter at 420.
    for (int i = 0; i < 5; ++i) {
        cairo_new_path(cr);
        ellipsePath(cr, 120, 414 - i * 6, 34, 6);
        fillKeep(cr, hex(0xf6f2ea));
        outline(cr, withAlpha(kInk, 0.7), 1.5);
    }
}

void attic(cairo_t* cr, Random& rng) {
    planks(cr, 0, 0, 1024, 768, 44, hex(0x7a5a3a), rng, true);
    cairo_new_path(cr); // the sloping roof beams
    for (int side = 0; side < 2; ++side) {
        // One set of shapes serves both slopes: dir mirrors it, so the left slope spans 0 to 380
        // along the ceiling and the right one 1024 to 644.
        const double dir = side == 0 ? 1 : -1, x0 = side == 0 ? 0 : 1024;
        cairo_new_path(cr);
        cairo_move_to(cr, x0, 0);
        cairo_line_to(cr, x0 + dir * 380, 0);
        cairo_line_to(cr, x0, 460);
        cairo_close_path(cr);
        fillVertical(cr, 0, 460, hex(0x4a3020), hex(0x2a1a10));
        cairo_new_path(cr);
        // The beams shrink towards the corner: on the left they leave the ceiling at x = 380, 285,
        // 190 and 95 and meet the wall at y = 480, 365, 250 and 135.
        for (int b = 0; b < 4; ++b) {
            const double t = b / 4.0;
            strokeLine(cr, x0 + dir * 380 * (1 - t), 0, x0, 460 * (1 - t) + 20, hex(0x2a1a0e), 12);
        }
    }
    // A round window with moonlight and dusty light.
    cairo_new_path(cr);
    ellipsePath(cr, 512, 150, 90, 90);
    fillKeep(cr, hex(0x6a4a2a));
    outline(cr, kInk, 3);
    // nightSky() fills from the origin, so the origin moves to the corner of the pane's bounding
    // square (512 - 76, 150 - 76), and the clip cuts that 152-unit square to a circle. The restore
    // undoes both; without it the rest of the attic would be shifted and confined to the pane.
    cairo_save(cr);
    cairo_new_path(cr);
    ellipsePath(cr, 512, 150, 76, 76);
    cairo_clip(cr);
    cairo_translate(cr, 436, 74);
    nightSky(cr, 152, 152, hex(0x0c1a40), hex(0x3a5a9a), 20, rng);
    moon(cr, 100, 50, 18);
    cairo_restore(cr);
    strokeLine(cr, 436, 150, 588, 150, hex(0x6a4a2a), 6);
    strokeLine(cr, 512, 74, 512, 226, hex(0x6a4a2a), 6);
    cairo_new_path(cr);
    cairo_move_to(cr, 450, 200);
    cairo_line_to(cr, 574, 200);
    cairo_line_to(cr, 760, 768);
    cairo_line_to(cr, 260, 768);
    cairo_close_path(cr);
    fillVertical(cr, 200, 768, {1, 0.95, 0.8, 0.12}, {1, 0.95, 0.8, 0.02});
    // Floor and the piles of old things.
    cairo_new_path(cr);
    // Six boards of 28 fill the 168 units. They cover the light beam below y = 600, so the beam
    // ends at the floor line.
    planks(cr, 0, 600, 1024, 168, 28, hex(0x8a6440), rng);
    garland(cr, 380, 20, 644, 20, 30, rng);
    crate(cr, 20, 620, 150, 120, hex(0xa07040));
    crate(cr, 40, 500, 110, 90, hex(0x8a6038));
    crate(cr, 860, 640, 150, 130, hex(0x9a6a3a));
    cairo_new_path(cr); // a trunk
    roundedRect(cr, 600, 560, 200, 110, 16);
    fillVertical(cr, 560, 670, hex(0x5a7aa0), hex(0x2a3a5a));
    outline(cr, kInk, 3);
    for (double x : {630.0, 770.0})
        strokeLine(cr, x, 560, x, 670, hex(0xd0a040), 6);
    armchair(cr, 190, 720, 170, hex(0x8a6a4a));
    for (int i = 0; i < 6; ++i)
        knickknack(cr, 250 + i * 100 + rng.uniform(-20, 20), 740, 40, rng);
    shelf(cr, 380, 640, 330, rng);
    shelf(cr, 700, 960, 440, rng);
    shelf(cr, 60, 300, 300, rng);
    framedPicture(cr, 800, 250, 110, 90, rng);
    cairo_new_path(cr); // cobwebs in the corners
    // Threads fan out from the top left corner to points on the line between (0, 90) and (90, 0).
    for (int i = 0; i < 5; ++i)
        strokeLine(cr, 0, 0, 90 * (i / 4.0), 90 * (1 - i / 4.0), hex(0xffffff, 0.35), 1.2);
}

void bedroom(cairo_t* cr, Random& rng) {
    room(cr, hex(0x3a5a8a), hex(0xa0c0e8, 0.5), 0, hex(0xa07a4a), 500, rng);
    window(cr, 420, 90, 190, 200, hex(0xf2e6d0), rng);
    curtains(cr, 420, 80, 190, 300, hex(0xe8b040));
    garland(cr, 380, 66, 650, 66, 26, rng);
    framedPicture(cr, 120, 120, 130, 100, rng);
    framedPicture(cr, 820, 110, 100, 120, rng);
    shelf(cr, 700, 990, 280, rng);
    shelf(cr, 30, 330, 300, rng);
    // The bed on the left, a quilt of patches.
    cairo_new_path(cr);
    roundedRect(cr, 30, 380, 30, 260, 10);
    fillKeep(cr, hex(0x8a5a30));
    outline(cr, kInk, 3);
    cairo_new_path(cr);
    cairo_rectangle(cr, 50, 470, 390, 140);
    fillKeep(cr, hex(0xf4f0ea));
    outline(cr, kInk, 2.5);
    for (int i = 0; i < 12; ++i) {
        cairo_new_path(cr);
        cairo_rectangle(cr, 120 + (i % 6) * 52, 480 + (i / 6) * 60, 52, 60);
        static constexpr std::uint32_t quilt[] = {0xd8484a, 0x3a8a5a, 0xe8c050, 0x4a7ad0};
        // Adding the row number shifts the second row: colours 0 1 2 3 0 1 lie over 3 0 1 2 3 0,
        // so no patch matches the one above it.
        setColor(cr, hex(quilt[(i + i / 6) % 4]));
        cairo_fill_preserve(cr);
        outline(cr, withAlpha(kInk, 0.6), 1.5);
    }
    cairo_new_path(cr);
    // Comes after the quilt because it overlaps the corner of the first patch, which starts at
    // (120, 480).
    roundedRect(cr, 60, 440, 80, 50, 20);
    fillKeep(cr, hex(0xfbf8f2));
    outline(cr, kInk, 2);
    rug(cr, 500, 690, 260, 60, hex(0x2a6a5a));
    christmasTree(cr, 840, 690, 360, rng);
    // A gift is hidden in this room: the tree stands over a toy chest instead of presents.
    crate(cr, 930, 740, 90, 60, hex(0xc04a3a));
    for (double x : {560.0, 600.0}) {
        cairo_new_path(cr);
        ellipsePath(cr, x, 726, 18, 9);
        fillKeep(cr, hex(0xd06a9a));
        outline(cr, kInk, 1.5);
    }
    lamp(cr, 660, 520, 150, hex(0xf0a0b0));
    table(cr, 610, 520, 100, 600, hex(0x9a6030));
    clutterRow(cr, 40, 460, 740, 36, 5, rng);
}

} // namespace assetgen::scenes
