// Pictures of every screen, drawn by the SDL renderer (offscreen, and in a window when there
// is a display), saved for review in <build>/screenshots/ and checked at chosen places: the
// frame is not black, and chosen pictures are drawn where they belong and on top there.
#include "Harness.h"
#include "app/Autoplay.h"
#include "app/GameApplication.h"
#include "level/All_Phase.h"
#include "panel/Coman_Panal.h"
#include "platform/ads/Ads.h"
#include "screens/LoadingScreen.h"
#include "screens/MainScreen.h"
#include "screens/level_screen.h"
#include "state/GameState.h"

#include <gtest/gtest.h>

#ifdef YULEFIND_HAS_SDL
#include <sleigh/sdl/SdlBackend.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#ifndef YULEFIND_BINARY_DIR
// Fallback when the build passes no directory: the pictures then go below the working directory.
#define YULEFIND_BINARY_DIR "."
#endif

namespace {

using sleigh::Color4B;
using sleigh::Node;
using sleigh::Vec2;

struct ShotCase {
    bool window; // false: SDL's offscreen driver
    sleigh::Size size;
};

// GoogleTest finds this printer by argument-dependent lookup, so it must stay in the same
// namespace as ShotCase; failure messages then show, say, "window 1024x768" instead of raw bytes.
void PrintTo(const ShotCase& c, std::ostream* os) {
    *os << (c.window ? "window " : "offscreen ") << c.size.width << "x" << c.size.height;
}

// Serves both as the GoogleTest name suffix and as the picture folder's name, so it must be unique
// per case and hold only letters, digits and underscores. The casts to int matter for that:
// std::to_string of a float would put a decimal point in it. An offscreen 1280 x 720 case gives
// "offscreen_1280x720".
std::string caseName(const ::testing::TestParamInfo<ShotCase>& info) {
    return std::string(info.param.window ? "window_" : "offscreen_") +
           std::to_string(static_cast<int>(info.param.size.width)) + "x" +
           std::to_string(static_cast<int>(info.param.size.height));
}

// A node's bounding box is in its parent's space, so two opposite corners are taken to world space
// through the parent; a node without a parent is already there. The minimum and maximum put the
// corners in order again if an ancestor mirrors them. Two corners describe the box only as long as
// no ancestor is rotated.
sleigh::Rect worldBox(const Node& node) {
    sleigh::Rect box = node.getBoundingBox();
    const Node* parent = node.getParent();
    if (!parent) return box;
    Vec2 a = parent->convertToWorldSpace(box.origin);
    Vec2 b = parent->convertToWorldSpace({box.maxX(), box.maxY()});
    Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
    return {lo, {std::max(a.x, b.x) - lo.x, std::max(a.y, b.y) - lo.y}};
}

Vec2 worldCentre(const Node& node) {
    sleigh::Rect b = worldBox(node);
    return {b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
}

// The strongest channel decides, so a pure blue of 200 counts as 200 and not as a dim average.
// Alpha plays no part.
int brightness(Color4B c) {
    return std::max({int{c.r}, int{c.g}, int{c.b}});
}

// Each channel is judged by itself: 200 against 152 passes, 200 against 151 does not. The slack
// lets soft edges and translucent pixels differ a little between a black background and the real
// one.
bool near(Color4B a, Color4B b) {
    constexpr int kTolerance = 48;
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance &&
           std::abs(a.b - b.b) <= kTolerance;
}

class Screenshots : public ::testing::TestWithParam<ShotCase> {
  protected:
    // A skip or a failed assertion here returns at once, and GoogleTest then leaves out the test
    // body but still calls TearDown.
    void SetUp() override {
        if (GetParam().window) {
            const char* display = std::getenv("DISPLAY");
            if (!display || !*display) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
        }
        state::resetToProcessStart();
        Ads::clearRequests();
        sleigh::sdl::SdlOptions o;
        // The same size as the harness gets, so that world points of the scene can be used as
        // sampling points in the SDL frame.
        o.visibleSize = GetParam().size;
        o.offscreen = !GetParam().window;
        o.audio = false;
        o.vsync = false;
        ASSERT_TRUE(sdl.open(o)) << sdl.error();
        // The game runs on the headless backend (virtual clock, recorded sound); the SDL
        // renderer draws only the frames that are looked at.
        h.backend().install();
        // The index 0 is only there to complete the parameter info; caseName does not read it. A
        // folder per case keeps the runs from overwriting each other's pictures.
        folder =
            std::filesystem::path(YULEFIND_BINARY_DIR) / "screenshots" / caseName({GetParam(), 0});
        std::filesystem::create_directories(folder);
    }
    // Also covers a shoot() that returned early with the SDL renderer still in place: the stage
    // must not keep that renderer once the fixture's `sdl` is destroyed.
    void TearDown() override { h.backend().install(); }

    // Swaps the renderer alone, in a copy of the headless services, so the clock, store and sound
    // stay the same and drawing a picture does not disturb the run.
    void drawWithSdl(bool on) {
        sleigh::Backend b = h.backend().services();
        if (on) b.renderer = sdl.services().renderer;
        sleigh::Stage::instance().setBackend(b);
    }

    /// Saves the frame shown now as <name>.png and checks that it is not black.
    void shoot(const std::string& name) {
        drawWithSdl(true);
        ASSERT_TRUE(sdl.saveScreenshot((folder / (name + ".png")).string())) << name;
        sleigh::Size v = GetParam().size;
        // Samples the centres of a 20 x 15 grid, 300 points; at a width of 1024 the first column
        // lies at x = 25.6. At least 150 of them must be brighter than 16.
        int lit = 0, all = 0;
        for (int i = 0; i < 20; ++i) {
            for (int j = 0; j < 15; ++j) {
                ++all;
                lit += brightness(sdl.pixelAt(
                           {(i + 0.5f) * v.width / 20, (j + 0.5f) * v.height / 15})) > 16;
            }
        }
        EXPECT_GE(lit * 2, all) << name << ": most of the frame is black";
        // drawnOnTop() builds its file names and messages from this, so it has to follow the
        // shoot() of the same screen.
        shotName = name;
        drawWithSdl(false);
    }

    /// Checks that `node` is drawn where it stands and that nothing covers it there: at grid
    /// points inside its box the frame shows what the node alone shows (drawn on black, with
    /// every other node hidden), wherever the node alone is not black.
    ::testing::AssertionResult drawnOnTop(const Node* node, const std::string& label) {
        if (!node) return ::testing::AssertionFailure() << label << " does not exist";
        drawWithSdl(true);
        sleigh::Rect box = worldBox(*node);
        sleigh::Size v = GetParam().size;
        // Up to 49 points from 15% to 85% of the box, away from its often transparent rim: a box
        // 100 wide at x = 200 is sampled from 215 to 285. Points off the screen are dropped.
        std::vector<Vec2> points;
        for (int i = 0; i < 7; ++i) {
            for (int j = 0; j < 7; ++j) {
                Vec2 p{box.origin.x + box.size.width * (0.15f + 0.7f * i / 6.0f),
                       box.origin.y + box.size.height * (0.15f + 0.7f * j / 6.0f)};
                if (p.x >= 0 && p.y >= 0 && p.x < v.width && p.y < v.height) points.push_back(p);
            }
        }
        // Draws the full scene again, because an earlier drawnOnTop() call left its "alone"
        // picture as the last frame. The file is rewritten under the same name.
        sdl.saveScreenshot((folder / (shotName + ".png")).string());
        std::vector<Color4B> full;
        for (Vec2 p : points)
            full.push_back(sdl.pixelAt(p));

        // Hide everything but the node, its ancestors and its own children.
        std::set<const Node*> keep;
        // Ancestors have to stay visible, since hiding one would hide the node as well.
        for (const Node* n = node; n; n = n->getParent())
            keep.insert(n);
        std::vector<Node*> hidden;
        std::vector<Node*> stack{h.scene()};
        while (!stack.empty()) {
            Node* n = stack.back();
            stack.pop_back();
            // Stopping here leaves the node's own children as they are, so they count as part of
            // it.
            if (n == node) continue;
            // Only nodes that were visible are recorded, so the restoring loop cannot reveal
            // something the game had hidden. Hiding a node takes its whole subtree out of the
            // picture, hence no descent below it.
            if (!keep.count(n) && n->isVisible()) {
                n->setVisible(false);
                hidden.push_back(n);
                continue;
            }
            for (Node* c : n->getChildren())
                stack.push_back(c);
        }
        sdl.saveScreenshot((folder / (shotName + "-alone-" + label + ".png")).string());
        int lit = 0, matching = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            Color4B alone = sdl.pixelAt(points[i]);
            // A dark point is a transparent or black part of the node, where the full frame may
            // rightly show something else.
            if (brightness(alone) <= 40) continue;
            ++lit;
            matching += near(alone, full[i]);
        }
        // Restored before any return below, so that later checks and taps meet the scene as the
        // game left it.
        for (Node* n : hidden)
            n->setVisible(true);
        drawWithSdl(false);
        // Also catches a node that lies wholly off the screen: it has no points, so `lit` stays 0.
        if (lit < 3) {
            return ::testing::AssertionFailure()
                   << label << " draws (almost) nothing at its place in " << shotName;
        }
        // Half is enough, which leaves room for translucent parts: of 30 lit points 15 matches
        // pass and 14 fail.
        if (matching * 2 < lit) {
            return ::testing::AssertionFailure() << label << " is covered in " << shotName << ": "
                                                 << matching << " of " << lit << " points match";
        }
        return ::testing::AssertionSuccess();
    }

    // A failed assertion in here leaves only this helper, so the test body goes on and its next
    // check reports the missing screen.
    void tapNode(const Node* node) {
        ASSERT_NE(node, nullptr);
        h.tap(worldCentre(*node));
    }

    Vec2 design(float x, float y) const {
        return {x * GetParam().size.width / 1024, y * GetParam().size.height / 768};
    }

    Harness h{GetParam().size};
    sleigh::sdl::SdlBackend sdl;
    std::filesystem::path folder;
    std::string shotName;
};

// One continuous run: each screen is reached by taps on the one before, so the order of the steps
// is fixed and the assertions stop the test where going on would use a null pointer.
TEST_P(Screenshots, EveryScreenAndPopup) {
    auto& stage = sleigh::Stage::instance();
    // A player who has every level open, so that the selection's last page shows them.
    h.store().setBool("isRunMoreThanOnce", true);
    h.store().setInt("GET_LEVEL_NO", 10);
    GameApplication app;
    app.initGLContextAttrs();
    app.applicationDidFinishLaunching();

    h.seconds(2.0);
    auto* loading = h.find<LoadingScreen>();
    ASSERT_NE(loading, nullptr);
    shoot("1-loading");
    EXPECT_TRUE(drawnOnTop(loading->loading_art, "art"));
    EXPECT_TRUE(drawnOnTop(loading->loading_frame, "bar-frame"));

    // Twelve seconds in all, past the loading screen's 10.1 s and its 1 s fade.
    h.seconds(10.0);
    auto* menu = h.find<MainScreen>();
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(stage.isInTransition());
    shoot("2-main-menu");
    EXPECT_TRUE(drawnOnTop(menu->play_btn, "play"));
    EXPECT_TRUE(drawnOnTop(menu->sound_btn, "sound"));

    tapNode(menu->play_btn);
    h.seconds(2.5);
    auto* selection = h.find<level_screen>();
    ASSERT_NE(selection, nullptr);
    shoot("3-level-selection-page-0");
    EXPECT_TRUE(drawnOnTop(selection->level_btn_1, "level-1"));
    EXPECT_TRUE(drawnOnTop(selection->level_btn_2, "level-2"));
    EXPECT_TRUE(drawnOnTop(selection->home_btn, "home"));
    // Two levels a page, so levels 9 and 10 are on page 4, four taps from page 0. The wait lets
    // each page change finish before the next tap.
    for (int i = 0; i < 4; ++i) {
        tapNode(selection->next_btn);
        h.seconds(0.8);
    }
    ASSERT_EQ(selection->page_no, 4);
    shoot("4-level-selection-page-4");
    EXPECT_TRUE(drawnOnTop(selection->level_btn_9, "level-9"));
    EXPECT_TRUE(drawnOnTop(selection->level_btn_10, "level-10"));
    EXPECT_EQ(selection->level_btn_10->getOpacity(), 255);

    tapNode(selection->level_btn_10);
    h.seconds(3.0);
    auto* level = h.find<All_Phase>();
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(stage.isInTransition());
    shoot("5-level-in-play");
    // Entries count from 1 and the first five fill the visible slots, so 1 and 5 are the two ends
    // of the list.
    EXPECT_TRUE(drawnOnTop(level->find_list[1], "find-list-1"));
    EXPECT_TRUE(drawnOnTop(level->find_list[5], "find-list-5"));
    EXPECT_TRUE(drawnOnTop(level->hint_bulb, "hint"));
    EXPECT_TRUE(drawnOnTop(level->pause_item, "pause"));
    ASSERT_NE(Coman_Panal_obj, nullptr);
    EXPECT_TRUE(drawnOnTop(Coman_Panal_obj->time_bg, "panel-time"));
    EXPECT_TRUE(drawnOnTop(Coman_Panal_obj->sound_btn, "panel-sound"));

    tapNode(level->pause_item);
    h.frames(2);
    ASSERT_EQ(level->popup_shown, 1.0f);
    shoot("6-pause-popup");
    EXPECT_TRUE(drawnOnTop(level->resume_item, "resume"));
    EXPECT_TRUE(drawnOnTop(level->restart_item, "restart"));
    EXPECT_TRUE(drawnOnTop(level->home_item, "home"));
    tapNode(level->resume_item);
    h.frames(2);
    ASSERT_EQ(level->popup_shown, 0.0f);

    // The built-in player finds the ten objects; the popup opens 3 s after the last.
    app::Autoplayer player;
    // At most 1800 turns, so a player that gets stuck ends in the assertion below and not in an
    // endless loop. `next_item` stays null until the level-complete popup is built.
    for (int i = 0; i < 60 * 30 && !level->next_item; ++i) {
        if (auto p = player.next(stage.getTime())) {
            h.tap(*p);
        } else {
            h.frames(1);
        }
    }
    ASSERT_NE(level->next_item, nullptr) << "the level was not completed";
    h.frames(2);
    shoot("7-level-complete-popup");
    EXPECT_TRUE(drawnOnTop(level->next_item, "next"));
    EXPECT_TRUE(drawnOnTop(level->replay_item, "replay"));
    EXPECT_TRUE(drawnOnTop(level->filled_stars[3], "third-star"));

    // Replay opens the next level (level 1 after the tenth); letting its minute run out
    // brings the game-over popup, above everything in the level.
    h.clearLog();
    tapNode(level->replay_item);
    h.seconds(1.5);
    // The replay starts a new level scene, so the old pointer must not be used any more.
    level = h.find<All_Phase>();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(h.logged("BackGround_method....Get_Level_No==1"));
    EXPECT_EQ(h.store().getInt("GET_LEVEL_NO"), 10) << "the progress stays at the last level";
    // With the 1.5 s above this makes 64.5 s since the tap, a few seconds more than the minute,
    // for the start of the level and the popup's opening.
    h.seconds(63.0);
    ASSERT_NE(Coman_Panal_obj->game_over_menu, nullptr) << "no game over after the minute";
    shoot("8-game-over-popup");
    EXPECT_TRUE(drawnOnTop(Coman_Panal_obj->restart_item, "restart"));
    EXPECT_TRUE(drawnOnTop(Coman_Panal_obj->home_item, "home"));
    EXPECT_TRUE(drawnOnTop(Coman_Panal_obj->game_over_bg, "picture"));
}

// 1280 x 720 stretches the design unevenly, by 1.25 across and 0.9375 up, so misplaced pictures
// show there that 1024 x 768 would hide.
INSTANTIATE_TEST_SUITE_P(Renderers, Screenshots,
                         ::testing::Values(ShotCase{false, {1024, 768}},
                                           ShotCase{false, {1280, 720}},
                                           ShotCase{true, {1024, 768}}),
                         caseName);

} // namespace

#endif // YULEFIND_HAS_SDL
