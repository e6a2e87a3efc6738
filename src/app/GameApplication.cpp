#include "app/GameApplication.h"

#include "flow/Flow.h"
#include "state/GameState.h"

#include <sleigh/KeyValueStore.h>
#include <sleigh/Log.h>
#include <sleigh/Scene.h>
#include <sleigh/Stage.h>
#include <sleigh/View.h>

GameApplication::GameApplication() = default;

GameApplication::~GameApplication() = default;

void GameApplication::initGLContextAttrs() {
    sleigh::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    sleigh::View::setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
    auto& stage = sleigh::Stage::instance();
    // When the platform side starts again in a living process it may already have a view;
    // that one stays in use.
    if (!stage.getView()) stage.setView(sleigh::View::create("My Game"));
    stage.setDisplayStats(false);
    stage.setAnimationInterval(1.0 / 60);

    // The loading screen does not read the level number while it is built, so it may come
    // before the progress is loaded.
    stage.runWithScene(flow::firstScene());

    auto& store = stage.getStore();
    if (!store.getBool(state::kIsRunMoreThanOnce)) {
        store.setBool(state::kIsRunMoreThanOnce, true);
        store.setInt(state::kGetLevelNo, Get_Level_No);
    }
    Get_Level_No = state::storedProgress(store);
    sleigh::log("GET_LEVEL_NO===%d", Get_Level_No);
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    sleigh::Stage::instance().stopAnimation();
    sleigh::Stage::instance().getAudio().pauseBackgroundMusic();
}

void GameApplication::applicationWillEnterForeground() {
    sleigh::Stage::instance().startAnimation();
    sleigh::Stage::instance().getAudio().resumeBackgroundMusic();
}
