// The single-property actions: move, jump, scale, rotate, fade, tint, blink, delay, visibility,
// callbacks and frame animation. Each sets its exact end value at t = 1, so float rounding in
// the interpolation never leaves a node a hair off its target.

#include "sleigh/Actions.h"

#include "sleigh/Animation.h"
#include "sleigh/Node.h"
#include "sleigh/Scene.h"
#include "sleigh/Sprite.h"

#include <algorithm>
#include <cmath>

namespace sleigh {

namespace {

// Negative, NaN and infinite durations all become 0, so the stepping code divides only by a
// finite, positive duration. An interval action of length 0 gets t = 1 on its first step and is
// done at once.
float nonNegative(float d) {
    return std::isfinite(d) ? std::max(0.0f, d) : 0.0f;
}

float lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

// Rounds to the nearest value, so 255 to 0 at t = 0.5 gives 127.5 and then 128. The clamp comes
// before the cast because a value outside 0..255 would not survive the narrowing.
std::uint8_t lerpByte(std::uint8_t from, std::uint8_t to, float t) {
    const float v = lerp(static_cast<float>(from), static_cast<float>(to), t);
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// Only the sum is clamped, not the delta: from 200 with delta 100 the channel is 250 at t = 0.5,
// reaches 255 at t = 0.55 and stays there.
std::uint8_t addClamped(std::uint8_t from, int delta, float t) {
    const float v = static_cast<float>(from) + static_cast<float>(delta) * t;
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

} // namespace

// --- MoveTo ------------------------------------------------------------------------------

std::unique_ptr<MoveTo> MoveTo::create(float duration, Vec2 target) {
    return std::unique_ptr<MoveTo>(new MoveTo(nonNegative(duration), target));
}
// Copies the settings only; the start position is read afresh when the copy is started.
std::unique_ptr<Action> MoveTo::clone() const {
    return create(duration_, to_);
}
// The start point is read when the action starts, not when it is created, so a move later in a
// sequence begins wherever the earlier ones left the node. Restarted by a repeat, it starts from
// its own end point and stands still unless something else moved the node.
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getPosition();
}
void MoveTo::update(float t) {
    if (!target_) return;
    target_->setPosition(t >= 1.0f ? to_ : Vec2{lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t)});
}

// --- JumpTo ------------------------------------------------------------------------------

std::unique_ptr<JumpTo> JumpTo::create(float duration, Vec2 target, float height, int jumps) {
    return std::unique_ptr<JumpTo>(new JumpTo(nonNegative(duration), target, height, jumps));
}
std::unique_ptr<Action> JumpTo::clone() const {
    return create(duration_, to_, height_, jumps_);
}
void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getPosition();
}
// The position is computed from the start point on every step, so a position set by other code
// while the jump runs is overwritten.
void JumpTo::update(float t) {
    if (!target_) return;
    if (t >= 1.0f) {
        target_->setPosition(to_);
        return;
    }
    // Each hop is a parabola over its share of the time, peaking at `height` in its middle.
    const int hops = std::max(0, jumps_);
    // Stays 0 when the jump count is zero or negative, which turns the action into a plain
    // straight move.
    float lift = 0.0f;
    if (hops > 0) {
        // With 2 jumps of height 40, t = 0.25 gives phase 0.5 and a lift of 40 * 4 * 0.5 * 0.5 =
        // 40; at t = 0.5 the phase wraps to 0 and the node is back on the straight line.
        const float phase = std::fmod(t * static_cast<float>(hops), 1.0f);
        lift = height_ * 4.0f * phase * (1.0f - phase);
    }
    target_->setPosition(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t) + lift);
}

// --- ScaleTo -----------------------------------------------------------------------------

