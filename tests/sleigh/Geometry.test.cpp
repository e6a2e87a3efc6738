/*
 * Checks the geometry of the node tree: bounding boxes, conversion between node and world space,
 * the order of children, and the moment a removed node is freed. Expected boxes are worked out by
 * hand and compared with a small tolerance, while child order is compared exactly through the
 * borrowed pointers that addChild returns. Some tests use loose nodes, others a running scene on
 * the stage that the fixture resets around each test.
 */
#include "EngineFakes.h"

using namespace sleigh;
using sleigh::testing::StageTest;

namespace {

using GeometryTest = StageTest;

// Compares the four edges instead of origin and size, so a failure names the side that is off. The
// tolerance absorbs the rounding of sines and cosines.
void expectRectNear(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.minX(), want.minX(), 1e-3);
    EXPECT_NEAR(got.minY(), want.minY(), 1e-3);
    EXPECT_NEAR(got.maxX(), want.maxX(), 1e-3);
    EXPECT_NEAR(got.maxY(), want.maxY(), 1e-3);
}

// Rects are given as lower corner and size. For the clockwise quarter turn about the corner, (x,
// y) goes to (y, -x), so the 100 x 40 node covers x from 200 to 240 and y from 0 to 100. At 45
// degrees both sides of the hull measure (100 + 40) / 1.414, about 99.
TEST_F(GeometryTest, BoundingBoxFollowsAnchorScaleRotationButNotFlip) {
    struct Case {
        const char* name;
        Vec2 anchor;
        float sx, sy, rotation;
        bool flip;
        Rect expected;
    };
    // A 100 x 40 node at (200, 100).
    const Case cases[] = {
        {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, false, {{150, 80}, {100, 40}}},
        {"corner anchor", {0, 0}, 1, 1, 0, false, {{200, 100}, {100, 40}}},
        {"per-axis scale", {0.5f, 0.5f}, 2, 0.5f, 0, false, {{100, 90}, {200, 20}}},
        {"negative scale", {0, 0}, -1, 1, 0, false, {{100, 100}, {100, 40}}},
        {"quarter turn", {0.5f, 0.5f}, 1, 1, 90, false, {{180, 50}, {40, 100}}},
        {"clockwise about corner", {0, 0}, 1, 1, 90, false, {{200, 0}, {40, 100}}},
        {"eighth turn hull",
         {0.5f, 0.5f},
         1,
         1,
         45,
         false,
         {{200 - 70 / 1.41421356f, 100 - 70 / 1.41421356f},
          {140 / 1.41421356f, 140 / 1.41421356f}}},
        {"flip changes nothing", {0.5f, 0.5f}, 1, 1, 0, true, {{150, 80}, {100, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh node per case, so no transform carries over from the row before.
        auto n = Node::create();
        n->setContentSize({100, 40});
        n->setPosition(200, 100);
        n->setAnchorPoint(c.anchor);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rotation);
        n->setFlippedX(c.flip);
        expectRectNear(n->getBoundingBox(), c.expected);
    }
}

TEST_F(GeometryTest, ContainsPointIncludesEdges) {
    // Origin (10, 20) and size 30 x 40 put the far corner at (40, 60), and both ends are inside.
    const Rect r{{10, 20}, {30, 40}};
    EXPECT_TRUE(r.containsPoint({10, 20}));
    EXPECT_TRUE(r.containsPoint({40, 60}));
    EXPECT_TRUE(r.containsPoint({40, 20}));
    EXPECT_FALSE(r.containsPoint({40.01f, 30}));
    EXPECT_FALSE(r.containsPoint({20, 19.99f}));
}

TEST_F(GeometryTest, NodeSpaceRoundTripsThroughNestedTransforms) {
    Scene* scene = runScene();
    Node* outer = scene->addChild(Node::create());
    outer->setContentSize({200, 100});
    outer->setPosition(300, 200);
    // Unequal scales around a rotated child shear its space, so undoing position, angle and scale
    // one by one would not lead back; the round trip needs the inverse of the whole transform.
    outer->setScale(2.0f, 0.5f);
    outer->setRotation(30);
    Node* inner = outer->addChild(Node::create());
    inner->setContentSize({10, 10});
    inner->setPosition(50, 60);
    inner->setRotation(-75);
    const Vec2 local{3, 7};
    const Vec2 world = inner->convertToWorldSpace(local);
    const Vec2 back = inner->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, local.x, 1e-3);
    EXPECT_NEAR(back.y, local.y, 1e-3);
    // Layers and scenes sit at the origin with the visible size, so children use world points.
    Layer* layer = scene->addChild(Layer::create());
    EXPECT_EQ(layer->getContentSize(), stage().getVisibleSize());
    EXPECT_EQ(layer->convertToWorldSpace({12, 34}), (Vec2{12, 34}));
}

TEST_F(GeometryTest, ChildrenDrawByZThenArrivalAndReorderGoesLast) {
    auto parent = Node::create();
    // Within z 1, a comes before c because it was added first; the negative z of d puts it ahead
    // of all.
    Node* a = parent->addChild(Node::create(), 1);
    Node* b = parent->addChild(Node::create(), 0);
    Node* c = parent->addChild(Node::create(), 1);
    Node* d = parent->addChild(Node::create(), -2);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{d, b, a, c}));
    parent->reorderChild(a, 1); // same z: moves after the others at that z
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{d, b, c, a}));
    parent->reorderChild(d, 5);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, c, a, d}));
    // The new child joins after b at z 0 and before c at z 1, which makes it index 1.
    parent->addChild(Node::create(), 0, 42);
    EXPECT_EQ(parent->getChildByTag(42)->getLocalZOrder(), 0);
    EXPECT_EQ(parent->getChildren()[1], parent->getChildByTag(42));
}

TEST_F(GeometryTest, RemovalDetachesAtOnceAndFreesAtTheNextFrame) {
    Scene* scene = runScene();
    bool freed = false;
    // The destructor writes through the pointer, so flag has to be set before the node can be
    // destroyed, and the bool must outlive it.
    struct Flagged : Node {
        bool* flag = nullptr;
        ~Flagged() override { *flag = true; }
    };
    auto f = std::make_unique<Flagged>();
    f->flag = &freed;
    Flagged* raw = scene->addChild(std::move(f));
    EXPECT_TRUE(raw->isRunning());
    raw->removeFromParent();
    // Reading through raw is still valid here because removal only detaches the node; after the
    // next frame the pointer dangles.
    EXPECT_FALSE(raw->isRunning());
    EXPECT_EQ(raw->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(freed);
    frames(1);
    EXPECT_TRUE(freed);
}

} // namespace
