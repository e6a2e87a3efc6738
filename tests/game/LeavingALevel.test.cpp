// Leaving a level through its popups while its game over or its completion is still on the
// way: the whole game from launch, driven by replays on the virtual clock. Nothing the left
// level had pending may reach the screens that follow, and those screens answer at once.
#include "Harness.h"
#include "app/GameApplication.h"
#include "app/Replay.h"
#include "app/Session.h"
#include "level/All_Phase.h"
#include "panel/Coman_Panal.h"
#include "platform/ads/Ads.h"
#include "state/GameState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The ten finds of level 1, 0.2 s apart from 16.1 s on.
constexpr const char* kTenFindsOfLevelOne = "16.1 tap 195 598\n16.3 tap 757 445\n"
                                            "16.5 tap 283 216\n16.7 tap 290 383\n"
                                            "16.9 tap 247 300\n17.1 tap 205 189\n"
                                            "17.3 tap 497 161\n17.5 tap 764 137\n"
                                            "17.7 tap 440 603\n17.9 tap 736 596\n";

struct LeavingCase {
    const char* name;
    std::string replay;
    /// The log line of the button that leaves the level.
    const char* leaves;
    /// Lines that must follow it, in order: the next screen answers.
    std::vector<std::string> then;
    /// Lines that must not follow it: the left level reaching on.
    std::vector<std::string> never;
    /// The stored progress at the end.
    int progress;
};

std::vector<LeavingCase> cases() {
    const std::string finishing = std::string("12.0 tap 490 300\n15.0 tap 270 400\n") +
                                  kTenFindsOfLevelOne + "20.5 tap 850 710\n";
    return {
        {"HomeWhileGameOverIsPending",
         "11.7 tap 490 300\n14.4 tap 270 400\n17.0 tap 600 300\n17.5 tap 850 710\n"
         "18.0 tap 500 1\n18.5 tap 500 300\n25 tap 490 300\n28 end\n",
         "clickedHomePopup",
         {"ply_btn"},
         {"gameover....", "Is_Level_1_Score_isNagative_Score=-10"},
         1},
        {"RestartWhileGameOverIsPending",
         "12.0 tap 490 300\n15.0 tap 270 400\n17.0 tap 850 710\n17.5 tap 1 100\n"
         "17.6 tap 1 100\n18.0 tap 502 405\n20.0 tap 195 598\n22 end\n",
         "restartgame",
         {"rightcount=1", "Is_Level_1_Score=10"},
         {"gameover...."},
         1},
        {"RestartInTheLastSecondBeforeCompletion",
         finishing + "21.0 tap 502 405\n23.0 tap 195 598\n25 end\n",
         "restartgame",
         {"rightcount=1", "Is_Level_1_Score=10"},
         {"level_Complite....", "GET_LEVEL_NO===2", "Is_Level_1_Score=110"},
         1},
        {"HomeInTheLastSecondBeforeCompletion",
         finishing + "21.0 tap 502 305\n24.0 tap 490 300\n27.0 tap 270 400\n"
                     "29.5 tap 195 598\n31 end\n",
         "clickedHomePopup",
         {"ply_btn", "GET_LEVEL_NO===1", "rightcount=1", "Is_Level_1_Score=10"},
         {"level_Complite....", "GET_LEVEL_NO===2"},
         1},
    };
}

void PrintTo(const LeavingCase& c, std::ostream* os) {
    *os << c.name;
}

std::string caseName(const ::testing::TestParamInfo<LeavingCase>& info) {
    return info.param.name;
}

class LeavingALevel : public ::testing::TestWithParam<LeavingCase> {};

TEST_P(LeavingALevel, CancelsWhatItHadPendingAndTheNextScreenAnswers) {
    const LeavingCase& c = GetParam();
    state::resetToProcessStart();
    Ads::clearRequests();
    Harness h;
    GameApplication app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    app::ReplayParseResult parsed = app::parseReplay(c.replay);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    app::SessionPlan plan;
    plan.headless = true;
    plan.replay = parsed.events;
    app::Session session(plan, {}, nullptr);
    auto& stage = sleigh::Stage::instance();
    for (int frame = 0; frame < 60 * 60; ++frame) {
        const double now = stage.getTime();
        if (!session.beforeFrame(now, now + stage.getAnimationInterval())) break;
        h.frames(1);
    }

    const std::vector<std::string>& log = h.log();
    auto left = std::find(log.begin(), log.end(), c.leaves);
    ASSERT_NE(left, log.end()) << "the level was never left";
    auto at = left;
    for (const std::string& line : c.then) {
        at = std::find(at, log.end(), line);
        ASSERT_NE(at, log.end()) << "missing after leaving: " << line;
    }
    for (const std::string& line : c.never) {
        EXPECT_EQ(std::find(left, log.end(), line), log.end()) << "after leaving: " << line;
    }
    EXPECT_FALSE(stage.isPaused()) << "the screen that followed is frozen";
    EXPECT_EQ(h.store().getInt(state::kGetLevelNo), c.progress);
    if (h.find<All_Phase>() != nullptr && Coman_Panal_obj != nullptr) {
        EXPECT_LT(Coman_Panal_obj->time_left, 60) << "the new level's countdown runs";
    }
}

INSTANTIATE_TEST_SUITE_P(Replays, LeavingALevel, ::testing::ValuesIn(cases()), caseName);

} // namespace
