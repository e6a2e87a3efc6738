// The stepping rules shared by every action: interval actions land exactly on t = 1 at their
// duration (ActionTick.cpp), instant actions do their work on their first step.

#include "sleigh/Action.h"

#include "sleigh/BlockPool.h"

#include <algorithm>

namespace sleigh {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false; // the address sanitizer sees each action's own life
#else
constexpr bool kPooled = true;
#endif

// Never destroyed: actions held by statics may be freed after every other static is gone.
BlockPool& actionPool() {
    static BlockPool* pool = new BlockPool;
    return *pool;
}

} // namespace

void* Action::operator new(std::size_t size) {
    if constexpr (kPooled) return actionPool().allocate(size);
    return ::operator new(size);
}

void Action::operator delete(void* block, std::size_t size) noexcept {
    if constexpr (kPooled) {
        actionPool().release(block, size);
        return;
    }
    ::operator delete(block);
}

std::size_t Action::pooledBytes() {
    return kPooled ? actionPool().bytesInUse() : 0;
}

std::size_t Action::poolSlabBytes() {
    return kPooled ? actionPool().slabBytes() : 0;
}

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
