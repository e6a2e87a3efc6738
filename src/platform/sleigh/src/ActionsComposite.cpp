// Composition: sequence, spawn and repeat-forever (the stepping of a sequence and a repeat is in
// ActionTick.cpp). Time a child does not use flows on within the same step, so that chains of
// actions keep exact timing. Every loop re-checks the target after a child's step: a child's
// callback may stop this very action (stopAllActions on the node), which clears the target.

#include "sleigh/Actions.h"

#include <algorithm>

namespace sleigh {

namespace {

// Both create functions filter through this before constructing, so actions_ holds no null and the
// loops below can call through its elements without checking.
std::vector<FiniteActionPtr> withoutNulls(std::vector<FiniteActionPtr> v) {
    std::erase_if(v, [](const FiniteActionPtr& a) { return !a; });
    return v;
}

// Runs in the constructor's base initialiser, which comes before the members, so it reads the list
// before that is moved into actions_.
float totalDuration(const std::vector<FiniteActionPtr>& v) {
    float sum = 0.0f;
    for (const auto& a : v)
        sum += a ? a->getDuration() : 0.0f;
    return sum;
}

// Spawned children run side by side: durations 1, 3 and 2 give 3, and an empty list gives 0.
float longestDuration(const std::vector<FiniteActionPtr>& v) {
    float longest = 0.0f;
    for (const auto& a : v)
        longest = std::max(longest, a ? a->getDuration() : 0.0f);
    return longest;
}

std::vector<FiniteActionPtr> cloneAll(const std::vector<FiniteActionPtr>& v) {
    std::vector<FiniteActionPtr> out;
    out.reserve(v.size());
    for (const auto& a : v) {
        // A child whose cloneFinite gives null is dropped, so the copy can hold fewer children
        // than the source.
        if (auto c = a->cloneFinite()) out.push_back(std::move(c));
    }
    return out;
}

} // namespace

// --- Sequence ----------------------------------------------------------------------------

Sequence::Sequence(std::vector<FiniteActionPtr> a)
    : ActionInterval(totalDuration(a)), actions_(std::move(a)) {
    kind_ = StepKind::Sequence;
}

std::unique_ptr<Sequence> Sequence::create(std::vector<FiniteActionPtr> actions) {
    return std::unique_ptr<Sequence>(new Sequence(withoutNulls(std::move(actions))));
}

std::unique_ptr<Action> Sequence::clone() const {
    return create(cloneAll(actions_));
}

// Only rewinds the bookkeeping; no child is started here, unlike in Spawn, which starts all of its
// children at once.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
    currentElapsed_ = 0.0;
    done_ = false;
}

bool Sequence::isDone() const {
    return done_;
}

void Sequence::update(float t) {
    // Jumping to a normalised time is the same as stepping up to it.
    const double to = static_cast<double>(t) * static_cast<double>(duration_);
    // With a duration of 4 and 1 already elapsed, t = 0.5 gives to = 2 and steps by 1. A time at
    // or before elapsed_ does nothing, so a sequence can't be rewound this way.
    if (to > elapsed_) step(static_cast<float>(to - elapsed_));
}

void Sequence::stop() {
    // Only the current child can need stopping, and only if it was started. Clearing the flag
    // afterwards keeps a second stop from reaching it again.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

// --- Spawn -------------------------------------------------------------------------------

Spawn::Spawn(std::vector<FiniteActionPtr> a)
    : ActionInterval(longestDuration(a)), actions_(std::move(a)) {
    kind_ = StepKind::Virtual; // its own step() and isDone()
}

std::unique_ptr<Spawn> Spawn::create(std::vector<FiniteActionPtr> actions) {
    return std::unique_ptr<Spawn>(new Spawn(withoutNulls(std::move(actions))));
}

std::unique_ptr<Action> Spawn::clone() const {
    return create(cloneAll(actions_));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_)
        a->startWithTarget(target);
}

void Spawn::step(float dt) {
    firstTick_ = false;
    if (!target_) return;
    // The loop indexes both vectors with i, so their sizes must match even if step runs without
    // startWithTarget having sized finished_.
    if (finished_.size() != actions_.size()) finished_.assign(actions_.size(), false);
    elapsed_ += std::max(0.0, static_cast<double>(dt));
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        const bool done = actions_[i]->tick(dt);
        // The child's tick may have stopped this spawn. In that case stop() has already dealt with
        // the children, so going on would stop this one twice.
        if (!target_) return;
        if (done) {
            // Marked before the call, so a stop() of the spawn from within it skips this child.
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
}

bool Spawn::isDone() const {
    // all_of is true for an empty list, so firstTick_ is what keeps a spawn without children from
    // being done before its first step.
    return !firstTick_ && std::all_of(finished_.begin(), finished_.end(), [](bool f) { return f; });
}

void Spawn::update(float t) {
    const double to = static_cast<double>(t) * static_cast<double>(duration_);
    // The first tick goes through even with no time to add, so that a spawn of zero duration still
    // ticks its children and can finish.
    if (to > elapsed_ || firstTick_) step(static_cast<float>(std::max(0.0, to - elapsed_)));
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        // Finished children were already stopped in step(). Before the first start finished_ is
        // empty, so none is touched.
        if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
    }
    finished_.assign(actions_.size(), true);
    ActionInterval::stop();
}

// --- RepeatForever -----------------------------------------------------------------------

std::unique_ptr<RepeatForever> RepeatForever::create(FiniteActionPtr action) {
    // A null action is accepted here, which is why the other methods test inner_ before using it.
    return std::unique_ptr<RepeatForever>(new RepeatForever(std::move(action)));
}

std::unique_ptr<Action> RepeatForever::clone() const {
    return create(inner_ ? inner_->cloneFinite() : nullptr);
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    innerElapsed_ = 0.0;
    if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    // An inner action without a target is not running, so it is left alone.
    if (inner_ && inner_->getTarget()) inner_->stop();
    Action::stop();
}

} // namespace sleigh
