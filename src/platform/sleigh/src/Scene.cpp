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

} // namespace sleigh
