#pragma once
/// The main menu: an animated Christmas scene with the background music, the sound switch,
/// the play button (to the level selection) and the more button (a Chartboost request).

#include <sleigh/sleigh.h>

#include <memory>

/// The screen between the loading screen and the level selection.
///
/// Ownership: every node field is a non-owning pointer to a child of this layer; the scene
/// graph owns the nodes and they live as long as the layer.
class MainScreen : public sleigh::Layer {
  public:
    /// A scene holding one new main menu as its only child. When the layer cannot be built,
    /// one diagnostic is logged and the empty scene is returned.
    static std::unique_ptr<sleigh::Scene> createScene();
    /// A new main menu, built; null when the build fails.
    static std::unique_ptr<MainScreen> create();
    ~MainScreen() override;

    /// Registers the listener, starts the music, builds the decorations and buttons, applies
    /// the sound switch and requests the AdMob banner. False only when the layer base fails.
    bool init() override;

    /// Tests the sound, play and more buttons in that order; claims every touch.
    bool onTouchBegan(sleigh::Touch* touch, sleigh::Event* event);
    void onTouchMoved(sleigh::Touch* touch, sleigh::Event* event);
    /// Logs where the touch ended, in points.
    void onTouchEnded(sleigh::Touch* touch, sleigh::Event* event);

    // Fields, in the order the game documents them.
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    sleigh::Sprite* main_bg = nullptr;
    sleigh::Sprite* main_tree = nullptr;
    sleigh::Sprite* main_text_1 = nullptr;
    sleigh::Sprite* main_text_2 = nullptr;
    sleigh::Sprite* main_light_1 = nullptr;
    sleigh::Sprite* main_light_2 = nullptr;
    sleigh::Sprite* santa = nullptr;
    sleigh::Sprite* mery_christmas = nullptr;
    sleigh::Sprite* more_btn = nullptr;
    sleigh::Sprite* bulb_1 = nullptr;
    sleigh::Sprite* bulb_2 = nullptr;
    sleigh::ParticleSystem* bg_particles = nullptr;
    sleigh::ParticleSystem* tree_star = nullptr;
    sleigh::Sprite* play_btn = nullptr;
    sleigh::Sprite* sound_btn = nullptr;
};
