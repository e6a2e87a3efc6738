/*
 * Maps each backend kind to a newly made platform object owned by the caller, with the SDL-based
 * kinds compiled in only where SLEIGH_HAS_SDL is set.
 */
#include "sleigh/backends/MakeBackend.h"

#include "sleigh/headless/HeadlessBackend.h"

// The one place that knows which backends this build has.
#if SLEIGH_HAS_SDL
#include "PixelHeadless.h"

#include "sleigh/sdl/SdlBackend.h"
#endif

namespace sleigh::backends {

std::unique_ptr<kit::Platform> makeBackend(BackendKind kind) {
    switch (kind) {
    case BackendKind::Headless:
        return std::make_unique<headless::HeadlessBackend>();
#if SLEIGH_HAS_SDL
    case BackendKind::HeadlessWithPixels:
        return std::make_unique<PixelHeadless>();
    case BackendKind::Window:
        return std::make_unique<sdl::SdlBackend>();
    case BackendKind::Offscreen: {
        sdl::SdlOptions o;
        o.offscreen = true;
        o.audio = false;
        o.vsync = false;
        o.fixedStep = true;
        return std::make_unique<sdl::SdlBackend>(o);
    }
#else
    // Named one by one instead of under a default label, so a compiler's switch warning can still
    // point out a newly added kind.
    case BackendKind::HeadlessWithPixels:
    case BackendKind::Window:
    case BackendKind::Offscreen:
        break;
#endif
    }
    return nullptr;
}

} // namespace sleigh::backends
