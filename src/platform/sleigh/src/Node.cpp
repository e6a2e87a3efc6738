// Node: tree, transform, life cycle, and the per-node actions and timers.
//
// Sections: construction | tree | geometry | life cycle | actions | timers | hooks

#include "sleigh/Node.h"

#include "sleigh/Action.h"
#include "sleigh/Log.h"
#include "sleigh/Stage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sleigh {

namespace {

// Timers and actions reach their interval within this much, so that sums of float frame steps
// (six steps of 1/60 s for 0.1 s) land on the frame a person would expect.
constexpr double kTimeEpsilon = 1e-6;

unsigned long currentFrame() {
    return Stage::instance().getFrameCount();
}

} // namespace

// --- construction ------------------------------------------------------------------------

// Touching the stage here makes sure it is constructed before any node, and therefore destroyed
// after every node that a static may hold: node destructors reach its dispatcher.
Node::Node() {
    Stage::instance();
}

Node::~Node() {
    Stage::instance().getEventDispatcher().removeListenersForNode(this);
    // Children go with their parent; detach them first so that their destructors see no parent.
    for (auto& child : children_) {
        if (child) child->parent_ = nullptr;
    }
}

std::unique_ptr<Node> Node::create() {
    auto node = std::make_unique<Node>();
    node->init();
    return node;
}

bool Node::init() {
    return true;
}

void Node::lookChanged() {
    Stage::instance().markChanged();
}

void Node::setPosition(Vec2 p) {
    position_ = p;
    lookChanged();
}
void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
    lookChanged();
}
void Node::setContentSize(Size s) {
    contentSize_ = s;
    lookChanged();
}
void Node::setScale(float s) {
    scaleX_ = scaleY_ = s;
    lookChanged();
}
void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    lookChanged();
}
void Node::setScaleX(float sx) {
    scaleX_ = sx;
    lookChanged();
}
void Node::setScaleY(float sy) {
    scaleY_ = sy;
    lookChanged();
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
    lookChanged();
}
void Node::setVisible(bool v) {
    visible_ = v;
    lookChanged();
}
void Node::setColor(Color3B c) {
    color_ = c;
    lookChanged();
}
void Node::setOpacity(std::uint8_t o) {
    opacity_ = o;
    lookChanged();
}
void Node::setFlippedX(bool f) {
    flippedX_ = f;
    lookChanged();
}

// --- tree --------------------------------------------------------------------------------

void Node::addChildNode(std::unique_ptr<Node> child, int z, int tag) {
    if (!child) {
        diagnostic("addChild: null child ignored");
        return;
    }
    if (child.get() == this) {
        diagnostic("addChild: a node cannot be its own child");
        child.release(); // still owned by whoever owns this node
        return;
    }
    Node* raw = child.get();
    raw->parent_ = this;
    raw->z_ = z;
    if (tag != -1) raw->tag_ = tag;
    raw->arrival_ = nextArrival_++;
    children_.push_back(std::move(child));
    childrenDirty_ = true;
    lookChanged();
    if (running_ && !raw->running_) raw->onEnter();
}

void Node::reorderChild(Node* child, int z) {
    for (auto& c : children_) {
        if (c.get() == child) {
            c->z_ = z;
            c->arrival_ = nextArrival_++;
            childrenDirty_ = true;
            lookChanged();
            return;
        }
    }
}

void Node::removeChild(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return;
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    lookChanged();
    if (owned->running_) owned->onExit();
    owned->parent_ = nullptr;
    // Deferred free: a callback on the stack may still reach the node during this frame.
    Stage::instance().retire(std::move(owned));
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

void Node::removeAllChildren() {
    while (!children_.empty())
        removeChild(children_.back().get());
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::sort(children_.begin(), children_.end(),
              [](const std::unique_ptr<Node>& l, const std::unique_ptr<Node>& r) {
                  if (l->z_ != r->z_) return l->z_ < r->z_;
                  return l->arrival_ < r->arrival_;
              });
    childrenDirty_ = false;
}

std::vector<Node*> Node::getChildren() const {
    sortChildren();
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (const auto& c : children_)
        out.push_back(c.get());
    return out;
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& c : children_) {
        if (c->tag_ == tag) return c.get();
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
    }
    return nullptr;
}

// --- geometry ----------------------------------------------------------------------------

