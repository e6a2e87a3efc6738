#include "app/TouchRecorder.h"

#include <sleigh/sleigh.h>

#include <climits>

namespace app {
namespace {

/// The empty node whose listener hears the touches for the recorder.
class ListeningNode : public sleigh::Node {
  public:
    explicit ListeningNode(TouchRecorder& recorder) : recorder_(recorder) {}
    void listen() {
        auto& dispatcher = sleigh::Stage::instance().getEventDispatcher();
        dispatcher.removeListenersForNode(this);
        auto l = sleigh::TouchListener::create();
        // Claims (to hear the moves and the end) but never swallows: the game sees it all.
        l->setSwallowTouches(false);
        l->onTouchBegan = [this](sleigh::Touch* t, sleigh::Event*) {
            note(ReplayKind::Down, t);
            return true;
        };
        l->onTouchMoved = [this](sleigh::Touch* t, sleigh::Event*) { note(ReplayKind::Move, t); };
        l->onTouchEnded = [this](sleigh::Touch* t, sleigh::Event*) { note(ReplayKind::Up, t); };
        l->onTouchCancelled = [this](sleigh::Touch* t, sleigh::Event*) { note(ReplayKind::Up, t); };
        dispatcher.addListenerWithSceneGraphPriority(std::move(l), this);
    }

  private:
    void note(ReplayKind kind, const sleigh::Touch* t) {
        recorder_.touch(kind, t->getLocation(), sleigh::Stage::instance().getTime());
    }
    TouchRecorder& recorder_;
};

} // namespace

TouchRecorder::TouchRecorder(std::ostream& out) : out_(out) {}

TouchRecorder::~TouchRecorder() {
    finish();
}

void TouchRecorder::attach() {
    auto& stage = sleigh::Stage::instance();
    if (stage.isInTransition()) return;
    sleigh::Scene* scene = stage.getRunningScene();
    if (!scene) return;
    if (scene != scene_) {
        scene_ = scene;
        touching_ = false;
        // Drawn after everything else in the scene, so its listener hears first.
        node_ = scene->addChild(std::make_unique<ListeningNode>(*this), INT_MAX);
    }
    // Renewed between touches, so that a touch in progress keeps its claim; and whenever
    // listeners were removed (a game over removes them all), as ours may be gone.
    auto& dispatcher = stage.getEventDispatcher();
    if (!touching_ || dispatcher.listenerCount() < listeners_) {
        if (touching_) flushPendingDown();
        touching_ = false;
        static_cast<ListeningNode*>(node_)->listen();
    }
    listeners_ = dispatcher.listenerCount();
}

void TouchRecorder::touch(ReplayKind kind, sleigh::Vec2 point, double time) {
    if (kind == ReplayKind::Down) {
        flushPendingDown();
        touching_ = true;
        pendingDown_ = true;
        down_ = {time, ReplayKind::Down, point, 0};
        return;
    }
    if (kind == ReplayKind::Up) touching_ = false;
    if (kind == ReplayKind::Up && pendingDown_ && down_.time == time && down_.point == point) {
        pendingDown_ = false;
        write({time, ReplayKind::Tap, point, 0});
        return;
    }
    flushPendingDown();
    write({time, kind, point, 0});
}

void TouchRecorder::noteEvent(ReplayKind kind, double time) {
    flushPendingDown();
    write({time, kind, {}, 0});
}

void TouchRecorder::finish() {
    flushPendingDown();
    out_.flush();
}

void TouchRecorder::flushPendingDown() {
    if (!pendingDown_) return;
    pendingDown_ = false;
    write(down_);
}

void TouchRecorder::write(const ReplayEvent& event) {
    // One clock for every line, never going back: a replay refuses decreasing times, and an
    // event stamped a hair early by another clock would otherwise break the whole file.
    ReplayEvent e = event;
    if (written_ && e.time < lastTime_) e.time = lastTime_;
    written_ = true;
    lastTime_ = e.time;
    out_ << formatReplayEvent(e) << '\n';
}

} // namespace app
