// Scoring on the play panel: finds and misses, the two score texts, the stars, the stored score,
// the floating labels and the miss sound.

#include "Harness.h"
#include "panel/Coman_Panal.h"
#include "platform/ads/Ads.h"
#include "state/GameState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sleigh::Vec2;

// All three locations are the same point, which makes this a touch that has not moved.
sleigh::Touch touchAt(Vec2 p) {
    sleigh::Touch t;
    t.location = p;
    t.previousLocation = p;
    t.startLocation = p;
    return t;
}

// The reset comes before the panel is built, since a panel takes its starting state from the
// globals. One frame then makes the scene the running one, so that the search can find the panel.
// The scene owns the result, and callers check it for null.
Coman_Panal* startPanel(Harness& h) {
    state::resetToProcessStart();
    Ads::clearRequests();
    sleigh::Stage::instance().runWithScene(Coman_Panal::createScene());
    h.frames(1);
    return h.find<Coman_Panal>();
}

/// Plays a run of finds ('F') and misses ('M') straight into the panel, as the level does.
void play(Coman_Panal& panel, const std::string& run) {
    // One fixed point serves for all touches, because the handlers are told whether it is a find
    // or a miss and do no hit testing here.
    sleigh::Touch t = touchAt({500, 300});
    for (char c : run) {
        // Characters other than 'F' and 'M' are ignored. No frame runs between the calls, so timed
        // effects and a pending game over do not move on during a run.
        if (c == 'F') panel.Show_isScore(&t);
        if (c == 'M') panel.Show_isNagative_Score(&t);
    }
}

// The state expected after a run. `score` is the global and `stored` is what the last find wrote:
// "FM" ends with 5 in the global and 10 in the store, as the miss does not write. `text` is
// checked even while its label is hidden, so "M" expects "-5/100" behind the visible "00 / 100".
struct ScoreCase {
    const char* run;
    int score;
    int stored;
    bool zeroShown;   // "00 / 100" visible
    bool scoreShown;  // the running score visible
    const char* text; // the running score's text
    bool stars[3];
    bool gameOverPending;
};

// gtest finds this overload by the type of its argument and uses it to name a failing case by its
// run; without it the struct would be printed as raw bytes.
void PrintTo(const ScoreCase& c, std::ostream* os) {
    *os << '"' << c.run << '"';
}

class PanelScoring : public ::testing::TestWithParam<ScoreCase> {};

// Which label shows depends on the last event as well as the score. "FMM" comes down to 0 by a
// miss and shows the fixed zero text, while "MMF" climbs to 0 by a find and shows the running one.
// A pending game over also survives that later find.
TEST_P(PanelScoring, RunOfFindsAndMissesEndsInThisState) {
    const ScoreCase& c = GetParam();
    Harness h({1024, 768});
    Coman_Panal* panel = startPanel(h);
    ASSERT_NE(panel, nullptr);
    play(*panel, c.run);

    EXPECT_EQ(Is_Level_Score, c.score);
    EXPECT_EQ(h.store().getInt("SET_LEVEL_SCORE"), c.stored);
    EXPECT_EQ(panel->score_zero_label->isVisible(), c.zeroShown);
    EXPECT_EQ(panel->score_zero_label->getString(), "00 / 100");
    EXPECT_EQ(panel->score_label->isVisible(), c.scoreShown);
    EXPECT_EQ(panel->score_label->getString(), c.text);
    // `star_earned` is indexed from 1 and the expected array from 0, hence the k - 1. In "FFFFMM"
    // the score goes 40, 35, 30 and star 1 goes dark; one more find jumps to 40, past the
    // threshold, and leaves it dark.
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(panel->star_earned[k]->isVisible(), c.stars[k - 1]) << k;
    EXPECT_EQ(panel->isGameOverPending(), c.gameOverPending);
}

