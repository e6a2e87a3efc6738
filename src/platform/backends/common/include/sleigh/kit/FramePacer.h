#pragma once
/// The timing of a real-time frame loop: when to start the next frame and what time step to
/// hand to the stage.

namespace sleigh::kit {

/// Paces frames at a fixed interval against a steady clock that the caller reads (seconds).
/// A frame that starts close to its deadline advances the game by exactly one interval, so
/// timers counted in frames stay exact; a late frame advances by the real time that passed,
/// at most `maxStep`, so a stall does not fling animations far ahead.
class FramePacer {
  public:
    explicit FramePacer(double interval, double maxStep = 0.25);
    /// Call at the start of every frame with the current time; returns the step for the stage.
    double beginFrame(double now);
    /// When the next frame should start (the loop sleeps until then).
    double nextDeadline() const { return next_; }
    double interval() const { return interval_; }
    /// Changes the interval from the next frame on (the stage's interval may change).
    void setInterval(double interval);

  private:
    double interval_;
    double maxStep_;
    double last_ = 0.0;
    double next_ = 0.0;
    bool started_ = false;
};

} // namespace sleigh::kit
