// The screen and button pictures fit where the game puts them: buttons do not run into one
// another, popup buttons sit on their popup's panel, and the panel strip keeps to its band.
#include "AssetFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace assettest;

// A picture placed at a design point (origin bottom left) with a scale, as the game shows it.
struct Placement {
    const char* picture;
    double x, y, sx = 1, sy = 1;
};

struct Box {
    double x0, y0, x1, y1;
};

Box boxOf(const Placement& p) {
    const Image img = loadImage(packaged() / p.picture);
    EXPECT_TRUE(img) << p.picture;
    const double w = img ? img.width() * p.sx : 0, h = img ? img.height() * p.sy : 0;
    return {p.x - w / 2, p.y - h / 2, p.x + w / 2, p.y + h / 2};
}

bool intersects(const Box& a, const Box& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

TEST(ScreenLayout, ButtonsThatShareAScreenDoNotOverlap) {
    const std::vector<std::vector<Placement>> screens = {
        // main menu
        {{"main_ply_button.png", 490, 300},
         {"main_sound_button.png", 420, 150},
         {"mmore_btn.png", 620, 150, 0.7, 0.7}},
        // level selection: the two buttons of a page, home, next and previous
        {{"level_1.png", 270, 400, 0.8, 0.7},
         {"level_2.png", 730, 400, 0.8, 0.7},
         {"home_btn.png", 860, 650},
         {"next_btn.png", 857, 140},
         {"previous_btn.png", 178, 140},
         {"mmore_btn.png", 512, 150, 0.7, 0.7}},
        // pause popup (items relative to the menu at (2, 5))
        {{"resume_btn.png", 502, 505}, {"restart_btn.png", 502, 405}, {"home_btn.png", 502, 305}},
        // level-complete popup and its stars
        {{"lc_play.png", 542, 515},
         {"lc_home.png", 402, 370},
         {"lc_ref.png", 542, 370},
         {"lc_sound.png", 682, 370},
         {"lvlcmp_star_2.png", 445, 260},
         {"lvlcmp_star_2.png", 540, 260},
         {"lvlcmp_star_2.png", 635, 260}},
        // game over popup
        {{"restart_btn.png", 502, 405}, {"home_btn.png", 502, 305}},
        // play panel: stars, time plate and the more button at its largest pulse
        {{"star_2.png", 200, 725},
         {"star_2.png", 270, 725},
         {"star_2.png", 340, 725},
         {"sound_btn.png", 872, 730},
         {"mmore_btn.png", 963, 730, 0.7, 0.7}},
    };
    for (std::size_t s = 0; s < screens.size(); ++s)
        for (std::size_t a = 0; a < screens[s].size(); ++a)
            for (std::size_t b = a + 1; b < screens[s].size(); ++b)
                EXPECT_FALSE(intersects(boxOf(screens[s][a]), boxOf(screens[s][b])))
                    << "screen " << s << ": " << screens[s][a].picture << " at x "
                    << screens[s][a].x << " runs into " << screens[s][b].picture << " at x "
                    << screens[s][b].x;
}

// Each popup button's box lies on the opaque panel of its popup picture, not on the veil.
TEST(ScreenLayout, PopupButtonsSitOnTheirPanel) {
    const struct {
        const char* popup;
        std::vector<Placement> items;
    } popups[] = {
        {"pause_screen.png",
         {{"resume_btn.png", 502, 505}, {"restart_btn.png", 502, 405}, {"home_btn.png", 502, 305}}},
        {"lavel_complat_screen.png",
         {{"lc_play.png", 542, 515},
          {"lc_home.png", 402, 370},
          {"lc_ref.png", 542, 370},
          {"lc_mute.png", 682, 370},
          {"lvlcmp_star_1.png", 445, 260},
          {"lvlcmp_star_1.png", 635, 260}}},
        {"game_over_screen.png", {{"restart_btn.png", 502, 405}, {"home_btn.png", 502, 305}}},
    };
    for (const auto& p : popups) {
        const Image popup = loadImage(packaged() / p.popup);
        ASSERT_TRUE(popup) << p.popup;
        EXPECT_LT(popup.alpha(10, 10), 250)
            << p.popup << ": the veil must let the level show through";
        EXPECT_GT(popup.alpha(10, 10), 60) << p.popup << ": the veil must dim the level";
        for (const auto& item : p.items) {
            const Box b = boxOf(item);
            for (auto [x, y] : {std::pair{b.x0, b.y0}, {b.x0, b.y1}, {b.x1, b.y0}, {b.x1, b.y1}})
                EXPECT_EQ(popup.alpha(static_cast<int>(x), static_cast<int>(768 - y)), 255)
                    << p.popup << ": " << item.picture << " corner (" << x << ", " << y
                    << ") is off the panel";
        }
    }
}

TEST(ScreenLayout, PanelStripKeepsToTheTopBand) {
    const Image panel = loadImage(packaged() / "panal_img.png");
    ASSERT_TRUE(panel);
    for (int x = 0; x < 1024; x += 16) {
        EXPECT_EQ(panel.alpha(x, 40), 255) << "the band is solid at x " << x;
        for (int row = 92; row < 768; row += 24)
            ASSERT_EQ(panel.alpha(x, row), 0) << "x " << x << " row " << row;
    }
    for (const Placement& p : {Placement{"star_2.png", 200, 725},
                               {"time_lbl.png", 485, 730},
                               {"sound_btn.png", 872, 730},
                               {"pause_btn.png", 850, 710},
                               {"mmore_btn.png", 963, 730, 0.6, 0.6}}) {
        const Box b = boxOf(p);
        EXPECT_GE(b.y0, 680 - 0.5 * (b.y1 - b.y0)) << p.picture << " hangs below the band";
        EXPECT_LE(b.y1, 768.5) << p.picture;
    }
}

TEST(ScreenLayout, SmallPartsFitTheirNeighbours) {
    // The pause button must leave the sound button's centre free.
    const Box pause = boxOf({"pause_btn.png", 850, 710});
    EXPECT_FALSE(872 >= pause.x0 && 872 <= pause.x1 && 730 >= pause.y0 && 730 <= pause.y1);
    // The filling bar lies inside the frame of the loading bar.
    const Box frame = boxOf({"Loadindbar_1.png", 513, 300}),
              fill = boxOf({"Loadindbar_2.png", 518, 300});
    EXPECT_TRUE(fill.x0 > frame.x0 && fill.x1 < frame.x1 && fill.y0 > frame.y0 &&
                fill.y1 < frame.y1);
    // The countdown text ("00:59", about 60 points wide at size 25) sits on the time plate.
    const Box plate = boxOf({"time_lbl.png", 485, 730});
    EXPECT_TRUE(593 - 32 > plate.x0 && 593 + 32 < plate.x1 && 725 > plate.y0 && 725 < plate.y1);
    // The plate is wide, so its picture keeps clear on the left where the third star stands.
    const Box star = boxOf({"star_2.png", 340, 725});
    const Image plateImage = loadImage(assettest::packaged() / "time_lbl.png");
    for (int x = 0; x <= static_cast<int>(star.x1 - plate.x0); ++x)
        for (int y = 0; y < plateImage.height(); ++y)
            ASSERT_EQ(plateImage.alpha(x, y), 0)
                << "time plate column " << x << " covers the third star";
    // The sparkle effect of the main menu plays at (896, 315): the tree's star is there.
    const Image tree = loadImage(assettest::packaged() / "main_tree.png");
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree.alpha(896, 768 - 315), 255);
    // The three loading dots stand apart.
    const Box dot = boxOf({"Loadinddot.png", 675, 440});
    EXPECT_LT(dot.x1 - dot.x0, 20);
}

} // namespace
