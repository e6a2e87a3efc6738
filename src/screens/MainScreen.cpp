/*
 * Builds the main menu as one layer and acts on touches as they begin: a hit on a button toggles
 * the sound, leaves for the level selection or requests an ad. init works in a fixed order,
 * because the scale factors feed the helpers that place every node, and the nodes must exist
 * before their actions start. The sound state lives outside the class in MUSIC. The button picture
 * is only a view of it, so it is redrawn after init applies the switch and after each toggle.
 */
#include "screens/MainScreen.h"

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

// Above the 0 given to the background particles, so the star effect draws in front of them
// whatever the order of adding.
constexpr int kTreeStarZ = 20;

/// Scale to `big`, then back to `rest`, a second each, for ever. The targets are uniform and
/// absolute: once the first step has run, the node no longer carries its per-axis screen scale.
std::unique_ptr<sleigh::Action> pulse(float big, float rest) {
    return sleigh::RepeatForever::create(sleigh::Sequence::make(
        sleigh::ScaleTo::create(1.0f, big), sleigh::ScaleTo::create(1.0f, rest)));
}

/// The sound button's picture for the switch position in MUSIC.
void showSoundButton(sleigh::Sprite& button) {
    // Any value of MUSIC other than 1 shows the mute picture.
    button.setTexture(MUSIC == 1 ? "main_sound_button.png" : "main_mute_button.png");
}

} // namespace

std::unique_ptr<sleigh::Scene> MainScreen::createScene() {
    return gamekit::sceneWith(create(), "MainScreen");
}

std::unique_ptr<MainScreen> MainScreen::create() {
    return gamekit::build<MainScreen>();
}

MainScreen::~MainScreen() = default;

bool MainScreen::init() {
    if (!sleigh::Layer::init()) return false;
    const sleigh::Size visible = sleigh::Stage::instance().getVisibleSize();
    const auto space = gamekit::DesignSpace::ofVisibleSize();
    scaleX = space.scaleX;
    scaleY = space.scaleY;
    gamekit::listenTo(this);

    // The music starts whatever the switch says; the switch only sets the volumes below.
    auto& audio = sleigh::Stage::instance().getAudio();
    // This runs while the menu is being built, so the click that level_screen::homethod plays
    // after flow::toMainMenu is not cut off here.
    audio.stopAllEffects();
    audio.playBackgroundMusic("Bg_Sound.mp3", true);

    auto design = [space](float x, float y) { return space.at(x, y); };
    // The factor multiplies both screen scales: 0.6 with scaleX 1.25 gives 0.75 across. The scales
    // are read through this at each call, so they must be set before the first sprite is added.
    auto sprite = [this](const char* file, sleigh::Vec2 at, float factor = 1.0f) {
        return gamekit::addSprite(*this, file, at, factor * scaleX, factor * scaleY);
    };
    // Ownership moves to the layer in addChild; the pointer handed back is only for the field.
    auto particles = [this](const char* file, sleigh::Vec2 at, int z) {
        auto system = sleigh::ParticleSystem::create(file);
        system->setScale(scaleX, scaleY);
        system->setPosition(at);
        return addChild(std::move(system), z);
    };
    const sleigh::Vec2 centre(visible.width / 2.0f, visible.height / 2.0f);

    main_bg = sprite("main_bg.png", centre);
    main_tree = sprite("main_tree.png", centre);
    bg_particles = particles("mainscreen_bg_plist.plist", design(512.0f, 768.0f), 0);
    main_text_2 = sprite("main_text_2.png", design(536.0f, 510.0f));
    main_text_1 = sprite("main_text_1.png", design(446.0f, 660.0f));
    santa = sprite("Santa_1.png", design(117.0f, 178.0f));
    santa->setFlippedX(true);
    main_light_1 = sprite("main_light_1.png", centre);
    main_light_2 = sprite("main_light_2.png", centre);
    bulb_1 = sprite("bulb_1.png", design(827.0f, 701.0f));
    bulb_2 = sprite("bulb_2.png", design(934.0f, 686.0f));
    play_btn = sprite("main_ply_button.png", design(490.0f, 300.0f));
    // Starts with the sound-on picture whatever the switch says; showSoundButton sets the right
    // one at the end of init.
    sound_btn = sprite("main_sound_button.png", design(420.0f, 150.0f));
    more_btn = sprite("mmore_btn.png", design(620.0f, 150.0f), 0.6f);
    tree_star = particles("tree_Star.plist", design(896.0f, 315.0f), kTreeStarZ);
    mery_christmas = sprite("mery_christmas.png", design(222.0f, 380.0f), 1.5f);
    mery_christmas->setRotation(40.0f);

    main_text_2->runAction(pulse(1.1f, 1.0f));
    main_text_1->runAction(pulse(1.1f, 1.0f));
    // Two frames of 0.5 s each, so Santa's full cycle lasts one second.
    santa->runAction(sleigh::RepeatForever::create(sleigh::Animate::create(
        sleigh::Animation::createWithFiles({"Santa_1.png", "Santa_2.png"}, 0.5f))));
    main_light_2->runAction(sleigh::RepeatForever::create(sleigh::Blink::create(2.0f, 1)));
    bulb_1->runAction(pulse(1.1f, 1.0f));
    bulb_2->runAction(pulse(1.1f, 1.0f));
    more_btn->runAction(gamekit::morePulse());
    // The rest value repeats the factor 1.5 the sprite was built with; a rest of 1.0 would shrink
    // it after the first swell.
    mery_christmas->runAction(pulse(1.7f, 1.5f));

    gamekit::applySoundSwitch(gamekit::SwitchedVolumes::MusicAndEffects);
    showSoundButton(*sound_btn);
    Ads::showAdmobBanner(0);
    return true;
}

bool MainScreen::onTouchBegan(sleigh::Touch* touch, sleigh::Event*) {
    const sleigh::Vec2 at = touch->getLocation();
    // Each button is tested whatever the earlier tests found.
    if (gamekit::hits(sound_btn, at)) {
        sleigh::log("Sound_btn_sp");
        gamekit::pressBump(*sound_btn, 0.95f, 0.2f, scaleX, scaleY);
        // The toggle comes first because the picture and the click both depend on the new state:
        // switching on is heard, switching off is silent.
        gamekit::toggleSoundSwitch(gamekit::SwitchedVolumes::MusicAndEffects);
        showSoundButton(*sound_btn);
        gamekit::playClick("Button.mp3");
    }
    if (gamekit::hits(play_btn, at)) {
        sleigh::log("ply_btn");
        gamekit::pressBump(*play_btn, 0.95f, 0.2f, scaleX, scaleY);
        flow::toLevelSelection();
        gamekit::playClick("play_btn.mp3");
    }
    if (gamekit::hits(more_btn, at)) Ads::showChartboostFullscreen();
    return true;
}

void MainScreen::onTouchMoved(sleigh::Touch*, sleigh::Event*) {}

void MainScreen::onTouchEnded(sleigh::Touch* touch, sleigh::Event*) {
    const sleigh::Vec2 at = touch->getLocation();
    sleigh::log("Toched Ended...:Point(POSX*%3.0f,POSY*%3.0f)", static_cast<double>(at.x),
                static_cast<double>(at.y));
}
