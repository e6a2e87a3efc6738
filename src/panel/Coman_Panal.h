#pragma once
/// The play panel: the top band of every level with the countdown, the score and its stars,
/// the sound button, the more button, and the game-over popup.

#include "gamekit/DesignSpace.h"

#include <sleigh/sleigh.h>

#include <memory>

/// A layer created by each level scene and added to it at z-order 10. All node fields are
/// non-owning pointers to children of the panel (the scene graph owns them); they live as long
/// as the panel, which lives as long as its level scene.
class Coman_Panal : public sleigh::Layer {
  public:
    /// A new panel, built; null when the build fails.
    static std::unique_ptr<Coman_Panal> create();
    /// A scene holding one new panel (no game flow uses it).
    static std::unique_ptr<sleigh::Scene> createScene();
    ~Coman_Panal() override;

    /// Builds the band: listener, countdown, labels, stars, buttons.
    bool init() override;
    /// Countdown tick, every 1 s.
    void Show_time(float dt);
    /// A find: "+10" at the touch, score up, stored, stars lit.
    void Show_isScore(sleigh::Touch* touch);
    /// A miss: "-5" at the touch, score down, maybe game over.
    void Show_isNagative_Score(sleigh::Touch* touch);
    /// Opens the game-over popup (scheduled once).
    void gameover(float dt);
    /// Game-over popup buttons.
    void restartgame(sleigh::Node* item);
    void clickedHomePopup(sleigh::Node* item);

    bool onTouchBegan(sleigh::Touch* touch, sleigh::Event* event);
    void onTouchMoved(sleigh::Touch* touch, sleigh::Event* event);
    void onTouchEnded(sleigh::Touch* touch, sleigh::Event* event);

    /// Called by the level scene once its tenth object is found: the countdown stops and no
    /// miss can bring game over any more (a level ends in exactly one outcome).
    void finishLevel();
    /// True from the moment game over is scheduled (time-out or score) for the rest of the
    /// panel's life, also once the popup is shown.
    bool isGameOverPending() const { return game_over_pending; }
    bool isLevelFinished() const { return level_finished; }
    /// True once the game-over popup is on screen.
    bool isGameOverShown() const { return game_over_shown; }

    // Fields, in the order the game documents them. Index 0 of the star arrays is unused.
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    int time_left = 0;
    sleigh::Sprite* more_btn = nullptr;
    sleigh::Label* time_label = nullptr;
    sleigh::ParticleSystem* star_effect = nullptr;
    sleigh::Label* score_zero_label = nullptr;
    sleigh::Label* score_label = nullptr;
    sleigh::Label* minus_label = nullptr;
    sleigh::Label* plus_label = nullptr;
    sleigh::Sprite* panel_bg = nullptr;
    sleigh::Sprite* sound_btn = nullptr;
    sleigh::Sprite* time_bg = nullptr;
    sleigh::Sprite* star_slots[4] = {};
    sleigh::Sprite* game_over_bg = nullptr;
    sleigh::Menu* game_over_menu = nullptr;
    sleigh::Sprite* star_earned[4] = {};
    sleigh::ImageMenuItem* home_item = nullptr;
    sleigh::ImageMenuItem* restart_item = nullptr;
    /// A button of the level whose box overlaps the sound button's (the pause button), set by
    /// the level; where both boxes hold a touch, the sound button answers on its picture only.
    const sleigh::Node* sound_btn_neighbour = nullptr;

  private:
    gamekit::DesignSpace space() const { return {scaleX, scaleY}; }
    sleigh::Vec2 design(float x, float y) const { return space().at(x, y); }
    void buildStars();
    void buildSoundButton();
    void buildCountdown();
    void buildScoreLabels();
    void buildMoreButton();
    /// The sound button's picture for the switch position in `MUSIC`.
    void showSoundButton();
    void toggleSound();
    /// A floating score label at the touch; it rises, then stays as an invisible child.
    sleigh::Label* floatLabel(const char* text, sleigh::Color3B colour, sleigh::Touch* touch);
    void playStarEffect(int star);
    /// Schedules (or re-times) the one game-over run.
    void requestGameOver(float delay);
    void buildGameOverPopup();

    bool game_over_pending = false;
    bool level_finished = false;
    bool game_over_shown = false;
};
