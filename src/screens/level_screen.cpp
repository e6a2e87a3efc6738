#include "screens/level_screen.h"

#include "flow/Flow.h"
#include "gamekit/Build.h"
#include "gamekit/DesignSpace.h"
#include "gamekit/Listen.h"
#include "gamekit/SceneWith.h"
#include "gamekit/Sound.h"
#include "gamekit/Sprites.h"
#include "platform/ads/Ads.h"
#include "state/GameState.h"

namespace {

constexpr int kLevels = 10;
constexpr int kLastPage = 4;
constexpr float kButtonY = 400.0f;
constexpr float kLeftX = 270.0f;  // the left button of the page shown
constexpr float kRightX = 730.0f; // the right button of the page shown
constexpr float kPassedX = -1500.0f;
constexpr float kAheadX = 1500.0f;
constexpr float kUnseenX = 2024.0f; // before a page is first shown
constexpr std::uint8_t kUnlocked = 255;
constexpr std::uint8_t kLocked = 200;

/// One level button: its field and its first design x.
struct LevelRow {
    sleigh::Sprite* level_screen::*button;
    float initialX;
};

// Index 0 is unused so that row k is level k.
constexpr LevelRow kLevelRows[kLevels + 1] = {
    {nullptr, 0.0f},
    {&level_screen::level_btn_1, kLeftX},
    {&level_screen::level_btn_2, kRightX},
    {&level_screen::level_btn_3, kUnseenX},
    {&level_screen::level_btn_4, kUnseenX},
    {&level_screen::level_btn_5, kUnseenX},
    {&level_screen::level_btn_6, kUnseenX},
    {&level_screen::level_btn_7, kUnseenX},
    {&level_screen::level_btn_8, kUnseenX},
    {&level_screen::level_btn_9, kUnseenX},
    {&level_screen::level_btn_10, kUnseenX},
};

} // namespace

std::unique_ptr<sleigh::Scene> level_screen::createScene() {
    return gamekit::sceneWith(create(), "level_screen");
}

std::unique_ptr<level_screen> level_screen::create() {
    return gamekit::build<level_screen>();
}

level_screen::~level_screen() = default;

sleigh::Sprite* level_screen::levelButton(int level) const {
    if (level < 1 || level > kLevels) return nullptr;
    return this->*kLevelRows[level].button;
}

bool level_screen::init() {
    visibleSize = sleigh::Stage::instance().getVisibleSize();
    const auto space = gamekit::DesignSpace::ofVisibleSize();
    scaleX = space.scaleX;
    scaleY = space.scaleY;
    if (!sleigh::Layer::init()) return false;
    Ads::showAdmobFullscreen();

    auto design = [space](float x, float y) { return space.at(x, y); };
    level_bg =
        gamekit::addSprite(*this, "level_screen_bg.png", design(510.0f, 384.0f), scaleX, scaleY);
    home_btn = gamekit::addSprite(*this, "home_btn.png", design(860.0f, 650.0f), scaleX, scaleY);
    for (int k = 1; k <= kLevels; ++k) {
        sleigh::Sprite* button = gamekit::addSprite(*this, sleigh::format("level_%d.png", k),
                                                    design(kLevelRows[k].initialX, kButtonY),
                                                    0.8f * scaleX, 0.7f * scaleY);
        button->setOpacity(k == 1 ? kUnlocked : kLocked);
        this->*kLevelRows[k].button = button;
    }
    next_btn = gamekit::addSprite(*this, "next_btn.png", design(857.0f, 140.0f), scaleX, scaleY);
    previous_btn =
        gamekit::addSprite(*this, "previous_btn.png", design(178.0f, 140.0f), scaleX, scaleY);
    more_btn = gamekit::addSprite(*this, "mmore_btn.png", design(512.0f, 150.0f), 0.6f * scaleX,
                                  0.6f * scaleY);
    more_btn->runAction(gamekit::morePulse());

    // The unlocked levels follow the stored progress (the highest level reached), not the
    // level played last; 0 and 1 leave only level 1 open.
    const int progress = state::storedProgress(sleigh::Stage::instance().getStore());
    for (int k = 2; k <= progress; ++k)
        levelButton(k)->setOpacity(kUnlocked);
    return true;
}

