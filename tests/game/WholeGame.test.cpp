// The whole game through the real program: a fresh start, the menu, the level selection, all
// ten levels one after another through the next-level button and the loading screen, home,
// and a second launch on the same data folder with every level open. Also the built-in
// player, and a recording of it replayed to the same log.
#include "AppProcess.h"
#include "GameSoak.h"
#include "Harness.h"
#include "app/Autoplay.h"
#include "app/GameApplication.h"
#include "level/All_Phase.h"
#include "level/LevelContent.h"
#include "panel/Coman_Panal.h"
#include "platform/ads/Ads.h"
#include "screens/MainScreen.h"
#include "screens/level_screen.h"
#include "state/GameState.h"

#include <gtest/gtest.h>

#include <array>
#include <future>
#include <map>
#include <random>
#include <set>
#include <sstream>

namespace {

using app_test::containsInOrder;
using app_test::lines;
using app_test::runYulefind;
using sleigh::Vec2;

// Buttons, in design points: the main menu's play button, the level selection's buttons, the
// popups' items (each popup menu stands at (2, 5) and its items are placed relative to it).
constexpr Vec2 kPlay{490, 300};
constexpr Vec2 kNextPage{857, 140};
constexpr Vec2 kPauseButton{850, 710};
constexpr Vec2 kPauseHome{2 + 500, 5 + 300};
constexpr Vec2 kCompleteNext{2 + 540, 5 + 510};
constexpr Vec2 kCompleteHome{2 + 400, 5 + 365};

Vec2 levelButton(int level) {
    return {level % 2 == 1 ? 270.0f : 730.0f, 400};
}

/// Writes a replay from the design tables and the real picture sizes (read through a headless
/// stage over the built assets), keeping the game-time plan of the run.
class ReplayPlan {
  public:
    explicit ReplayPlan(sleigh::Size visible)
        : sx_(visible.width / 1024.0f), sy_(visible.height / 768.0f) {}

    void tap(double t, Vec2 designPoint) { tapAt(t, {designPoint.x * sx_, designPoint.y * sy_}); }
    void tapAt(double t, Vec2 p) {
        text_ << sleigh::format("%.3f tap %.2f %.2f\n", t, static_cast<double>(p.x),
                                static_cast<double>(p.y));
    }
    void end(double t) { text_ << sleigh::format("%.3f end\n", t); }
    std::string text() const { return text_.str(); }

    /// Taps the ten objects of `level` in slot order from `start`, `gap` seconds apart; each
    /// point lies on its object and off every object not yet found and the dead areas.
    void findAll(int level, double start, double gap) {
        auto& stage = sleigh::Stage::instance();
        std::array<sleigh::Rect, 11> boxes{};
        for (int k = 1; k <= 10; ++k) {
            sleigh::Size px = stage.pictureSize(sleigh::format("Finding_obj_%d_%d.png", level, k));
            float w = px.width * sx_, h = px.height * sy_;
            const Vec2 d = level_content::levelContent(level)->objects[k - 1];
            boxes[static_cast<std::size_t>(k)] = {{d.x * sx_ - w / 2, d.y * sy_ - h / 2}, {w, h}};
        }
        sleigh::Size bulb = stage.pictureSize("hint_bulb.png");
        float bw = bulb.width * 1.3f * sx_, bh = bulb.height * 1.3f * sy_;
        sleigh::Rect hint{{45 * sx_ - bw / 2, 160 * sy_ - bh / 2}, {bw, bh}};
        auto allowed = [&](Vec2 p) {
            if (p.x <= 100 * sx_ + 2 && p.y >= std::min(171.0f, 171 * sy_) - 2) return false;
            if (p.y >= 680 * sy_ - 2 || p.x >= 1024 * sx_ - 2 || p.x < 2 || p.y < 2) return false;
            return !hint.containsPoint(p);
        };
        for (int k = 1; k <= 10; ++k) {
            std::vector<sleigh::Rect> unfound;
            for (int j = k + 1; j <= 10; ++j)
                unfound.push_back(boxes[static_cast<std::size_t>(j)]);
            auto p = app::pickTapPoint(boxes[static_cast<std::size_t>(k)], unfound, allowed);
            ASSERT_TRUE(p.has_value()) << "level " << level << " object " << k;
            tapAt(start + gap * (k - 1), *p);
        }
    }

