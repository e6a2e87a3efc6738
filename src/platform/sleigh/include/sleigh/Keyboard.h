#pragma once
/// Key presses that reach the game, and the listener that hears them.

#include <functional>
#include <memory>

namespace sleigh {

/// The keys a backend passes on to the running scene. Keys that act on the window itself (full
/// screen, quitting) stay with the backend.
enum class Key { Escape };

/// Hears key presses while its node is in the running scene. A press reaches the listener of
/// the node drawn last first; a handler that returns true keeps it from the listeners below.
class KeyListener {
  public:
    static std::unique_ptr<KeyListener> create() { return std::make_unique<KeyListener>(); }
    std::function<bool(Key)> onKeyPressed;
};

} // namespace sleigh
