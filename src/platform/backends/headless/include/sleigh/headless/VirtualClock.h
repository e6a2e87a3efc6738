#pragma once
/// The headless backend's clock: game time that moves only when a frame is run.

namespace sleigh::headless {

/// Counts frames of a fixed interval. The time is kept as a frame count times the interval
/// (rebased when the interval changes), so 60 frames at 1/60 s read exactly 1.0 s.
class VirtualClock {
  public:
    /// Advances by one frame of `interval` seconds.
    void tick(double interval);
    /// Seconds since the clock started (or was reset).
    double now() const { return base_ + static_cast<double>(count_) * interval_; }
    /// The time one more tick of `interval` would reach.
    double next(double interval) const;
    unsigned long frames() const { return frames_; }
    void reset();

  private:
    double base_ = 0.0;
    double interval_ = 0.0;
    unsigned long count_ = 0;
    unsigned long frames_ = 0;
};

} // namespace sleigh::headless