std::unique_ptr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return std::unique_ptr<ScaleTo>(new ScaleTo(nonNegative(duration), scale, scale));
}
std::unique_ptr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
    return std::unique_ptr<ScaleTo>(new ScaleTo(nonNegative(duration), sx, sy));
}
// The two-factor create serves both forms, since a uniform scale is stored as two equal factors.
std::unique_ptr<Action> ScaleTo::clone() const {
    return create(duration_, toX_, toY_);
}
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
    if (!target_) return;
    if (t >= 1.0f)
        target_->setScale(toX_, toY_);
    else
        target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
}

// --- RotateBy ----------------------------------------------------------------------------

std::unique_ptr<RotateBy> RotateBy::create(float duration, float degrees) {
    return std::unique_ptr<RotateBy>(new RotateBy(nonNegative(duration), degrees));
}
std::unique_ptr<Action> RotateBy::clone() const {
    return create(duration_, by_);
}
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getRotation();
}
void RotateBy::update(float t) {
    // Works from the start angle rather than adding to the current one, so the number of frames
    // does not affect the result. The sum is not wrapped: 350 turned by 90 is passed on as 440.
    if (target_) target_->setRotation(from_ + by_ * std::min(t, 1.0f));
}

// --- FadeOut -----------------------------------------------------------------------------

std::unique_ptr<FadeOut> FadeOut::create(float duration) {
    return std::unique_ptr<FadeOut>(new FadeOut(nonNegative(duration)));
}
std::unique_ptr<Action> FadeOut::clone() const {
    return create(duration_);
}
void FadeOut::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getOpacity();
}
void FadeOut::update(float t) {
    if (!target_) return;
    // Fades from the opacity found at the start, not from 255: 200 at t = 0.25 gives 150. At t = 1
    // the factor is exactly 0, so no separate end case is needed.
    const float v = from_ * (1.0f - std::min(t, 1.0f));
    target_->setOpacity(static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)));
}

// --- TintTo / TintBy ---------------------------------------------------------------------

std::unique_ptr<TintTo> TintTo::create(float duration, Color3B to) {
    return std::unique_ptr<TintTo>(new TintTo(nonNegative(duration), to));
}
std::unique_ptr<Action> TintTo::clone() const {
    return create(duration_, to_);
}
void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getColor();
}
void TintTo::update(float t) {
    if (!target_) return;
    if (t >= 1.0f) {
        target_->setColor(to_);
        return;
    }
    target_->setColor(
        {lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
}

std::unique_ptr<TintBy> TintBy::create(float duration, int dr, int dg, int db) {
    return std::unique_ptr<TintBy>(new TintBy(nonNegative(duration), dr, dg, db));
}
std::unique_ptr<Action> TintBy::clone() const {
    return create(duration_, dr_, dg_, db_);
}
void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getColor();
}
// Since the result saturates, an opposite TintBy need not restore the colour: 200 plus 100 ends at
// 255, and 100 less than that is 155.
void TintBy::update(float t) {
    if (!target_) return;
    const float k = std::min(t, 1.0f);
    target_->setColor(
        {addClamped(from_.r, dr_, k), addClamped(from_.g, dg_, k), addClamped(from_.b, db_, k)});
}

// --- Blink -------------------------------------------------------------------------------

std::unique_ptr<Blink> Blink::create(float duration, int blinks) {
    return std::unique_ptr<Blink>(new Blink(nonNegative(duration), blinks));
}
std::unique_ptr<Action> Blink::clone() const {
    return create(duration_, blinks_);
}
void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Kept so that both the end of the action and an early stop can put it back; a node that was
    // hidden at the start ends hidden.
    if (target) originalVisible_ = target->isVisible();
}
void Blink::update(float t) {
    if (!target_) return;
    // A count of zero or less must leave here, before the division by it below.
    if (t >= 1.0f || blinks_ <= 0) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each blink is one slice of the time: hidden in its first half, shown in its second.
    const float slice = 1.0f / static_cast<float>(blinks_);
    // With 2 blinks a slice is 0.5: t = 0.125 is in the first half and hides the node, t = 0.4 is
    // past 0.25 and shows it.
    const float within = std::fmod(t, slice);
    target_->setVisible(within > slice / 2.0f);
}
// Stopping in the middle of a blink could leave the node hidden, so visibility is restored first,
// while the target is still set.
void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

