#pragma once
/// Small pieces the three front-end screens share: wrapping a layer in a scene, sprite buttons
/// tested by their boxes, the press bump and the click-sound rule.

#include <sleigh/sleigh.h>

#include <memory>
#include <string>

namespace screens {

/// A new scene holding `layer` as its only child. A null layer (its build failed) gives one
/// diagnostic naming `what` and the empty scene, so a failed build never stops the game flow.
template <class L>
std::unique_ptr<sleigh::Scene> sceneWith(std::unique_ptr<L> layer, const char* what) {
    auto scene = sleigh::Scene::create();
    if (!layer) {
        sleigh::diagnostic("%s could not be built; showing an empty scene", what);
        return scene;
    }
    scene->addChild(std::move(layer));
    return scene;
}

/// Adds a sprite of `file` to `parent` at `position` with the per-axis scale (sx, sy) and
/// z-order `z`; returns it, owned by `parent`.
sleigh::Sprite* addSprite(sleigh::Node& parent, const std::string& file, sleigh::Vec2 position,
                          float sx, float sy, int z = 0);

/// True when `node` exists and its bounding box (in its parent's space, which is world space
/// for a screen layer's children) contains `point`.
bool hits(const sleigh::Node* node, sleigh::Vec2 point);

/// The press bump: a uniform scale to factor * s in `seconds`, then back to s in `seconds`,
/// where s is the mean of the two screen scale factors.
void pressBump(sleigh::Node& node, float factor, float seconds, float scaleX, float scaleY);

/// The click rule of the screens: when the sound is on (MUSIC is 1), stop every running effect
/// and play `file` once.
void playClick(const char* file);

/// Registers a swallowing one-by-one listener for `layer` whose three callbacks forward to the
/// layer's touch handlers. Returns the listener, owned by the stage's event dispatcher.
template <class L> sleigh::TouchListener* listenTo(L* layer) {
    auto listener = sleigh::TouchListener::create();
    listener->setSwallowTouches(true);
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

} // namespace screens
