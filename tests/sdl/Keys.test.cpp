// The desktop's keys through the backend's own event path: Escape reaches the scene's key
// listeners, F11 and Alt+Enter switch full screen, Ctrl+Q ends the run as closing the window.
#include "SdlTestSupport.h"

#include "sleigh/EventDispatcher.h"
#include "sleigh/Layer.h"
#include "sleigh/Scene.h"

#include <SDL.h>

using namespace sleigh;
using namespace sdltest;

namespace {

class DesktopKeys : public StageOnSdl {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openBackend(false));
        if (IsSkipped()) return;
        auto scene = Scene::create();
        auto layer = Layer::create();
        auto keys = KeyListener::create();
        keys->onKeyPressed = [this](Key key) {
            escapes += key == Key::Escape ? 1 : 0;
            return true;
        };
        Stage::instance().getEventDispatcher().addKeyListener(std::move(keys), layer.get());
        scene->addChild(std::move(layer));
        Stage::instance().runWithScene(std::move(scene));
    }

    /// Puts a key press in SDL's queue, as the window system's would arrive, then handles it.
    bool press(SDL_Keycode key, Uint16 mod = KMOD_NONE, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
        const bool open = backend.pumpEvents();
        frames(1);
        return open;
    }

    int escapes = 0;
};

TEST_F(DesktopKeys, EscapeReachesTheScenesKeyListenersOncePerPress) {
    EXPECT_TRUE(press(SDLK_ESCAPE));
    EXPECT_EQ(escapes, 1);
    EXPECT_TRUE(press(SDLK_ESCAPE, KMOD_NONE, true)); // held down: the key repeats
    EXPECT_EQ(escapes, 1);
    EXPECT_TRUE(press(SDLK_a));
    EXPECT_TRUE(press(SDLK_F11));
    EXPECT_TRUE(press(SDLK_F11));
    EXPECT_EQ(escapes, 1) << "other keys are not the game's";
    EXPECT_FALSE(backend.isFullScreen());
}

TEST_F(DesktopKeys, F11AndAltEnterToggleFullScreen) {
    struct Toggle {
        const char* what;
        SDL_Keycode key;
        Uint16 mod;
    };
    const Toggle toggles[] = {{"F11", SDLK_F11, KMOD_NONE},
                              {"Alt+Enter", SDLK_RETURN, KMOD_LALT},
                              {"Alt+keypad Enter", SDLK_KP_ENTER, KMOD_RALT}};
    for (const Toggle& t : toggles) {
        SCOPED_TRACE(t.what);
        ASSERT_FALSE(backend.isFullScreen());
        EXPECT_TRUE(press(t.key, t.mod));
        EXPECT_TRUE(backend.isFullScreen());
        EXPECT_TRUE(press(t.key, t.mod));
        EXPECT_FALSE(backend.isFullScreen());
    }
    EXPECT_TRUE(press(SDLK_RETURN)); // Enter alone is nothing
    EXPECT_FALSE(backend.isFullScreen());
    EXPECT_EQ(escapes, 0);
}

TEST_F(DesktopKeys, CtrlQEndsTheRunAsClosingTheWindowDoes) {
    EXPECT_TRUE(press(SDLK_q)); // q alone is nothing
    EXPECT_FALSE(press(SDLK_q, KMOD_LCTRL));
    EXPECT_FALSE(backend.pumpEvents()) << "the run stays ended";
}

} // namespace
