/*
 * Runs menus and picture items through the staged scene: touches are queued, a frame delivers
 * them, and the tests look at which callback ran. A layer listening beneath the menus records
 * touches that no item claimed, which shows whether a menu let one through. Several tests remove
 * or replace nodes while they are in use, because removed nodes are freed at a later point in the
 * frame cycle. Queued touches have no effect until `frames` is called, so each check follows a
 * frame.
 */
#include "EngineFakes.h"

using namespace sleigh;
using sleigh::testing::StageTest;

namespace {

class MenuTest : public StageTest {
  protected:
    Scene* scene = nullptr;
    bool layerHeard = false;
    // Registers picture sizes first, since items take their content size, and so their touch area,
    // from them.
    void SetUp() override {
        StageTest::SetUp();
        images.sizes["popup.png"] = {400, 300};
        images.sizes["ok.png"] = {80, 40};
        images.sizes["ok_down.png"] = {80, 40};
        scene = runScene();
        Layer* layer = scene->addChild(Layer::create());
        auto l = TouchListener::create();
        // The assignment both records the touch and returns true, so the layer claims whatever
        // reaches it.
        l->onTouchBegan = [this](Touch*, Event*) { return layerHeard = true; };
        stage().getEventDispatcher().addListenerWithSceneGraphPriority(std::move(l), layer);
    }
};

TEST_F(MenuTest, PictureItemWithoutCallbackClaimsTheTouch) {
    auto menu = Menu::create();
    menu->setPosition(2, 5);
    ImageMenuItem* panel = menu->addItem(ImageMenuItem::create("popup.png", "popup.png"));
    panel->setPosition(512, 384); // relative to the menu: covers 314..714 x 239..539 + (2, 5)
    scene->addChild(std::move(menu), 20);
    EXPECT_FALSE(panel->hasCallback());
    EXPECT_EQ(panel->getContentSize(), (Size{400, 300}));

    // The panel is centred on its position: 512 + 2 - 200 = 314 and 384 + 5 - 150 = 239. The touch
    // lands exactly on the corner, so the left and bottom edges count as inside.
    tap({314, 239}); // the panel's bottom-left corner, shifted by the menu position
    frames(1);
    EXPECT_FALSE(layerHeard);
    tap({313.9f, 239}); // just left of it
    frames(1);
    EXPECT_TRUE(layerHeard);
}

TEST_F(MenuTest, CallbackRunsOnlyWhenTheTouchEndsOnTheSameItem) {
    int pressed = 0;
    auto menu = Menu::create();
    ImageMenuItem* ok =
        menu->addItem(ImageMenuItem::create("ok.png", "ok_down.png", [&](Node* sender) {
            EXPECT_EQ(sender->getContentSize(), (Size{80, 40}));
            ++pressed;
        }));
    ok->setPosition(100, 100);
    scene->addChild(std::move(menu));

    stage().queueTouch(TouchPhase::Began, {100, 100});
    frames(1);
    EXPECT_TRUE(ok->getSelectedImage()->isVisible());
    EXPECT_FALSE(ok->getNormalImage()->isVisible());
    // The item returns to its normal picture even though the release happened elsewhere and no
    // callback ran.
    stage().queueTouch(TouchPhase::Ended, {300, 300}); // released elsewhere
    frames(1);
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(ok->getNormalImage()->isVisible());

    // The 80 by 40 item centred on (100, 100) spans 60 to 140 by 80 to 120, so this is just inside
    // its top-right corner.
    tap({139, 119});
    frames(1);
    EXPECT_EQ(pressed, 1);
    ok->setEnabled(false);
    tap({100, 100});
    frames(1);
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(layerHeard); // a disabled item does not claim
}

TEST_F(MenuTest, CallbackMayRemoveTheMenuOrReplaceTheScene) {
    bool freed = false;
    // Reports its own destruction through `flag`, which must point to something that outlives the
    // scene.
    struct Flagged : Scene {
        bool* flag = nullptr;
        ~Flagged() override { *flag = true; }
    };
    auto menu = Menu::create();
    Menu* raw = menu.get();
    menu->addItem(ImageMenuItem::create("ok.png", "ok.png",
                                        [&](Node*) {
                                            // Detaches the menu whose item is running this very
                                            // callback, then swaps the scene too. Both must remain
                                            // usable until the callback has returned.
                                            raw->removeFromParent();
                                            auto next = std::make_unique<Flagged>();
                                            next->flag = &freed;
                                            stage().replaceScene(std::move(next));
                                        }))
        ->setPosition(50, 50);
    scene->addChild(std::move(menu));
    tap({50, 50});
    frames(1);
    EXPECT_NE(stage().getRunningScene(), scene);
    EXPECT_FALSE(freed);
    // Destroys the new scene while `freed` is still in scope; left to the fixture's teardown, the
    // destructor would write to a dead local.
    stage().reset();
    EXPECT_TRUE(freed);
}

TEST_F(MenuTest, ItemFreedWhileHeldIsForgottenNotTouched) {
    int pressed = 0;
    auto menu = Menu::create();
    ImageMenuItem* ok =
        menu->addItem(ImageMenuItem::create("ok.png", "ok.png", [&](Node*) { ++pressed; }));
    ok->setPosition(50, 50);
    scene->addChild(std::move(menu));
    stage().queueTouch(TouchPhase::Began, {50, 50});
    frames(1);
    ok->removeFromParent();
    frames(1); // the item is freed here, while the touch is still held
    stage().queueTouch(TouchPhase::Moved, {51, 50});
    // The release is at the spot where the item was pressed, so a remembered item would count it
    // as a click.
    stage().queueTouch(TouchPhase::Ended, {50, 50});
    frames(1);
    EXPECT_EQ(pressed, 0);
}

TEST_F(MenuTest, ItemWhosePicturesWereRemovedStillWorks) {
    int pressed = 0;
    auto menu = Menu::create();
    ImageMenuItem* ok =
        menu->addItem(ImageMenuItem::create("ok.png", "ok_down.png", [&](Node*) { ++pressed; }));
    ok->setPosition(50, 50);
    scene->addChild(std::move(menu));
    // The normal and selected pictures are children of the item, so this removes both.
    ok->removeAllChildren();
    frames(1); // the pictures are freed; the item must not reach them again
    EXPECT_EQ(ok->getNormalImage(), nullptr);
    tap({50, 50});
    frames(1);
    // The touch area survives the loss of the pictures, so the item can still be clicked.
    EXPECT_EQ(pressed, 1);
    ok->setNormalImage(Sprite::create("ok.png"));
    EXPECT_NE(ok->getNormalImage(), nullptr);
}

TEST_F(MenuTest, RemoveAllListenersAlsoSilencesMenusUntilOneEntersAgain) {
    int pressed = 0;
    auto menu = Menu::create();
    menu->addItem(ImageMenuItem::create("ok.png", "ok.png", [&](Node*) { ++pressed; }))
        ->setPosition(50, 50);
    // `addChild` takes ownership and returns a plain pointer, kept for removing the menu later.
    Menu* raw = scene->addChild(std::move(menu));
    stage().getEventDispatcher().removeAllListeners();
    tap({50, 50});
    frames(1);
    EXPECT_EQ(pressed, 0);
    auto again = Menu::create();
    again->addItem(ImageMenuItem::create("ok.png", "ok.png", [&](Node*) { ++pressed; }))
        ->setPosition(50, 50);
    scene->addChild(std::move(again));
    tap({50, 50});
    frames(1);
    // Both menus have an item at the same place and share the counter, so exactly one press shows
    // that the new menu works and adding it did not revive the old one.
    EXPECT_EQ(pressed, 1);
    raw->removeFromParent(); // its stale listener pointer is never used
    frames(1);
}

} // namespace
