// Touch and key dispatch. A touch begins at the listener of the node drawn last; the order is
// rebuilt from the tree on every touch that begins, so z-order changes and new nodes are always
// seen. Listeners removed while a dispatch runs are only marked (a handler on the stack may belong
// to one) and freed once the outermost dispatch returns.

#include "sleigh/EventDispatcher.h"

#include "sleigh/Log.h"
#include "sleigh/Node.h"

#include <algorithm>
#include <unordered_map>

namespace sleigh {

// An entry holds either a touch listener or a key listener.
struct EventDispatcher::Entry {
    std::unique_ptr<TouchListener> listener;
    std::unique_ptr<KeyListener> keys;
    const Node* node = nullptr;
    bool removed = false;
    int claimRank = 0; // > 0: claimed the current touch (in that order), gets its moves and end
    unsigned long order = 0; // registration order, to break ties between listeners of one node
};

namespace {

// Visits the visible part of the tree in draw order: children below zero, the node, the rest.
void drawOrder(Node& node, std::vector<const Node*>& out) {
    if (!node.isVisible()) return;
    const ChildView children = node.children();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        drawOrder(*children[i], out);
    out.push_back(&node);
    for (; i < children.size(); ++i)
        drawOrder(*children[i], out);
}

} // namespace

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

TouchListener*
EventDispatcher::addListenerWithSceneGraphPriority(std::unique_ptr<TouchListener> listener,
                                                   Node* node) {
    if (!listener || !node) {
        diagnostic("addListenerWithSceneGraphPriority: null listener or node ignored");
        return nullptr;
    }
    auto entry = std::make_unique<Entry>();
    entry->listener = std::move(listener);
    entry->node = node;
    entry->order = ++registrations_;
    TouchListener* raw = entry->listener.get();
    entries_.push_back(std::move(entry));
    return raw;
}

KeyListener* EventDispatcher::addKeyListener(std::unique_ptr<KeyListener> listener, Node* node) {
    if (!listener || !node) {
        diagnostic("addKeyListener: null listener or node ignored");
        return nullptr;
    }
    auto entry = std::make_unique<Entry>();
    entry->keys = std::move(listener);
    entry->node = node;
    entry->order = ++registrations_;
    KeyListener* raw = entry->keys.get();
    entries_.push_back(std::move(entry));
    return raw;
}

void EventDispatcher::removeListener(TouchListener* listener) {
    if (!listener) return;
    for (auto& e : entries_) {
        if (e->listener.get() == listener) e->removed = true;
    }
    compact();
}

void EventDispatcher::removeListenersForNode(const Node* node) {
    for (auto& e : entries_) {
        if (e->node == node) {
            e->removed = true;
            e->node = nullptr; // the node may be going away right now: never reach it again
        }
    }
    compact();
}

void EventDispatcher::removeListenersForTree(const Node* root) {
    if (!root) return;
    for (auto& e : entries_) {
        for (const Node* n = e->node; n != nullptr; n = n->getParent()) {
            if (n != root) continue;
            e->removed = true;
            e->node = nullptr;
            break;
        }
    }
    compact();
}

void EventDispatcher::removeAllListeners() {
    for (auto& e : entries_) {
        e->removed = true;
        e->node = nullptr;
    }
    compact();
}

std::size_t EventDispatcher::listenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [](const auto& e) { return !e->removed && e->listener; }));
}

bool EventDispatcher::hasListenerFor(const Node* node) const {
    return node != nullptr && std::any_of(entries_.begin(), entries_.end(), [node](const auto& e) {
               return !e->removed && e->node == node && e->listener->isEnabled();
           });
}

void EventDispatcher::compact() {
    if (dispatching_ > 0) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
}

void EventDispatcher::dispatch(Node* root, TouchPhase phase, Vec2 location) {
    if (!root) return;
    ++dispatching_;
    Event event;
    if (phase == TouchPhase::Began) {
        // A new touch ends any claim of a touch whose end never came.
        for (auto& e : entries_)
            e->claimRank = 0;
        touch_.startLocation = touch_.previousLocation = touch_.location = location;
        touchActive_ = true;

        int rank = 0;
        for (Entry* e : targetsInDrawOrder(*root)) {
            if (e->removed || !e->listener || !e->listener->isEnabled() ||
                !e->listener->onTouchBegan)
                continue;
            // A copy: the handler may replace its own listener's callbacks.
            auto began = e->listener->onTouchBegan;
            if (!began(&touch_, &event) || e->removed) continue;
            e->claimRank = ++rank;
            if (e->listener->isSwallowTouches() || event.stopped) break;
        }
    } else if (touchActive_) {
        touch_.previousLocation = touch_.location;
        touch_.location = location;
        const bool ends = phase != TouchPhase::Moved;
        // Claimants in the order they claimed; entries added during a handler never claim.
        std::vector<Entry*> claimants;
        for (auto& e : entries_) {
            if (e->claimRank > 0 && !e->removed && e->node && e->listener)
                claimants.push_back(e.get());
        }
        std::sort(claimants.begin(), claimants.end(),
                  [](const Entry* l, const Entry* r) { return l->claimRank < r->claimRank; });
        for (Entry* e : claimants) {
            if (e->removed || !e->node) continue;
            if (ends) e->claimRank = 0;
            if (!e->node->isRunning()) continue;
            std::function<void(Touch*, Event*)> fn =
                phase == TouchPhase::Moved   ? e->listener->onTouchMoved
                : phase == TouchPhase::Ended ? e->listener->onTouchEnded
                                             : e->listener->onTouchCancelled;
            if (fn) fn(&touch_, &event);
        }
        if (ends) touchActive_ = false;
    }
    --dispatching_;
    compact();
}

void EventDispatcher::dispatchKey(Node* root, Key key) {
    if (!root) return;
    ++dispatching_;
    for (Entry* e : targetsInDrawOrder(*root)) {
        if (e->removed || !e->keys || !e->keys->onKeyPressed) continue;
        // A copy: the handler may replace its own listener's callback.
        auto pressed = e->keys->onKeyPressed;
        if (pressed(key)) break;
    }
    --dispatching_;
    compact();
}

std::vector<EventDispatcher::Entry*> EventDispatcher::targetsInDrawOrder(Node& root) {
    std::unordered_map<const Node*, std::vector<Entry*>> byNode;
    for (auto& e : entries_) {
        if (!e->removed && e->node) byNode[e->node].push_back(e.get());
    }
    std::vector<const Node*> order;
    drawOrder(root, order);
    std::vector<Entry*> targets;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto found = byNode.find(*it);
        if (found == byNode.end() || !(*it)->isRunning()) continue;
        std::vector<Entry*>& list = found->second;
        std::sort(list.begin(), list.end(),
                  [](const Entry* l, const Entry* r) { return l->order > r->order; });
        targets.insert(targets.end(), list.begin(), list.end());
    }
    return targets;
}

} // namespace sleigh
