#pragma once
/// One run of the game, frame by frame: replay events, the built-in player, screenshots and
/// when to stop. Independent of the backend that runs the frames.

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/Replay.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace app {

class TouchRecorder;

/// What the run is asked to do.
struct SessionPlan {
    std::vector<ReplayEvent> replay;
    std::optional<double> seconds;
    std::vector<ScreenshotRequest> screenshots;
    bool autoplay = false;
    /// Headless runs always come to an end (see stopTime()); window runs also end when the
    /// window is closed.
    bool headless = false;
};

/// Game seconds a headless run lasts when nothing else says when to stop.
inline constexpr double kDefaultHeadlessSeconds = 600.0;
/// Game seconds after which a headless autoplay that has not finished counts as stuck.
inline constexpr double kAutoplayLimitSeconds = 3600.0;

/// Drives one run. Call beforeFrame() before every frame; it queues the touches due in the
/// coming frame, calls the application's background/foreground hooks, saves the screenshots
/// that have come due and says whether to go on.
class Session {
  public:
    /// Saves the frame shown now as a PNG file; false when it could not.
    using Screenshooter = std::function<bool(const std::string& path)>;

    /// `shoot` may be empty when the plan has no screenshots; `recorder` may be null. Both
    /// must outlive the session.
    Session(SessionPlan plan, Screenshooter shoot, TouchRecorder* recorder);

    /// `now` is the game time of the frame shown now, `next` that of the frame about to run.
    /// Returns false when the run should stop before that frame.
    bool beforeFrame(double now, double next);

    /// When a headless run stops at the latest (replay `end`, --seconds, 1 s after the last
    /// replay event, the last screenshot, or kDefaultHeadlessSeconds); null for a window run
    /// without --seconds.
    std::optional<double> stopTime() const { return stopAt_; }

    /// Writes what went wrong (missing screenshots, a stuck player) to `err`; returns the
    /// exit status: 0, or 1 when something asked for was not done.
    int finish(double now, std::ostream& err);

    const Autoplayer& autoplayer() const { return autoplayer_; }

  private:
    /// `frameTime` is the game time of the frame the event comes before.
    void deliver(const ReplayEvent& event, double frameTime);
    void takeScreenshots(double now);
    void tap(sleigh::Vec2 point);

    SessionPlan plan_;
    Screenshooter shoot_;
    TouchRecorder* recorder_;
    Autoplayer autoplayer_;
    std::optional<double> stopAt_;
    std::size_t nextEvent_ = 0;
    std::vector<bool> shotTaken_;
    std::vector<std::string> shotErrors_;
    /// Where the replay's touch that has begun and not ended is now.
    std::optional<sleigh::Vec2> held_;
};

} // namespace app
