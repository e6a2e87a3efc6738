#pragma once
/// Wrapping a screen's layer in a scene of its own.

#include <sleigh/Log.h>
#include <sleigh/Scene.h>

#include <memory>

namespace gamekit {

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

} // namespace gamekit
