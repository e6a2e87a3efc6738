// The play panel: band layout, countdown, sound and more buttons, scoring and game over.
//
// Sections: creation; building the band; countdown; touches; scoring; game over.

#include "panel/Coman_Panal.h"

#include "flow/Flow.h"
#include "gamekit/Build.h"
#include "gamekit/Listen.h"
#include "gamekit/Popup.h"
#include "gamekit/SceneWith.h"
#include "gamekit/Sound.h"
#include "gamekit/Sprites.h"
#include "level/ButtonOverlap.h"
#include "platform/ads/Ads.h"
#include "state/GameState.h"

#include <iterator>
#include <utility>

using namespace sleigh;

namespace {

constexpr const char* kFont = "COASBL_.TTF";
constexpr float kStarX[4] = {0.0f, 200.0f, 270.0f, 340.0f};
constexpr float kBandY = 725.0f;
constexpr float kOffTopY = 1000.0f;
constexpr int kStartSeconds = 60;
// The parent z-order the panel takes when its game-over popup opens, above every layer of the
// level (find list, buttons, hint bulb and its own popups reach z 25).
constexpr int kGameOverParentZ = 30;

Audio& audio() {
    return Stage::instance().getAudio();
}

} // namespace

// --- Creation ------------------------------------------------------------------------------

std::unique_ptr<Coman_Panal> Coman_Panal::create() {
    return gamekit::build<Coman_Panal>();
}

std::unique_ptr<Scene> Coman_Panal::createScene() {
    return gamekit::sceneWith(create(), "Coman_Panal");
}

Coman_Panal::~Coman_Panal() = default;

// --- Building the band ---------------------------------------------------------------------

bool Coman_Panal::init() {
    if (!Layer::init()) return false;
    Size visible = Stage::instance().getVisibleSize();
    const auto space = gamekit::DesignSpace::ofVisibleSize();
    scaleX = space.scaleX;
    scaleY = space.scaleY;
    // Not swallowing: the level scene's own listener must still judge every touch.
    gamekit::listenTo(this, gamekit::Swallow::No);

    time_left = kStartSeconds;
    Is_Level_Score = 0;
    for (int* other : {&Is_Level_2_Score, &Is_Level_3_Score, &Is_Level_4_Score, &Is_Level_5_Score,
                       &Is_Level_6_Score, &Is_Level_7_Score, &Is_Level_8_Score, &Is_Level_9_Score,
                       &Is_Level_10_Score})
        *other = 0;

    auto bg = Sprite::create("panal_img.png");
    bg->setScale(scaleX, scaleY);
    bg->setPosition(visible.width / 2.0f, visible.height / 2.0f);
    panel_bg = addChild(std::move(bg), 0);

    buildStars();
    buildSoundButton();
    buildCountdown();
    buildScoreLabels();
    buildMoreButton();
    return true;
}

void Coman_Panal::buildStars() {
    // The star places start above the top edge and slide down into the band.
    for (int k = 1; k <= 3; ++k) {
        auto slot = Sprite::create("star_2.png");
        slot->setScale(scaleX, scaleY);
        slot->setPosition(design(kStarX[k], kOffTopY));
        slot->runAction(Sequence::make(DelayTime::create(1.0f),
                                       MoveTo::create(0.6f, design(kStarX[k], kBandY))));
        star_slots[k] = addChild(std::move(slot), 5);
    }
    for (int k = 1; k <= 3; ++k) {
        auto star = Sprite::create("star_1.png");
        star->setScale(scaleX, scaleY);
        star->setVisible(false);
        star->setPosition(design(kStarX[k], kBandY));
        star_earned[k] = addChild(std::move(star), 5);
    }
}

void Coman_Panal::buildSoundButton() {
    auto btn = Sprite::create("sound_btn.png");
    btn->setScale(scaleX, scaleY);
    btn->setPosition(design(872.0f, 730.0f));
    sound_btn = addChild(std::move(btn), 0);
    gamekit::applySoundSwitch(gamekit::SwitchedVolumes::MusicAndEffects);
    showSoundButton();
}

void Coman_Panal::buildCountdown() {
    auto plate = Sprite::create("time_lbl.png");
    plate->setScale(scaleX, scaleY);
    plate->setPosition(design(485.0f, kOffTopY));
    plate->runAction(
        Sequence::make(DelayTime::create(1.0f), MoveTo::create(0.6f, design(485.0f, 730.0f))));
    time_bg = addChild(std::move(plate), 0);

    auto label = Label::createWithTTF("00:00", kFont, 25.0f);
    label->setPosition(design(593.0f, kBandY));
    label->setScale(scaleX, scaleY);
    label->setTextColor(Color3B::white());
    time_label = addChild(std::move(label), 15);

    schedule(
        "Show_time", [this](float dt) { Show_time(dt); }, 1.0f);
}

