// Key presses: delivered at the next frame to the running scene's listeners, topmost first
// until one takes the press; removed with their nodes; none during a transition or while hidden.
#include "EngineFakes.h"

using namespace sleigh;
using sleigh::testing::StageTest;

namespace {

class KeysTest : public StageTest {
  protected:
    /// A layer at `z` of `scene` whose key listener notes `name` and takes the press when
    /// `takes` is set.
    Layer* listening(Scene* scene, int z, const std::string& name, bool takes) {
        Layer* layer = scene->addChild(Layer::create(), z);
        auto keys = KeyListener::create();
        keys->onKeyPressed = [this, name, takes](Key key) {
            if (key == Key::Escape) heard.push_back(name);
            return takes;
        };
        stage().getEventDispatcher().addKeyListener(std::move(keys), layer);
        return layer;
    }
    std::vector<std::string> heard;
};

TEST_F(KeysTest, APressGoesTopmostFirstUntilAListenerTakesIt) {
    Scene* scene = runScene();
    listening(scene, 0, "bottom", true);
    listening(scene, 2, "top", false);
    Layer* middle = listening(scene, 1, "middle", true);

    stage().queueKey(Key::Escape);
    EXPECT_TRUE(heard.empty()) << "delivered at the next frame";
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"top", "middle"}));

    heard.clear();
    stage().getEventDispatcher().removeListenersForTree(middle);
    stage().queueKey(Key::Escape);
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"top", "bottom"}));
    EXPECT_EQ(stage().getEventDispatcher().listenerCount(), 0u) << "counts touch listeners";
}

TEST_F(KeysTest, NoPressReachesAHiddenAppOrAScenePlayingATransition) {
    Scene* first = runScene();
    listening(first, 0, "first", true);

    stage().stopAnimation();
    stage().queueKey(Key::Escape);
    frames(1);
    stage().startAnimation();
    frames(1);
    EXPECT_TRUE(heard.empty()) << "a press made while hidden is dropped";

    auto next = Scene::create();
    listening(next.get(), 0, "next", true);
    stage().replaceScene(TransitionScene::create(TransitionKind::Fade, 1.0f, std::move(next)));
    frames(2);
    ASSERT_TRUE(stage().isInTransition());
    stage().queueKey(Key::Escape);
    frames(1);
    EXPECT_TRUE(heard.empty());
    frames(70);
    ASSERT_FALSE(stage().isInTransition());
    stage().queueKey(Key::Escape);
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"next"}));
}

} // namespace