  private:
    float sx_, sy_;
    std::ostringstream text_;
};

/// Game-time plan of the first launch: the times bind the loading screen (10.1 s plus its
/// 1 s fade), the fades of the menu (2 s) and of the level buttons (1 s), and the 3 s before
/// the level-complete popup. Margins of about half a second keep every tap clear of them.
struct FirstLaunch {
    std::string replay;
    /// cut[L]: a time at which level L's complete popup is open and nothing later has been
    /// tapped yet.
    std::array<double, 11> cut{};
};

FirstLaunch planFirstLaunch(sleigh::Size visible) {
    Harness h(visible); // real picture sizes
    ReplayPlan plan(visible);
    FirstLaunch result;
    plan.tap(12.0, kPlay);
    plan.tap(15.0, levelButton(1));
    double start = 16.6;
    for (int level = 1; level <= 10; ++level) {
        plan.findAll(level, start, 0.3);
        double popupTap = start + 0.3 * 9 + 3.8;
        result.cut[static_cast<std::size_t>(level)] = popupTap - 0.2;
        if (level < 10) {
            plan.tap(popupTap, kCompleteNext);
            start = popupTap + 13.0;
        } else {
            plan.tap(popupTap, kCompleteHome);
            plan.end(popupTap + 3.0);
        }
    }
    result.replay = plan.text();
    return result;
}

/// The first `level` levels of the plan, then `end` while that level's popup is open.
std::string prefix(const FirstLaunch& plan, int level) {
    double cut = plan.cut[static_cast<std::size_t>(level)];
    std::ostringstream out;
    for (const auto& line : lines(plan.replay)) {
        if (std::stod(line) < cut) out << line << '\n';
    }
    out << sleigh::format("%.3f end\n", cut);
    return out.str();
}

/// The log lines a level played without a miss must show, in order.
std::vector<std::string> levelLines(int level) {
    std::vector<std::string> l{"BackGround_method....Get_Level_No==" + std::to_string(level),
                               "Level_Finding_Object....Get_Level_No==" + std::to_string(level),
                               "Level_Panal....Get_Level_No==" + std::to_string(level)};
    for (int k = 1; k <= 10; ++k)
        l.push_back("rightcount=" + std::to_string(k));
    l.push_back("you win......");
    l.push_back("level_Complite....");
    // The next level, or level 1 after the tenth.
    l.push_back("GET_LEVEL_NO===" + std::to_string(level < 10 ? level + 1 : 1));
    l.push_back("Is_Level_Score===100");
    return l;
}

std::map<std::string, std::string> printStore(const std::filesystem::path& dataDir,
                                              const std::filesystem::path& scratch,
                                              const std::string& tag) {
    auto r = runYulefind({"--print-store", "--data-dir", dataDir.string()}, scratch, tag);
    EXPECT_EQ(r.status, 0) << r.err;
    std::map<std::string, std::string> keys;
    for (const auto& line : lines(r.out)) {
        auto eq = line.find('=');
        EXPECT_NE(eq, std::string::npos) << line;
        if (eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

TEST(WholeGame, TenLevelsThroughTheNextLevelButtonThenEveryLevelOpenOnTheNextLaunch) {
    const sleigh::Size visible{1024, 768};
    FirstLaunch plan = planFirstLaunch(visible);
    TempDir scratch;

    // Level by level: one run per prefix of the same plan, each from a fresh data folder,
    // all at once; the last one is the whole first launch.
    std::vector<std::future<app_test::ProcessResult>> runs;
    for (int level = 1; level <= 10; ++level) {
        std::string tag = "level" + std::to_string(level);
        std::filesystem::create_directories(scratch / (tag + "-data"));
        app_test::writeFile(scratch / (tag + ".replay"),
                            level < 10 ? prefix(plan, level) : plan.replay);
        runs.push_back(std::async(std::launch::async, [&scratch, tag] {
            return runYulefind({"--headless", "--data-dir", (scratch / (tag + "-data")).string(),
                                "--replay", (scratch / (tag + ".replay")).string()},
                               scratch.path(), tag);
        }));
    }
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("after level " + std::to_string(level));
        std::string tag = "level" + std::to_string(level);
        app_test::ProcessResult r = runs[static_cast<std::size_t>(level - 1)].get();
        ASSERT_EQ(r.status, 0) << r.err;
        auto out = lines(r.out);
        std::vector<std::string> expected{"GET_LEVEL_NO===0", "ply_btn", "GET_LEVEL_NO===1"};
        for (int l = 1; l <= level; ++l) {
            for (auto& line : levelLines(l))
                expected.push_back(line);
            if (l < level) expected.push_back("Next_LevelPopup");
        }
        if (level == 10) expected.push_back("clickedHomePopup");
        EXPECT_TRUE(containsInOrder(out, expected));
        EXPECT_EQ(app_test::count(out, "level_Complite...."), level);
        for (const auto& line : out) {
            EXPECT_EQ(line.find("isNagative_Score"), std::string::npos) << "a miss: " << line;
            EXPECT_NE(line, "gameover....");
            // Only the game's own lines: ad notes and diagnostics go to standard error.
            for (const char* other : {"ads:", "sleigh:", "yulefind:", "D/"}) {
                EXPECT_NE(line.rfind(other, 0), 0u) << line;
            }
        }
        EXPECT_NE(r.err.find("ads: admob-banner-show 0"), std::string::npos);
        // The platform log line goes to standard error, never among the game's lines.
        EXPECT_NE(r.err.find("D/main: yulefind_native_init\n"), std::string::npos);
        EXPECT_EQ(r.out.find("D/main"), std::string::npos);

        auto keys = printStore(scratch / (tag + "-data"), scratch.path(), tag + "-store");
        std::map<std::string, std::string> expectedKeys{
            {"GET_LEVEL_NO", std::to_string(std::min(level + 1, 10))},
            {"SET_LEVEL_SCORE", "100"},
            {"isRunMoreThanOnce", "true"}};
        EXPECT_EQ(keys, expectedKeys);
    }

    // The next launch on the finished data folder: every level button opens its own level.
    // Each visit pages forward to the level, starts it, pauses and goes home, then back to
    // the level selection through the play button.
    ReplayPlan second(visible);
    second.tap(12.0, kPlay);
    double s = 15.0;
    for (int level = 1; level <= 10; ++level) {
        int page = (level - 1) / 2;
        for (int i = 0; i < page; ++i)
            second.tap(s + 0.8 * i, kNextPage);
        double t = s + 0.8 * page;
        second.tap(t, levelButton(level));
        second.tap(t + 1.6, kPauseButton);
        second.tap(t + 2.2, kPauseHome);
        second.tap(t + 3.8, kPlay);
        s = t + 6.5;
    }
    second.end(s);
    app_test::writeFile(scratch / "second.replay", second.text());
    auto data = (scratch / "level10-data").string();
    auto r = runYulefind(
        {"--headless", "--data-dir", data, "--replay", (scratch / "second.replay").string()},
        scratch.path(), "second");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> expected{"GET_LEVEL_NO===10"};
    for (int level = 1; level <= 10; ++level) {
        expected.push_back("BackGround_method....Get_Level_No==" + std::to_string(level));
        expected.push_back("Pause_btn_click_Click....");
        expected.push_back("clickedHomePopup");
    }
    EXPECT_TRUE(containsInOrder(lines(r.out), expected));
    // Choosing an earlier level leaves the progress where it was.
    auto keys = printStore(data, scratch.path(), "second-store");
    EXPECT_EQ(keys["GET_LEVEL_NO"], "10");
}

TEST(WholeGame, TheBuiltInPlayerFinishesTheGameAndItsRecordingReplaysTheSameRun) {
    TempDir scratch;
    std::filesystem::create_directories(scratch / "auto-data");
    std::filesystem::create_directories(scratch / "replay-data");
    const std::string record = (scratch / "auto.replay").string();
    auto played = runYulefind({"--headless", "--autoplay", "--size", "1280x720", "--data-dir",
                               (scratch / "auto-data").string(), "--record", record},
                              scratch.path(), "auto");
    ASSERT_EQ(played.status, 0) << played.err;
    EXPECT_NE(played.err.find("autoplay completed 10 level(s) and went home"), std::string::npos)
        << played.err;
    std::vector<std::string> expected;
    for (int level = 1; level <= 10; ++level) {
        expected.push_back("BackGround_method....Get_Level_No==" + std::to_string(level));
        expected.push_back("rightcount=10");
        expected.push_back("level_Complite....");
    }
    expected.push_back("clickedHomePopup");
    EXPECT_TRUE(containsInOrder(lines(played.out), expected));
    EXPECT_EQ(printStore(scratch / "auto-data", scratch.path(), "auto-store")["GET_LEVEL_NO"],
              "10");

    // The recording is a replay file that plays the same game again, line for line.
    auto again = runYulefind({"--headless", "--size", "1280x720", "--data-dir",
                              (scratch / "replay-data").string(), "--replay", record},
                             scratch.path(), "again");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(lines(again.out), lines(played.out));
}

TEST(WholeGame, RandomTouchesOverEveryScreenKeepTheRules) {
    // Random taps, presses and drags anywhere, in calm stretches mixed with the built-in
    // player's taps so that the run reaches every screen and in storms of random touches;
    // sometimes the app is hidden and shown again. The rules are checked after every frame.
    const soak::SoakReport r = soak::runGameSoak(20261223, 3000);
    ASSERT_TRUE(r.ok()) << r.violation;
    EXPECT_EQ(r.screens, (std::set<std::string>{"level", "loading", "menu", "selection"}));
    EXPECT_GE(r.progress, 2) << "the run got past the first level";
    EXPECT_GT(r.gameOvers, 0u);
    EXPECT_GT(r.misses, 0u);
}

} // namespace
