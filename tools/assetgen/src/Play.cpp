// Pictures of a level's panel, its buttons and the three popups.
#include "Groups.h"
#include "Scenery.h"
#include "Widgets.h"

#include <numbers>

namespace assetgen {

namespace {

constexpr int W = 1024, H = 768;
const Rgb kInk = hex(0x3a2418);
constexpr double row(double designY) {
    return H - designY;
}

void smallButtons(const Context& ctx) {
    // The pause button (850, 710) and the panel's sound button (872, 730) stand under 30
    // points apart, so their 42-point pictures overlap. Each draws a smaller disc pushed away
    // from the other (pause down-left, sound up-right), so the two shapes a player sees never
    // touch and a tap on either lands on the button shown there.
    {
        Picture pic(42, 42);
        roundButton(pic.cr(), 17, 25, 31, hex(0x3a6fd8), Icon::Pause);
        ctx.save(pic, "pause_btn.png");
    }
    for (auto [icon, name] :
         {std::pair{Icon::SoundOn, "sound_btn.png"}, {Icon::SoundOff, "mute_btn.png"}}) {
        Picture pic(42, 42);
        roundButton(pic.cr(), 25, 17, 31, hex(0x2f9a4a), icon);
        ctx.save(pic, name);
    }
    for (auto [earned, name] : {std::pair{true, "star_1.png"}, {false, "star_2.png"}}) {
        Picture pic(52, 52);
        festiveStar(pic.cr(), 26, 26, 25, earned);
        ctx.save(pic, name);
    }
    for (auto [earned, name] :
         {std::pair{true, "lvlcmp_star_1.png"}, {false, "lvlcmp_star_2.png"}}) {
        Picture pic(88, 88);
        festiveStar(pic.cr(), 44, 44, 42, earned);
        ctx.save(pic, name);
    }
}

// The hint bulb: the level's hint count is written in white over its right half, so the
// glass carries a dark badge there.
void hintBulb(const Context& ctx) {
    Picture pic(56, 64);
    cairo_t* cr = pic.cr();
    glow(cr, 24, 26, 26, hex(0xfff0a0, 0.6));
    cairo_new_path(cr);
    cairo_move_to(cr, 16, 44);
    cairo_curve_to(cr, 14, 36, 4, 32, 4, 22);
    cairo_curve_to(cr, 4, 8, 14, 2, 24, 2);
    cairo_curve_to(cr, 34, 2, 44, 8, 44, 22);
    cairo_curve_to(cr, 44, 32, 34, 36, 32, 44);
    cairo_close_path(cr);
    fillRadial(cr, 18, 14, 34, hex(0xfffbe0), hex(0xffb020));
    outline(cr, kInk, 2.2);
    shine(cr, 15, 13, 5, 7, 0.9);
    cairo_new_path(cr);
    roundedRect(cr, 15, 44, 18, 14, 3);
    fillVertical(cr, 44, 58, hex(0xe0e6ee), hex(0x7a8494));
    outline(cr, kInk, 1.8);
    for (double y : {48.5, 53.0})
        strokeLine(cr, 15, y, 33, y, hex(0x5a6474), 1.4);
    cairo_new_path(cr);
    ellipsePath(cr, 36, 32, 15, 15);
    fillRadial(cr, 33, 28, 17, hex(0xe8404a), hex(0x8a1018));
    outline(cr, hex(0xfff0c0), 2);
    ctx.save(pic, "hint_bulb.png");
}

void timePlate(const Context& ctx) {
    // The plate is centred on its point but the countdown stands right of the middle, so the
    // picture is wider than the plate: its left 30 pixels stay clear of the third star.
    Picture pic(296, 58);
    cairo_t* cr = pic.cr();
    cairo_translate(cr, 30, 0);
    cairo_new_path(cr);
    roundedRect(cr, 2, 4, 262, 50, 25);
    fillVertical(cr, 4, 54, hex(0xfff0b0), hex(0xb07a18));
    outline(cr, kInk, 2.5);
    cairo_new_path(cr);
    roundedRect(cr, 8, 10, 250, 38, 19);
    fillVertical(cr, 10, 48, hex(0x2a5a9a), hex(0x142a5a));
    cairo_new_path(cr); // the digits sit on the right, in a darker window
    roundedRect(cr, 188, 13, 70, 32, 14);
    setColor(cr, {0, 0, 0.05, 0.5});
    cairo_fill(cr);
    cairo_new_path(cr); // clock face on the left
    ellipsePath(cr, 30, 29, 20, 20);
    fillKeep(cr, hex(0xfffbef));
    outline(cr, kInk, 2.5);
    strokeLine(cr, 30, 29, 30, 16, kInk, 3);
    strokeLine(cr, 30, 29, 39, 33, kInk, 3);
    TextStyle s{ctx.fonts.display(), 28, hex(0xfff6e0), kInk, 2, {0, 0, 0, 0.4}};
    drawText(cr, "Time", 100, 28, s);
    ctx.save(pic, "time_lbl.png");
}

// The play panel: a band across the top of the screen (design y from 680 up).
void panel(const Context& ctx) {
    Picture pic(W, H);
    cairo_t* cr = pic.cr();
    Random rng(71);
    const double band = row(680);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, W, band);
    fillVertical(cr, 0, band, hex(0xb8202c), hex(0x7a101a));
    cairo_new_path(cr);
    for (double x = 0; x < W; x += 28) { // a knitted pattern of small diamonds
        cairo_new_path(cr);
        cairo_move_to(cr, x + 14, band - 20);
        cairo_line_to(cr, x + 20, band - 14);
        cairo_line_to(cr, x + 14, band - 8);
        cairo_line_to(cr, x + 8, band - 14);
        cairo_close_path(cr);
        setColor(cr, hex(0xfff0d0, 0.55));
        cairo_fill(cr);
    }
    cairo_new_path(cr); // gold trim and a scalloped snowy top edge
    cairo_rectangle(cr, 0, band - 5, W, 5);
    fillVertical(cr, band - 5, band, hex(0xfff0b0), hex(0xb07a18));
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    for (double x = 0; x <= W; x += 32)
        cairo_curve_to(cr, x + 8, 14, x + 24, 14, x + 32, 0);
    cairo_close_path(cr);
    setColor(cr, hex(0xf6f9ff));
    cairo_fill(cr);
    // Insets for the score and the stars.
    // The score inset reaches to the screen edge: "100 /100" is wide, centred at x 69.
    for (auto [x, w] : {std::pair{1.0, 145.0}, {166.0, 208.0}}) {
        cairo_new_path(cr);
        roundedRect(cr, x, 14, w, 58, 22);
        setColor(cr, {0.15, 0.0, 0.02, 0.45});
        cairo_fill_preserve(cr);
        outline(cr, hex(0xf0d890, 0.9), 2.5);
    }
    for (int i = 0; i < 3; ++i) { // holly at the right end, between the buttons
        cairo_new_path(cr);
        ellipsePath(cr, 912 + i * 7, 60 + (i % 2) * 4, 5, 5);
        setColor(cr, hex(0xff3a3a));
        cairo_fill(cr);
    }
    (void)rng;
    ctx.save(pic, "panal_img.png");
}

void popupButtons(const Context& ctx) {
    const struct {
        Icon icon;
        const char* label;
        std::uint32_t colour;
        const char* name;
    } pills[] = {
        {Icon::Play, "Resume", 0x2f9a4a, "resume_btn.png"},
        {Icon::Restart, "Restart", 0xe07a24, "restart_btn.png"},
    };
    for (const auto& p : pills) {
        Picture pic(210, 80);
        pillButton(pic.cr(), ctx.fonts, 2, 2, 206, 76, hex(p.colour), p.icon, p.label);
        ctx.save(pic, p.name);
    }
    const struct {
        Icon icon;
        std::uint32_t colour;
        const char* name;
        int size;
    } rounds[] = {
        {Icon::Play, 0x2f9a4a, "lc_play.png", 124},
        {Icon::Home, 0xd8323c, "lc_home.png", 104},
        {Icon::Restart, 0xe07a24, "lc_ref.png", 104},
        {Icon::SoundOn, 0x3a6fd8, "lc_sound.png", 104},
        {Icon::SoundOff, 0x3a6fd8, "lc_mute.png", 104},
    };
    for (const auto& r : rounds) {
        Picture pic(r.size, r.size);
        roundButton(pic.cr(), r.size / 2.0, r.size / 2.0, r.size - 4, hex(r.colour), r.icon);
        ctx.save(pic, r.name);
    }
}

void popups(const Context& ctx) {
    {
        Picture pic(W, H);
        veil(pic.cr(), W, H, 0.6);
        popupPanel(pic.cr(), ctx.fonts, 322, row(600), 380, 390, "Paused");
        ctx.save(pic, "pause_screen.png");
    }
    {
        Picture pic(W, H);
        cairo_t* cr = pic.cr();
        veil(cr, W, H, 0.6);
        glow(cr, 512, row(400), 380, hex(0xfff0a0, 0.25));
        popupPanel(cr, ctx.fonts, 272, row(612), 480, 440, "Level Complete!");
        cairo_new_path(cr);                                // a shelf for the stars
        roundedRect(cr, 384, row(260) - 54, 312, 108, 40); // holds all three at 445..635
        setColor(cr, hex(0xe8d2a8, 0.8));
        cairo_fill_preserve(cr);
        outline(cr, hex(0xc9a46a), 2.5);
        ctx.save(pic, "lavel_complat_screen.png");
    }
    {
        Picture pic(W, H);
        cairo_t* cr = pic.cr();
        veil(cr, W, H, 0.65);
        popupPanel(cr, ctx.fonts, 322, row(540), 380, 320, "Game Over");
        TextStyle s{ctx.fonts.display(), 34, hex(0x8a1a1a), {0, 0, 0, 0}, 0, {0, 0, 0, 0}};
        drawText(cr, "Try again!", 512, row(470), s);
        ctx.save(pic, "game_over_screen.png");
    }
}

} // namespace

void generatePlay(const Context& ctx) {
    smallButtons(ctx);
    hintBulb(ctx);
    timePlate(ctx);
    panel(ctx);
    popupButtons(ctx);
    popups(ctx);
}

} // namespace assetgen
