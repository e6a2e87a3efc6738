// The screen changes of the game. The transitions are listed here, beside each other, so that
// the way the screens follow one another can be read (and changed) in one file.

#include "flow/Flow.h"

#include "level/All_Phase.h"
#include "screens/LoadingScreen.h"
#include "screens/MainScreen.h"
#include "screens/level_screen.h"
#include "state/GameState.h"

#include <sleigh/Log.h>
#include <sleigh/Scene.h>
#include <sleigh/Stage.h>
#include <sleigh/Transition.h>

namespace flow {
namespace {

using sleigh::TransitionKind;

/// How one change of screen looks: the transition and how long it runs.
struct Change {
    TransitionKind kind;
    float seconds;
};

constexpr Change kLoadingDone{TransitionKind::Fade, 1.0f};
constexpr Change kMenuToSelection{TransitionKind::Fade, 2.0f};
constexpr Change kHome{TransitionKind::Fade, 1.0f};
constexpr Change kHomeAfterGameOver{TransitionKind::Fade, 2.0f};
constexpr Change kRestart{TransitionKind::Fade, 1.0f};
constexpr Change kNextLevel{TransitionKind::Fade, 1.0f};
constexpr float kLevelStartSeconds = 1.0f;

constexpr int kLevels = 10;
/// Each level opens from the level selection with a transition of its own; index 0 is unused
/// so that entry k is level k.
constexpr TransitionKind kLevelStart[kLevels + 1] = {
    TransitionKind::Fade,
    TransitionKind::FadeBottomLeftTiles,
    TransitionKind::FadeDown,
    TransitionKind::FlipAngular,
    TransitionKind::FlipX,
    TransitionKind::JumpZoom,
    TransitionKind::MoveInBottom,
    TransitionKind::MoveInLeft,
    TransitionKind::ProgressHorizontal,
    TransitionKind::TurnOffTiles,
    TransitionKind::ProgressInOut,
};

void change(Change how, std::unique_ptr<sleigh::Scene> next) {
    sleigh::Stage::instance().replaceScene(
        sleigh::TransitionScene::create(how.kind, how.seconds, std::move(next)));
}

} // namespace

std::unique_ptr<sleigh::Scene> firstScene() {
    return LoadingScreen::createScene();
}

std::vector<std::string> firstScenePictures() {
    return LoadingScreen::pictures();
}

void leaveLoadingScreen() {
    change(kLoadingDone, isnext == 0 ? MainScreen::createScene() : All_Phase::createScene());
}

void toLevelSelection() {
    change(kMenuToSelection, level_screen::createScene());
}

void toMainMenu() {
    change(kHome, MainScreen::createScene());
}

void toMainMenuAfterGameOver() {
    change(kHomeAfterGameOver, MainScreen::createScene());
}

void toLevel(int level) {
    if (level < 1 || level > kLevels) {
        // The level selection only offers its ten buttons; anything else is a caller's fault
        // and must not build a level without content.
        sleigh::diagnostic("flow: no level %d to start", level);
        return;
    }
    Get_Level_No = level;
    change({kLevelStart[level], kLevelStartSeconds}, All_Phase::createScene());
}

void restartLevel() {
    change(kRestart, All_Phase::createScene());
}

void toNextLevel() {
    change(kNextLevel, LoadingScreen::createScene());
}

} // namespace flow
