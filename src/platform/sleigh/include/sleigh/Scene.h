#pragma once
/// A scene: the root of what the stage shows. Its content size is the visible size.

#include "sleigh/Node.h"

namespace sleigh {

/// The root node handed to the stage. Anchor (0, 0) at the origin, sized to the visible area.
class Scene : public Node {
  public:
    Scene();
    static std::unique_ptr<Scene> create();
};

} // namespace sleigh
