#pragma once
/// The loading screen: a picture, three blinking dots and a bar that fills by a timer, then
/// a fade to the main menu, or straight into a level once the player asked for the next one.
/// Where the platform still fetches files (a browser page), the bar also waits for them.

#include <sleigh/sleigh.h>

#include <memory>
#include <string>
#include <vector>

/// First scene at start-up and the scene between a completed level and the next one.
///
/// Ownership: every node field is a non-owning pointer to a child of this layer; the scene
/// graph owns the nodes and they live as long as the layer.
class LoadingScreen : public sleigh::Layer {
  public:
    /// A scene holding one new loading screen as its only child. When the layer cannot be
    /// built, one diagnostic is logged and the empty scene is returned.
    static std::unique_ptr<sleigh::Scene> createScene();
    /// A new loading screen, built; null when the build fails.
    static std::unique_ptr<LoadingScreen> create();
    /// The pictures the screen shows, so that they can be read while the window opens.
    static std::vector<std::string> pictures();
    ~LoadingScreen() override;

    /// Builds the pictures, the dots, the bar and its text, starts the 0.1 s tick and
    /// registers the swallowing touch listener. False only when the layer base fails.
    bool init() override;

    /// Claims every touch and does nothing else.
    bool onTouchBegan(sleigh::Touch* touch, sleigh::Event* event);
    /// Logs the touch location ("%3.0f %3.0f").
    void onTouchMoved(sleigh::Touch* touch, sleigh::Event* event);
    void onTouchEnded(sleigh::Touch* touch, sleigh::Event* event);

    /// One tick every 0.1 s: shows the whole percentage before the step and adds one point;
    /// once the bar is full it stops and asks for replaceScreen on the next frame. The bar
    /// never runs ahead of the share of files that the platform has brought in (all of them
    /// where nothing is fetched), so it is full only once no file is still on its way.
    void loadingProcess(float dt);
    /// Fades (1 s) to the main menu, or to a level scene when `isnext` is not 0.
    void replaceScreen(float dt);

    // Fields, in the order the game documents them.
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    sleigh::Sprite* loading_bg = nullptr;
    sleigh::Sprite* loading_art = nullptr;
    sleigh::Sprite* loading_dots[3] = {};
    sleigh::Sprite* loading_frame = nullptr;
    sleigh::ProgressTimer* loading_bar = nullptr;
    /// The whole percentage last written to the text.
    int loading_percent = 0;
    sleigh::Label* percent_label = nullptr;
    /// Ticks run so far: the bar's percentage while no file is awaited.
    int loading_ticks = 0;
};
