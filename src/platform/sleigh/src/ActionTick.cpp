// The per-frame stepping of actions. A node steps each of its running actions every frame and a
// composite steps its current child, so the stepping of the engine's own interval, sequence and
// repeat actions lives here beside the dispatch that calls it: the compiler inlines each into
// tick(), a nested tree costs one direct call per level, and only the leaf's update() is a
// virtual call. Time a child does not use flows on (to the next child of a sequence, to the next
// cycle of a repeat) within the same step, so chains of actions keep exact timing. A child's
// callback may stop the very action stepping it (stopAllActions on the node), which clears the
// target: every loop re-checks it after a child's step.

#include "sleigh/Action.h"
#include "sleigh/Actions.h"

#include <algorithm>

namespace sleigh {

namespace {
// Sums of float frame steps reach a duration within this much (see Node's timers).
constexpr double kTimeEpsilon = 1e-6;
} // namespace

// --- interval ----------------------------------------------------------------------------

inline void ActionInterval::stepInterval(float dt) {
    firstTick_ = false;
    elapsed_ += static_cast<double>(std::max(0.0f, dt));
    const double d = static_cast<double>(duration_);
    float t = 1.0f;
    if (d > 0.0 && elapsed_ + kTimeEpsilon < d) t = static_cast<float>(elapsed_ / d);
    update(std::clamp(t, 0.0f, 1.0f));
}

inline bool ActionInterval::intervalDone() const {
    return !firstTick_ && elapsed_ + kTimeEpsilon >= static_cast<double>(duration_);
}

void ActionInterval::step(float dt) {
    stepInterval(dt);
}

bool ActionInterval::isDone() const {
    return intervalDone();
}

// --- sequence ----------------------------------------------------------------------------

inline void Sequence::stepSequence(float dt) {
    firstTick_ = false;
    if (done_ || !target_) return;
    const double add = std::max(0.0, static_cast<double>(dt));
    elapsed_ += add;
    double left = add;
    while (current_ < actions_.size()) {
        FiniteTimeAction* child = actions_[current_].get();
        if (!currentStarted_) {
            child->startWithTarget(target_);
            currentStarted_ = true;
            currentElapsed_ = 0.0;
        }
        const double need = static_cast<double>(child->getDuration()) - currentElapsed_;
        const bool childDone = child->tick(static_cast<float>(left));
        currentElapsed_ += left;
        if (!target_) return; // stopped from inside the child
        if (!childDone) return;
        child->stop();
        currentStarted_ = false;
        ++current_;
        left = std::max(0.0, left - need);
    }
    done_ = true;
}

void Sequence::step(float dt) {
    stepSequence(dt);
}

// --- repeat forever ----------------------------------------------------------------------

inline void RepeatForever::stepRepeat(float dt) {
    if (!inner_ || !target_) return;
    const double add = std::max(0.0, static_cast<double>(dt));
    bool cycleDone = inner_->tick(dt);
    innerElapsed_ += add;
    // Bounded: a huge step over a short cycle must not spin for ever.
    for (int cycles = 0; cycles < 10000 && target_ && cycleDone; ++cycles) {
        const double duration = static_cast<double>(inner_->getDuration());
        const double leftover = innerElapsed_ - duration;
        inner_->stop();
        inner_->startWithTarget(target_);
        innerElapsed_ = 0.0;
        // A zero-length cycle runs once per step; otherwise the leftover starts the next cycle.
        if (duration <= 0.0 || leftover <= kTimeEpsilon) break;
        cycleDone = inner_->tick(static_cast<float>(leftover));
        innerElapsed_ = leftover;
    }
}

void RepeatForever::step(float dt) {
    stepRepeat(dt);
}

// --- dispatch ----------------------------------------------------------------------------

bool Action::tick(float dt) {
    switch (kind_) {
    case StepKind::Interval: {
        auto* self = static_cast<ActionInterval*>(this);
        self->stepInterval(dt);
        return self->intervalDone();
    }
    case StepKind::Sequence: {
        auto* self = static_cast<Sequence*>(this);
        self->stepSequence(dt);
        return self->done_;
    }
    case StepKind::Repeat:
        static_cast<RepeatForever*>(this)->stepRepeat(dt);
        return false;
    case StepKind::Virtual:
        break;
    }
    step(dt);
    return isDone();
}

} // namespace sleigh
