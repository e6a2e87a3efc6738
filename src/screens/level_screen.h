#pragma once
/// The level selection: ten level buttons, two per page on five pages, next and previous
/// buttons that slide them, a home button and a pulsing more button.

#include <sleigh/sleigh.h>

#include <memory>

/// Entered from the main menu's play button. A level button is unlocked exactly when its
/// opacity is 255 (locked buttons stand at 200); the opacity is the only record of the lock.
///
/// Ownership: every node field is a non-owning pointer to a child of this layer; the scene
/// graph owns the nodes and they live as long as the layer. `touch_listener` is owned by the
/// stage's event dispatcher and lives as long as this layer.
class level_screen : public sleigh::Layer {
  public:
    /// A scene holding one new level selection as its only child. When the layer cannot be
    /// built, one diagnostic is logged and the empty scene is returned.
    static std::unique_ptr<sleigh::Scene> createScene();
    /// A new level selection, built; null when the build fails.
    static std::unique_ptr<level_screen> create();
    ~level_screen() override;

    /// Registers the touch listener once the screen is on the stage.
    void onEnter() override;
    /// Requests the AdMob full-screen ad, builds the buttons and shows the unlocked levels
    /// from the stored progress. False only when the layer base fails.
    bool init() override;

    /// Tests more, home, next (else previous) and the ten levels; claims every touch.
    bool onTouchBegan(sleigh::Touch* touch, sleigh::Event* event);
    /// Logs the touch location ("%3.0f %3.0f").
    void onTouchMoved(sleigh::Touch* touch, sleigh::Event* event);
    void onTouchEnded(sleigh::Touch* touch, sleigh::Event* event);

    /// Fades (1 s) back to the main menu and plays the click.
    void homethod();

    // Fields, in the order the game documents them.
    sleigh::Size visibleSize;
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    sleigh::Sprite* more_btn = nullptr;
    sleigh::Sprite* level_bg = nullptr;
    sleigh::Sprite* next_btn = nullptr;
    sleigh::Sprite* previous_btn = nullptr;
    sleigh::Sprite* level_btn_1 = nullptr;
    sleigh::Sprite* level_btn_2 = nullptr;
    sleigh::Sprite* level_btn_3 = nullptr;
    sleigh::Sprite* level_btn_4 = nullptr;
    sleigh::Sprite* level_btn_5 = nullptr;
    sleigh::Sprite* level_btn_6 = nullptr;
    sleigh::Sprite* level_btn_7 = nullptr;
    sleigh::Sprite* level_btn_8 = nullptr;
    sleigh::Sprite* level_btn_9 = nullptr;
    sleigh::Sprite* level_btn_10 = nullptr;
    sleigh::Sprite* home_btn = nullptr;
    /// The page shown, 0 to 4.
    int page_no = 0;
    sleigh::TouchListener* touch_listener = nullptr;

    /// The button of level 1..10, or null for any other number.
    sleigh::Sprite* levelButton(int level) const;

  private:
    /// Starts a 0.5 s move of the button of `level` to design x (at the buttons' row).
    void moveButton(int level, float x);
    void turnPageForward();
    void turnPageBackward();
    void startLevel(int level);
};
