#include "sleigh/headless/VirtualClock.h"

namespace sleigh::headless {

void VirtualClock::tick(double interval) {
    if (interval != interval_) {
        // Fold the frames run so far into the base so a new interval does not rescale them.
        base_ = now();
        interval_ = interval;
        count_ = 0;
    }
    ++count_;
    ++frames_;
}

double VirtualClock::next(double interval) const {
    if (interval != interval_) return now() + interval;
    return base_ + static_cast<double>(count_ + 1) * interval_;
}

void VirtualClock::reset() {
    *this = VirtualClock();
}

} // namespace sleigh::headless