void Coman_Panal::buildScoreLabels() {
    auto zero = Label::createWithTTF("00 / 100", kFont, 35.0f);
    zero->setPosition(design(69.0f, 731.0f));
    zero->setScale(scaleX, scaleY);
    zero->setTextColor(Color3B::white());
    score_zero_label = addChild(std::move(zero), 15);

    auto score = Label::createWithTTF("00", kFont, 35.0f);
    score->setPosition(design(69.0f, 731.0f));
    score->setScale(scaleX, scaleY);
    score->setTextColor(Color3B::white());
    score->setVisible(false);
    score_label = addChild(std::move(score), 15);
}

void Coman_Panal::buildMoreButton() {
    auto more = Sprite::create("mmore_btn.png");
    more->setScale(scaleX * 0.6f, scaleY * 0.6f);
    more->setPosition(design(963.0f, 730.0f));
    more->runAction(gamekit::morePulse());
    more_btn = addChild(std::move(more), 0);
}

void Coman_Panal::showSoundButton() {
    sound_btn->setTexture(MUSIC == 1 ? "sound_btn.png" : "mute_btn.png");
}

// --- Countdown -----------------------------------------------------------------------------

void Coman_Panal::Show_time(float /*dt*/) {
    if (time_left > 0) {
        --time_left;
        time_label->setString(sleigh::format("00:%02d", time_left));
    }
    if (time_left != 0) return;
    time_label->runAction(RepeatForever::create(Sequence::make(
        ScaleTo::create(1.1f, 1.1f), DelayTime::create(0.01f), ScaleTo::create(1.2f, 1.2f))));
    // The time-out text reads "01:00"; that is how the game has always shown it.
    time_label->setString(sleigh::format("01:%02d", time_left));
    unschedule("Show_time");
    requestGameOver(1.0f);
}

void Coman_Panal::finishLevel() {
    // The tenth find ends the level: no time-out and no score game over may follow it.
    level_finished = true;
    unschedule("Show_time");
}

// --- Touches -------------------------------------------------------------------------------

bool Coman_Panal::onTouchBegan(Touch* touch, Event* /*event*/) {
    Vec2 p = touch->getLocation();
    // Each button is tested on its own: a touch inside both boxes does both.
    if (more_btn->getBoundingBox().containsPoint(p)) Ads::showChartboostFullscreen();
    // Where its box overlaps the pause button's, the sound button answers on its picture only.
    if (button_overlap::claims(*sound_btn, *sound_btn, sound_btn_neighbour, p)) toggleSound();
    return true;
}

void Coman_Panal::toggleSound() {
    sleigh::log("Sound_btn_sp");
    // The click is heard whatever the switch says: it confirms the press itself.
    audio().stopAllEffects();
    audio().playEffect("Button.mp3");
    gamekit::pressBump(*sound_btn, 0.95f, 0.2f, scaleX, scaleY);
    gamekit::toggleSoundSwitch(gamekit::SwitchedVolumes::MusicAndEffects);
    showSoundButton();
}

void Coman_Panal::onTouchMoved(Touch* /*touch*/, Event* /*event*/) {}

void Coman_Panal::onTouchEnded(Touch* touch, Event* /*event*/) {
    Vec2 p = touch->getLocation();
    sleigh::log("Toched Ended...:Point(POSX*%3.0f,POSY*%3.0f)", static_cast<double>(p.x),
                static_cast<double>(p.y));
}

// --- Scoring -------------------------------------------------------------------------------

Label* Coman_Panal::floatLabel(const char* text, Color3B colour, Touch* touch) {
    const Vec2 at = touch->getLocation();
    auto label = Label::createWithTTF(text, kFont, 30.0f);
    label->setTextColor(colour);
    label->setPosition(at);
    label->runAction(Sequence::make(MoveTo::create(0.5f, Vec2(at.x, at.y + 50.0f + scaleY)),
                                    FadeOut::create(0.0f)));
    return addChild(std::move(label), 10);
}

void Coman_Panal::playStarEffect(int star) {
    auto effect = ParticleSystem::create("Find_obj_1_plist.plist");
    effect->setPosition(star_earned[star]->getPosition());
    star_effect = addChild(std::move(effect), 20);
}

