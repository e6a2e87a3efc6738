#include "app/GameRun.h"

#include <sleigh/sleigh.h>

namespace app {

GameRun::GameRun(SessionPlan plan, Session::Screenshooter shoot, TouchRecorder* recorder,
                 std::ostream& err)
    : plan_(std::move(plan)), shoot_(std::move(shoot)), recorder_(recorder), err_(err) {}

GameRun::~GameRun() = default;

void GameRun::begin() {
    session_ = std::make_unique<Session>(std::move(plan_), shoot_, recorder_);
}

bool GameRun::tick(double now) {
    if (!session_) return false;
    // The session sees the frame shown now and the one about to run.
    return session_->beforeFrame(sleigh::Stage::instance().getTime(), now);
}

int GameRun::end() {
    if (!session_) return 0;
    auto& stage = sleigh::Stage::instance();
    const int status = session_->finish(stage.getTime(), err_);
    session_.reset();
    // Every write of the run reaches the disk before the program goes on.
    stage.getStore().flush();
    stage.reset();
    return status;
}

} // namespace app
