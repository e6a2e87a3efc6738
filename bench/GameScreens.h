#pragma once
/// The game's screens and popups that the window benchmarks measure one by one, each built
/// from a fresh scene and, for a popup, opened once the screen has settled.

#include "level/All_Phase.h"
#include "screens/LoadingScreen.h"
#include "screens/MainScreen.h"
#include "screens/level_screen.h"

#include "sleigh/Scene.h"

#include <functional>
#include <memory>
#include <vector>

namespace bench {

using MakeScene = std::function<std::unique_ptr<sleigh::Scene>()>;
using Prepare = std::function<void(sleigh::Scene&)>;

/// One screen as a benchmark shows it: `name` follows the benchmark's own prefix.
struct GameScreen {
    const char* name;
    MakeScene make;
    Prepare prepare; ///< empty, or what opens the popup on the settled screen
};

inline All_Phase* levelOf(sleigh::Scene& scene) {
    for (sleigh::Node* child : scene.getChildren())
        if (auto* level = dynamic_cast<All_Phase*>(child)) return level;
    return nullptr;
}

/// Loading, main menu, level selection, level 1, and level 1's pause and complete popups.
inline const std::vector<GameScreen>& gameScreens() {
    static const std::vector<GameScreen> screens = {
        {"Loading", LoadingScreen::createScene, {}},
        {"MainMenu", MainScreen::createScene, {}},
        {"LevelSelection", level_screen::createScene, {}},
        {"Level1", All_Phase::createScene, {}},
        {"PausePopup", All_Phase::createScene,
         [](sleigh::Scene& scene) {
             if (All_Phase* level = levelOf(scene)) level->Pause_btn_click(nullptr);
         }},
        {"LevelCompletePopup", All_Phase::createScene,
         [](sleigh::Scene& scene) {
             if (All_Phase* level = levelOf(scene)) level->level_Complite(0.0f);
         }},
    };
    return screens;
}

} // namespace bench
