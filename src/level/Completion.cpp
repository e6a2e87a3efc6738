// Level completion: freezes the level, records the progress and opens the result popup with
// the stars earned by the score stored at the last find.

#include "level/All_Phase.h"

#include "gamekit/Popup.h"
#include "gamekit/Sound.h"
#include "level/LevelContent.h"
#include "state/GameState.h"

#include <algorithm>
#include <iterator>

namespace {

/// Earned stars for a stored score. Only the values that ten finds and some misses can
/// produce earn stars; anything else (a score from another level, a damaged store) earns none.
int starsForScore(int score) {
    switch (score) {
    case 30:
    case 35:
    case 40:
    case 45:
    case 50:
    case 55:
        return 1;
    case 60:
    case 65:
    case 70:
    case 75:
    case 80:
    case 85:
        return 2;
    case 90:
    case 95:
    case 100:
        return 3;
    default:
        return 0;
    }
}

/// The level a new level scene builds after completing `completed`: the next one, or the
/// first again after the last (so the next-level and replay buttons always open a level).
int levelAfter(int completed) {
    if (completed >= 1 && completed < level_content::kLevelCount) return completed + 1;
    return 1;
}

constexpr gamekit::PopupButton<All_Phase> kCompleteItems[] = {
    {&All_Phase::complete_panel_item, "lavel_complat_screen.png", 512, 384, nullptr},
    {&All_Phase::next_item, "lc_play.png", 540, 510, &All_Phase::Go_to_Next},
    {&All_Phase::home_item, "lc_home.png", 400, 365, &All_Phase::clickedHomePopup},
    {&All_Phase::replay_item, "lc_ref.png", 540, 365, &All_Phase::Refress},
    {&All_Phase::sound_item, "lc_sound.png", 680, 365, &All_Phase::Sound_On_Off},
};

constexpr float kStarX[4] = {0, 445, 540, 635};
constexpr float kStarY = 260;

} // namespace

void All_Phase::level_Complite(float) {
    // Completion advances the stored progress, so it must happen once per level scene.
    if (completion_done) return;
    completion_done = true;
    completion_scheduled = true;

    sleigh::log("level_Complite....");
    auto& stage = sleigh::Stage::instance();
    stage.pause();
    popup_shown = 1.0f;

    // The stored progress is the highest level unlocked and never goes down; Get_Level_No is
    // the level the next level scene builds.
    const int completed = Get_Level_No;
    auto& store = stage.getStore();
    const int reached =
        std::min(level_content::kLevelCount, std::max(state::storedProgress(store), completed + 1));
    store.setInt(state::kGetLevelNo, reached);
    // Progress is what a player loses most: it is on the disk before the popup shows.
    store.flush();
    Get_Level_No = levelAfter(completed);
    sleigh::log("GET_LEVEL_NO===%d", Get_Level_No);

    gamekit::playClick("play_btn.mp3");

    popup_menu = gamekit::buildPopup(*this, kCompleteItems, std::size(kCompleteItems), space());
    // The sound item shows the state the sound is really in, so its first tap does what the
    // picture promises.
    if (sound_item && MUSIC != 1) {
        sound_item->setNormalImage(sleigh::Sprite::create("lc_mute.png"));
        sound_item->setSelectedImage(sleigh::Sprite::create("lc_mute.png"));
    }
    for (int i = 1; i <= 3; ++i) {
        auto star = sleigh::Sprite::create("lvlcmp_star_2.png");
        star->setScale(scaleX, scaleY);
        star->setPosition(design(kStarX[i], kStarY));
        empty_stars[i] = addChild(std::move(star), 25);
    }
    for (int i = 1; i <= 3; ++i) {
        auto star = sleigh::Sprite::create("lvlcmp_star_1.png");
        star->setScale(scaleX, scaleY);
        star->setPosition(design(kStarX[i], kStarY));
        star->setVisible(false);
        filled_stars[i] = addChild(std::move(star), 25);
    }

    Is_Level_Score = store.getInt(state::kSetLevelScore);
    sleigh::log("Is_Level_Score===%d", Is_Level_Score);
    const int earned = starsForScore(Is_Level_Score);
    for (int i = 1; i <= earned; ++i)
        filled_stars[i]->setVisible(true);
}
