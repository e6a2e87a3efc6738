// Scenes are sized to the visible area with their origin at the bottom left, so a child's
// position is a world position.

#include "sleigh/Scene.h"

#include "sleigh/Stage.h"

namespace sleigh {

Scene::Scene() {
    setAnchorPoint({0, 0});
    setPosition(0, 0);
    setContentSize(Stage::instance().getVisibleSize());
}

std::unique_ptr<Scene> Scene::create() {
    auto scene = std::make_unique<Scene>();
    scene->init();
    return scene;
}

namespace {
void unscheduleTree(Node& node) {
    node.unscheduleAll();
    for (Node* child : node.getChildren())
        unscheduleTree(*child);
}
} // namespace

void Scene::leave() {
    leaving_ = true;
    // Cancelled at once, not only skipped: what asks isScheduled() sees the truth.
    unscheduleTree(*this);
}

const Scene* sceneOf(const Node& node) {
    const Node* root = &node;
    while (root->getParent() != nullptr)
        root = root->getParent();
    return dynamic_cast<const Scene*>(root);
}

} // namespace sleigh
