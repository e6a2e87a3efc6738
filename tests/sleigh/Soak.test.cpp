// Random scene-graph churn driven from inside every kind of callback (touch handlers, menu
// items, timers, action completions): nodes, menus, listeners, actions and timers are added,
// removed and replaced, scenes are replaced with and without transitions, the stage is paused
// and resumed. Under the sanitizers any use after free or leak fails the test; the tree's own
// invariants are checked after every frame.

#include "EngineFakes.h"

#include <random>

using namespace sleigh;
using sleigh::testing::StageTest;

namespace {

// Applies random changes to the current scene. The callbacks it installs call op() again, so
// changes also strike while the engine is in the middle of touches, timers or actions. They
// capture this object, which must therefore live as long as frames run on its nodes.
class Churn {
  public:
    explicit Churn(unsigned seed) : rng_(seed) {}
    // Gives 0 to n - 1; n must be at least 1, or the range is invalid.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    void op() {
        if (++ops_ > kMaxOps) return; // callbacks start ops: keep the cascade finite
        // Collected anew on each call, because an earlier or nested op may have freed nodes that
        // an old list would still name.
        std::vector<Node*> nodes = tree();
        Node* n = nodes.empty()
                      ? nullptr
                      : nodes[static_cast<std::size_t>(pick(static_cast<int>(nodes.size())))];
        if (!n) return;
        Stage& stage = Stage::instance();
        switch (pick(13)) {
        case 0:
            n->addChild(Sprite::create("s.png"), pick(5) - 2);
            break;
        case 1:
            n->removeFromParent();
            break;
        case 2: {
            auto menu = Menu::create();
            // Items lie within 0..99 on both axes and the test touches 0..199, so some touches hit
            // and others miss.
            menu->addItem(ImageMenuItem::create("a.png", "b.png", [this](Node*) { op(); }))
                ->setPosition(static_cast<float>(pick(100)), static_cast<float>(pick(100)));
            n->addChild(std::move(menu), pick(3));
            break;
        }
        case 3:
            n->runAction(action(0));
            break;
        case 4:
            n->runAction(RepeatForever::create(action(1)));
            break;
        case 5:
            // Only three keys, so timers often replace one another and case 7 often finds one to
            // remove. Intervals are 0, 0.05 or 0.1 s.
            n->schedule(
                "k" + std::to_string(pick(3)), [this](float) { op(); }, pick(3) * 0.05f);
            break;
        case 6:
            n->scheduleOnce(
                "o" + std::to_string(pick(3)), [this](float) { op(); }, pick(3) * 0.05f);
            break;
        case 7:
            n->unschedule("k" + std::to_string(pick(3)));
            break;
        case 8:
            n->stopAllActions();
            break;
        case 9:
            replace();
            break;
        case 10:
            listen(n);
            break;
        case 11:
            n->removeAllChildren();
            break;
        // Takes both 11 and 12 of the 13 choices for the order change. The root has no parent and
        // is skipped.
        default:
            if (Node* p = n->getParent()) p->reorderChild(n, pick(5) - 2);
            if (pick(20) == 0) stage.getEventDispatcher().removeAllListeners();
            break;
        }
    }

    void resetOps() { ops_ = 0; }

  private:
    static constexpr int kMaxOps = 5000;

    static void collect(Node* n, std::vector<Node*>& out) {
        out.push_back(n);
        for (Node* c : n->getChildren())
            collect(c, out);
    }
    static std::vector<Node*> tree() {
        std::vector<Node*> v;
        if (Scene* s = Stage::instance().getCurrentScene()) collect(s, v);
        return v;
    }
    std::unique_ptr<FiniteTimeAction> action(int depth) {
        const float d = pick(3) * 0.1f;
        // Below depth 2 the two composite choices are open; at depth 2 only the eight simple ones
        // are, which ends the recursion. action(0) thus holds at most four simple actions.
        switch (pick(depth > 1 ? 8 : 10)) {
        case 0:
            return MoveTo::create(d, {static_cast<float>(pick(1024)), 0});
        case 1:
            return JumpTo::create(d, {10, 0}, 30, pick(3));
        case 2:
            return ScaleTo::create(d, 0.5f);
        case 3:
            return FadeOut::create(d);
        case 4:
            return Blink::create(d, pick(4));
        case 5:
            return CallFunc::create([this] { op(); });
        case 6:
            return Hide::create();
        case 7:
            return DelayTime::create(d);
        case 8:
            // C++ leaves the order of the two arguments open, so one seed can build different
            // trees with different compilers.
            return Sequence::make(action(depth + 1), action(depth + 1));
        default:
            return Spawn::make(action(depth + 1), action(depth + 1));
        }
    }
    void replace() {
        // Three calls in four do nothing, so that a scene lives long enough to fill up.
        if (pick(4) != 0) return;
        auto scene = Scene::create();
        // Without a listener of its own, a new scene would start with no way for touches to reach
        // op().
        listen(scene->addChild(Layer::create()));
        Stage& stage = Stage::instance();
        if (pick(2))
            stage.replaceScene(TransitionScene::create(static_cast<TransitionKind>(pick(11)),
                                                       pick(3) * 0.1f, std::move(scene)));
        else
            stage.replaceScene(std::move(scene));
    }
    void listen(Node* n) {
        auto l = TouchListener::create();
        l->setSwallowTouches(pick(2) == 0);
        // op() may remove the very node this listener belongs to while its handler is still
        // running.
        l->onTouchBegan = [this](Touch*, Event*) {
            op();
            return pick(2) == 0;
        };
        l->onTouchMoved = [this](Touch*, Event*) { op(); };
        l->onTouchEnded = [this](Touch*, Event*) { op(); };
        Stage::instance().getEventDispatcher().addListenerWithSceneGraphPriority(std::move(l), n);
    }

    std::mt19937 rng_;
    int ops_ = 0;
};

// Each child must point back to its parent and share its running state, down the whole tree.
bool treeIsConsistent(const Node& n) {
    for (const Node* c : n.getChildren()) {
        if (c->getParent() != &n || c->isRunning() != n.isRunning() || !treeIsConsistent(*c))
            return false;
    }
    return true;
}

using SoakTest = StageTest;

TEST_F(SoakTest, RandomChurnFromInsideCallbacksStaysSafe) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        Churn churn(seed);
        // Drops the previous seed's scene before another frame can run its callbacks, which refer
        // to a Churn that no longer exists.
        stage().reset();
        stage().runWithScene(Scene::create());
        for (int frame = 0; frame < 1500; ++frame) {
            // Renews the budget five times in 1500 frames; otherwise a used-up budget would leave
            // the rest of the run without changes.
            if (frame % 300 == 0) churn.resetOps();
            for (int k = churn.pick(4); k > 0; --k)
                churn.op();
            const Vec2 p{static_cast<float>(churn.pick(200)), static_cast<float>(churn.pick(200))};
            // Half the frames send a touch, with a phase picked regardless of the one before, so a
            // move or an end can come without a beginning.
            const int t = churn.pick(6);
            if (t < 3) stage().queueTouch(static_cast<TouchPhase>(t), p);
            // Resuming is likelier than pausing (1 in 20 against 1 in 50), so the stage runs for
            // most of the test.
            if (churn.pick(50) == 0) stage().pause();
            if (churn.pick(20) == 0) stage().resume();
            frames(1);
            ASSERT_NE(stage().getRunningScene(), nullptr);
            ASSERT_TRUE(treeIsConsistent(*stage().getRunningScene()));
        }
    }
}

} // namespace
