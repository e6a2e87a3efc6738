// The stepping rules shared by every action: interval actions land exactly on t = 1 at their
// duration (ActionTick.cpp), instant actions do their work on their first step.

#include "sleigh/Action.h"

#include <algorithm>

namespace sleigh {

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
