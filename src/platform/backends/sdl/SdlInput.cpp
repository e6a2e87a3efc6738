// Window events: the mouse and fingers as one touch at a time, hide/show as the application's
// background/foreground, closing, and the keys of a desktop.
#include "SdlBackendImpl.h"

#include "sleigh/Log.h"
#include "sleigh/Stage.h"

namespace sleigh::sdl {

namespace {
// SDL_TOUCH_MOUSEID without its C cast: mouse events that SDL made up from a finger.
constexpr Uint32 kTouchMouseId = 0xFFFFFFFFu;

constexpr kit::Pointer kMouse{kit::Pointer::Kind::Mouse, 0};

void queue(const std::optional<kit::TouchEvent>& e) {
    if (e) Stage::instance().queueTouch(e->phase, e->location);
}

Vec2 at(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}
} // namespace

kit::Letterbox SdlBackend::Impl::eventBox() const {
    int w = 0, h = 0;
    if (window) SDL_GetWindowSize(window, &w, &h);
    const Stage& stage = Stage::instance();
    return kit::Letterbox::fit(options.visibleSize, stage.getVisibleOrigin(), w, h);
}

void SdlBackend::Impl::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        closed = true;
        break;
    case SDL_WINDOWEVENT:
        handleWindow(event.window);
        break;
    case SDL_SYSWMEVENT:
        if (loss.isLoss(event)) closed = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        enterBackground();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        enterForeground();
        break;
    case SDL_KEYDOWN:
        handleKey(event.key);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const SDL_MouseButtonEvent& b = event.button;
        if (b.button != SDL_BUTTON_LEFT || b.which == kTouchMouseId) break;
        const kit::Letterbox box = eventBox();
        queue(event.type == SDL_MOUSEBUTTONDOWN ? touches.press(kMouse, at(b.x, b.y), box)
                                                : touches.release(kMouse, at(b.x, b.y), box));
        break;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which != kTouchMouseId)
            queue(touches.move(kMouse, at(event.motion.x, event.motion.y), eventBox()));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& f = event.tfinger;
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        // Finger positions are fractions of the window.
        const Vec2 point{f.x * static_cast<float>(w), f.y * static_cast<float>(h)};
        const kit::Pointer finger{kit::Pointer::Kind::Finger,
                                  static_cast<std::int64_t>(f.fingerId)};
        const kit::Letterbox box = eventBox();
        if (event.type == SDL_FINGERDOWN) {
            queue(touches.press(finger, point, box));
        } else if (event.type == SDL_FINGERMOTION) {
            queue(touches.move(finger, point, box));
        } else {
            queue(touches.release(finger, point, box));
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
        Stage::instance().markChanged();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // The window system lost or rescaled what we showed: the next frame draws it again.
        Stage::instance().markChanged();
        break;
    default:
        break;
    }
}

void SdlBackend::Impl::handleKey(const SDL_KeyboardEvent& event) {
    if (event.repeat) return; // a held key acts once
    const SDL_Keycode key = event.keysym.sym;
    const bool alt = (event.keysym.mod & KMOD_ALT) != 0;
    const bool ctrl = (event.keysym.mod & KMOD_CTRL) != 0;
    if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        toggleFullScreen();
    } else if (ctrl && key == SDLK_q) {
        closed = true; // the same orderly end, with the store saved, as the close button
    } else if (key == SDLK_ESCAPE && !alt && !ctrl) {
        Stage::instance().queueKey(Key::Escape);
    }
}

void SdlBackend::Impl::toggleFullScreen() {
    if (!window || options.offscreen) return;
    // The desktop's own resolution: the letterbox keeps the picture's proportions.
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        diagnostic("cannot switch full screen: %s", SDL_GetError());
}

void SdlBackend::Impl::enterBackground() {
    visibility.hide(touches);
}

void SdlBackend::Impl::enterForeground() {
    visibility.show();
}

void SdlBackend::hide() {
    impl_->enterBackground();
}

void SdlBackend::show() {
    impl_->enterForeground();
}

} // namespace sleigh::sdl
