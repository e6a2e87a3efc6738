// The stepping rules shared by every action: interval actions land exactly on t = 1 at their
// duration, instant actions do their work on their first step.

#include "sleigh/Action.h"

#include <algorithm>

namespace sleigh {

namespace {
// Sums of float frame steps reach a duration within this much (see Node's timers).
constexpr double kTimeEpsilon = 1e-6;
} // namespace

std::unique_ptr<FiniteTimeAction> FiniteTimeAction::cloneFinite() const {
    std::unique_ptr<Action> copy = clone();
    auto* finite = dynamic_cast<FiniteTimeAction*>(copy.get());
    if (!finite) return nullptr;
    copy.release();
    return std::unique_ptr<FiniteTimeAction>(finite);
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    firstTick_ = false;
    elapsed_ += static_cast<double>(std::max(0.0f, dt));
    const double d = static_cast<double>(duration_);
    float t = 1.0f;
    if (d > 0.0 && elapsed_ + kTimeEpsilon < d) t = static_cast<float>(elapsed_ / d);
    update(std::clamp(t, 0.0f, 1.0f));
}

bool ActionInterval::isDone() const {
    return !firstTick_ && elapsed_ + kTimeEpsilon >= static_cast<double>(duration_);
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    if (done_) return;
    done_ = true; // first: execute() may stop or restart this action
    execute();
}

} // namespace sleigh
