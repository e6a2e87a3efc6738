#pragma once
/// The game's one application object: what the platform calls at launch, on background and on
/// foreground.

#include <sleigh/Application.h>

/// The application of the game. Exactly one exists per process (see yulefind_native_init); the
/// base-class constructor registers it as the running application. It owns no game state: the
/// stage owns the scenes and the store, the globals of state/GameState.h hold the progress.
class GameApplication : public sleigh::Application {
  public:
    GameApplication();
    /// Runs only the base-class destructor.
    ~GameApplication() override;

    /// The start-up sequence: view "My Game" (only when the stage has none), no frame-rate
    /// overlay, 1/60 s per frame, the loading screen as the first scene, the first-run keys,
    /// then `Get_Level_No` from "GET_LEVEL_NO" and its log line. Always returns true.
    bool applicationDidFinishLaunching() override;
    /// Stops the stage's frame loop, then pauses the background music.
    void applicationDidEnterBackground() override;
    /// Starts the stage's frame loop, then resumes the background music.
    void applicationWillEnterForeground() override;
    /// Asks for 8-bit red, green, blue and alpha, a 24-bit depth and an 8-bit stencil buffer
    /// for every view.
    void initGLContextAttrs() override;
};
