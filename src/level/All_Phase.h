#pragma once
/// The level scene: the picture of the level in `Get_Level_No`, its ten hidden objects, the
/// find list on the left edge, the play panel, the pause button and the hint button.

#include <sleigh/sleigh.h>

#include "gamekit/DesignSpace.h"

#include <memory>

/// One level in play. Built from scratch for the current `Get_Level_No` each time a level
/// scene is made (level selection, loading screen after "next", restart, replay).
///
/// Ownership: every node field is a non-owning pointer to a child of this layer (or of one of
/// its menus); the scene graph owns the nodes and they live as long as the level scene.
/// Arrays are used from index 1; index 0 is never touched.
class All_Phase : public sleigh::Layer {
  public:
    /// A scene holding one new level layer as its only child. When the layer cannot be built,
    /// one diagnostic is logged and the empty scene is returned.
    static std::unique_ptr<sleigh::Scene> createScene();
    /// A new level layer, built; null when the build fails.
    static std::unique_ptr<All_Phase> create();
    ~All_Phase() override;

    /// Builds the level: listener, panel, scenery, objects, buttons and the find list.
    /// False only when the layer base fails.
    bool init() override;

    /// The tap rule: resolves one touch on the level; always claims it.
    bool onTouchBegan(sleigh::Touch* touch, sleigh::Event* event);
    void onTouchMoved(sleigh::Touch* touch, sleigh::Event* event);
    void onTouchEnded(sleigh::Touch* touch, sleigh::Event* event);

    /// The level's picture (z 0) and, except in level 9, its extra layer (z 5).
    void Set_All_Level_BackGround_method();
    /// The ambient particle effect over the picture (z 3), for every level number.
    void Set_All_Level_Particals();
    /// The ten hidden objects of the level (z 1).
    void Set_All_Level_Finding_Object();
    /// Bookkeeping and animations of the find marked in `touched_object`.
    void Set_All_Real_Object_Touch_Action();
    /// The found-object particle effect of the find marked in `touched_object`.
    void Touch_Right_Object_Plist();
    /// Hint button press: pulse, spend one of the level's hints if any is left.
    void Get_isHint();
    /// Shows a spent hint: sound, counter label, effect on the lowest unfound object.
    void Show_isHint();
    /// Runs once, 3 s after the tenth find: pauses, records progress, opens the result popup.
    void level_Complite(float dt);

    // Menu callbacks; the touched item is ignored.
    void Pause_btn_click(sleigh::Node* item);
    void Resume_game(sleigh::Node* item);
    void restartgame(sleigh::Node* item);
    void Refress(sleigh::Node* item);
    void Go_to_Next(sleigh::Node* item);
    void clickedHomePopup(sleigh::Node* item);
    void Sound_On_Off(sleigh::Node* item);

    /// True once level completion has been scheduled (or has run) in this scene; it is never
    /// scheduled a second time.
    bool isCompletionScheduled() const { return completion_scheduled; }

    // Fields, in the order the game documents them.
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    /// 1.0 while the pause popup or the level-complete popup is open.
    float popup_shown = 0.0f;
    /// One-hot mark of the object of the find being made (entries 1..10).
    int touched_object[11] = {};
    /// 123 once object i has been found, else 0 (entries 1..10).
    int found_mark[11] = {};
    int found_count = 0;
    /// 1 while the touch being resolved has found an object.
    int hit_this_touch = 0;
    /// 1 once object k (1..5) is found: entry k + 5 took its slot, object k + 5 can be found.
    unsigned char slot_freed[6] = {};
    /// Screen positions of the find-list entries (entries 1..10 used).
    sleigh::Vec2 list_wait_pos[15];
    sleigh::Vec2 list_slot_pos[15];
    sleigh::Vec2 list_exit_pos[15];
    sleigh::Sprite* hint_bulb = nullptr;
    sleigh::Sprite* background = nullptr;
    sleigh::ImageMenuItem* complete_panel_item = nullptr;
    /// Home item of the popup built last (pause or level-complete).
    sleigh::ImageMenuItem* home_item = nullptr;
    sleigh::ImageMenuItem* replay_item = nullptr;
    sleigh::ImageMenuItem* next_item = nullptr;
    sleigh::ImageMenuItem* sound_item = nullptr;
    /// Menu of the popup built last.
    sleigh::Menu* popup_menu = nullptr;
    sleigh::ImageMenuItem* resume_item = nullptr;
    sleigh::ImageMenuItem* restart_item = nullptr;
    sleigh::ImageMenuItem* pause_panel_item = nullptr;
    sleigh::ImageMenuItem* pause_item = nullptr;
    sleigh::Menu* pause_menu = nullptr;
    sleigh::Sprite* empty_stars[4] = {};
    sleigh::Sprite* filled_stars[4] = {};
    sleigh::Sprite* hidden_objects[11] = {};
    sleigh::Sprite* find_list[11] = {};
    /// Extra picture layer; the level in play fills the entry of its own number.
    sleigh::Sprite* extra_objects[11] = {};
    sleigh::Label* hint_count_label = nullptr;
    sleigh::ParticleSystem* ambient_particles = nullptr;
    /// The effect made for the object found last.
    sleigh::ParticleSystem* found_particles = nullptr;

  private:
    /// Escape: the pause button's press, or the pause popup's resume while it is open.
    void addKeyListener();
    void onEscape();
    /// The tap rule proper, for a touch location in world (= layer) coordinates.
    void resolveTap(sleigh::Touch* touch);
    void fillListPositions();
    void addPauseButton();
    void addHintButton();
    void buildFindList();
    /// One find of object k: marks it, runs its effect and animations, scores, plays the sound.
    void makeFind(int k, sleigh::Touch* touch);
    /// Object k can be found by a touch at p: it exists, is not found yet and its box holds p.
    bool isHit(int k, sleigh::Vec2 p) const;
    /// A found object still under p (it stays on screen for a while after its find).
    bool onFoundObject(sleigh::Vec2 p) const;
    /// The object marked in `touched_object`, or 0 when none is.
    int firstTouched() const;
    bool onHintButton(sleigh::Vec2 p) const;
    /// Schedules completion once, after the tenth find, unless game over is pending.
    void requestCompletion();
    gamekit::DesignSpace space() const { return {scaleX, scaleY}; }
    sleigh::Vec2 design(float x, float y) const { return space().at(x, y); }

    bool completion_scheduled = false;
    bool completion_done = false;
};
