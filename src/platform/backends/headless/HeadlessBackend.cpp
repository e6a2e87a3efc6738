/*
 * Drives the stage without a window: services() bundles pointers to this object's members,
 * install() hands them to the stage, and both run() overloads and runFor() advance through step(),
 * which moves the virtual clock and the stage by the same interval. Because the stage then points
 * into this object, the destructor takes those pointers back out through uninstall().
 */
#include "sleigh/headless/HeadlessBackend.h"

#include "sleigh/Log.h"
#include "sleigh/Stage.h"

#include <algorithm>
#include <cmath>

namespace sleigh::headless {

HeadlessBackend::~HeadlessBackend() {
    uninstall();
}

Backend HeadlessBackend::services() {
    Backend b;
    b.images = &images_;
    b.fonts = &fonts_;
    b.renderer = rendererOverride_ != nullptr ? rendererOverride_ : &renderer_;
    b.audio = &audio_;
    return b;
}

void HeadlessBackend::install() {
    Stage::instance().setBackend(services());
}

bool HeadlessBackend::isInstalled() const {
    const Backend& current = Stage::instance().backend();
    // The renderer is not compared: setRenderer() can change it after install(), and uninstall()
    // must still recognise its own services.
    return current.audio == &audio_ && current.images == &images_;
}

void HeadlessBackend::uninstall() {
    // Leaving our pointers in the stage would let a later frame reach freed services.
    if (isInstalled()) Stage::instance().setBackend(Backend{});
}

void HeadlessBackend::step(int frames) {
    Stage& stage = Stage::instance();
    for (int i = 0; i < frames; ++i) {
        // Read anew for every frame, so an interval changed during one frame applies to the next.
        const double dt = stage.getAnimationInterval();
        clock_.tick(dt);
        stage.frame(dt);
    }
}

void HeadlessBackend::runFor(double seconds) {
    const double interval = Stage::instance().getAnimationInterval();
    // The negated comparisons also turn away NaN, which a plain `<= 0` would let through.
    if (!(seconds > 0.0) || !(interval > 0.0)) return;
    // The epsilon keeps 0.5 s at 1/60 s at 30 frames despite rounding in the division.
    double frames = std::ceil(seconds / interval - 1e-9);
    while (frames > 0.0) {
        // Chunks keep the cast within int: 2,500,000 frames run as 1,000,000, 1,000,000 and
        // 500,000.
        const double chunk = std::min(frames, 1e6);
        step(static_cast<int>(chunk));
        frames -= chunk;
    }
}

bool HeadlessBackend::open(const kit::PlatformOptions& options) {
    Stage::instance().setVisibleSize(options.visibleSize);
    title_ = options.title;
    return true;
}

void HeadlessBackend::run(kit::FrameTicker& ticker) {
    Stage& stage = Stage::instance();
    // The same `now` as every backend: the stage's time once the coming frame has run.
    while (ticker.tick(stage.getTime() + stage.getAnimationInterval()))
        step(1);
}

unsigned long HeadlessBackend::run(const std::function<bool(double now)>& tick) {
    unsigned long frames = 0;
    kit::FunctionTicker counting([&](double now) {
        // An empty function stops before the first frame, and a refused tick is not counted
        // because no frame follows it.
        if (!tick || !tick(now)) return false;
        ++frames;
        return true;
    });
    run(counting);
    return frames;
}

bool HeadlessBackend::saveScreenshot(const std::string& path) {
    diagnostic("cannot save screenshot '%s': the headless backend draws no pixels", path.c_str());
    return false;
}

} // namespace sleigh::headless