// Finds write "%02d /100", misses "%02d/100"; a miss hides a star only on exactly 30, 60 or 95.
INSTANTIATE_TEST_SUITE_P(
    Runs, PanelScoring,
    ::testing::Values(
        ScoreCase{"", 0, 0, true, false, "00", {false, false, false}, false},
        ScoreCase{"M", -5, 0, true, false, "-5/100", {false, false, false}, false},
        ScoreCase{"MM", -10, 0, true, false, "-10/100", {false, false, false}, true},
        ScoreCase{"MF", 5, 5, false, true, "05 /100", {false, false, false}, false},
        ScoreCase{"F", 10, 10, false, true, "10 /100", {false, false, false}, false},
        ScoreCase{"FM", 5, 10, false, true, "05/100", {false, false, false}, false},
        ScoreCase{"FMM", 0, 10, true, false, "00/100", {false, false, false}, false},
        ScoreCase{"FFF", 30, 30, false, true, "30 /100", {true, false, false}, false},
        ScoreCase{"FFFM", 25, 30, false, true, "25/100", {true, false, false}, false},
        ScoreCase{"FFFFM", 35, 40, false, true, "35/100", {true, false, false}, false},
        ScoreCase{"FFFFMM", 30, 40, false, true, "30/100", {false, false, false}, false},
        ScoreCase{"FFFFMMF", 40, 40, false, true, "40 /100", {false, false, false}, false},
        ScoreCase{"FFFFFFFMM", 60, 70, false, true, "60/100", {true, false, false}, false},
        ScoreCase{"FFFFFFFFFF", 100, 100, false, true, "100 /100", {true, true, true}, false},
        ScoreCase{"FFFFFFFFFFM", 95, 100, false, true, "95/100", {true, true, false}, false},
        ScoreCase{"MMF", 0, 0, false, true, "00 /100", {false, false, false}, true}));

TEST(PanelScoringStars, AFindOnAThresholdLightsTheStarWithAnEffectOnIt) {
    Harness h({1024, 768});
    Coman_Panal* panel = startPanel(h);
    ASSERT_NE(panel, nullptr);
    play(*panel, "FFFFFFM"); // 60, then 55: star 2 stays lit
    // The miss to 55 makes no effect, so the field still holds the one from the find at 60.
    sleigh::ParticleSystem* afterSixty = panel->star_effect;
    ASSERT_NE(afterSixty, nullptr);
    EXPECT_TRUE(afterSixty->isValid()) << "made from the packaged star description";
    EXPECT_EQ(afterSixty->getPosition(), panel->star_earned[2]->getPosition());
    EXPECT_EQ(afterSixty->getLocalZOrder(), 20);
    EXPECT_EQ(afterSixty->getParent(), panel);
    play(*panel, "F"); // 65: star 2 again, a new effect
    // The earlier effect has not been removed, so its address cannot have been reused and the
    // comparison is sound. A find landing on 65 lights star 2 just as one on 60 does.
    EXPECT_NE(panel->star_effect, afterSixty);
    EXPECT_EQ(panel->star_effect->getPosition(), panel->star_earned[2]->getPosition());
    EXPECT_TRUE(panel->star_earned[2]->isVisible());
    // No frame has run since the first find, so none of the effects has had time to finish and the
    // count covers all that were made.
    EXPECT_EQ(h.findAll<sleigh::ParticleSystem>().size(), 3u); // 30, 60, 65
}

TEST(PanelScoringStars, AMissOnAThresholdPlaysTheEffectOnTheStarItHides) {
    Harness h({1024, 768});
    Coman_Panal* panel = startPanel(h);
    ASSERT_NE(panel, nullptr);
    play(*panel, "FFFFFFFFFF"); // 100: effects at 30, 60, 100
    ASSERT_EQ(h.findAll<sleigh::ParticleSystem>().size(), 3u);
    play(*panel, "M"); // 95
    EXPECT_EQ(h.findAll<sleigh::ParticleSystem>().size(), 4u);
    // The effect is placed on the star that the same miss hides; the hidden star keeps its
    // position, so it can still be compared.
    EXPECT_EQ(panel->star_effect->getPosition(), panel->star_earned[3]->getPosition());
    EXPECT_FALSE(panel->star_earned[3]->isVisible());
}

TEST(PanelScoringLog, FindsLogTheScoreAndItsReloadMissesLogTheirOwnLine) {
    Harness h({1024, 768});
    Coman_Panal* panel = startPanel(h);
    ASSERT_NE(panel, nullptr);
    // The build may log lines of its own; the checks below should see just those of the run.
    h.clearLog();
    // The score goes 10, 5, 0. The find logs two lines, one with the new score and one with the
    // value reloaded, and a miss logs one line with the score after it.
    play(*panel, "FMM");
    EXPECT_TRUE(h.logged("Is_Level_1_Score=10"));
    EXPECT_TRUE(h.logged("Is_Level_Score===10"));
    EXPECT_TRUE(h.logged("Is_Level_1_Score_isNagative_Score=5"));
    EXPECT_TRUE(h.logged("Is_Level_1_Score_isNagative_Score=0"));
}

