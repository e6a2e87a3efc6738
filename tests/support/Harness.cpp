/*
 * Drives the engine's one Stage for a test, on a headless backend whose frames advance through the
 * calls made here. The input helpers queue events on the stage and then step a frame, so the event
 * is queued before the frame that picks it up. Log and diagnostic lines arrive through two sinks
 * that append to the harness's own vectors, and the log queries search those. Node searches start
 * from roots(), which sets the order in which scenes are walked.
 */
#include "Harness.h"

#include "sleigh/MemoryStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#ifndef YULEFIND_ASSET_DIR
#define YULEFIND_ASSET_DIR ""
#endif

Harness::Harness(sleigh::Size visibleSize) {
    // Capture first, so that whatever the reset reports is seen by the test.
    previousLog_ = sleigh::setLogSink([this](std::string_view line) { log_.emplace_back(line); });
    // Both sinks capture `this`, so they must not outlive the harness; the destructor puts the
    // previous ones back.
    previousDiagnostic_ = sleigh::setDiagnosticSink(
        [this](std::string_view line) { diagnostics_.emplace_back(line); });
    sleigh::setLogEnabled(true);
    sleigh::Stage& stage = sleigh::Stage::instance();
    backend_.install();
    stage.reset();
    // Size, asset root and store come after the reset, so nothing it clears can undo them.
    stage.setVisibleSize(visibleSize);
    stage.setAssetRoot(YULEFIND_ASSET_DIR);
    stage.setStore(std::make_unique<sleigh::MemoryStore>());
}

Harness::~Harness() {
    sleigh::Stage::instance().reset();
    backend_.uninstall();
    // The sinks are swapped back only after the reset, so lines reported during teardown still
    // land in the vectors and appear in the printout below.
    sleigh::setLogSink(std::move(previousLog_));
    sleigh::setDiagnosticSink(std::move(previousDiagnostic_));
    // A failing test is easier to read with what the engine complained about.
    if (::testing::Test::HasFailure() && !diagnostics_.empty()) {
        std::cerr << "engine diagnostics of the failed test:\n";
        for (const std::string& d : diagnostics_)
            std::cerr << "  " << d << '\n';
    }
}

void Harness::useDataDir(const std::filesystem::path& dir,
                         const sleigh::sqlite::StoreIdentity& identity) {
    // No values are carried over here from the store being replaced, so call this before writing
    // anything the test wants to read back.
    sleigh::Stage::instance().setStore(sleigh::sqlite::SqliteStore::open(dir, identity));
}

void Harness::frames(int n) {
    backend_.step(n);
}

void Harness::seconds(double s) {
    backend_.runFor(s);
}

void Harness::tap(sleigh::Vec2 p) {
    sleigh::Stage& stage = sleigh::Stage::instance();
    stage.queueTouch(sleigh::TouchPhase::Began, p);
    // Both phases are queued before the single frame runs. For a touch that lasts longer, use
    // press(), some frames, then release().
    stage.queueTouch(sleigh::TouchPhase::Ended, p);
    frames(1);
}

void Harness::key(sleigh::Key k) {
    sleigh::Stage::instance().queueKey(k);
    frames(1);
}

void Harness::press(sleigh::Vec2 p) {
    sleigh::Stage::instance().queueTouch(sleigh::TouchPhase::Began, p);
    frames(1);
}

void Harness::move(sleigh::Vec2 p) {
    sleigh::Stage::instance().queueTouch(sleigh::TouchPhase::Moved, p);
    frames(1);
}

void Harness::release(sleigh::Vec2 p) {
    sleigh::Stage::instance().queueTouch(sleigh::TouchPhase::Ended, p);
    frames(1);
}

bool Harness::logged(const std::string& line) const {
    // Compares whole lines: part of a line does not match.
    return std::find(log_.begin(), log_.end(), line) != log_.end();
}

int Harness::countLogged(const std::string& line) const {
    return static_cast<int>(std::count(log_.begin(), log_.end(), line));
}

sleigh::Sprite* Harness::findSprite(const std::string& picture) const {
    sleigh::Sprite* found = nullptr;
    visit([&](sleigh::Node& n) {
        auto* sprite = dynamic_cast<sleigh::Sprite*>(&n);
        if (sprite != nullptr && sprite->getTextureFile() == picture) found = sprite;
        // Returning false once a match is stored ends the walk over this tree and the remaining
        // roots, so the first match wins.
        return found == nullptr;
    });
    return found;
}

std::vector<sleigh::Node*> Harness::roots() const {
    sleigh::Scene* running = scene();
    if (running == nullptr) return {};
    if (auto* transition = dynamic_cast<sleigh::TransitionScene*>(running)) {
        std::vector<sleigh::Node*> out;
        // The incoming scene goes first so that searches prefer it to the one being left. Either
        // side may be null and is then skipped.
        if (transition->incoming() != nullptr) out.push_back(transition->incoming());
        if (transition->outgoing() != nullptr) out.push_back(transition->outgoing());
        out.push_back(transition);
        return out;
    }
    return {running};
}
