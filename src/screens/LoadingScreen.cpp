#include "screens/LoadingScreen.h"

#include "flow/Flow.h"
#include "gamekit/Build.h"
#include "gamekit/DesignSpace.h"
#include "gamekit/Listen.h"
#include "gamekit/SceneWith.h"
#include "gamekit/Sprites.h"

#include <algorithm>
#include <cmath>

namespace {

/// One blink cycle of a loading dot: dark for `delay`, lit for `shown`; every cycle lasts 1.5 s
/// so the three dots light one after another and go out together.
struct DotCycle {
    float x;
    float delay;
    float shown;
};
constexpr DotCycle kDots[3] = {{675.0f, 0.5f, 1.0f}, {695.0f, 0.8f, 0.7f}, {715.0f, 1.0f, 0.5f}};
constexpr float kDotY = 440.0f;
constexpr float kTickSeconds = 0.1f;

constexpr const char* kBackground = "main_bg.png";
constexpr const char* kArt = "loading_landscape.png";
constexpr const char* kDot = "Loadinddot.png";
constexpr const char* kBarFrame = "Loadindbar_1.png";
constexpr const char* kBar = "Loadindbar_2.png";

/// The highest percentage the bar may show now: 100 when no file is on its way, else the
/// whole share of files settled, which stays below 100 until the last one has.
float filesAllow() {
    const sleigh::FileCounts files = sleigh::Stage::instance().fileCounts();
    if (files.complete()) return 100.0f;
    return std::min(99.0f, static_cast<float>(std::floor(files.settledShare() * 100.0)));
}

} // namespace

std::unique_ptr<sleigh::Scene> LoadingScreen::createScene() {
    return gamekit::sceneWith(create(), "LoadingScreen");
}

std::unique_ptr<LoadingScreen> LoadingScreen::create() {
    return gamekit::build<LoadingScreen>();
}

std::vector<std::string> LoadingScreen::pictures() {
    return {kBackground, kArt, kDot, kBarFrame, kBar};
}

LoadingScreen::~LoadingScreen() = default;

bool LoadingScreen::init() {
    if (!sleigh::Layer::init()) return false;
    loading_percent = 0;
    loading_ticks = 0;

    const sleigh::Size visible = sleigh::Stage::instance().getVisibleSize();
    sleigh::log("%3.0f", static_cast<double>(visible.width));
    const auto space = gamekit::DesignSpace::ofVisibleSize();
    scaleX = space.scaleX;
    scaleY = space.scaleY;
    const sleigh::Vec2 centre(visible.width / 2.0f, visible.height / 2.0f);
    auto design = [space](float x, float y) { return space.at(x, y); };

    loading_bg = gamekit::addSprite(*this, kBackground, centre, scaleX, scaleY);
    loading_art = gamekit::addSprite(*this, kArt, centre, scaleX, scaleY);
    for (auto*& dot : loading_dots) {
        dot = gamekit::addSprite(*this, kDot, {}, scaleX, scaleY);
        dot->runAction(sleigh::Hide::create());
    }
    for (int i = 0; i < 3; ++i) {
        const DotCycle& c = kDots[i];
        loading_dots[i]->setPosition(design(c.x, kDotY));
        loading_dots[i]->runAction(sleigh::RepeatForever::create(
            sleigh::Sequence::make(sleigh::DelayTime::create(c.delay), sleigh::Show::create(),
                                   sleigh::DelayTime::create(c.shown), sleigh::Hide::create())));
    }

    // The first text has two blanks before the sign; every tick writes it with one.
    auto label = sleigh::Label::createWithTTF(sleigh::format("%d  %%", loading_percent),
                                              "fonts/arial.ttf", 30.0f);
    label->setPosition(design(513.0f, 381.0f));
    percent_label = addChild(std::move(label));

    loading_frame = gamekit::addSprite(*this, kBarFrame, design(513.0f, 300.0f), scaleX, scaleY);

    auto bar = sleigh::ProgressTimer::create(sleigh::Sprite::create(kBar));
    bar->setScale(scaleX, scaleY);
    bar->setMidpoint({0.0f, 0.0f});
    bar->setBarChangeRate({1.0f, 0.0f});
    bar->setPercentage(0.0f);
    bar->setPosition(design(518.0f, 300.0f));
    loading_bar = addChild(std::move(bar));

    schedule(
        "loadingProcess", [this](float dt) { loadingProcess(dt); }, kTickSeconds);
    gamekit::listenTo(this);
    return true;
}

void LoadingScreen::loadingProcess(float) {
    const float percentage = loading_bar->getPercentage();
    if (percentage != 100.0f) {
        // The text shows the value from before the step, so it never reads 100.
        loading_percent = static_cast<int>(percentage);
        percent_label->setString(sleigh::format("%d %%", loading_percent));
        // One point per tick, but the bar waits for files still being fetched and catches
        // up with the ticks once they are in.
        ++loading_ticks;
        loading_bar->setPercentage(std::min(static_cast<float>(loading_ticks), filesAllow()));
        return;
    }
    unschedule("loadingProcess");
    scheduleOnce(
        "replaceScreen", [this](float dt) { replaceScreen(dt); }, 0.0f);
}

void LoadingScreen::replaceScreen(float) {
    flow::leaveLoadingScreen();
}

bool LoadingScreen::onTouchBegan(sleigh::Touch*, sleigh::Event*) {
    return true;
}

void LoadingScreen::onTouchMoved(sleigh::Touch* touch, sleigh::Event*) {
    const sleigh::Vec2 at = touch->getLocation();
    sleigh::log("%3.0f %3.0f", static_cast<double>(at.x), static_cast<double>(at.y));
}

void LoadingScreen::onTouchEnded(sleigh::Touch*, sleigh::Event*) {}
