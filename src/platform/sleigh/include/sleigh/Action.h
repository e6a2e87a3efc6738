#pragma once
/// The action base classes: something a node runs over time.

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

  protected:
    Node* target_ = nullptr;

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
    explicit ActionInterval(float duration) { duration_ = duration; }
    double elapsed_ = 0.0;  // double: sums of many frame steps must land on the duration
    bool firstTick_ = true; // not stepped yet since start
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
