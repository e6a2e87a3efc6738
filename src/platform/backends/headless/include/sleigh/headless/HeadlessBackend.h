#pragma once
/// The headless backend: no window, no sound, a virtual clock; real picture and text sizes.

#include "sleigh/Backend.h"
#include "sleigh/headless/PngImageSource.h"
#include "sleigh/headless/RecordingAudio.h"
#include "sleigh/headless/RecordingRenderer.h"
#include "sleigh/headless/VirtualClock.h"
#include "sleigh/kit/BackendContract.h"
#include "sleigh/kit/FreeTypeFontMetrics.h"
#include "sleigh/kit/TouchTracker.h"
#include "sleigh/kit/Visibility.h"

#include <functional>
#include <string>

namespace sleigh::headless {

/// Bundles the headless services and drives the stage frame by frame. Each frame advances the
/// virtual clock by exactly Stage::getAnimationInterval(), as fast as the machine allows. The
/// object must outlive its installation: its destructor detaches it from the stage if it is
/// still installed.
class HeadlessBackend : public kit::Platform {
  public:
    HeadlessBackend() = default;
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    /// Sets the stage's visible size and keeps the title; never fails.
    bool open(const kit::PlatformOptions& options) override;
    const std::string& error() const override { return error_; }
    /// Hands the services to the stage (Stage::setBackend).
    void install() override;
    /// Gives the stage an empty backend, if this one is installed.
    void uninstall() override;
    /// Draws through `renderer` instead of the recording renderer (null: back to recording),
    /// e.g. an offscreen renderer for screenshots. Not owned; takes effect at install().
    void setRenderer(Renderer* renderer) { rendererOverride_ = renderer; }
    /// The services as the stage receives them.
    Backend services() override;

    /// Runs frames of one interval each until `ticker` says stop (at once when it does).
    void run(kit::FrameTicker& ticker) override;
    /// run() with a function as the ticker; returns the frames run.
    unsigned long run(const std::function<bool(double now)>& tick);
    /// There is no input device: nothing is held, so hiding only reaches the application.
    void hide() override { visibility_.hide(touches_); }
    void show() override { visibility_.show(); }
    std::string title() const override { return title_; }
    /// No pixels: false and one diagnostic.
    bool saveScreenshot(const std::string& path) override;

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
    kit::TouchTracker touches_;
    kit::Visibility visibility_;
    std::string title_;
    std::string error_;
};

} // namespace sleigh::headless
