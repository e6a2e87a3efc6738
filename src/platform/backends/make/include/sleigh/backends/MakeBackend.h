#pragma once
/// The one place backends are made: the program asks for a kind and gets a kit::Platform.

#include "sleigh/kit/BackendContract.h"

#include <memory>

namespace sleigh::backends {

/// The backends a program can ask for.
enum class BackendKind {
    Headless,           ///< no window, no sound, a virtual clock; frames as fast as they go
    HeadlessWithPixels, ///< Headless, whose screenshots are drawn by an offscreen renderer
    Window,             ///< a desktop window with sound and a real-time loop
    Offscreen,          ///< the window backend on an offscreen driver: real pixels, silent,
                        ///< one interval per frame and no waiting
};

/// A new, unopened backend of `kind`, or null when this build has none of that kind (a build
/// without a window system has only Headless).
std::unique_ptr<kit::Platform> makeBackend(BackendKind kind);

} // namespace sleigh::backends
