// Hide and show as a backend turns them into the application's background and foreground.
#include "Harness.h"

#include "sleigh/Application.h"
#include "sleigh/EventDispatcher.h"
#include "sleigh/Layer.h"
#include "sleigh/kit/Letterbox.h"
#include "sleigh/kit/TouchTracker.h"
#include "sleigh/kit/Visibility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace sleigh;

/// Notes what the application and a touch listener hear, in one order.
struct Heard {
    // A single list for both sources, so the test can compare the order between them and not just
    // the counts.
    std::vector<std::string> calls;
};

// Keeps a reference to the record, which must therefore outlive the application.
class NotingApp : public Application {
  public:
    explicit NotingApp(Heard& heard) : heard_(heard) {}
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { heard_.calls.push_back("background"); }
    void applicationWillEnterForeground() override { heard_.calls.push_back("foreground"); }

  private:
    Heard& heard_;
};

// The layer pointer is taken and the listener attached before the scene is moved into the stage.
// The callbacks hold the record by reference.
void listen(Heard& heard) {
    auto scene = Scene::create();
    auto* layer = scene->addChild(Layer::create());
    auto l = TouchListener::create();
    l->onTouchBegan = [&heard](Touch*, Event*) {
        heard.calls.push_back("began");
        // Accepts the touch; the test relies on this listener then hearing the cancellation too.
        return true;
    };
    l->onTouchCancelled = [&heard](Touch* t, Event*) {
        const Vec2 at = t->getLocation();
        // The casts drop the fraction, so the text has whole numbers such as "100,100".
        heard.calls.push_back("cancelled at " + std::to_string(static_cast<int>(at.x)) + "," +
                              std::to_string(static_cast<int>(at.y)));
    };
    Stage::instance().getEventDispatcher().addListenerWithSceneGraphPriority(std::move(l), layer);
    Stage::instance().runWithScene(std::move(scene));
}

// Passes on what the tracker returned; an ignored pointer call gives no event and queues nothing.
void queue(const std::optional<kit::TouchEvent>& e) {
    if (e) Stage::instance().queueTouch(e->phase, e->location);
}

// The whole list is compared, so a repeated, missing or reordered call fails. The application has
// to hear "background" before the listener hears the cancellation.
TEST(Visibility, HidingCancelsTheHeldTouchAndEachChangeReachesTheApplicationOnce) {
    Harness h;
    Heard heard;
    NotingApp app(heard);
    listen(heard);
    h.frames(1);
    // The window has the area's own size, so there are no bars and only y is flipped: 768 - 668 =
    // 100.
    const kit::Letterbox box = kit::Letterbox::fit({1024, 768}, {}, 1024, 768);
    kit::TouchTracker touches;
    queue(touches.press({kit::Pointer::Kind::Mouse, 0}, {100, 668}, box)); // world 100,100
    h.frames(1);

    kit::Visibility visibility;
    visibility.hide(touches);
    visibility.hide(touches); // hidden and minimised often arrive together
    EXPECT_TRUE(visibility.hidden());
    EXPECT_FALSE(touches.isTouching()) << "the tracker is free for the next press";
    h.frames(1);
    visibility.show();
    // The second show must add no second "foreground".
    visibility.show();
    h.frames(1);
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"began", "background", "cancelled at 100,100",
                                                     "foreground"}));
}

// No application is created here, so the stage's animating state is what shows the change. The
// tracker holds no touch, so hiding must also work with nothing to cancel.
TEST(Visibility, WithoutAnApplicationTheStageStopsAndStartsAgain) {
    Harness h;
    kit::TouchTracker touches;
    kit::Visibility visibility;
    visibility.hide(touches);
    EXPECT_FALSE(Stage::instance().isAnimating());
    visibility.show();
    EXPECT_TRUE(Stage::instance().isAnimating());
}

} // namespace
