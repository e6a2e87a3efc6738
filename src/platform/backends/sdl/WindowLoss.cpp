// X11 side of the window-loss watch. Kept apart because the X11 headers bring their macros.
#include "WindowLoss.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(SLEIGH_HAS_X11)
#define SLEIGH_WATCH_X11 1
#include <X11/Xlib.h>
#endif

namespace sleigh::sdl::detail {

#if defined(SLEIGH_WATCH_X11)
namespace {
// X calls its error handler as a plain function, so what it needs lives here; there is one
// window and one watch per process.
struct Watched {
    Display* display = nullptr;
    Window window = 0;
    bool lost = false;
    XErrorHandler previous = nullptr;
};
Watched watched;

int onXError(Display* display, XErrorEvent* error) {
    if (display != watched.display) return watched.previous ? watched.previous(display, error) : 0;
    // The window is gone (BadWindow, BadDrawable, GLXBadDrawable ...): the game ends at the
    // next frame as if it had been closed. Until then SDL's requests fail in a chain (a failed
    // query of the window leaves it asking about an id it never got, or 0), so once the
    // window is lost every error is one of these.
    if (watched.lost || error->resourceid == watched.window) {
        watched.lost = true;
        return 0;
    }
    // A missing window or drawable of another id never ends the game: it may be one of that
    // chain arriving first, or a window of another program that went away; only an error
    // naming our window, or its DestroyNotify, says ours is gone.
    if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
    return watched.previous ? watched.previous(display, error) : 0;
}
} // namespace

void WindowLossWatch::watch(SDL_Window* window) {
    stop();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11)
        return;
    watched.display = info.info.x11.display;
    watched.window = info.info.x11.window;
    watched.lost = false;
    watched.previous = XSetErrorHandler(onXError);
    // The window's DestroyNotify reaches us through SDL's window-system events.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool WindowLossWatch::isLoss(const SDL_Event& event) const {
    if (event.type != SDL_SYSWMEVENT || !watched.display || !event.syswm.msg) return false;
    const SDL_SysWMmsg& msg = *event.syswm.msg;
    if (msg.subsystem != SDL_SYSWM_X11) return false;
    const XEvent& x = msg.msg.x11.event;
    if (x.type != DestroyNotify || x.xdestroywindow.window != watched.window) return false;
    watched.lost = true;
    return true;
}

bool WindowLossWatch::lost() const {
    return watched.display && watched.lost;
}

void WindowLossWatch::settle() const {
    if (watched.display) XSync(watched.display, False);
}

void WindowLossWatch::stop() {
    if (!watched.display) return;
    settle();
    XSetErrorHandler(watched.previous);
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    watched = Watched{};
}

#else

void WindowLossWatch::watch(SDL_Window*) {}
bool WindowLossWatch::isLoss(const SDL_Event&) const {
    return false;
}
bool WindowLossWatch::lost() const {
    return false;
}
void WindowLossWatch::settle() const {}
void WindowLossWatch::stop() {}

#endif

} // namespace sleigh::sdl::detail
