#pragma once
/// A full-screen layer: the base class of every screen.

#include "sleigh/Node.h"

namespace sleigh {

/// A node with anchor (0, 0) at the origin and the visible size as content size, so that its
/// children are placed in world coordinates. Screens derive from it and override init().
class Layer : public Node {
  public:
    Layer();
    /// Sets the content size to the visible size; returns true.
    bool init() override;
    static std::unique_ptr<Layer> create();
};

} // namespace sleigh
