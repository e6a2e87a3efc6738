// Transition life cycle and tree drawing. The stage hands the outgoing scene over with begin()
// and takes both scenes back when the transition is finished; the effects themselves are in
// TransitionEffects.cpp.

#include "sleigh/Transition.h"

#include "TransitionEffects.h"
#include "sleigh/Log.h"
#include "sleigh/Renderer.h"
#include "sleigh/Stage.h"

#include <algorithm>
#include <cmath>

namespace sleigh {

namespace {
constexpr double kTimeEpsilon = 1e-6;
}

TransitionScene::TransitionScene(TransitionKind kind, float duration,
                                 std::unique_ptr<Scene> incoming)
    : kind_(kind), duration_(std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f),
      incoming_(std::move(incoming)) {}

std::unique_ptr<TransitionScene> TransitionScene::create(TransitionKind kind, float duration,
                                                         std::unique_ptr<Scene> incoming) {
    if (!incoming) {
        // A transition to nothing would leave the stage without a scene; an empty one is safe.
        diagnostic("transition to a null scene: an empty scene is used");
        incoming = Scene::create();
    }
    return std::unique_ptr<TransitionScene>(
        new TransitionScene(kind, duration, std::move(incoming)));
}

float TransitionScene::progress() const {
    if (duration_ <= 0.0f) return 1.0f;
    return static_cast<float>(std::min(1.0, elapsed_ / static_cast<double>(duration_)));
}

void TransitionScene::begin(std::unique_ptr<Scene> outgoing) {
    outgoing_ = std::move(outgoing);
    elapsed_ = 0.0;
    if (incoming_ && !incoming_->isRunning()) incoming_->onEnter();
}

void TransitionScene::advance(float dt) {
    elapsed_ += std::max(0.0, static_cast<double>(dt));
    // Snap: a sum of frame steps that lands within a hair of the duration is the end.
    if (elapsed_ + kTimeEpsilon >= static_cast<double>(duration_))
        elapsed_ = static_cast<double>(duration_);
}

std::unique_ptr<Scene> TransitionScene::takeIncoming() {
    return std::move(incoming_);
}
std::unique_ptr<Scene> TransitionScene::takeOutgoing() {
    return std::move(outgoing_);
}

void TransitionScene::drawTransition(Renderer& renderer) {
    detail::TransitionFrame f;
    f.renderer = &renderer;
    f.outgoing = outgoing_.get();
    f.incoming = incoming_.get();
    f.size = Stage::instance().getVisibleSize();
    f.progress = progress();
    detail::drawTransitionKind(kind_, f);
}

void drawTree(Node& root, Renderer& renderer, const Affine& parent) {
    if (!root.isVisible()) return;
    const Affine world = parent * root.nodeToParentTransform();
    // Drawing never changes the tree, so the children are walked in place.
    const ChildView children = root.children();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        drawTree(*children[i], renderer, world);
    root.draw(renderer, world);
    for (; i < children.size(); ++i)
        drawTree(*children[i], renderer, world);
}

} // namespace sleigh