TEST(PanelScoringLog, TheFindReloadsTheScoreFromTheStore) {
    // The global holds what the store gives back after the write.
    Harness h({1024, 768});
    Coman_Panal* panel = startPanel(h);
    ASSERT_NE(panel, nullptr);
    play(*panel, "FF");
    // The store and the logged reload must agree after the second find, which shows that the write
    // comes before the read.
    EXPECT_EQ(h.store().getInt("SET_LEVEL_SCORE"), 20);
    EXPECT_TRUE(h.logged("Is_Level_Score===20"));
}

TEST(PanelScoringLog, BuildingAPanelZeroesEveryLevelScore) {
    Harness h({1024, 768});
    state::resetToProcessStart();
    // Values other than zero are set after the reset, so the zeroes below can only come from
    // building the panel. The first, second and tenth scores stand for the row.
    Is_Level_Score = 70;
    Is_Level_2_Score = 3;
    Is_Level_10_Score = 9;
    // The panel is created without a scene or a frame, so the zeroing has to happen during
    // creation.
    auto panel = Coman_Panal::create();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Is_Level_Score, 0);
    EXPECT_EQ(Is_Level_2_Score, 0);
    EXPECT_EQ(Is_Level_10_Score, 0);
}

class PanelFloatingLabels : public ::testing::TestWithParam<sleigh::Size> {};

TEST_P(PanelFloatingLabels, RiseFromTheTouchThenVanishButStayAsChildren) {
    Harness h(GetParam());
    Coman_Panal* panel = startPanel(h);
    ASSERT_NE(panel, nullptr);
    const float sy = GetParam().height / 768.0f;
    struct Row {
        bool find;
        const char* text;
        sleigh::Color3B colour;
        Vec2 at;
    };
    // Find, miss, find: the second find replaces `plus_label`, while the miss between them must
    // leave it alone. The points differ, so a label placed at another touch's point would be
    // noticed.
    const Row rows[] = {{true, "+10", sleigh::Color3B::yellow(), {300, 400}},
                        {false, "-5", sleigh::Color3B::red(), {610, 220}},
                        {true, "+10", sleigh::Color3B::yellow(), {150, 500}}};
    std::vector<sleigh::Label*> made;
    for (const Row& r : rows) {
        sleigh::Touch t = touchAt(r.at);
        if (r.find) {
            panel->Show_isScore(&t);
        } else {
            panel->Show_isNagative_Score(&t);
        }
        sleigh::Label* label = r.find ? panel->plus_label : panel->minus_label;
        ASSERT_NE(label, nullptr) << r.text;
        // The panel's fields keep just the latest label of each kind, so the test collects the
        // pointers itself to follow all three.
        made.push_back(label);
        EXPECT_EQ(label->getString(), r.text);
        EXPECT_EQ(label->getColor(), r.colour) << r.text;
        EXPECT_EQ(label->getFontFile(), "COASBL_.TTF");
        EXPECT_FLOAT_EQ(label->getFontSize(), 30.0f);
        EXPECT_EQ(label->getPosition(), r.at) << "placed at the touch, unscaled";
        EXPECT_FLOAT_EQ(label->getScaleX(), 1.0f);
        EXPECT_EQ(label->getLocalZOrder(), 10);
        EXPECT_EQ(label->getOpacity(), 255);
    }
    // 0.6 s is enough for the rise and the fade to finish, so the end position and the opacity can
    // be checked.
    h.seconds(0.6);
    for (std::size_t i = 0; i < made.size(); ++i) {
        // The labels are invisible but still owned by the panel, which is what keeps the collected
        // pointers valid.
        EXPECT_EQ(made[i]->getParent(), panel) << i;
        EXPECT_NEAR(made[i]->getPosition().x, rows[i].at.x, 0.01f) << i;
        // The height factor is added to the 50 points: a label made at y = 400 ends at 451 on a
        // height of 768 and at 450.9375 on 720. x does not change.
        EXPECT_NEAR(made[i]->getPosition().y, rows[i].at.y + 50.0f + sy, 0.01f) << i;
        EXPECT_EQ(made[i]->getOpacity(), 0) << i;
    }
    EXPECT_EQ(panel->plus_label, made[2]) << "the field keeps the most recent one";
    EXPECT_EQ(panel->minus_label, made[1]);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PanelFloatingLabels,
                         ::testing::Values(sleigh::Size{1024, 768}, sleigh::Size{1280, 720}),
                         [](const ::testing::TestParamInfo<sleigh::Size>& param) {
                             // gtest allows only letters, digits and underscores in these names.
                             // The casts drop the decimal point that a float would bring along,
                             // giving "1024x768".
                             return std::to_string(static_cast<int>(param.param.width)) + "x" +
                                    std::to_string(static_cast<int>(param.param.height));
                         });

} // namespace