// --- DelayTime, Show, Hide, CallFunc -----------------------------------------------------

std::unique_ptr<DelayTime> DelayTime::create(float duration) {
    // A delay of 0 finishes on its first tick, and a sequence then goes on to its next child
    // within the same step.
    return std::unique_ptr<DelayTime>(new DelayTime(nonNegative(duration)));
}
std::unique_ptr<Action> DelayTime::clone() const {
    return create(duration_);
}

std::unique_ptr<Show> Show::create() {
    return std::make_unique<Show>();
}
std::unique_ptr<Action> Show::clone() const {
    return create();
}
void Show::execute() {
    if (target_) target_->setVisible(true);
}

std::unique_ptr<Hide> Hide::create() {
    return std::make_unique<Hide>();
}
std::unique_ptr<Action> Hide::clone() const {
    return create();
}
void Hide::execute() {
    if (target_) target_->setVisible(false);
}

std::unique_ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    auto action = std::make_unique<CallFunc>();
    action->fn_ = std::move(fn);
    return action;
}
// The copy holds its own copy of the callable, but anything captured by pointer or reference is
// shared with the original.
std::unique_ptr<Action> CallFunc::clone() const {
    return create(fn_);
}
// The action is already marked done when this runs, so a suppressed callback is dropped, not
// postponed.
void CallFunc::execute() {
    // A scene being left keeps animating, but what it asked to be called no longer happens.
    if (target_) {
        const Scene* scene = sceneOf(*target_);
        // A node that belongs to no scene has nothing to leave, so its callback still runs.
        if (scene && scene->isLeaving()) return;
    }
    // Calling an empty std::function would throw. The callback may stop or restart this action, so
    // no member is used after it.
    if (fn_) fn_();
}

// --- Animate -----------------------------------------------------------------------------

namespace {
float animationDuration(const std::shared_ptr<Animation>& a) {
    return a ? nonNegative(a->duration()) : 0.0f;
}
} // namespace

// The base is initialised before anim_, so the duration is read from the pointer before it is
// moved away. It is read only once: a later change to the animation's timing does not reach this
// action.
Animate::Animate(std::shared_ptr<Animation> a)
    : ActionInterval(animationDuration(a)), anim_(std::move(a)) {}

std::unique_ptr<Animate> Animate::create(std::shared_ptr<Animation> animation) {
    return std::unique_ptr<Animate>(new Animate(std::move(animation)));
}
// The copy shares the same Animation object; the frames are not duplicated.
std::unique_ptr<Action> Animate::clone() const {
    return create(anim_);
}
void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame has index -1, so the first update after each start sets a texture even if the last
    // run ended on the same frame.
    shown_ = -1;
}
void Animate::update(float t) {
    // The cast gives null for a null target as well as for a node that is not a sprite; either way
    // the action runs out its time without showing anything.
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || !anim_ || anim_->frames.empty()) return;
    const int count = static_cast<int>(anim_->frames.size());
    // Frame i covers [i, i + 1) delays; the small bias keeps a frame boundary reached by float
    // sums on the frame that reaches it.
    int index = static_cast<int>(std::floor(t * static_cast<float>(count) + 1e-4f));
    // At t = 1 the index equals the frame count, for example 4 of 4, and must come down to 3, the
    // last frame.
    index = std::clamp(index, 0, count - 1);
    // Several steps usually fall within one frame, and the texture is set only when the index
    // changes.
    if (index == shown_) return;
    shown_ = index;
    sprite->setTexture(anim_->frames[static_cast<std::size_t>(index)]);
}

} // namespace sleigh
