#pragma once
/// Notices when another program destroys the game's window, so that the game can end as it
/// does when the window is closed, instead of being ended by the window system's error
/// handling.

#include <SDL.h>

namespace sleigh::sdl::detail {

/// Watches one window. On X11 another client may destroy it at any moment (for example
/// `xdotool windowclose`); every request on it then fails, and X's default error handler
/// would end the process at once, losing the orderly shutdown. While watching, errors about
/// this window, and every error once it is lost, are noted instead; other errors go on to the
/// handler that was installed before.
/// One watch per process (X's error handler is process-wide). Does nothing outside X11.
class WindowLossWatch {
  public:
    /// Starts watching `window` (a shown window, not the offscreen driver's).
    void watch(SDL_Window* window);
    /// True when `event` (an SDL_SYSWMEVENT) tells that the watched window was destroyed.
    bool isLoss(const SDL_Event& event) const;
    /// True once the window was destroyed by someone else.
    bool lost() const;
    /// Waits until the window system has answered every request made so far, so the errors
    /// they cause arrive while the watch is on. Call before and after destroying the window.
    void settle() const;
    /// Stops watching and gives the error handling back; call before SDL_Quit.
    void stop();
};

} // namespace sleigh::sdl::detail
