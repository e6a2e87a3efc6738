#pragma once
/// The headless backend: no window, no sound, a virtual clock; real picture and text sizes.

#include "sleigh/Backend.h"
#include "sleigh/kit/FreeTypeFontMetrics.h"
#include "sleigh/headless/PngImageSource.h"
#include "sleigh/headless/RecordingAudio.h"
#include "sleigh/headless/RecordingRenderer.h"
#include "sleigh/headless/VirtualClock.h"

#include <functional>

namespace sleigh::headless {

/// Bundles the headless services and drives the stage frame by frame. Each frame advances the
/// virtual clock by exactly Stage::getAnimationInterval(). The object must outlive its
/// installation: its destructor detaches it from the stage if it is still installed.
class HeadlessBackend {
  public:
    HeadlessBackend() = default;
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    /// Hands the services to the stage (Stage::setBackend).
    void install();
    /// Gives the stage an empty backend, if this one is installed.
    void uninstall();
    /// Draws through `renderer` instead of the recording renderer (null: back to recording),
    /// e.g. an offscreen renderer for screenshots. Not owned; takes effect at install().
    void setRenderer(Renderer* renderer) { rendererOverride_ = renderer; }
    /// The services as the stage receives them.
    Backend services();

    /// Runs `frames` frames of one frame interval each.
    void step(int frames = 1);
    /// Runs ceil(seconds / interval) frames (a hair under a whole frame counts as whole).
    void runFor(double seconds);
    /// Game time of the virtual clock.
    double time() const { return clock_.now(); }

    RecordingRenderer& renderer() { return renderer_; }
    RecordingAudio& audio() { return audio_; }
    PngImageSource& images() { return images_; }
    kit::FreeTypeFontMetrics& fonts() { return fonts_; }
    VirtualClock& clock() { return clock_; }

  private:
    bool isInstalled() const;
    PngImageSource images_;
    kit::FreeTypeFontMetrics fonts_;
    RecordingRenderer renderer_;
    RecordingAudio audio_;
    VirtualClock clock_;
    Renderer* rendererOverride_ = nullptr;
};

/// The program's frame loop without a window: runs frames as fast as the machine allows.
class HeadlessLoop {
  public:
    /// Called before each frame with the game time that frame will reach; returning false
    /// stops the loop before that frame runs. The program queues replay touches here.
    using BeforeFrame = std::function<bool(double gameTime)>;
    /// `backend` must be installed and outlive the loop.
    explicit HeadlessLoop(HeadlessBackend& backend) : backend_(backend) {}
    /// Runs until `beforeFrame` returns false (at once when it is empty); returns the frames run.
    unsigned long run(const BeforeFrame& beforeFrame);

  private:
    HeadlessBackend& backend_;
};

} // namespace sleigh::headless
