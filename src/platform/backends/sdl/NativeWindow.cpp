// The window system's own id of the window, for tools outside the process that drive it.
// Kept apart because the window-system header brings X11's macros along.
#include "SdlBackendImpl.h"

#include <SDL_syswm.h>

namespace sleigh::sdl {

unsigned long SdlBackend::nativeWindowId() const {
    if (!impl_->window) return 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(impl_->window, &info) != SDL_TRUE) return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) return static_cast<unsigned long>(info.info.x11.window);
#endif
    return 0;
}

} // namespace sleigh::sdl
