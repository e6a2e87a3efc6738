#pragma once
/// The action base classes: something a node runs over time.

#include <cstdint>
#include <memory>

namespace sleigh {

class Node;

/// An action run by a node. The node owns it while it runs; the target pointer is valid
/// for as long as the action is run by it.
class Action {
  public:
    virtual ~Action() = default;
    /// A fresh copy of this action, not started (used by repeat and sequence clones).
    virtual std::unique_ptr<Action> clone() const = 0;
    virtual void startWithTarget(Node* target) { target_ = target; }
    /// Advances by dt seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    /// Called once when the action ends or is stopped.
    virtual void stop() { target_ = nullptr; }
    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    /// step(dt), then isDone(): what the per-frame loops call (a node's running actions, a
    /// composite's children). The engine's own interval, sequence and repeat actions are
    /// stepped through direct calls, so a nested tree costs no virtual call per level.
    bool tick(float dt);

  protected:
    /// Which step() and isDone() an action has, so tick() can call them directly. A class that
    /// overrides step() or isDone() of its base says Virtual (or its own kind), or tick() would
    /// skip its override.
    enum class StepKind : std::uint8_t { Virtual, Interval, Sequence, Repeat };
    Node* target_ = nullptr;
    StepKind kind_ = StepKind::Virtual;

  private:
    int tag_ = -1;
};

/// An action with a fixed duration (0 for instant actions).
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }
    std::unique_ptr<FiniteTimeAction> cloneFinite() const;

  protected:
    float duration_ = 0.0f;
};

/// An action spread over its duration: update(t) is called with t from 0 to exactly 1, and
/// t reaches 1 on the frame whose elapsed time reaches the duration (within 1e-6 s).
class ActionInterval : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    /// Sets the state at normalised time t in [0, 1].
    virtual void update(float t) = 0;
    float getElapsed() const { return static_cast<float>(elapsed_); }

  protected:
    explicit ActionInterval(float duration) {
        duration_ = duration;
        kind_ = StepKind::Interval;
    }
    /// What step() and isDone() of an interval do, callable without a virtual call.
    void stepInterval(float dt);
    bool intervalDone() const;
    bool firstTick_ = true; // not stepped yet since start
    double elapsed_ = 0.0;  // double: sums of many frame steps must land on the duration

    friend class Action;
};

/// An action that happens at once, on the step after it starts.
class ActionInstant : public FiniteTimeAction {
  public:
    void step(float dt) override;
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    /// Does the action's work.
    virtual void execute() = 0;

  private:
    bool done_ = false;
};

} // namespace sleigh
