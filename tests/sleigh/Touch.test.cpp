/*
 * Tests how queued touches travel through the scene tree to listeners. A touch waits in the stage
 * until `frames` runs; then the dispatcher offers its beginning to the listeners from the topmost
 * node down, and later phases go to those that claimed it. `listen` writes what each listener
 * hears into `heard`, so the expected lists check both who was reached and in what order. Other
 * tests change the tree, the listeners or the stage's state between the phases or during a call.
 */
#include "EngineFakes.h"

using namespace sleigh;
using sleigh::testing::StageTest;

namespace {

class TouchTest : public StageTest {
  protected:
    // Filled in the order of the calls, so comparing the whole list also proves that nobody else
    // heard anything.
    std::vector<std::string> heard;

    // A listener on `node` that records "<name>:<phase>" and claims when `claims` is set.
    TouchListener* listen(Node* node, const std::string& name, bool claims, bool swallows) {
        // The dispatcher takes ownership of the listener. The returned pointer is a handle for
        // removing it and is valid only as long as the dispatcher keeps the listener.
        auto l = TouchListener::create();
        l->setSwallowTouches(swallows);
        l->onTouchBegan = [this, name, claims](Touch*, Event*) {
            heard.push_back(name + ":began");
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { heard.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { heard.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) {
            heard.push_back(name + ":cancelled");
        };
        return stage().getEventDispatcher().addListenerWithSceneGraphPriority(std::move(l), node);
    }
};

// A level screen's layout: a swallowing parent layer, a non-swallowing child layer above it,
// and a menu above both.
TEST_F(TouchTest, TopmostFirstNonSwallowingPassesOnMenuSwallowsItsItems) {
    images.sizes["button.png"] = {100, 50};
    Scene* scene = runScene();
    Layer* parent = scene->addChild(Layer::create());
    Layer* child = parent->addChild(Layer::create(), 5);
    int pressed = 0;
    // The item counts presses in `pressed` and not in `heard`, which keeps the two routes apart: a
    // press must show up in the first and leave the second empty.
    auto item = ImageMenuItem::create("button.png", "button.png", [&](Node*) { ++pressed; });
    item->setPosition(200, 200);
    auto menu = Menu::create();
    menu->addItem(std::move(item));
    parent->addChild(std::move(menu), 10);
    // Registered before the child, yet the child hears first below, because its z of 5 puts it
    // above the parent's own drawing.
    listen(parent, "parent", true, true);
    listen(child, "child", true, false);

    tap({20, 20}); // outside the item: the menu passes, the child claims but lets it through
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"child:began", "parent:began", "child:ended",
                                               "parent:ended"}));
    heard.clear();
    tap({240, 210}); // on the item (150..250 x 175..225): the menu swallows it
    frames(1);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(pressed, 1);

    // z-order decides, not the order of registration: the child moved below the parent's own
    // drawing hears after it.
    parent->reorderChild(child, -1);
    tap({20, 20});
    frames(1);
    // With z -1 the child lies behind its parent. The parent is now asked first and swallows the
    // touch, so the child is missing from the list altogether.
    EXPECT_EQ(heard, (std::vector<std::string>{"parent:began", "parent:ended"}));
}

// `b` was added last and lies on top, so it is asked first. It declines and hears nothing more,
// while `a` claims and gets the move and the end.
TEST_F(TouchTest, OnlyClaimantsGetMovesAndEnds) {
    Scene* scene = runScene();
    Layer* a = scene->addChild(Layer::create());
    Layer* b = scene->addChild(Layer::create());
    listen(a, "a", true, false);
    listen(b, "b", false, false);
    stage().queueTouch(TouchPhase::Began, {1, 1});
    stage().queueTouch(TouchPhase::Moved, {2, 1});
    stage().queueTouch(TouchPhase::Ended, {3, 1});
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"b:began", "a:began", "a:moved", "a:ended"}));
}

// Hiding the app cancels the touch it holds: the claimant hears the cancellation although the
// hidden stage drops every other touch.
TEST_F(TouchTest, AHiddenStageDeliversOnlyTheCancellationOfTheHeldTouch) {
    Scene* scene = runScene();
    listen(scene->addChild(Layer::create()), "a", true, true);
    stage().queueTouch(TouchPhase::Began, {1, 1});
    frames(1);
    // Both are queued while the stage still runs but are handled after it has stopped: the move is
    // dropped and the cancellation gets through.
    stage().queueTouch(TouchPhase::Moved, {2, 1});
    stage().queueTouch(TouchPhase::Cancelled, {2, 1});
    stage().stopAnimation();
    frames(1);
    stage().queueTouch(TouchPhase::Began, {5, 5});
    frames(1);
    stage().startAnimation();
    // The touch was already cancelled, so its late end has no claimant left and must not be heard
    // as a second finish.
    stage().queueTouch(TouchPhase::Ended, {2, 1});
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:began", "a:cancelled"}));
}

