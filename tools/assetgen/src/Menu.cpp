// Pictures of the loading screen, the main menu and the level selection.
#include "Groups.h"
#include "Scenery.h"
#include "Scenes.h"
#include "Widgets.h"

#include <cmath>
#include <numbers>
#include <string>

namespace assetgen {

namespace {

// The size of the full-screen pictures in pixels. row() needs H to equal the height of the design
// space.
constexpr int W = 1024, H = 768;
const Rgb kInk = hex(0x3a2418);

// Design points have their origin at the bottom left; pictures at the top left.
constexpr double row(double designY) {
    // For example, design y 480 becomes row 288.
    return H - designY;
}

// Paints from back to front: sky, moon, hills, then houses and pines if wanted, and snow over
// everything. The snowfall gets seed + 1, apart from the generator that places the scenery.
void winterNight(cairo_t* cr, std::uint64_t seed, bool village) {
    Random rng(seed);
    nightSky(cr, W, H, hex(0x081438), hex(0x3a5a9c), 220, rng);
    moon(cr, 150, 110, 46);
    snowHills(cr, W, 520, H, hex(0xe4ecfa), rng);
    if (village) {
        for (int i = 0; i < 7; ++i) {
            // Houses step by 140 and shift by at most 20 either way, so neighbours stay at least
            // 100 apart and keep their order from left to right.
            const double x = 40 + i * 140 + rng.uniform(-20, 20);
            house(cr, x, 560 + rng.uniform(0, 20), rng.uniform(70, 110), rng.uniform(80, 120),
                  mix(hex(0xa04a3a), hex(0x5a6aa0), rng.uniform(0, 1)), hex(0x5a2a2a), rng);
        }
        for (int i = 0; i < 10; ++i)
            pine(cr, rng.uniform(0, W), rng.uniform(600, 700), rng.uniform(80, 150), hex(0x1e5a3a));
    }
    snowfall(cr, 0, 0, W, H, 260, seed + 1);
}

void mainBackground(const Context& ctx) {
    Picture pic(W, H);
    winterNight(pic.cr(), 11, true);
    ctx.save(pic, "main_bg.png");
}

// Draws only the bank, trees, presents and text plate. Unlike mainBackground it paints no sky.
void loadingLandscape(const Context& ctx) {
    Picture pic(W, H);
    cairo_t* cr = pic.cr();
    Random rng(12);
    // Foreground: snowy bank with pines left and right, leaving the middle for the bar.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, H);
    cairo_line_to(cr, 0, 610);
    cairo_curve_to(cr, 300, 560, 700, 660, W, 590);
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    fillVertical(cr, 560, H, hex(0xf8fbff), hex(0xc8d6f0));
    cairo_new_path(cr);
    for (double x : {40.0, 110.0, 190.0})
        pine(cr, x, 640 + rng.uniform(0, 30), rng.uniform(180, 240), hex(0x1e6a3e));
    for (double x : {860.0, 940.0, 1000.0})
        pine(cr, x, 630 + rng.uniform(0, 30), rng.uniform(180, 240), hex(0x1e6a3e));
    present(cr, 250, 640, 60, 50, hex(0xd8323c), hex(0xffd23a));
    present(cr, 720, 650, 50, 44, hex(0x2f8a4a), hex(0xfff4e0));
    // A plate behind the bar, the percentage and the word the dots follow.
    cairo_new_path(cr);
    // row(480) is 288, so the plate covers rows 288 to 528. Its x range, 262 to 762, is centred on
    // the screen.
    roundedRect(cr, 262, row(480), 500, 240, 30);
    setColor(cr, {0.05, 0.08, 0.2, 0.55});
    // The preserving fill keeps the path, which the outline on the next line still needs.
    cairo_fill_preserve(cr);
    outline(cr, hex(0xf0d890, 0.8), 3);
    TextStyle title{ctx.fonts.display(), 58, hex(0xfff4d6), kInk, 4, {0, 0, 0, 0.4}};
    drawText(cr, "Loading", 560, row(440) - 4, title);
    ctx.save(pic, "loading_landscape.png");
}

void loadingParts(const Context& ctx) {
    {
        Picture dot(16, 16);
        glow(dot.cr(), 8, 8, 8, hex(0xfff0a0, 0.8));
        cairo_new_path(dot.cr());
        ellipsePath(dot.cr(), 8, 8, 4.5, 4.5);
        fillRadial(dot.cr(), 7, 7, 5, hex(0xffffff), hex(0xffc030));
        ctx.save(dot, "Loadinddot.png");
    }
    {
        Picture frame(440, 48);
        cairo_t* cr = frame.cr();
        cairo_new_path(cr);
        roundedRect(cr, 2, 2, 436, 44, 22);
        fillVertical(cr, 0, 48, hex(0xfff0b0), hex(0xb07a18));
        outline(cr, kInk, 2.5);
        cairo_new_path(cr);
        // The dark trough is 422 by 30 and the striped bar drawn below is 400 by 28. Centred in
        // it, the bar leaves 11 pixels free at each end and 1 above and below; change the two
        // sizes together.
        roundedRect(cr, 9, 9, 422, 30, 15);
        fillVertical(cr, 9, 39, hex(0x1a1030), hex(0x3a2a50));
        ctx.save(frame, "Loadindbar_1.png");
    }
    {
        Picture bar(400, 28);
        cairo_t* cr = bar.cr();
        cairo_new_path(cr);
        roundedRect(cr, 0, 0, 400, 28, 14);
        cairo_save(cr);
        // The clip keeps the stripes and the gloss inside the rounded ends, and lasts until the
        // restore. Preserving the path lets the cream base be filled with the same shape.
        cairo_clip_preserve(cr);
        setColor(cr, hex(0xfff8f0));
        cairo_fill(cr);
        // Stripes are 12 wide, repeat every 24 and lean 16 pixels to the right towards the top.
        // Starting left of 0 and running past 400 leaves no bare patch at either end.
        for (double x = -30; x < 420; x += 24) { // candy stripes
            cairo_new_path(cr);
            cairo_move_to(cr, x, 28);
            cairo_line_to(cr, x + 12, 28);
            cairo_line_to(cr, x + 28, 0);
            cairo_line_to(cr, x + 16, 0);
            cairo_close_path(cr);
            setColor(cr, hex(0xd8202c));
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, 400, 12);
        fillVertical(cr, 0, 12, {1, 1, 1, 0.55}, {1, 1, 1, 0});
        cairo_restore(cr);
        ctx.save(bar, "Loadindbar_2.png");
    }
}

// The tree stands at the right; its star is the spot where the sparkle effect plays.
void mainTree(const Context& ctx) {
    Picture pic(W, H);
    cairo_t* cr = pic.cr();
    Random rng(21);
    // row(315) puts the star at row 453. The tree is made (752 - 453) / 0.98, about 305 pixels
    // tall, so that the point at 0.98 of its height falls on that row. Moving base alone therefore
    // leaves the star in place.
    const double cx = 896, top = row(315), base = 752;
    glow(cr, cx, top + 160, 220, hex(0xffd070, 0.18));
    christmasTree(cr, cx, base, (base - top) / 0.98,
                  rng); // the star is drawn at 0.98 of the height
    present(cr, 800, 700, 56, 48, hex(0xd8323c), hex(0xffd23a));
    present(cr, 950, 706, 48, 42, hex(0x3a6fd8), hex(0xfff4e0));
    present(cr, 860, 720, 40, 34, hex(0x8a4ad0), hex(0x7ae08a));
    ctx.save(pic, "main_tree.png");
}

// Both light pictures share bulb positions: the first holds the strings and bulbs, the second
// the halos that blink over them.
void mainLights(const Context& ctx) {
    Picture lights(W, H), halos(W, H);
    Random rng(31);
    struct Span {
        double x0, y0, x1, y1, sag;
    };
    // The spans overlap between x 500 and 520 and run 20 pixels off each side, so the string shows
    // no gap or loose end.
    const Span spans[] = {{-20, 4, 520, 14, 24}, {500, 14, 1044, 2, 30}};
    static constexpr std::uint32_t colours[] = {0xff5a5a, 0xffd23a, 0x5ae07a, 0x5aa8ff, 0xff9ad8};
    // n counts on across both spans, so the colours do not start again: the second span begins
    // with bulb 12, which takes colour 2.
    int n = 0;
    for (const Span& s : spans) {
        garland(lights.cr(), s.x0, s.y0, s.x1, s.y1, s.sag, rng, false);
        for (int i = 0; i < 12; ++i, ++n) {
            const double u = (i + 0.5) / 12;
            const double x = s.x0 + (s.x1 - s.x0) * u;
            // 4u(1 - u) is 0 at the ends and 1 in the middle, so the bulbs follow a parabola of
            // depth sag and hang 12 pixels below it. For i = 5 on the first span, u is about
            // 0.458, which gives x 227.5 and y about 40.
            const double y = s.y0 + (s.y1 - s.y0) * u + s.sag * 4 * u * (1 - u) + 12;
            const Rgb c = hex(colours[n % 5]);
            cairo_t* cr = lights.cr();
            cairo_new_path(cr);
            roundedRect(cr, x - 4, y - 12, 8, 7, 2);
            fillKeep(cr, hex(0x2a5a30));
            outline(cr, kInk, 1.2);
            cairo_new_path(cr);
            ellipsePath(cr, x, y + 2, 6, 9);
            fillRadial(cr, x - 2, y, 10, lighter(c, 0.6), c);
            outline(cr, kInk, 1.4);
            // The halos go into the second picture in the same pass, centred on the bulb at (x, y
            // + 2). Compute positions once for both, or the blinking light will drift off its
            // bulb.
            glow(halos.cr(), x, y + 2, 36, withAlpha(c, 0.55));
            glow(halos.cr(), x, y + 2, 12, hex(0xffffff, 0.7));
        }
    }
    ctx.save(lights, "main_light_1.png");
    ctx.save(halos, "main_light_2.png");
}

void titles(const Context& ctx) {
    {
        Picture pic(560, 150);
        TextStyle s{ctx.fonts.display(), 104, hex(0xe8303a),
                    hex(0xfff6e0),       10,  {0.1, 0.05, 0.0, 0.5}};
        drawText(pic.cr(), "Yulefind", 280, 80, s);
        // The same word is drawn again at the same point with a thin dark edge, over the thick
        // cream one. It has to come second, and its last colour is fully transparent.
        TextStyle inner{ctx.fonts.display(), 104, hex(0xe8303a), kInk, 2.5, {0, 0, 0, 0}};
        drawText(pic.cr(), "Yulefind", 280, 80, inner);
        Random rng(41);
        for (int i = 0; i < 5; ++i) {
            cairo_new_path(pic.cr());
            starPath(pic.cr(), rng.uniform(30, 530), rng.uniform(12, 40), rng.uniform(7, 12), 3, 4);
            setColor(pic.cr(), hex(0xfff2a0));
            cairo_fill(pic.cr());
        }
        ctx.save(pic, "main_text_1.png");
    }
    {
        Picture pic(480, 92);
        cairo_new_path(pic.cr());
        roundedRect(pic.cr(), 6, 10, 468, 72, 36);
        fillVertical(pic.cr(), 10, 82, hex(0x2f8a4a), hex(0x1a5a30));
        outline(pic.cr(), hex(0xf0d890), 4);
        TextStyle s{ctx.fonts.display(), 50, hex(0xfff6e0), kInk, 3, {0, 0, 0, 0.4}};
        drawText(pic.cr(), "Hidden Christmas", 240, 44, s);
        ctx.save(pic, "main_text_2.png");
    }
    {
        // Shown at 1.5 times and turned, so it is drawn small.
        TextStyle s{ctx.fonts.display(), 32, hex(0xffd84a), hex(0x8a1a1a), 5, {0, 0, 0, 0.45}};
        // The width must be known before the picture can be made, but measuring needs a cairo
        // context, so a tiny throwaway picture provides one. A text 250.3 wide gives 251 + 24 =
        // 275, about 12 spare pixels on each side.
        const int width = [&] { // measured, so no letter is cut off
            Picture probe(4, 4);
            return static_cast<int>(std::ceil(textWidth(probe.cr(), "Merry Christmas", s))) + 24;
        }();
        Picture pic(width, 60);
        drawText(pic.cr(), "Merry Christmas", width / 2.0, 30, s);
        ctx.save(pic, "mery_christmas.png");
    }
}

// Santa faces left here; the menu shows him flipped, turned towards the middle.
void santa(const Context& ctx, bool armUp, const char* name) {
    // armUp changes only the waving arm and its mitten. Everything else is the same in both
    // pictures, so Santa's body stays still when one replaces the other.
    Picture pic(170, 210);
    cairo_t* cr = pic.cr();
    const Rgb red = hex(0xd4202c), white = hex(0xfbf8f2), skin = hex(0xf6c8a0);
    cairo_new_path(cr); // sack behind him
    ellipsePath(cr, 122, 120, 40, 48);
    fillVertical(cr, 70, 170, hex(0xb08050), hex(0x7a5030));
    outline(cr, kInk, 3);
    cairo_new_path(cr); // body
    cairo_move_to(cr, 40, 190);
    cairo_curve_to(cr, 30, 130, 50, 90, 85, 88);
    cairo_curve_to(cr, 120, 90, 138, 130, 128, 190);
    cairo_close_path(cr);
    fillVertical(cr, 88, 190, lighter(red, 0.2), darker(red, 0.25));
    outline(cr, kInk, 3);
    cairo_new_path(cr);
    cairo_rectangle(cr, 38, 150, 92, 14);
    fillKeep(cr, hex(0x2a1a14));
    outline(cr, kInk, 2);
    cairo_new_path(cr);
    cairo_rectangle(cr, 76, 148, 18, 18);
    outline(cr, hex(0xf0c030), 4);
    for (double x : {58.0, 108.0}) { // boots
        cairo_new_path(cr);
        roundedRect(cr, x - 22, 188, 40, 18, 8);
        fillKeep(cr, hex(0x2a1a14));
        outline(cr, kInk, 2);
    }
    // Arms: one holding the sack, the other waving (up or down).
    cairo_new_path(cr);
    if (armUp) {
        cairo_move_to(cr, 52, 104);
        cairo_line_to(cr, 22, 60);
    } else {
        cairo_move_to(cr, 52, 104);
        cairo_line_to(cr, 20, 120);
    }
    // The arm is a single line stroked twice: 24 wide in ink, then 18 wide in red, which leaves a
    // 3 pixel edge on each side. The first stroke must preserve the path for the second.
    setColor(cr, kInk);
    cairo_set_line_width(cr, 24);
    cairo_stroke_preserve(cr);
    setColor(cr, red);
    cairo_set_line_width(cr, 18);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The mitten sits near the end of the arm line, which is (22, 60) when raised and (20, 120)
    // when lowered. Move both together.
    ellipsePath(cr, armUp ? 20 : 16, armUp ? 54 : 122, 11, 11);
    fillKeep(cr, white);
    outline(cr, kInk, 2);
    cairo_new_path(cr); // beard and face
    ellipsePath(cr, 80, 64, 26, 24);
    fillKeep(cr, skin);
    outline(cr, kInk, 2.5);
    cairo_new_path(cr);
    // The beard covers the lower face, and the eyes and nose follow so that they stay on top.
    cairo_move_to(cr, 52, 66);
    cairo_curve_to(cr, 50, 110, 74, 122, 82, 124);
    cairo_curve_to(cr, 92, 122, 112, 110, 108, 66);
    cairo_curve_to(cr, 96, 80, 66, 80, 52, 66);
    fillKeep(cr, white);
    outline(cr, kInk, 2.5);
    ellipsePath(cr, 74, 56, 3, 3.5);
    ellipsePath(cr, 88, 56, 3, 3.5);
    setColor(cr, kInk);
    cairo_fill(cr);
    cairo_new_path(cr);
    ellipsePath(cr, 81, 66, 6, 5);
    fillKeep(cr, hex(0xf08a80));
    outline(cr, kInk, 1.5);
    cairo_new_path(cr); // hat
    cairo_move_to(cr, 54, 48);
    cairo_curve_to(cr, 56, 10, 100, 4, 120, 30);
    cairo_line_to(cr, 132, 52);
    cairo_curve_to(cr, 118, 40, 110, 40, 106, 48);
    cairo_close_path(cr);
    fillVertical(cr, 4, 48, lighter(red, 0.2), darker(red, 0.2));
    outline(cr, kInk, 2.5);
    cairo_new_path(cr);
    // The fur band is painted after the hat to hide its lower edge.
    roundedRect(cr, 50, 40, 62, 14, 7);
    fillKeep(cr, white);
    outline(cr, kInk, 2);
    cairo_new_path(cr);
    ellipsePath(cr, 134, 56, 9, 9);
    fillKeep(cr, white);
    outline(cr, kInk, 2);
    ctx.save(pic, name);
}

void bulb(const Context& ctx, Rgb colour, const char* name) {
    Picture pic(60, 90);
    cairo_t* cr = pic.cr();
    strokeLine(cr, 30, 0, 30, 14, hex(0x1e4a28), 4);
    // The glow lies under the glass. Its radius of 30 is half the picture's width, so it just
    // reaches the sides.
    glow(cr, 30, 56, 30, withAlpha(colour, 0.6));
    cairo_new_path(cr);
    cairo_move_to(cr, 30, 84);
    cairo_curve_to(cr, 8, 70, 12, 36, 22, 28);
    cairo_line_to(cr, 38, 28);
    cairo_curve_to(cr, 48, 36, 52, 70, 30, 84);
    cairo_close_path(cr);
    fillRadial(cr, 24, 48, 40, lighter(colour, 0.6), darker(colour, 0.1));
    outline(cr, kInk, 2);
    shine(cr, 24, 46, 5, 9, 0.8);
    cairo_new_path(cr);
    // The cap reaches down to 30 and the glass begins at 28, so painting it last hides the join.
    roundedRect(cr, 20, 12, 20, 18, 3);
    fillVertical(cr, 12, 30, hex(0xf0e0a0), hex(0x9a7a30));
    outline(cr, kInk, 2);
    ctx.save(pic, name);
}

void menuButtons(const Context& ctx) {
    {
        Picture pic(240, 100);
        pillButton(pic.cr(), ctx.fonts, 4, 4, 232, 92, hex(0x2f9a4a), Icon::Play, "Play");
        ctx.save(pic, "main_ply_button.png");
    }
    // Naming std::pair in the first entry fixes the element type, to which the second is
    // converted. The names become plain character pointers, so their lengths may differ.
    for (auto [icon, name] : {std::pair{Icon::SoundOn, "main_sound_button.png"},
                              {Icon::SoundOff, "main_mute_button.png"}}) {
        Picture pic(96, 96);
        roundButton(pic.cr(), 48, 48, 92, hex(0x3a6fd8), icon);
        ctx.save(pic, name);
    }
    {
        Picture pic(124, 124);
        roundButton(pic.cr(), 62, 62, 118, hex(0x8a4ad0), Icon::More);
        ctx.save(pic, "mmore_btn.png");
    }
    {
        Picture pic(210, 80);
        pillButton(pic.cr(), ctx.fonts, 2, 2, 206, 76, hex(0xd8323c), Icon::Home, "Home");
        ctx.save(pic, "home_btn.png");
    }
    for (auto [icon, name] :
         {std::pair{Icon::Next, "next_btn.png"}, {Icon::Previous, "previous_btn.png"}}) {
        Picture pic(110, 110);
        roundButton(pic.cr(), 55, 55, 104, hex(0x2f9a4a), icon);
        ctx.save(pic, name);
    }
}

void levelScreen(const Context& ctx) {
    Picture pic(W, H);
    cairo_t* cr = pic.cr();
    // false leaves out the houses and pines. The pines below are placed here instead, and stand in
    // front of the snowfall because winterNight has already painted it.
    winterNight(cr, 51, false);
    Random rng(52);
    for (int i = 0; i < 8; ++i)
        pine(cr, 30 + i * 135 + rng.uniform(-20, 20), 640 + rng.uniform(0, 40),
             rng.uniform(120, 190), hex(0x1e5a3a));
    // A wooden sign hanging from a garland at the top.
    garland(cr, -20, 30, W + 20, 30, 30, rng);
    cairo_new_path(cr);
    roundedRect(cr, 250, 60, 440, 96, 18);
    fillVertical(cr, 60, 156, hex(0xb87440), hex(0x7a4420));
    outline(cr, kInk, 4);
    // The ropes hang 40 pixels in from each edge of the sign and end at 62, 2 pixels inside its
    // top edge at 60.
    for (double x : {290.0, 650.0})
        strokeLine(cr, x, 30, x, 62, hex(0x5a3a20), 5);
    TextStyle s{ctx.fonts.display(), 56, hex(0xfff4d6), kInk, 4, {0, 0, 0, 0.4}};
    drawText(cr, "Choose a Level", 470, 106, s);
    ctx.save(pic, "level_screen_bg.png");
}

void levelCards(const Context& ctx) {
    static constexpr std::uint32_t colours[] = {0xd8323c, 0x2f8a4a, 0x3a6fd8, 0x8a4ad0, 0xe07a24,
                                                0x1e9a9a, 0xd04a8a, 0xb08a20, 0x4a5ad0, 0xc03a3a};
    for (int n = 1; n <= 10; ++n) {
        Picture pic(380, 440);
        cairo_t* cr = pic.cr();
        // The table must hold a colour for each of the ten levels, since level n takes entry n -
        // 1.
        const Rgb base = hex(colours[n - 1]);
        Random rng(static_cast<std::uint64_t>(60 + n));
        cairo_new_path(cr);
        // The shadow has the size of the golden frame but lies 6 pixels further right and 10
        // lower; the frame then covers the rest of it.
        roundedRect(cr, 14, 40, 356, 392, 40);
        setColor(cr, {0, 0, 0, 0.35});
        cairo_fill(cr);
        cairo_new_path(cr);
        roundedRect(cr, 8, 30, 356, 392, 40);
        fillVertical(cr, 30, 422, hex(0xfff0b0), hex(0xb07a18));
        outline(cr, kInk, 4);
        cairo_new_path(cr);
        roundedRect(cr, 26, 48, 320, 356, 28);
        fillRadial(cr, 140, 140, 380, lighter(base, 0.35), darker(base, 0.35));
        // This is the card's only use of rng: it seeds the snowfall, so the flakes depend on the
        // level number.
        snowfall(cr, 30, 52, 312, 348, 40, rng.next(), 0.5);
        cairo_new_path(cr); // hanging loop like an ornament tag
        // Cairo raises an end angle that is below the start by a full turn, so the arc runs from
        // pi to two pi, the upper half of the circle.
        cairo_arc(cr, 186, 30, 22, 3.14159, 0);
        outline(cr, hex(0xf0c030), 7);
        // A window onto the level's own scene, with the number standing over its corner.
        const double tx = 46, ty = 150, tw = 280, th = 210;
        cairo_save(cr);
        cairo_new_path(cr);
        roundedRect(cr, tx, ty, tw, th, 14);
        // The clip is set before the move and scale, so it is in card pixels. 280 / 1024 and 210 /
        // 768 are both about 0.273, so the 1024 by 768 scene shrinks without distortion.
        cairo_clip(cr);
        cairo_translate(cr, tx, ty);
        cairo_scale(cr, tw / 1024, th / 768);
        scenes::drawScene(n, cr);
        cairo_restore(cr);
        // cairo_clip used up the path, so the window's shape is built again. Its border comes
        // after the restore, or it would be scaled down and cut by the clip.
        cairo_new_path(cr);
        roundedRect(cr, tx, ty, tw, th, 14);
        outline(cr, hex(0xf0c030), 6);
        TextStyle label{ctx.fonts.display(), 64, hex(0xfff6e0), kInk, 4, {0, 0, 0, 0.4}};
        drawText(cr, "Level " + std::to_string(n), 186, 96, label);
        cairo_new_path(cr); // the number again, big, on a badge at the bottom
        // The badge spans rows 328 to 416 and so covers the lowest 32 rows of the window, which
        // ends at 360. It must be drawn after the scene.
        ellipsePath(cr, 186, 372, 44, 44);
        fillRadial(cr, 176, 360, 50, hex(0xfff6c0), hex(0xe0a020));
        outline(cr, kInk, 3);
        TextStyle number{ctx.fonts.display(), 58, hex(0x8a1a1a), {0, 0, 0, 0}, 0, {0, 0, 0, 0}};
        drawText(cr, std::to_string(n), 186, 372, number);
        ctx.save(pic, "level_" + std::to_string(n) + ".png");
    }
}

} // namespace

// Each step makes its own pictures and seeds its own generators, so no random sequence carries
// over from one call to the next.
void generateMenu(const Context& ctx) {
    mainBackground(ctx);
    loadingLandscape(ctx);
    loadingParts(ctx);
    mainTree(ctx);
    mainLights(ctx);
    titles(ctx);
    santa(ctx, false, "Santa_1.png");
    santa(ctx, true, "Santa_2.png");
    bulb(ctx, hex(0xff4a4a), "bulb_1.png");
    bulb(ctx, hex(0x4ad86a), "bulb_2.png");
    menuButtons(ctx);
    levelScreen(ctx);
    levelCards(ctx);
}

} // namespace assetgen