Affine Node::nodeToParentTransform() const {
    // translate(position) * rotate(clockwise) * scale * translate(-anchor in points)
    float cosR = 1.0f;
    float sinR = 0.0f;
    if (rotation_ != 0.0f) {
        const double rad = static_cast<double>(rotation_) * std::numbers::pi / 180.0;
        cosR = static_cast<float>(std::cos(rad));
        sinR = static_cast<float>(std::sin(rad));
    }
    Affine m;
    m.a = cosR * scaleX_;
    m.b = -sinR * scaleX_;
    m.c = sinR * scaleY_;
    m.d = cosR * scaleY_;
    const Vec2 ap{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    m.tx = position_.x - (m.a * ap.x + m.c * ap.y);
    m.ty = position_.y - (m.b * ap.x + m.d * ap.y);
    return m;
}

Affine Node::nodeToWorldTransform() const {
    Affine m = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_)
        m = p->nodeToParentTransform() * m;
    return m;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return nodeToWorldTransform().inverse().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

Rect Node::getBoundingBox() const {
    const Affine m = nodeToParentTransform();
    const float w = contentSize_.width;
    const float h = contentSize_.height;
    const Vec2 corners[4] = {m.apply({0, 0}), m.apply({w, 0}), m.apply({w, h}), m.apply({0, h})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect{{minX, minY}, {maxX - minX, maxY - minY}};
}

// --- life cycle --------------------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    // A snapshot: a child's onEnter may add or remove siblings. Removed nodes are only retired,
    // so the pointers stay valid for this loop.
    for (Node* child : getChildren()) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    for (Node* child : getChildren()) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
    running_ = false;
}

// --- actions -----------------------------------------------------------------------------

Action* Node::runAction(std::unique_ptr<Action> action) {
    if (!action) {
        diagnostic("runAction: null action ignored");
        return nullptr;
    }
    Action* raw = action.get();
    raw->startWithTarget(this);
    // Started now, counted from the next frame: time that passed before the start is not its.
    actions_.push_back(RunningAction{std::move(action), currentFrame() + 1, false});
    return raw;
}

void Node::stopAllActions() {
    for (auto& ra : actions_) {
        if (!ra.stopped) {
            ra.stopped = true;
            ra.action->stop();
        }
    }
    if (!inActionStep_) actions_.clear();
}

void Node::stopAction(Action* action) {
    for (auto& ra : actions_) {
        if (ra.action.get() == action && !ra.stopped) {
            ra.stopped = true;
            ra.action->stop();
            break;
        }
    }
    if (!inActionStep_) std::erase_if(actions_, [](const RunningAction& ra) { return ra.stopped; });
}

int Node::getNumberOfRunningActions() const {
    return static_cast<int>(std::count_if(actions_.begin(), actions_.end(),
                                          [](const RunningAction& ra) { return !ra.stopped; }));
}

void Node::runActions(float dt) {
    const unsigned long frame = currentFrame();
    const bool outer = !inActionStep_;
    inActionStep_ = true;
    // Index loop: a step may start new actions (appended, not stepped before next frame) or stop
    // any of them (marked, erased after the loop), so no iterator or reference is held across it.
    for (std::size_t i = 0; i < actions_.size() && running_; ++i) {
        if (actions_[i].stopped || actions_[i].startFrame > frame) continue;
        Action* a = actions_[i].action.get();
        a->step(dt);
        if (!actions_[i].stopped && a->isDone()) {
            actions_[i].stopped = true;
            a->stop();
        }
    }
    if (outer) {
        inActionStep_ = false;
        std::erase_if(actions_, [](const RunningAction& ra) { return ra.stopped; });
    }
}

// --- timers ------------------------------------------------------------------------------

void Node::schedule(const std::string& key, std::function<void(float)> fn, float interval) {
    const double iv = std::max(0.0, static_cast<double>(interval));
    for (Timer& t : timers_) {
        if (t.key != key) continue;
        t.fn = std::move(fn);
        t.interval = iv;
        t.once = false;
        if (t.removed) {
            t.removed = false;
            t.elapsed = 0.0;
            t.startFrame = currentFrame() + 1;
        }
        return;
    }
    timers_.push_back(Timer{key, std::move(fn), iv, 0.0, false, false, currentFrame() + 1});
}

void Node::scheduleOnce(const std::string& key, std::function<void(float)> fn, float delay) {
    schedule(key, std::move(fn), delay);
    for (Timer& t : timers_) {
        if (t.key == key) t.once = true;
    }
}

void Node::unschedule(const std::string& key) {
    for (Timer& t : timers_) {
        if (t.key == key) t.removed = true;
    }
    if (!inTimerStep_) std::erase_if(timers_, [](const Timer& t) { return t.removed; });
}

void Node::unscheduleAll() {
    for (Timer& t : timers_)
        t.removed = true;
    if (!inTimerStep_) timers_.clear();
}

bool Node::isScheduled(const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&key](const Timer& t) { return t.key == key && !t.removed; });
}

void Node::runTimers(float dt) {
    const unsigned long frame = currentFrame();
    const bool outer = !inTimerStep_;
    inTimerStep_ = true;
    for (std::size_t i = 0; i < timers_.size() && running_; ++i) {
        Timer& t = timers_[i];
        if (t.removed || t.startFrame > frame) continue;
        t.elapsed += static_cast<double>(dt);
        if (t.elapsed + kTimeEpsilon < t.interval) continue;
        const auto fired = static_cast<float>(t.elapsed);
        if (t.once) {
            t.removed = true;
        } else if (t.interval > 0.0) {
            // Keep the remainder (even a tiny negative one) so a 0.1 s timer stays on every
            // sixth 1/60 s frame; at most one firing per frame, so a long frame drops the rest.
            t.elapsed -= t.interval;
            if (t.elapsed >= t.interval) t.elapsed = std::fmod(t.elapsed, t.interval);
        } else {
            t.elapsed = 0.0;
        }
        // A copy: the callback may reschedule this key, replacing the function being run, or
        // schedule others, moving the vector under `t`.
        std::function<void(float)> fn = t.fn;
        if (fn) fn(fired);
    }
    if (outer) {
        inTimerStep_ = false;
        std::erase_if(timers_, [](const Timer& t) { return t.removed; });
    }
}

// --- hooks -------------------------------------------------------------------------------

void Node::update(float) {}

void Node::draw(Renderer&, const Affine&) {}

void Node::stepTimersAndActions(float dt, bool timers) {
    if (!running_) return;
    // Most nodes have no timers and many no actions: skip the frame bookkeeping for them.
    if (timers && !timers_.empty()) runTimers(dt);
    if (running_ && !actions_.empty()) runActions(dt);
    if (running_) update(dt);
}

} // namespace sleigh