void Coman_Panal::Show_isScore(Touch* touch) {
    plus_label = floatLabel("+10", Color3B::yellow(), touch);
    Is_Level_Score += 10;
    sleigh::log("Is_Level_1_Score=%d", Is_Level_Score);
    score_zero_label->setVisible(false);
    score_label->setVisible(true);
    score_label->setString(sleigh::format("%02d /100", Is_Level_Score));

    auto& store = Stage::instance().getStore();
    store.setInt(state::kSetLevelScore, Is_Level_Score);
    Is_Level_Score = store.getInt(state::kSetLevelScore);
    sleigh::log("Is_Level_Score===%d", Is_Level_Score);

    struct Lit {
        int star, low, high;
    };
    for (Lit t : {Lit{1, 30, 35}, Lit{2, 60, 65}, Lit{3, 95, 100}}) {
        if (Is_Level_Score != t.low && Is_Level_Score != t.high) continue;
        star_earned[t.star]->setVisible(true);
        playStarEffect(t.star);
    }
}

void Coman_Panal::Show_isNagative_Score(Touch* touch) {
    gamekit::playClick("Worg_object_Sound.mp3");
    minus_label = floatLabel("-5", Color3B::red(), touch);
    Is_Level_Score -= 5;
    sleigh::log("Is_Level_1_Score_isNagative_Score=%d", Is_Level_Score);
    score_zero_label->setVisible(false);
    score_label->setString(sleigh::format("%02d/100", Is_Level_Score));
    if (Is_Level_Score < 1) {
        score_label->setVisible(false);
        score_zero_label->setVisible(true);
    }
    // After the tenth find the level has its outcome; requestGameOver then refuses, and a
    // late miss only moves the score.
    if (Is_Level_Score < -9) {
        unschedule("Show_time");
        requestGameOver(0.5f);
    }
    for (int star = 1; star <= 3; ++star) {
        static constexpr int kDropsAt[4] = {0, 30, 60, 95};
        if (Is_Level_Score != kDropsAt[star]) continue;
        star_earned[star]->setVisible(false);
        playStarEffect(star);
    }
}

// --- Game over -----------------------------------------------------------------------------

namespace {
constexpr gamekit::PopupButton<Coman_Panal> kGameOverButtons[] = {
    {&Coman_Panal::restart_item, "restart_btn.png", 500.0f, 400.0f, &Coman_Panal::restartgame},
    {&Coman_Panal::home_item, "home_btn.png", 500.0f, 300.0f, &Coman_Panal::clickedHomePopup},
};
} // namespace

void Coman_Panal::requestGameOver(float delay) {
    if (level_finished || game_over_shown) return;
    game_over_pending = true;
    // Scheduling the same key again only re-times the pending run.
    scheduleOnce(
        "gameover", [this](float dt) { gameover(dt); }, delay);
}

void Coman_Panal::gameover(float /*dt*/) {
    if (game_over_shown) return;
    game_over_shown = true;
    game_over_pending = true;
    sleigh::log("gameover....");
    // Only this level's listeners go: the popup's menu registers its own when it enters, and
    // any other tree keeps answering.
    Node* root = this;
    while (root->getParent() != nullptr)
        root = root->getParent();
    Stage::instance().getEventDispatcher().removeListenersForTree(root);
    gamekit::playClick("play_btn.mp3");
    // The popup must cover the whole level, so the panel goes above the level's other layers.
    if (Node* parent = getParent()) parent->reorderChild(this, kGameOverParentZ);
    buildGameOverPopup();
}

void Coman_Panal::buildGameOverPopup() {
    // Unlike the level's popups, the picture is a sprite of its own under the menu.
    game_over_bg = gamekit::addSprite(*this, "game_over_screen.png", design(512.0f, 384.0f), scaleX,
                                      scaleY, 15);
    // Added after the level's listeners were removed: the menu registers its own on entering.
    game_over_menu =
        gamekit::buildPopup(*this, kGameOverButtons, std::size(kGameOverButtons), space());
}

void Coman_Panal::restartgame(Node* /*item*/) {
    sleigh::log("restartgame");
    Stage::instance().resume();
    flow::restartLevel();
    gamekit::playClick("Button_press.mp3");
}

void Coman_Panal::clickedHomePopup(Node* /*item*/) {
    sleigh::log("clickedHomePopup");
    Stage::instance().resume();
    flow::toMainMenuAfterGameOver();
    gamekit::playClick("Button_press.mp3");
}
