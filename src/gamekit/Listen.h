#pragma once
/// Wiring a layer's three touch handlers to a one-by-one listener.

#include <sleigh/EventDispatcher.h>
#include <sleigh/Stage.h>

namespace gamekit {

/// Whether the listener keeps a touch it claimed from the listeners below it.
enum class Swallow { Yes, No };

/// Registers a one-by-one listener for `layer` whose callbacks forward to the layer's
/// onTouchBegan, onTouchMoved and onTouchEnded. Returns the listener, owned by the stage's
/// event dispatcher; it lives as long as `layer` is in the scene graph.
template <class L> sleigh::TouchListener* listenTo(L* layer, Swallow swallow = Swallow::Yes) {
    auto listener = sleigh::TouchListener::create();
    listener->setSwallowTouches(swallow == Swallow::Yes);
    listener->onTouchBegan = [layer](sleigh::Touch* t, sleigh::Event* e) {
        return layer->onTouchBegan(t, e);
    };
    listener->onTouchMoved = [layer](sleigh::Touch* t, sleigh::Event* e) {
        layer->onTouchMoved(t, e);
    };
    listener->onTouchEnded = [layer](sleigh::Touch* t, sleigh::Event* e) {
        layer->onTouchEnded(t, e);
    };
    return sleigh::Stage::instance().getEventDispatcher().addListenerWithSceneGraphPriority(
        std::move(listener), layer);
}

} // namespace gamekit
