#pragma once
/// The program's run as an object that any backend's loop ticks, frame by frame.

#include "app/Session.h"

#include <sleigh/kit/BackendContract.h>

#include <iosfwd>
#include <memory>

namespace app {

class TouchRecorder;

/// One run of the game: begin() once the application has launched, tick(now) before every
/// frame (the backend's loop, or a browser's animation-frame callback, calls it), end() after
/// the last frame while the backend is still installed. Nothing of the run lives on the
/// caller's stack, so a loop that returns to its platform between frames can drive it.
class GameRun : public sleigh::kit::FrameTicker {
  public:
    /// `shoot` and `recorder` (either may be empty) and `err` must outlive the run.
    GameRun(SessionPlan plan, Session::Screenshooter shoot, TouchRecorder* recorder,
            std::ostream& err);
    ~GameRun() override;
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    /// Starts the session (replay, autoplay, screenshots, when to stop).
    void begin();
    /// `now` is the game time of the frame about to be stepped. Queues what is due in that
    /// frame and says whether it runs; false before begin() and after end().
    bool tick(double now) override;
    /// Ends the session (reports what was not done), makes the store durable and clears the
    /// stage. Returns the exit status: 0, or 1 when something asked for was not done.
    int end();

  private:
    SessionPlan plan_;
    Session::Screenshooter shoot_;
    TouchRecorder* recorder_;
    std::ostream& err_;
    std::unique_ptr<Session> session_;
};

} // namespace app
