// Hit tests on what can be seen of a picture: a sprite's opaque pixels through its transform
// and flip, the box where the pixels are unknown, and a menu item that decides its own hits.
#include "EngineFakes.h"

using namespace sleigh;
using sleigh::testing::StageTest;

namespace {

class ShapeTest : public StageTest {
  protected:
    void SetUp() override {
        StageTest::SetUp();
        // 4 x 2 pixels; rows from the top: "##..", "#...".
        images.sizes["corner.png"] = {4, 2};
        images.masks["corner.png"] = AlphaMask{4, 2, {255, 255, 0, 0, 255, 0, 0, 0}};
        images.sizes["plain.png"] = {4, 2};
        images.sizes["odd.png"] = {4, 2};
        images.masks["odd.png"] = AlphaMask{3, 2, {255, 255, 255, 255, 255, 255}};
        scene = runScene();
    }
    Scene* scene = nullptr;
};

struct Probe {
    const char* what;
    Vec2 at;
    bool opaque;
};

TEST_F(ShapeTest, ASpriteIsOpaqueOnlyOnItsVisiblePixelsThroughScaleAndFlip) {
    // Anchored at its bottom-left corner at (100, 50) and drawn 10 times larger: each pixel is a
    // 10 x 10 square; the top row spans y 60..70.
    Sprite* s = scene->addChild(Sprite::create("corner.png"));
    s->setAnchorPoint({0, 0});
    s->setPosition(100, 50);
    s->setScale(10);
    const Probe plain[] = {
        {"top-left pixel", {105, 65}, true},
        {"second of the top row", {115, 65}, true},
        {"third of the top row", {125, 65}, false},
        {"bottom-left pixel", {105, 55}, true},
        {"second of the bottom row", {115, 55}, false},
        {"outside the box", {95, 55}, false},
        {"the top edge", {105, 70}, true},
    };
    for (const Probe& p : plain)
        EXPECT_EQ(s->isOpaqueAt(p.at), p.opaque) << p.what;

    s->setFlippedX(true); // the picture is mirrored, its box is not
    const Probe flipped[] = {
        {"top-left after the flip", {105, 65}, false},
        {"top-right after the flip", {135, 65}, true},
        {"bottom-right after the flip", {135, 55}, true},
        {"bottom, second from the right", {125, 55}, false},
    };
    for (const Probe& p : flipped)
        EXPECT_EQ(s->isOpaqueAt(p.at), p.opaque) << p.what;
}

TEST_F(ShapeTest, WithoutReadablePixelsTheBoxIsTheShape) {
    for (const char* name : {"plain.png", "odd.png"}) {
        SCOPED_TRACE(name);
        Sprite* s = scene->addChild(Sprite::create(name));
        s->setAnchorPoint({0, 0});
        s->setPosition(0, 0);
        EXPECT_TRUE(s->isOpaqueAt({3.5f, 1.5f}));
        EXPECT_FALSE(s->isOpaqueAt({4.5f, 1.5f}));
    }
    // A mask that does not fit its picture is refused once, by name.
    ASSERT_EQ(diagnostics.size(), 1u);
    EXPECT_NE(diagnostics[0].find("odd.png"), std::string::npos);
}

TEST_F(ShapeTest, AMenuItemWithAHitTestLetsOtherTouchesThrough) {
    bool below = false;
    Layer* layer = scene->addChild(Layer::create());
    auto l = TouchListener::create();
    l->onTouchBegan = [&](Touch*, Event*) { return below = true; };
    stage().getEventDispatcher().addListenerWithSceneGraphPriority(std::move(l), layer);

    int pressed = 0;
    auto menu = Menu::create();
    ImageMenuItem* item =
        menu->addItem(ImageMenuItem::create("corner.png", "corner.png", [&](Node*) { ++pressed; }));
    item->setAnchorPoint({0, 0});
    item->setScale(10);
    item->setHitTest(
        [](const ImageMenuItem& self, Vec2 p) { return self.getNormalImage()->isOpaqueAt(p); });
    scene->addChild(std::move(menu), 5);

    tap({5, 15}); // the top-left pixel: the item
    frames(1);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(below);
    tap({35, 15}); // inside the box, on a clear pixel: the listener below
    frames(1);
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(below);
}

} // namespace
