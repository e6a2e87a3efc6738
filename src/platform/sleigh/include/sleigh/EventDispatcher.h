#pragma once
/// Delivers touches to listeners bound to nodes, topmost node first.

#include "sleigh/Touch.h"

#include <memory>
#include <vector>

namespace sleigh {

class Node;

/// Holds the touch listeners. A listener is bound to a node and reaches it only while that node
/// is in the running scene; its priority is the node's place in draw order (the node drawn last
/// hears first). Removing listeners from inside a handler is safe.
class EventDispatcher {
  public:
    EventDispatcher();
    ~EventDispatcher();
    /// Takes ownership; the listener lives until it is removed or its node is destroyed.
    TouchListener* addListenerWithSceneGraphPriority(std::unique_ptr<TouchListener> listener,
                                                     Node* node);
    void removeListener(TouchListener* listener);
    void removeListenersForNode(const Node* node);
    /// Removes the listeners bound to `root` or to any node below it; those of other trees stay.
    void removeListenersForTree(const Node* root);
    /// Removes every listener (a menu that enters afterwards registers a new one).
    void removeAllListeners();
    std::size_t listenerCount() const;
    /// Delivers one touch phase at a world point to the listeners of `root`'s tree.
    void dispatch(Node* root, TouchPhase phase, Vec2 location);

  private:
    struct Entry;
    std::vector<std::unique_ptr<Entry>> entries_;
    int dispatching_ = 0;
    Touch touch_;
    bool touchActive_ = false;
    unsigned long registrations_ = 0;
    void compact();
};

} // namespace sleigh
