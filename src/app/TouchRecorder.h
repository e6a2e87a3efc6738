#pragma once
/// Writes the touches that reach the game, as replay lines (--record).

#include "app/Replay.h"

#include <sleigh/Types.h>

#include <cstddef>
#include <ostream>

namespace sleigh {
class Node;
class Scene;
} // namespace sleigh

namespace app {

/// Hears every touch the running scene receives, through a listener bound to an empty node
/// that it adds on top of each new scene (it claims touches without swallowing them, so the
/// game sees them unchanged). A touch that begins and ends in the same frame at the same
/// point is written as `tap`; the others as `down`, `move` and `up`. Times are the game times
/// of the frames that delivered them, so replaying the file delivers each at the same frame.
///
/// The stream must outlive the recorder. The node belongs to the scene it is added to.
class TouchRecorder {
  public:
    explicit TouchRecorder(std::ostream& out);
    ~TouchRecorder();
    TouchRecorder(const TouchRecorder&) = delete;
    TouchRecorder& operator=(const TouchRecorder&) = delete;

    /// Call before every frame: puts the listening node on a scene that lacks it and renews
    /// its listener (a game over removes every listener).
    void attach();
    /// Writes a background, foreground or end line at game time `time`: the time of the frame
    /// the event comes before, the clock the touches are written with. A line is never written
    /// with a time earlier than the line before it.
    void noteEvent(ReplayKind kind, double time);
    /// Writes what is still held back (a touch that has begun but not yet ended).
    void finish();

    /// Called by the listening node.
    void touch(ReplayKind kind, sleigh::Vec2 point, double time);

  private:
    void write(const ReplayEvent& event);
    void flushPendingDown();

    std::ostream& out_;
    const sleigh::Scene* scene_ = nullptr;
    sleigh::Node* node_ = nullptr;
    bool touching_ = false;
    /// Listeners the dispatcher held after the last attach.
    std::size_t listeners_ = 0;
    bool pendingDown_ = false;
    ReplayEvent down_;
    bool written_ = false;
    double lastTime_ = 0.0;
};

} // namespace app
