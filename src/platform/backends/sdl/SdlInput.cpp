// Window events: the mouse and fingers as one touch at a time, hide/show as the application's
// background/foreground, and closing.
#include "SdlBackendImpl.h"

#include "sleigh/Application.h"
#include "sleigh/Stage.h"

namespace sleigh::sdl {

namespace {
// kTouchMouseId without its C cast: mouse events that SDL made up from a finger.
constexpr Uint32 kTouchMouseId = 0xFFFFFFFFu;
} // namespace

Letterbox SdlBackend::Impl::eventBox() const {
    int w = 0, h = 0;
    if (window) SDL_GetWindowSize(window, &w, &h);
    const Stage& stage = Stage::instance();
    return Letterbox::fit(options.visibleSize, stage.getVisibleOrigin(), w, h);
}

void SdlBackend::Impl::touchAt(TouchPhase phase, Vec2 windowPoint) {
    const Letterbox box = eventBox();
    if (phase == TouchPhase::Began) {
        // A press on a bar is outside the game; it starts nothing.
        if (!box.containsPixel(windowPoint)) {
            touchSource = TouchSource::None;
            return;
        }
    }
    // A touch that started inside stays inside: the game never sees a point off its area.
    lastTouch = box.clampWorld(box.pixelToWorld(windowPoint));
    Stage::instance().queueTouch(phase, lastTouch);
}

void SdlBackend::Impl::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        closed = true;
        break;
    case SDL_WINDOWEVENT:
        handleWindow(event.window);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        enterBackground();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        enterForeground();
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != kTouchMouseId &&
            touchSource == TouchSource::None) {
            touchSource = TouchSource::Mouse;
            touchAt(TouchPhase::Began,
                    {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
        }
        break;
    case SDL_MOUSEMOTION:
        if (touchSource == TouchSource::Mouse && event.motion.which != kTouchMouseId)
            touchAt(TouchPhase::Moved,
                    {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && touchSource == TouchSource::Mouse) {
            touchAt(TouchPhase::Ended,
                    {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            touchSource = TouchSource::None;
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& f = event.tfinger;
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        // Finger positions are fractions of the window.
        const Vec2 point{f.x * static_cast<float>(w), f.y * static_cast<float>(h)};
        if (event.type == SDL_FINGERDOWN) {
            if (touchSource != TouchSource::None) break; // one touch at a time
            touchSource = TouchSource::Finger;
            finger = f.fingerId;
            touchAt(TouchPhase::Began, point);
        } else if (touchSource == TouchSource::Finger && f.fingerId == finger) {
            touchAt(event.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved, point);
            if (event.type == SDL_FINGERUP) touchSource = TouchSource::None;
        }
        break;
    }
    default:
        break;
    }
}

void SdlBackend::Impl::handleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        closed = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        enterBackground();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        enterForeground();
        break;
    default:
        break;
    }
}

void SdlBackend::Impl::enterBackground() {
    if (background) return; // hidden and minimised often arrive together
    background = true;
    if (touchSource != TouchSource::None) {
        // The press will not come back to us: end it where it was, as a cancelled touch.
        Stage::instance().queueTouch(TouchPhase::Cancelled, lastTouch);
        touchSource = TouchSource::None;
    }
    if (Application* app = Application::getInstance()) {
        app->applicationDidEnterBackground();
    } else {
        Stage::instance().stopAnimation();
    }
}

void SdlBackend::Impl::enterForeground() {
    if (!background) return;
    background = false;
    if (Application* app = Application::getInstance()) {
        app->applicationWillEnterForeground();
    } else {
        Stage::instance().startAnimation();
    }
}

} // namespace sleigh::sdl
