/*
 * Runs actions on a node in a running scene and checks the node's state after a counted number of
 * stage frames. A shared fixture supplies the scene and node, and time moves only when a test asks
 * for frames, by default 1/60 s each, so results can be compared with exact values. The tests go
 * from single timed actions and instant ones to sequences and repeats that carry leftover time
 * over, and then to actions that stop or remove their own node while they run.
 */
#include "EngineFakes.h"

#include <functional>

using namespace sleigh;
using sleigh::testing::StageTest;

namespace {

// Both pointers are borrowed: the stage owns the scene and the scene owns the node.
class ActionsTest : public StageTest {
  protected:
    Scene* scene = nullptr;
    Node* node = nullptr;
    // The base set-up must come first, as it resets the stage and installs the fakes that the new
    // scene runs on.
    void SetUp() override {
        StageTest::SetUp();
        scene = runScene();
        node = scene->addChild(Node::create());
    }
};

// Each action, run from a known start, must sit exactly on its end state on the frame where
// its duration is reached (30 frames of 1/60 s for 0.5 s) and not a frame earlier.
TEST_F(ActionsTest, EveryIntervalActionEndsExactlyOnItsTargetAtItsDuration) {
    // The action comes from a factory because runAction takes ownership of it. The end test
    // compares floats with ==, so an action must store its target itself and not a value merely
    // close to it.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Action>()> make;
        std::function<bool(const Node&)> atEnd;
    };
    const Case cases[] = {
        {"MoveTo",
         [] {
             return MoveTo::create(0.5f, {100.3f, -20.7f});
         },
         [](const Node& n) {
             return n.getPosition() == Vec2{100.3f, -20.7f};
         }},
        {"JumpTo",
         [] {
             return JumpTo::create(0.5f, {40.1f, 7.3f}, 50, 3);
         },
         [](const Node& n) {
             return n.getPosition() == Vec2{40.1f, 7.3f};
         }},
        {"ScaleTo uniform", [] { return ScaleTo::create(0.5f, 1.7f); },
         [](const Node& n) { return n.getScaleX() == 1.7f && n.getScaleY() == 1.7f; }},
        {"ScaleTo per axis", [] { return ScaleTo::create(0.5f, 0.3f, 2.1f); },
         [](const Node& n) { return n.getScaleX() == 0.3f && n.getScaleY() == 2.1f; }},
        {"RotateBy", [] { return RotateBy::create(0.5f, 370.0f); },
         [](const Node& n) { return n.getRotation() == 15.0f + 370.0f; }},
        {"FadeOut", [] { return FadeOut::create(0.5f); },
         [](const Node& n) { return n.getOpacity() == 0; }},
        {"TintTo",
         [] {
             return TintTo::create(0.5f, Color3B{250, 255, 100});
         },
         [](const Node& n) {
             return n.getColor() == Color3B{250, 255, 100};
         }},
        {"TintBy clamps", [] { return TintBy::create(0.5f, 200, -250, 30); },
         [](const Node& n) {
             return n.getColor() == Color3B{255, 0, 130};
         }},
        {"Blink restores", [] { return Blink::create(0.5f, 3); },
         [](const Node& n) { return n.isVisible(); }},
        {"DelayTime", [] { return DelayTime::create(0.5f); },
         [](const Node& n) { return n.getPosition() == Vec2{}; }},
        {"Sequence",
         [] {
             return Sequence::make(MoveTo::create(0.2f, {10, 10}), MoveTo::create(0.3f, {5, 9}));
         },
         [](const Node& n) {
             return n.getPosition() == Vec2{5, 9};
         }},
        {"Spawn",
         [] {
             return Spawn::make(MoveTo::create(0.5f, {3, 4}), ScaleTo::create(0.25f, 2.0f));
         },
         [](const Node& n) {
             return n.getPosition() == Vec2{3, 4} && n.getScaleX() == 2.0f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case shares one node, so all that an action may change is reset first. The start
        // values matter: RotateBy must add to 15 to reach 385, and TintBy takes 100 + 200 to 255,
        // 240 - 250 to 0 and 100 + 30 to 130.
        node->setPosition(0, 0);
        node->setScale(1.0f);
        node->setRotation(15.0f);
        node->setOpacity(255);
        node->setColor({100, 240, 100});
        node->setVisible(true);
        node->runAction(c.make());
        // 29 frames make about 0.483 s, so the action must still be running; the 30th reaches 0.5
        // s and must also remove it. For Spawn this shows that the longer child decides the
        // length, though the scale is done at 0.25 s.
        frames(29);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1);
        frames(1);
        EXPECT_TRUE(c.atEnd(*node));
        EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    }
}

// Starting an action changes nothing by itself; even Hide and a callback wait for the next frame.
// Both actions on the node run in that same frame.
TEST_F(ActionsTest, InstantActionsHappenOnTheStepAfterTheyStart) {
    int calls = 0;
    node->runAction(Hide::create());
    node->runAction(CallFunc::create([&] { ++calls; }));
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(calls, 1);
    node->runAction(Show::create());
    frames(1);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(calls, 1);
    // A duration of zero must still land on the end value in one step.
    node->runAction(FadeOut::create(0.0f));
    frames(1);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionsTest, SequencePassesLeftoverTimeToTheNextChildInTheSameFrame) {
    // 0.1 s then a callback then 0.1 s: with 0.15 s frames the callback runs on the first
    // frame and the second move is half done on it.
    std::vector<Vec2> atCall;
    node->runAction(Sequence::make(MoveTo::create(0.1f, {10, 0}),
                                   CallFunc::create([&] { atCall.push_back(node->getPosition()); }),
                                   MoveTo::create(0.1f, {20, 0})));
    // The first move uses 0.1 s and the callback none, leaving 0.05 s for the second move: half of
    // the way from 10 to 20, so x is 15.
    frames(1, 0.15);
    ASSERT_EQ(atCall.size(), 1u);
    EXPECT_EQ(atCall[0], (Vec2{10, 0}));
    EXPECT_NEAR(node->getPosition().x, 15.0f, 1e-3);
    // The total is now 0.3 s against the 0.2 s the sequence needs; the surplus must not push the
    // node past 20.
    frames(1, 0.15);
    EXPECT_EQ(node->getPosition(), (Vec2{20, 0}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionsTest, RepeatForeverRestartsCarryingLeftoverTime) {
    // The pulse of the menus: to 1.1 in 1 s, back to 1.0 in 1 s, for ever.
    node->runAction(RepeatForever::create(
        Sequence::make(ScaleTo::create(1.0f, 1.1f), ScaleTo::create(1.0f, 1.0f))));
    frames(60);
    EXPECT_EQ(node->getScaleX(), 1.1f);
    frames(60);
    EXPECT_EQ(node->getScaleX(), 1.0f);
    // Half a second into the second cycle: halfway from 1.0 to 1.1 is 1.05.
    frames(30);
    EXPECT_NEAR(node->getScaleX(), 1.05f, 1e-4);
    // Frames that overshoot the cycle end: 0.7 s frames on a 1 s cycle of one move.
    Node* other = scene->addChild(Node::create());
    other->runAction(RepeatForever::create(MoveTo::create(1.0f, {10, 0})));
    frames(2, 0.7); // 1.4 s: one full cycle, then 0.4 s into the next (from x = 10 to 10)
    // The second cycle starts where the first one ended, so the move has no distance left to
    // cover.
    EXPECT_EQ(other->getPosition(), (Vec2{10, 0}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
}

TEST_F(ActionsTest, JumpHopsAndBlinkToggles) {
    // Two hops in 60 frames take 30 frames each, with the peaks near frames 15 and 45.
    node->runAction(JumpTo::create(1.0f, {60, 0}, 30, 2));
    float highest = 0;
    int landings = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        const float y = node->getPosition().y;
        highest = std::max(highest, y);
        // The last frame is left out because the final landing is checked separately by position.
        if (i < 59 && y < 0.5f) ++landings;
    }
    EXPECT_NEAR(highest, 30.0f, 0.2f);
    EXPECT_EQ(landings, 1); // the touch-down between the two hops (frame 30)
    EXPECT_EQ(node->getPosition(), (Vec2{60, 0}));

    node->runAction(Blink::create(1.0f, 4));
    int toggles = 0;
    bool was = node->isVisible();
    for (int i = 0; i < 60; ++i) {
        frames(1);
        // Compares each frame with the one before, so a change is counted once however long the
        // state lasts.
        if (node->isVisible() != was) ++toggles;
        was = node->isVisible();
    }
    EXPECT_EQ(toggles, 8); // four times hidden and shown again
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionsTest, ActionsWaitForTheNodeToRunAndDieWithIt) {
    auto loose = Node::create();
    loose->runAction(MoveTo::create(0.5f, {30, 0}));
    // These frames must not use up any of the action's time: the 30 frames after the node joins
    // the scene have to be enough for the whole 0.5 s move.
    frames(10);
    EXPECT_EQ(loose->getPosition(), (Vec2{}));
    Node* added = scene->addChild(std::move(loose));
    frames(30);
    EXPECT_EQ(added->getPosition(), (Vec2{30, 0}));

    // A completion that removes its own node, and one that stops every action of it.
    int after = 0;
    // The callback stops the very sequence that is running it, so the second callback must not
    // follow, neither in this step nor in the next frame.
    added->runAction(Sequence::make(CallFunc::create([&] { added->stopAllActions(); }),
                                    CallFunc::create([&] { ++after; })));
    frames(2);
    EXPECT_EQ(after, 0);
    // Removal differs from stopping: the rest of the current step still runs, so the count becomes
    // 1. The node is freed later, so the pointer must not be used after this.
    added->runAction(Sequence::make(CallFunc::create([&] { added->removeFromParent(); }),
                                    CallFunc::create([&] { ++after; })));
    frames(1);
    EXPECT_EQ(after, 1); // the same step finishes; nothing more once the node is gone
    frames(2);
    EXPECT_EQ(after, 1);
}

TEST_F(ActionsTest, AnimateShowsEachFrameForItsDelay) {
    auto sprite = Sprite::create("Santa_1.png");
    Sprite* s = scene->addChild(std::move(sprite));
    s->runAction(RepeatForever::create(
        Animate::create(Animation::createWithFiles({"Santa_1.png", "Santa_2.png"}, 0.5f))));
    std::vector<std::string> shown;
    // 120 frames are 2 s, room for four pictures of 0.5 s each. A name is stored only when it
    // differs from the last one, so the list shows the order of changes and proves that the
    // animation wraps round.
    for (int i = 0; i < 120; ++i) {
        frames(1);
        if (shown.empty() || shown.back() != s->getTextureFile())
            shown.push_back(s->getTextureFile());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Santa_1.png", "Santa_2.png", "Santa_1.png",
                                               "Santa_2.png"}));
}

} // namespace
