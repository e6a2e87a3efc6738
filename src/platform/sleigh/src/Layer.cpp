// Layers fill the visible area so that screens place their children in world coordinates.

#include "sleigh/Layer.h"

#include "sleigh/Stage.h"

namespace sleigh {

Layer::Layer() {
    setAnchorPoint({0, 0});
    setPosition(0, 0);
    setContentSize(Stage::instance().getVisibleSize());
}

bool Layer::init() {
    setContentSize(Stage::instance().getVisibleSize());
    return true;
}

std::unique_ptr<Layer> Layer::create() {
    auto layer = std::make_unique<Layer>();
    layer->init();
    return layer;
}

} // namespace sleigh
