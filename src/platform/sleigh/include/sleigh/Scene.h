#pragma once
/// A scene: the root of what the stage shows. Its content size is the visible size.

#include "sleigh/Node.h"

namespace sleigh {

/// The root node handed to the stage. Anchor (0, 0) at the origin, sized to the visible area.
class Scene : public Node {
  public:
    Scene();
    static std::unique_ptr<Scene> create();

    /// Marks the scene as being left; the stage calls it when the scene is replaced. From then
    /// on no timer of a node in it fires and no call action in it runs, so nothing it had
    /// pending reaches the scene that follows. It is still drawn and animated until it is gone.
    void leave();
    bool isLeaving() const { return leaving_; }

  private:
    bool leaving_ = false;
};

/// The scene `node` is in (its root, when that is a scene), or null.
const Scene* sceneOf(const Node& node);

} // namespace sleigh
