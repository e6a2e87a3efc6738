#pragma once
/// The contract between the program and a platform backend: every duty a backend has, in one
/// place. A new backend (a window system, a browser) implements Platform and nothing else of
/// the program changes.
///
/// The duties of a backend:
///  1. The services (sleigh::Backend): picture sizes (kit::checkPng for PNG files), text
///     sizes (kit::FreeTypeFontMetrics, so that a label's box is the same everywhere), a
///     Renderer, an AudioDevice and, only where files arrive while the game runs (a page
///     fetching them), a FileArrival. Any may be null; the stage then falls back.
///  2. The visible size: open() makes the stage's visible size the one asked for; the
///     backend fits that area into its output with kit::Letterbox (uniform scale, centred).
///  3. The title: open() shows the program's title where the platform has one (a window's
///     title bar, a browser tab); title() reads it back.
///  4. The loop's tick: run() steps frames of the stage's animation interval until the ticker
///     says stop (or the user closes the window). Before every frame it calls
///     FrameTicker::tick(now) with `now` the game time of the frame about to be stepped, that
///     is the stage's time plus the step it is about to take (Stage::getTime() + dt), and on
///     true steps exactly that frame with Stage::frame(dt). Real-time backends pace frames
///     with kit::FramePacer; a browser's animation-frame callback does one such step per call.
///  5. Input: presses, moves and releases of the mouse or one finger at a time
///     (kit::TouchTracker) reach Stage::queueTouch in world points (origin bottom left), the
///     letterbox undone (kit::Letterbox::pixelToWorld); a press on a bar starts nothing.
///  6. Hide and show: the platform hiding the program (minimised, tab hidden) is hide(), which
///     cancels a held touch (TouchPhase::Cancelled) and calls the application's
///     applicationDidEnterBackground(); showing it again is show(), which calls
///     applicationWillEnterForeground(). Each happens once per change, however many events
///     the platform sends.
///  7. Screenshots where the backend has pixels: saveScreenshot() writes the frame shown now
///     as PNG, or returns false with one diagnostic.

#include "sleigh/Backend.h"
#include "sleigh/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace sleigh::kit {

/// What the program asks a backend to open.
struct PlatformOptions {
    Size visibleSize{1024, 768}; ///< the world area shown, in points
    std::string title;           ///< the program's name as the platform shows it
    /// How to draw, in the backend's own words (the window backend knows "software" and
    /// "accelerated"); empty or unknown: the backend's own choice.
    std::string renderer;
    /// The program's environment variable that may say the same when `renderer` is empty;
    /// empty: the backend reads none.
    std::string rendererVariable;
    /// The pictures (asset names) the first screen shows; a backend may read them while it
    /// opens, so the first frame does not wait for them.
    std::vector<std::string> firstPictures;
};

/// The program's run as a backend's loop sees it: ticked once before every frame.
class FrameTicker {
  public:
    virtual ~FrameTicker() = default;
    /// `now` is the game time of the frame about to be stepped (Stage::getTime() + dt).
    /// Returns false to stop before that frame.
    virtual bool tick(double now) = 0;
};

/// A ticker made of a function, for tests and small loops.
class FunctionTicker : public FrameTicker {
  public:
    explicit FunctionTicker(std::function<bool(double now)> f) : f_(std::move(f)) {}
    bool tick(double now) override { return f_ && f_(now); }

  private:
    std::function<bool(double now)> f_;
};

/// A platform backend (see the duties above). One per process; everything runs on the thread
/// that calls open() and run().
class Platform {
  public:
    virtual ~Platform() = default;

    /// Opens the output (window, canvas or nothing) and the sound; sets the stage's visible
    /// size and shows the title. False with error() set when it cannot; a missing sound
    /// device is not an error (one line, then silence).
    virtual bool open(const PlatformOptions& options) = 0;
    /// Why open() failed, as one line without the program's name.
    virtual const std::string& error() const = 0;
    /// The services; their pointers live as long as the backend.
    virtual sleigh::Backend services() = 0;
    /// Hands services() to the stage (Stage::setBackend).
    virtual void install() = 0;
    /// Gives the stage an empty backend if this one is installed, so that no frame reaches
    /// services about to go.
    virtual void uninstall() = 0;
    /// Runs frames until `ticker` says stop or the user closes the output.
    virtual void run(FrameTicker& ticker) = 0;
    /// The platform hid the program: cancels a held touch, then the application's background.
    virtual void hide() = 0;
    /// The platform shows the program again: the application's foreground.
    virtual void show() = 0;
    /// The title shown now (empty where the platform has none to show).
    virtual std::string title() const = 0;
    /// Writes the frame shown now as PNG; false with one diagnostic when it cannot.
    virtual bool saveScreenshot(const std::string& path) = 0;
};

} // namespace sleigh::kit
