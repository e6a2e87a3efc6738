#pragma once
/// The desktop backend on SDL2: a window (or SDL's offscreen driver), a real-time frame loop,
/// mouse and finger input, drawing, sound and screenshots.

#include "sleigh/Backend.h"
#include "sleigh/Types.h"
#include "sleigh/kit/BackendContract.h"
#include "sleigh/sdl/RendererChoice.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sleigh::sdl {

struct SdlOptions {
    sleigh::Size visibleSize{1024, 768}; ///< fixed when the stage starts
    bool offscreen = false; ///< SDL's offscreen video driver and the software renderer: no window
                            ///< shown, real pixels
    bool audio = true;      ///< open the mixer; false plays silently
    bool vsync = true;
    /// Opens the audio device only after run() has shown the first frame: finding and opening
    /// it (ALSA, PulseAudio) is much of the start-up time, and the first screen plays nothing.
    bool audioAfterFirstFrame = false;
    /// How a window picks its renderer; offscreen always draws in software. Automatic
    /// also heeds the environment variable named by rendererVariable.
    RendererChoice renderer = RendererChoice::Automatic;
    /// The program's environment variable that may name the renderer; empty: none is read.
    std::string rendererVariable;
    /// Every frame steps exactly one interval and the loop does not wait for the clock: an
    /// offscreen run then plays the same frames as a headless one, as fast as it can draw.
    bool fixedStep = false;
    /// Picture files (full paths) the first frame shows: read and decoded on threads of their
    /// own while the window opens, handed to the first asker, dropped after the first frame.
    std::vector<std::string> firstPictures;
    /// The window's title. Empty: the window shows the title of the stage's view, and follows
    /// it when the application makes its view after the window opened.
    std::string title;
};

/// The SDL2 backend. One per process. Provides the four engine services and a real-time loop.
/// Everything runs on the thread that calls open() and run().
class SdlBackend : public kit::Platform {
  public:
    /// `base` holds what open(PlatformOptions) does not say (offscreen, audio, vsync, step).
    explicit SdlBackend(SdlOptions base = {});
    /// Closes the window and the audio device; the stage must not use services() afterwards
    /// (call Stage::setBackend({}) first if the stage lives on).
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    /// Opens the window (titled as SdlOptions::title says) and the audio device. Also sets the
    /// stage's visible size. Returns false with error() set when there is no display ("no display:
    /// ... use
    /// --headless"); a missing audio device is not an error (one line, then silence).
    bool open(const SdlOptions& options);
    /// open() with the base options, the size and the title taken from `options`.
    bool open(const kit::PlatformOptions& options) override;
    const std::string& error() const override;
    /// The services for Stage::setBackend (audio null when no audio device). The pointers live
    /// as long as this backend.
    sleigh::Backend services() override;
    /// Installs services() into the stage.
    void install() override;
    void uninstall() override;
    /// Runs the real-time frame loop at the stage's animation interval until the ticker says
    /// stop or the window is closed. Mouse left button and finger touches become
    /// Stage::queueTouch calls in world points (origin bottom left, letterboxing undone);
    /// hiding/minimising the window is hide(), restoring it show(). Escape becomes
    /// Stage::queueKey(Key::Escape); F11 and Alt+Enter toggle full screen; Ctrl+Q ends the
    /// loop as closing the window does.
    void run(kit::FrameTicker& ticker) override;
    /// run() with a function as the ticker.
    void run(const std::function<bool(double now)>& tick);
    void hide() override;
    void show() override;
    std::string title() const override { return windowTitle(); }
    /// Draws the stage's current frame and writes it as PNG (works offscreen). False + one
    /// diagnostic on failure.
    bool saveScreenshot(const std::string& path) override;
    /// Reads one pixel of the last drawn frame in world points (origin bottom left) — for tests.
    /// Draws the stage first when no frame has been captured since the stage last changed frame.
    sleigh::Color4B pixelAt(sleigh::Vec2 world);
    /// Reads one pixel of what the window shows now (its last presented frame, opaque), in
    /// world points; transparent black outside it — for tests.
    sleigh::Color4B shownPixelAt(sleigh::Vec2 world);

    /// Handles the window events waiting in SDL's queue (input, keys, resize, hide/show, close) as
    /// run() does between frames; returns false once the window was closed. For tests that
    /// step frames themselves.
    bool pumpEvents();
    /// Draw calls (SDL_RenderGeometry and copies) issued in the last finished frame.
    int lastFrameDrawCalls() const;
    /// Quads drawn in the last finished frame (0 when nothing was drawn yet).
    int lastFrameQuads() const;
    /// Of those, the quads copied straight into the window's pixels.
    int lastFrameBlits() const;
    /// Pictures and text textures currently held in video memory.
    std::size_t textureCount() const;
    /// The SDL renderer drawing now ("software", "opengl", ...), empty before open().
    std::string rendererName() const;
    /// The window's title as it is now (empty before open) — for tests.
    std::string windowTitle() const;
    /// True while the window fills the screen — for tests.
    bool isFullScreen() const;
    /// The X11 id of the window (0 offscreen, before open, or on another window system), so
    /// that tests can drive exactly this window with outside tools — for tests.
    unsigned long nativeWindowId() const;

  private:
    SdlOptions base_;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace sleigh::sdl
