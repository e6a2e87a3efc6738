#include "app/Session.h"

#include "app/TouchRecorder.h"

#include <sleigh/sleigh.h>

#include <algorithm>
#include <ostream>

namespace app {
namespace {

/// Frame times are sums of the frame interval and carry rounding; an event due at t counts
/// as due at a frame whose time is within this of t, as timers do.
constexpr double kTimeTolerance = 1e-6;

std::optional<double> headlessStop(const SessionPlan& plan) {
    if (plan.seconds) return plan.seconds;
    for (const auto& e : plan.replay) {
        if (e.kind == ReplayKind::End) return e.time;
    }
    if (plan.autoplay) return kAutoplayLimitSeconds;
    if (plan.replay.empty() && plan.screenshots.empty()) return kDefaultHeadlessSeconds;
    double last = 0.0;
    if (!plan.replay.empty()) last = plan.replay.back().time + 1.0;
    for (const auto& s : plan.screenshots)
        last = std::max(last, s.time);
    return last;
}

std::optional<double> windowStop(const SessionPlan& plan) {
    std::optional<double> stop = plan.seconds;
    for (const auto& e : plan.replay) {
        if (e.kind == ReplayKind::End) {
            stop = stop ? std::min(*stop, e.time) : e.time;
            break;
        }
    }
    return stop;
}

} // namespace

Session::Session(SessionPlan plan, Screenshooter shoot, TouchRecorder* recorder)
    : plan_(std::move(plan)), shoot_(std::move(shoot)), recorder_(recorder),
      shotTaken_(plan_.screenshots.size(), false) {
    stopAt_ = plan_.headless ? headlessStop(plan_) : windowStop(plan_);
    // --seconds and an `end` line both bound the run: the earlier one wins.
    if (plan_.headless && plan_.seconds) {
        for (const auto& e : plan_.replay) {
            if (e.kind == ReplayKind::End) stopAt_ = std::min(*stopAt_, e.time);
        }
    }
}

bool Session::beforeFrame(double now, double next) {
    if (recorder_) recorder_->attach();
    takeScreenshots(now);
    if (stopAt_ && now >= *stopAt_ - kTimeTolerance) return false;
    if (plan_.autoplay && (autoplayer_.finished() || autoplayer_.failed())) return false;

    while (nextEvent_ < plan_.replay.size() &&
           plan_.replay[nextEvent_].time <= next + kTimeTolerance) {
        const ReplayEvent& e = plan_.replay[nextEvent_++];
        deliver(e, next);
        if (e.kind == ReplayKind::End) break;
    }
    if (plan_.autoplay) {
        if (auto p = autoplayer_.next(now)) tap(*p);
    }
    return true;
}

void Session::tap(sleigh::Vec2 point) {
    // Down and up before the same frame: the frame delivers both, in this order.
    auto& stage = sleigh::Stage::instance();
    stage.queueTouch(sleigh::TouchPhase::Began, point);
    stage.queueTouch(sleigh::TouchPhase::Ended, point);
}

void Session::deliver(const ReplayEvent& e, double frameTime) {
    auto& stage = sleigh::Stage::instance();
    sleigh::Application* application = sleigh::Application::getInstance();
    switch (e.kind) {
    case ReplayKind::Tap:
        tap(e.point);
        break;
    case ReplayKind::Down:
        held_ = e.point;
        stage.queueTouch(sleigh::TouchPhase::Began, e.point);
        break;
    case ReplayKind::Move:
        if (!held_) break; // its touch was cancelled by going to the background
        held_ = e.point;
        stage.queueTouch(sleigh::TouchPhase::Moved, e.point);
        break;
    case ReplayKind::Up:
        if (!held_) break;
        held_.reset();
        stage.queueTouch(sleigh::TouchPhase::Ended, e.point);
        break;
    case ReplayKind::Background:
        // As in a window that is hidden: the touch held now is cancelled where it last was,
        // and its later moves and release are not the game's any more.
        if (held_) stage.queueTouch(sleigh::TouchPhase::Cancelled, *held_);
        held_.reset();
        if (application) application->applicationDidEnterBackground();
        // Written with the time of the frame it comes before, the clock of the touches.
        if (recorder_) recorder_->noteEvent(e.kind, frameTime);
        break;
    case ReplayKind::Foreground:
        if (application) application->applicationWillEnterForeground();
        if (recorder_) recorder_->noteEvent(e.kind, frameTime);
        break;
    case ReplayKind::End:
        // The frame at or after the end's time still runs; the run stops after it.
        stopAt_ = stopAt_ ? std::min(*stopAt_, e.time) : e.time;
        break;
    }
}

void Session::takeScreenshots(double now) {
    for (std::size_t i = 0; i < plan_.screenshots.size(); ++i) {
        const ScreenshotRequest& s = plan_.screenshots[i];
        if (shotTaken_[i] || now < s.time - kTimeTolerance) continue;
        shotTaken_[i] = true;
        if (!shoot_ || !shoot_(s.path)) {
            shotErrors_.push_back(sleigh::format("the screenshot at %g s could not be written to "
                                                 "'%s'",
                                                 s.time, s.path.c_str()));
        }
    }
}

int Session::finish(double now, std::ostream& err) {
    int status = 0;
    for (const auto& e : shotErrors_) {
        err << "yulefind: " << e << '\n';
        status = 1;
    }
    for (std::size_t i = 0; i < plan_.screenshots.size(); ++i) {
        if (shotTaken_[i]) continue;
        err << "yulefind: the screenshot at " << plan_.screenshots[i].time << " s ('"
            << plan_.screenshots[i].path << "') was not taken: the run stopped at "
            << sleigh::format("%.2f", now) << " s\n";
        status = 1;
    }
    if (plan_.autoplay) {
        err << "yulefind: autoplay completed " << autoplayer_.levelsCompleted() << " level(s)"
            << (autoplayer_.finished() ? " and went home" : "") << '\n';
        if (autoplayer_.failed()) {
            err << "yulefind: " << autoplayer_.problem() << '\n';
            status = 1;
        } else if (!autoplayer_.finished() && !plan_.seconds && plan_.headless) {
            err << "yulefind: autoplay did not finish within " << kAutoplayLimitSeconds
                << " s of game time\n";
            status = 1;
        }
    }
    if (recorder_) recorder_->noteEvent(ReplayKind::End, now);
    return status;
}

} // namespace app
