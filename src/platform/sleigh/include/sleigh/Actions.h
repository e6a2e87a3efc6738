#pragma once
/// The action family: moves, jumps, scales, rotations, fades, tints, blinks, visibility, delays,
/// composition (sequence, spawn, repeat forever), frame animation and callbacks.

#include "sleigh/Action.h"
#include "sleigh/Types.h"

#include <functional>
#include <memory>
#include <vector>

namespace sleigh {

struct Animation;

using FiniteActionPtr = std::unique_ptr<FiniteTimeAction>;

/// Moves to an absolute position.
class MoveTo : public ActionInterval {
  public:
    static std::unique_ptr<MoveTo> create(float duration, Vec2 target);
    std::unique_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    MoveTo(float d, Vec2 to) : ActionInterval(d), to_(to) {}
    Vec2 from_, to_;
};

/// Jumps along parabolic arcs to an absolute position: `jumps` hops of `height` points.
class JumpTo : public ActionInterval {
  public:
    static std::unique_ptr<JumpTo> create(float duration, Vec2 target, float height, int jumps);
    std::unique_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    JumpTo(float d, Vec2 to, float h, int n) : ActionInterval(d), to_(to), height_(h), jumps_(n) {}
    Vec2 from_, to_;
    float height_;
    int jumps_;
};

/// Scales to absolute factors (uniform or per axis).
class ScaleTo : public ActionInterval {
  public:
    static std::unique_ptr<ScaleTo> create(float duration, float scale);
    static std::unique_ptr<ScaleTo> create(float duration, float sx, float sy);
    std::unique_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    ScaleTo(float d, float sx, float sy) : ActionInterval(d), toX_(sx), toY_(sy) {}
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

/// Rotates by a number of degrees (clockwise) relative to the start.
class RotateBy : public ActionInterval {
  public:
    static std::unique_ptr<RotateBy> create(float duration, float degrees);
    std::unique_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    RotateBy(float d, float deg) : ActionInterval(d), by_(deg) {}
    float from_ = 0, by_;
};

/// Fades the opacity to 0 (a duration of 0 hides it at once).
class FadeOut : public ActionInterval {
  public:
    static std::unique_ptr<FadeOut> create(float duration);
    std::unique_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    explicit FadeOut(float d) : ActionInterval(d) {}
    float from_ = 255;
};

/// Tints the colour to an absolute value.
class TintTo : public ActionInterval {
  public:
    static std::unique_ptr<TintTo> create(float duration, Color3B to);
    std::unique_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    TintTo(float d, Color3B to) : ActionInterval(d), to_(to) {}
    Color3B from_, to_;
};

/// Tints the colour by a signed delta per channel (the result is clamped to 0..255).
class TintBy : public ActionInterval {
  public:
    static std::unique_ptr<TintBy> create(float duration, int dr, int dg, int db);
    std::unique_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    TintBy(float d, int r, int g, int b) : ActionInterval(d), dr_(r), dg_(g), db_(b) {}
    Color3B from_;
    int dr_, dg_, db_;
};

/// Toggles visibility `blinks` times over the duration; restores the original visibility
/// at the end.
class Blink : public ActionInterval {
  public:
    static std::unique_ptr<Blink> create(float duration, int blinks);
    std::unique_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

  private:
    Blink(float d, int n) : ActionInterval(d), blinks_(n) {}
    int blinks_;
    bool originalVisible_ = true;
};

/// Waits.
class DelayTime : public ActionInterval {
  public:
    static std::unique_ptr<DelayTime> create(float duration);
    std::unique_ptr<Action> clone() const override;
    void update(float) override {}

  private:
    explicit DelayTime(float d) : ActionInterval(d) {}
};

/// Makes the target visible at once.
class Show : public ActionInstant {
  public:
    static std::unique_ptr<Show> create();
    std::unique_ptr<Action> clone() const override;
    void execute() override;
};

/// Makes the target invisible at once.
class Hide : public ActionInstant {
  public:
    static std::unique_ptr<Hide> create();
    std::unique_ptr<Action> clone() const override;
    void execute() override;
};

/// Calls a function once. The function may remove the target or replace the scene.
class CallFunc : public ActionInstant {
  public:
    static std::unique_ptr<CallFunc> create(std::function<void()> fn);
    std::unique_ptr<Action> clone() const override;
    void execute() override;

  private:
    std::function<void()> fn_;
};

/// Runs actions one after another; its duration is the sum.
class Sequence : public ActionInterval {
  public:
    static std::unique_ptr<Sequence> create(std::vector<FiniteActionPtr> actions);
    template <class... A> static std::unique_ptr<Sequence> make(std::unique_ptr<A>... actions) {
        std::vector<FiniteActionPtr> v;
        (v.push_back(std::move(actions)), ...);
        return create(std::move(v));
    }
    std::unique_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    void update(float t) override;
    void stop() override;

  private:
    explicit Sequence(std::vector<FiniteActionPtr> a);
    void stepSequence(float dt);
    std::vector<FiniteActionPtr> actions_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
    double currentElapsed_ = 0.0;
    bool done_ = false;

    friend class Action;
};

/// Runs actions at the same time; its duration is the longest.
class Spawn : public ActionInterval {
  public:
    static std::unique_ptr<Spawn> create(std::vector<FiniteActionPtr> actions);
    template <class... A> static std::unique_ptr<Spawn> make(std::unique_ptr<A>... actions) {
        std::vector<FiniteActionPtr> v;
        (v.push_back(std::move(actions)), ...);
        return create(std::move(v));
    }
    std::unique_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    void update(float t) override;
    void stop() override;

  private:
    explicit Spawn(std::vector<FiniteActionPtr> a);
    std::vector<FiniteActionPtr> actions_;
    std::vector<bool> finished_;
};

/// Repeats an action for ever, carrying over the time left at the end of each cycle.
class RepeatForever : public Action {
  public:
    static std::unique_ptr<RepeatForever> create(FiniteActionPtr action);
    std::unique_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

  private:
    explicit RepeatForever(FiniteActionPtr a) : inner_(std::move(a)) { kind_ = StepKind::Repeat; }
    void stepRepeat(float dt);
    FiniteActionPtr inner_;
    double innerElapsed_ = 0.0;

    friend class Action;
};

/// Plays a frame animation on a Sprite target (its picture replaced frame by frame).
class Animate : public ActionInterval {
  public:
    static std::unique_ptr<Animate> create(std::shared_ptr<Animation> animation);
    std::unique_ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    explicit Animate(std::shared_ptr<Animation> a);
    std::shared_ptr<Animation> anim_;
    int shown_ = -1;
};

} // namespace sleigh
