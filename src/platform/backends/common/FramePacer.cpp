#include "sleigh/kit/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace sleigh::kit {

namespace {
// Sleep and vsync jitter on a desktop stays well inside this share of a frame; anything
// further off is a real late (or early) frame.
constexpr double kOnTimeTolerance = 0.15;
} // namespace

FramePacer::FramePacer(double interval, double maxStep)
    : interval_(interval > 0 ? interval : 1.0 / 60.0), maxStep_(maxStep) {}

void FramePacer::setInterval(double interval) {
    if (interval > 0) interval_ = interval;
}

double FramePacer::beginFrame(double now) {
    if (!started_) {
        started_ = true;
        last_ = now;
        next_ = now + interval_;
        return interval_;
    }
    const double elapsed = now - last_;
    last_ = now;
    // Deadlines advance by whole intervals so that the average rate is exact; after slipping
    // a whole frame, start afresh instead of rushing frames to catch up.
    next_ += interval_;
    if (now > next_ - interval_ * kOnTimeTolerance) next_ = now + interval_;
    if (std::abs(elapsed - interval_) <= interval_ * kOnTimeTolerance) return interval_;
    return std::clamp(elapsed, 0.0, maxStep_);
}

} // namespace sleigh::kit
