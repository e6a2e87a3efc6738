// Composes the front-end screens and a level with its panel and popups as the game places
// them, into build/<preset>/asset-review/, so the art can be looked at as players see it.
// The check here is only that every placed picture exists and lands on the screen.
#include "AssetFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace assettest;

// The defaults put a picture at the centre of the 1024 by 768 screen, unscaled and upright, so
// full-screen art is listed by name alone. The tables below fill the fields by position, so
// changing their order would change what those numbers mean.
struct Sprite {
    const char* picture;
    double x = 512, y = 384, sx = 1, sy = 1, degrees = 0;
    bool flipX = false;
};

// Draws the sprites in order, each centred on its design point, and writes the screen.
void compose(const char* name, const std::vector<Sprite>& sprites) {
    // A new cairo image surface starts fully transparent, so whatever the sprites leave uncovered
    // stays transparent in the written picture.
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
    cairo_t* cr = cairo_create(out);
    for (const Sprite& s : sprites) {
        const Image img = loadImage(packaged() / s.picture);
        // A missing picture leaves compose at once and no file is written for that screen. The
        // calling test carries on with the next screen.
        ASSERT_TRUE(img) << s.picture;
        // Only the centre point has to be on the screen; the edges of a picture may hang over.
        EXPECT_TRUE(s.x >= 0 && s.x <= 1024 && s.y >= 0 && s.y <= 768) << s.picture;
        // Saving and restoring around each sprite keeps its move, turn and scale from adding to
        // those of the next one.
        cairo_save(cr);
        // Design points count up from the bottom and cairo counts down from the top, so y is
        // flipped: a star at y 725 is centred on row 43.
        cairo_translate(cr, s.x, 768 - s.y);
        cairo_rotate(cr, s.degrees * std::numbers::pi / 180); // clockwise on screen
        // Cairo applies the last transform to the picture first: it is scaled, then turned, then
        // moved to its point. A negative x scale mirrors it, and since the origin is at the
        // picture's centre it stays in place.
        cairo_scale(cr, s.flipX ? -s.sx : s.sx, s.sy);
        // The offset of half the size puts the picture's centre on the origin. The source is fixed
        // to the transform in force at this call, so it has to come after the three above.
        cairo_set_source_surface(cr, img.surface.get(), -img.width() / 2.0, -img.height() / 2.0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    const auto dir = std::filesystem::path(YULEFIND_BINARY_DIR) / "asset-review";
    // Does nothing when the folder is already there, so each call can ask for it.
    std::filesystem::create_directories(dir);
    cairo_surface_write_to_png(out, (dir / name).c_str());
    cairo_surface_destroy(out);
}

TEST(ScreenReview, ComposesEveryScreen) {
    // Sprites are painted in list order, so backgrounds come first. The fill of the loading bar is
    // drawn at 0.6 of its width, shrunk towards its centre at x 518.
    compose("loading.png", {{"main_bg.png"},
                            {"loading_landscape.png"},
                            {"Loadinddot.png", 675, 440},
                            {"Loadinddot.png", 695, 440},
                            {"Loadindbar_1.png", 513, 300},
                            {"Loadindbar_2.png", 518, 300, 0.6}});
    // Santa spells out scale 1, 1 and angle 0 only to reach the flip flag that follows them. The
    // greeting is enlarged 1.5 times and tilted 40 degrees clockwise.
    compose("main_menu.png", {{"main_bg.png"},
                              {"main_tree.png"},
                              {"main_text_2.png", 536, 510},
                              {"main_text_1.png", 446, 660},
                              {"Santa_1.png", 117, 178, 1, 1, 0, true},
                              {"main_light_1.png"},
                              {"main_light_2.png"},
                              {"bulb_1.png", 827, 701},
                              {"bulb_2.png", 934, 686},
                              {"main_ply_button.png", 490, 300},
                              {"main_sound_button.png", 420, 150},
                              {"mmore_btn.png", 620, 150, 0.6, 0.6},
                              {"mery_christmas.png", 222, 380, 1.5, 1.5, 40}});
    compose("level_select.png", {{"level_screen_bg.png", 510, 384},
                                 {"home_btn.png", 860, 650},
                                 {"level_1.png", 270, 400, 0.8, 0.7},
                                 {"level_2.png", 730, 400, 0.8, 0.7},
                                 {"next_btn.png", 857, 140},
                                 {"previous_btn.png", 178, 140},
                                 {"mmore_btn.png", 512, 150, 0.6, 0.6}});
    // This list is the base of four pictures: it is drawn alone as level_panel.png, and again
    // beneath each of the three popups.
    const std::vector<Sprite> level = {{"level_1_bg.png"},
                                       {"lvl_2_extra_object_place.png"},
                                       {"panal_img.png"},
                                       {"star_1.png", 200, 725},
                                       {"star_2.png", 270, 725},
                                       {"star_2.png", 340, 725},
                                       {"sound_btn.png", 872, 730},
                                       {"time_lbl.png", 485, 730},
                                       {"mmore_btn.png", 963, 730, 0.6, 0.6},
                                       {"pause_btn.png", 850, 710},
                                       {"hint_bulb.png", 45, 160, 1.3, 1.3},
                                       {"Finding_obj_1_1.png", 45, 252, 0.4, 0.4},
                                       {"Finding_obj_1_2.png", 45, 358, 0.9, 0.9},
                                       {"Finding_obj_1_3.png", 45, 458, 1.2, 1.2},
                                       {"Finding_obj_1_4.png", 45, 562, 0.8, 0.8},
                                       {"Finding_obj_1_5.png", 45, 660, 0.8, 0.8}};
    compose("level_panel.png", level);
    // Works on a copy, so one popup's sprites don't leak into the next picture. The extras go at
    // the end and are therefore painted over the level and its panel.
    auto with = [&](std::vector<Sprite> extra) {
        std::vector<Sprite> all = level;
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    };
    compose("pause.png", with({{"pause_screen.png"},
                               {"resume_btn.png", 502, 505},
                               {"restart_btn.png", 502, 405},
                               {"home_btn.png", 502, 305}}));
    // All three places first get lvlcmp_star_2, then lvlcmp_star_1 is painted over the first two,
    // so the popup shows a result with two places changed and the third left as it was.
    compose("level_complete.png", with({{"lavel_complat_screen.png"},
                                        {"lc_play.png", 542, 515},
                                        {"lc_home.png", 402, 370},
                                        {"lc_ref.png", 542, 370},
                                        {"lc_sound.png", 682, 370},
                                        {"lvlcmp_star_2.png", 445, 260},
                                        {"lvlcmp_star_2.png", 540, 260},
                                        {"lvlcmp_star_2.png", 635, 260},
                                        {"lvlcmp_star_1.png", 445, 260},
                                        {"lvlcmp_star_1.png", 540, 260}}));
    compose("game_over.png", with({{"game_over_screen.png"},
                                   {"restart_btn.png", 502, 405},
                                   {"home_btn.png", 502, 305}}));
}

} // namespace