void level_screen::onEnter() {
    sleigh::Layer::onEnter();
    touch_listener = gamekit::listenTo(this);
}

bool level_screen::onTouchBegan(sleigh::Touch* touch, sleigh::Event*) {
    const sleigh::Vec2 at = touch->getLocation();
    if (gamekit::hits(more_btn, at)) Ads::showChartboostFullscreen();
    if (gamekit::hits(home_btn, at)) homethod();
    if (gamekit::hits(next_btn, at)) {
        turnPageForward();
    } else if (gamekit::hits(previous_btn, at)) {
        turnPageBackward();
    }
    for (int k = 1; k <= kLevels; ++k) {
        const sleigh::Sprite* button = levelButton(k);
        if (gamekit::hits(button, at) && button->getOpacity() == kUnlocked) startLevel(k);
    }
    return true;
}

void level_screen::onTouchMoved(sleigh::Touch* touch, sleigh::Event*) {
    const sleigh::Vec2 at = touch->getLocation();
    sleigh::log("%3.0f %3.0f", static_cast<double>(at.x), static_cast<double>(at.y));
}

void level_screen::onTouchEnded(sleigh::Touch*, sleigh::Event*) {}

void level_screen::moveButton(int level, float x) {
    levelButton(level)->runAction(
        sleigh::MoveTo::create(0.5f, sleigh::Vec2(x * scaleX, kButtonY * scaleY)));
}

void level_screen::turnPageForward() {
    gamekit::playClick("Button.mp3");
    gamekit::pressBump(*next_btn, 1.2f, 0.1f, scaleX, scaleY);
    ++page_no;
    sleigh::log("i = %d", page_no);
    if (page_no < 1 || page_no > kLastPage) {
        page_no = kLastPage;
        return;
    }
    // The page left behind slides off to the left; the new one comes in.
    moveButton(2 * page_no - 1, kPassedX);
    moveButton(2 * page_no, kPassedX);
    moveButton(2 * page_no + 1, kLeftX);
    moveButton(2 * page_no + 2, kRightX);
}

void level_screen::turnPageBackward() {
    gamekit::playClick("Button.mp3");
    gamekit::pressBump(*previous_btn, 1.2f, 0.1f, scaleX, scaleY);
    --page_no;
    sleigh::log("i = %d", page_no);
    if (page_no < 0 || page_no > kLastPage - 1) {
        page_no = 0;
        return;
    }
    // The page come back to slides in; the one left goes off to the right.
    moveButton(2 * page_no + 1, kLeftX);
    moveButton(2 * page_no + 2, kRightX);
    moveButton(2 * page_no + 3, kAheadX);
    moveButton(2 * page_no + 4, kAheadX);
}

void level_screen::startLevel(int level) {
    if (level == 1) {
        level_btn_1->runAction(
            sleigh::Spawn::make(sleigh::TintTo::create(4.0f, sleigh::Color3B{250, 255, 100}),
                                sleigh::TintBy::create(1.0f, 120, 210, 150)));
        gamekit::playClick("play_btn.mp3");
        // Level 1 only records progress on a fresh game: it never lowers what was reached.
        auto& store = sleigh::Stage::instance().getStore();
        if (store.getInt(state::kGetLevelNo) < 1) store.setInt(state::kGetLevelNo, 1);
        Get_Level_No = 1;
        sleigh::log("GET_LEVEL_NO===%d", Get_Level_No);
        flow::toLevel(1);
        return;
    }
    // The level scene builds the level in Get_Level_No; the flow sets it to the button touched.
    flow::toLevel(level);
    gamekit::playClick("play_btn.mp3");
}

void level_screen::homethod() {
    flow::toMainMenu();
    // The click plays whatever the switch says and without stopping other effects: the main
    // menu just built has set the effect volume for the switch.
    sleigh::Stage::instance().getAudio().playEffect("Button.mp3");
}