// Covers two ways of being out of sight: `inner` is itself visible but has a hidden parent, and
// `loose` was never added to a scene. Both have registered listeners that would claim the touch.
TEST_F(TouchTest, InvisibleAndDetachedNodesHearNothing) {
    Scene* scene = runScene();
    Layer* hidden = scene->addChild(Layer::create());
    Node* inner = hidden->addChild(Node::create());
    auto loose = Layer::create();
    listen(inner, "inner", true, true);
    listen(loose.get(), "loose", true, true);
    hidden->setVisible(false);
    tap({1, 1});
    frames(1);
    EXPECT_TRUE(heard.empty());
}

TEST_F(TouchTest, PausedStageStillDeliversTouchesButFreezesTimersAndActions) {
    Scene* scene = runScene();
    Layer* layer = scene->addChild(Layer::create());
    listen(layer, "layer", true, true);
    int ticks = 0;
    layer->schedule(
        "tick", [&](float) { ++ticks; }, 0.0f);
    layer->runAction(MoveTo::create(1.0f, {100, 0}));
    stage().pause();
    tap({5, 5});
    frames(30);
    EXPECT_EQ(heard, (std::vector<std::string>{"layer:began", "layer:ended"}));
    EXPECT_EQ(ticks, 0);
    // After 30 paused frames the action has not moved the layer at all, while the tap was handled
    // as usual.
    EXPECT_EQ(layer->getPosition(), (Vec2{}));
    stage().resume();
    frames(60);
    // The paused time is not caught up. The 60 frames after `resume` give exactly 60 ticks and the
    // full one-second move.
    EXPECT_EQ(ticks, 60);
    EXPECT_EQ(layer->getPosition(), (Vec2{100, 0}));
}

TEST_F(TouchTest, HandlersMayAddAndRemoveListenersSafely) {
    Scene* scene = runScene();
    Layer* below = scene->addChild(Layer::create());
    Layer* above = scene->addChild(Layer::create());
    TouchListener* lower = listen(below, "below", true, false);
    auto l = TouchListener::create();
    // Changes the listener list while the dispatcher is walking it. The last removal also drops
    // the listener whose handler is running, so the dispatcher has to keep that listener alive
    // until the call returns.
    l->onTouchBegan = [&](Touch*, Event*) {
        heard.push_back("above:began");
        stage().getEventDispatcher().removeListener(lower);         // not heard from now on
        listen(above, "added", true, true);                         // not for this touch
        stage().getEventDispatcher().removeListenersForNode(above); // itself, mid-call
        return true;
    };
    l->onTouchEnded = [&](Touch*, Event*) { heard.push_back("above:ended"); };
    stage().getEventDispatcher().addListenerWithSceneGraphPriority(std::move(l), above);
    tap({1, 1});
    frames(1);
    // The claim is returned by a listener that is already removed, so `above:ended` is not heard
    // either.
    EXPECT_EQ(heard, (std::vector<std::string>{"above:began"}));
    EXPECT_EQ(stage().getEventDispatcher().listenerCount(), 0u);
}

// A screen tearing itself down takes its own listeners only: a listener of another tree (the
// scene that replaces it, already built) keeps hearing.
TEST_F(TouchTest, RemovingATreesListenersLeavesOtherTreesAlone) {
    images.sizes["button.png"] = {100, 50};
    Scene* scene = runScene();
    Layer* level = scene->addChild(Layer::create());
    Layer* panel = level->addChild(Layer::create());
    listen(level, "level", true, false);
    listen(panel, "panel", true, false);
    auto menu = Menu::create();
    menu->addItem(ImageMenuItem::create("button.png", "button.png", nullptr));
    level->addChild(std::move(menu));
    auto next = Scene::create();
    // Registered on a scene that is not running yet. The listener counts at once but hears nothing
    // until its scene is on the stage.
    listen(next.get(), "next", true, false);
    frames(1);
    auto& dispatcher = stage().getEventDispatcher();
    // Three come from `listen`; the fourth belongs to the menu, which registers one of its own.
    ASSERT_EQ(dispatcher.listenerCount(), 4u);
    EXPECT_TRUE(dispatcher.hasListenerFor(panel));
    dispatcher.removeListenersForTree(level);
    EXPECT_EQ(dispatcher.listenerCount(), 1u) << "only the other tree's listener is left";
    EXPECT_FALSE(dispatcher.hasListenerFor(panel));
    EXPECT_FALSE(dispatcher.hasListenerFor(level));
    EXPECT_TRUE(dispatcher.hasListenerFor(next.get()));
    tap({1, 1});
    frames(1);
    // The remaining listener belongs to a tree that is not on the stage, so this tap reaches
    // nobody.
    EXPECT_EQ(heard, std::vector<std::string>{});
    stage().replaceScene(std::move(next));
    // The switch needs a frame of its own before the tap; the new scene must be running when the
    // touch is offered.
    frames(1);
    tap({1, 1});
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"next:began", "next:ended"}));
}

TEST_F(TouchTest, DestroyedNodeTakesItsListenersAlong) {
    Scene* scene = runScene();
    Layer* layer = scene->addChild(Layer::create());
    listen(layer, "layer", true, true);
    layer->removeFromParent();
    // Removal only detaches the layer. Its listener goes when the layer is destroyed, so the count
    // is checked after this frame.
    frames(1); // freed here
    EXPECT_EQ(stage().getEventDispatcher().listenerCount(), 0u);
}

} // namespace
