#pragma once
/// Every change of screen in the game, with its transition kind and duration, in one place.
/// The screens, the level and the panel ask for a change here and never build another screen
/// themselves, so this module is the only one that knows every screen.
///
/// Each call builds the next scene at once (its build logs and reads the game state at the
/// moment of the call) and hands it to the stage, which switches on the next frame. All calls
/// are safe from a touch handler, a timer or a menu callback of the scene being left.

#include <memory>
#include <string>
#include <vector>

namespace sleigh {
class Scene;
}

namespace flow {

/// The first scene at start-up: the loading screen, shown without a transition.
std::unique_ptr<sleigh::Scene> firstScene();
/// The pictures firstScene() shows, for the platform to read while it opens.
std::vector<std::string> firstScenePictures();

/// From the loading screen once its bar is full: a 1 s fade to the main menu, or to a level
/// scene of `Get_Level_No` when the player asked for the next level (`isnext` is not 0).
void leaveLoadingScreen();

/// From the main menu's play button: a 2 s fade to the level selection.
void toLevelSelection();

/// From the level selection's home button and the level popups' home buttons: a 1 s fade to
/// the main menu.
void toMainMenu();

/// From the game-over popup's home button: a 2 s fade to the main menu.
void toMainMenuAfterGameOver();

/// From a level button of the level selection: sets `Get_Level_No` to `level` (1..10) and
/// starts that level with the level's own transition, 1 s long.
void toLevel(int level);

/// Restart or replay: a 1 s fade to a new level scene of `Get_Level_No`.
void restartLevel();

/// From the level-complete popup's next button: a 1 s fade to the loading screen, which goes
/// on to the level in `Get_Level_No` when `isnext` is set.
void toNextLevel();

} // namespace flow
