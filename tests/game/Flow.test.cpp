// The screen flow: every change of screen leads to the right screen with its transition kind
// and duration, and a level number without content builds nothing.
#include "flow/Flow.h"
#include "Harness.h"
#include "level/All_Phase.h"
#include "screens/LoadingScreen.h"
#include "screens/MainScreen.h"
#include "screens/level_screen.h"
#include "state/GameState.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

namespace {

using sleigh::TransitionKind;

/// The layer of the scene a transition leads to: its only child when it has one.
const sleigh::Node* screenIn(const sleigh::Scene* scene) {
    // A missing or empty scene gives null, which the caller asserts on before it looks at the
    // type.
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front();
}

// One change of screen and what it must lead to. The type_info reference may be kept because
// typeid objects live until the program ends.
struct FlowCase {
    const char* name;
    std::function<void()> change;
    TransitionKind kind;
    float seconds;
    const std::type_info& screen;
    int levelBuilt; // Get_Level_No of a level screen reached, else 0
};

TEST(Flow, EveryChangeLeadsToItsScreenWithItsTransition) {
    const FlowCase cases[] = {
        {"loading done", [] { flow::leaveLoadingScreen(); }, TransitionKind::Fade, 1.0f,
         typeid(MainScreen), 0},
        {"loading done, next level",
         [] {
             // With isnext set, leaving the loading screen goes to the level in Get_Level_No
             // instead of the main menu.
             isnext = 1;
             Get_Level_No = 4;
             flow::leaveLoadingScreen();
         },
         TransitionKind::Fade, 1.0f, typeid(All_Phase), 4},
        {"play", [] { flow::toLevelSelection(); }, TransitionKind::Fade, 2.0f, typeid(level_screen),
         0},
        {"home", [] { flow::toMainMenu(); }, TransitionKind::Fade, 1.0f, typeid(MainScreen), 0},
        {"home after game over", [] { flow::toMainMenuAfterGameOver(); }, TransitionKind::Fade,
         2.0f, typeid(MainScreen), 0},
        {"level 1", [] { flow::toLevel(1); }, TransitionKind::FadeBottomLeftTiles, 1.0f,
         typeid(All_Phase), 1},
        {"level 7", [] { flow::toLevel(7); }, TransitionKind::MoveInLeft, 1.0f, typeid(All_Phase),
         7},
        {"level 10", [] { flow::toLevel(10); }, TransitionKind::ProgressInOut, 1.0f,
         typeid(All_Phase), 10},
        {"restart",
         [] {
             // restartLevel takes no argument; it rebuilds whatever level Get_Level_No names.
             Get_Level_No = 6;
             flow::restartLevel();
         },
         TransitionKind::Fade, 1.0f, typeid(All_Phase), 6},
        {"next level", [] { flow::toNextLevel(); }, TransitionKind::Fade, 1.0f,
         typeid(LoadingScreen), 0},
    };
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        // The state is global and outlives a harness. Without this reset, the isnext left at 1 by
        // the second case would leak into the later ones.
        state::resetToProcessStart();
        sleigh::Stage::instance().runWithScene(flow::firstScene());
        h.frames(1);
        ASSERT_NE(h.find<LoadingScreen>(), nullptr);

        c.change();
        // A change only requests the new scene; the stage swaps it in on the next frame.
        h.frames(1);
        auto* t = dynamic_cast<sleigh::TransitionScene*>(h.scene());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->kind(), c.kind);
        EXPECT_FLOAT_EQ(t->duration(), c.seconds);
        const sleigh::Node* screen = screenIn(t->incoming());
        ASSERT_NE(screen, nullptr);
        // typeid on the dereferenced pointer gives the object's real class, and it must match
        // exactly: a derived class would not pass.
        EXPECT_EQ(typeid(*screen), c.screen);
        if (c.levelBuilt != 0) {
            EXPECT_EQ(Get_Level_No, c.levelBuilt);
            EXPECT_TRUE(
                h.logged("BackGround_method....Get_Level_No==" + std::to_string(c.levelBuilt)));
        }
    }
}

TEST(Flow, ALevelNumberWithoutContentChangesNothing) {
    // 0 and 11 lie just outside the valid levels 1 to 10, and -3 covers negative numbers.
    for (int level : {0, 11, -3}) {
        Harness h;
        state::resetToProcessStart();
        sleigh::Stage::instance().runWithScene(flow::firstScene());
        h.frames(1);
        sleigh::Scene* before = h.scene();

        flow::toLevel(level);
        h.frames(1);
        EXPECT_EQ(h.scene(), before) << level;
        // Together with the unchanged scene above, this rules out a change that is merely waiting
        // for a later frame.
        EXPECT_FALSE(sleigh::Stage::instance().hasPendingScene()) << level;
        EXPECT_EQ(Get_Level_No, 0) << level;
        // The refusal is reported exactly once, not silently dropped.
        EXPECT_EQ(h.diagnostics().size(), 1u) << level;
    }
}

} // namespace
