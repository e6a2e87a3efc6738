#pragma once
/// Delivers touches and key presses to listeners bound to nodes, topmost node first.

#include "sleigh/Keyboard.h"
#include "sleigh/Touch.h"

#include <memory>
#include <vector>

namespace sleigh {

class Node;

/// Holds the touch and key listeners. A listener is bound to a node and reaches it only while that
/// node is in the running scene; its priority is the node's place in draw order (the node drawn
/// last hears first). Removing listeners from inside a handler is safe.
class EventDispatcher {
  public:
    EventDispatcher();
    ~EventDispatcher();
    /// Takes ownership; the listener lives until it is removed or its node is destroyed.
    TouchListener* addListenerWithSceneGraphPriority(std::unique_ptr<TouchListener> listener,
                                                     Node* node);
    /// Takes ownership of a key listener, bound to `node` like a touch listener and removed
    /// with it by the calls below.
    KeyListener* addKeyListener(std::unique_ptr<KeyListener> listener, Node* node);
    void removeListener(TouchListener* listener);
    void removeListenersForNode(const Node* node);
    /// Removes the listeners bound to `root` or to any node below it; those of other trees stay.
    void removeListenersForTree(const Node* root);
    /// Removes every listener (a menu that enters afterwards registers a new one).
    void removeAllListeners();
    /// Touch listeners that have not been removed.
    std::size_t listenerCount() const;
    /// True when an enabled listener that has not been removed is bound to `node`.
    bool hasListenerFor(const Node* node) const;
    /// Delivers one touch phase at a world point to the listeners of `root`'s tree.
    void dispatch(Node* root, TouchPhase phase, Vec2 location);
    /// Delivers one key press to the key listeners of `root`'s tree, topmost first, until a
    /// handler returns true.
    void dispatchKey(Node* root, Key key);

  private:
    struct Entry;
    std::vector<std::unique_ptr<Entry>> entries_;
    int dispatching_ = 0;
    Touch touch_;
    bool touchActive_ = false;
    unsigned long registrations_ = 0;
    void compact();
    /// The live entries bound to running nodes of `root`'s tree, topmost node first, the
    /// listener registered last first within one node.
    std::vector<Entry*> targetsInDrawOrder(Node& root);
};

} // namespace sleigh
