#include "sleigh/headless/HeadlessBackend.h"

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
    return current.audio == &audio_ && current.images == &images_;
}

void HeadlessBackend::uninstall() {
    // Leaving our pointers in the stage would let a later frame reach freed services.
    if (isInstalled()) Stage::instance().setBackend(Backend{});
}

void HeadlessBackend::step(int frames) {
    Stage& stage = Stage::instance();
    for (int i = 0; i < frames; ++i) {
        const double dt = stage.getAnimationInterval();
        clock_.tick(dt);
        stage.frame(dt);
    }
}

void HeadlessBackend::runFor(double seconds) {
    const double interval = Stage::instance().getAnimationInterval();
    if (!(seconds > 0.0) || !(interval > 0.0)) return;
    // The epsilon keeps 0.5 s at 1/60 s at 30 frames despite rounding in the division.
    double frames = std::ceil(seconds / interval - 1e-9);
    while (frames > 0.0) {
        const double chunk = std::min(frames, 1e6);
        step(static_cast<int>(chunk));
        frames -= chunk;
    }
}

unsigned long HeadlessLoop::run(const BeforeFrame& beforeFrame) {
    unsigned long frames = 0;
    if (!beforeFrame) return frames;
    Stage& stage = Stage::instance();
    while (beforeFrame(backend_.clock().next(stage.getAnimationInterval()))) {
        backend_.step(1);
        ++frames;
    }
    return frames;
}

} // namespace sleigh::headless
