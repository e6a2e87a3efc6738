// The pause button, the pause popup and the buttons of both level popups. Every button that
// leaves the level resumes the stage first, so the next scene does not start frozen.

#include "level/All_Phase.h"

#include "flow/Flow.h"
#include "gamekit/Popup.h"
#include "gamekit/Sound.h"
#include "panel/Coman_Panal.h"
#include "platform/ads/Ads.h"
#include "state/GameState.h"

#include <iterator>
#include <vector>

namespace {

constexpr gamekit::PopupButton<All_Phase> kPauseItems[] = {
    {&All_Phase::pause_panel_item, "pause_screen.png", 512, 384, nullptr},
    {&All_Phase::resume_item, "resume_btn.png", 500, 500, &All_Phase::Resume_game},
    {&All_Phase::restart_item, "restart_btn.png", 500, 400, &All_Phase::restartgame},
    {&All_Phase::home_item, "home_btn.png", 500, 300, &All_Phase::clickedHomePopup},
};

} // namespace

void All_Phase::Pause_btn_click(sleigh::Node*) {
    // Only one popup at a time, and none once the level is lost: a second pause popup would
    // leave the first one on screen with working buttons.
    if (popup_shown != 0.0f) return;
    if (Coman_Panal_obj && Coman_Panal_obj->isGameOverPending()) return;

    sleigh::log("Pause_btn_click_Click....");
    popup_shown = 1.0f;
    sleigh::Stage::instance().pause();
    gamekit::playClick("play_btn.mp3");
    popup_menu = gamekit::buildPopup(*this, kPauseItems, std::size(kPauseItems), space());
}

void All_Phase::Resume_game(sleigh::Node*) {
    popup_shown = 0.0f;
    sleigh::Stage::instance().resume();
    gamekit::playClick("play_btn.mp3");
    // The popup stays in the scene, out of sight, until the scene is replaced.
    const sleigh::Vec2 away = design(100000, 10000);
    for (sleigh::ImageMenuItem* item : {pause_panel_item, resume_item, restart_item, home_item}) {
        if (item) item->setPosition(away);
    }
}

void All_Phase::restartgame(sleigh::Node*) {
    popup_shown = 0.0f;
    sleigh::log("restartgame");
    sleigh::Stage::instance().resume();
    flow::restartLevel();
    gamekit::playClick("Button_press.mp3");
}

void All_Phase::clickedHomePopup(sleigh::Node*) {
    gamekit::playClick("Button.mp3");
    sleigh::log("clickedHomePopup");
    sleigh::Stage::instance().resume();
    flow::toMainMenu();
}

void All_Phase::Go_to_Next(sleigh::Node*) {
    gamekit::playClick("Button.mp3");
    sleigh::log("Next_LevelPopup");
    isnext = 1;
    sleigh::Stage::instance().resume();
    // Get_Level_No already names the next level here.
    switch (Get_Level_No) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 9:
        Ads::hideAdmobBanner();
        break;
    default:
        Ads::showAdmobFullscreen();
        break;
    }
    flow::toNextLevel();
}

void All_Phase::Refress(sleigh::Node*) {
    sleigh::log("Refress");
    sleigh::Stage::instance().resume();
    flow::restartLevel();
    gamekit::playClick("Button_press.mp3");
}

void All_Phase::Sound_On_Off(sleigh::Node*) {
    auto& stage = sleigh::Stage::instance();
    stage.resume();
    // This switch always clicks, without cutting other effects short.
    stage.getAudio().playEffect("Button.mp3");
    sleigh::log("Sound_On_Off");
    // This popup's switch leaves the effect volume alone.
    const bool on = gamekit::toggleSoundSwitch(gamekit::SwitchedVolumes::MusicOnly);
    if (sound_item) {
        const char* picture = on ? "lc_sound.png" : "lc_mute.png";
        sound_item->setNormalImage(sleigh::Sprite::create(picture));
        sound_item->setSelectedImage(sleigh::Sprite::create(picture));
    }
}
