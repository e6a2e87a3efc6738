#pragma once
/// The stage: the one object that runs scenes frame by frame.

#include "sleigh/Audio.h"
#include "sleigh/Backend.h"
#include "sleigh/EventDispatcher.h"
#include "sleigh/Touch.h"
#include "sleigh/Types.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sleigh {

class KeyValueStore;
class Node;
class Renderer;
class Scene;
class TransitionScene;
class View;

/// The singleton that holds the running scene and drives one frame at a time.
/// One frame, in order: advance the game time; free what was removed before this frame; deliver
/// the touches, then the key presses, queued since the last frame (none while a transition
/// runs); unless paused, run timers, actions and particles; advance a running transition;
/// switch to a pending scene; draw.
/// What is removed or replaced during a frame stays valid until the next frame begins.
class Stage {
  public:
    /// The one stage. Defined here so that the per-frame callers (every node setter marks the
    /// stage changed) reach it without a call.
    static Stage& instance() {
        static Stage stage;
        return stage;
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // --- Backend and view ---------------------------------------------------------------
    /// The backend's services; the pointers must outlive the stage's use of them.
    void setBackend(const Backend& backend);
    const Backend& backend() const { return backend_; }
    View* getView() const { return view_.get(); }
    void setView(std::unique_ptr<View> view);
    /// Gives the installed backend an audio device it opened late (or takes it away with
    /// null); the music the game asked for starts on it. Everything else stays as installed.
    void attachAudio(AudioDevice* device);
    /// The visible area in points, fixed when the stage starts; origin (0, 0) by default.
    void setVisibleSize(Size size) {
        visibleSize_ = size;
        changed_ = true;
    }
    Size getVisibleSize() const { return visibleSize_; }
    Vec2 getVisibleOrigin() const { return visibleOrigin_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    /// Seconds per frame the loop aims for.
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }

    // --- Scenes -------------------------------------------------------------------------
    /// Runs the first scene (entered at once).
    void runWithScene(std::unique_ptr<Scene> scene);
    /// Replaces the running scene at the next frame (a TransitionScene plays first). The old
    /// scene and everything it owns are released once it is gone. A later call before the
    /// switch wins.
    void replaceScene(std::unique_ptr<Scene> scene);
    /// The scene being shown (a TransitionScene while one runs), or null.
    Scene* getRunningScene() const { return running_.get(); }
    /// The scene that is the target: the incoming one during a transition.
    Scene* getCurrentScene() const;
    bool isInTransition() const;
    bool hasPendingScene() const { return pending_ != nullptr; }

    // --- Pause and frame loop -----------------------------------------------------------
    /// While paused, timers, actions and particles stand still; touches are still delivered.
    void pause() {
        paused_ = true;
        changed_ = true;
    }
    void resume() {
        paused_ = false;
        changed_ = true;
    }
    bool isPaused() const { return paused_; }
    /// Stops the frame loop (the app is hidden): frames only advance the game time and deliver
    /// queued cancellations (the touch held when the app was hidden); other touches are dropped.
    void stopAnimation() { animating_ = false; }
    void startAnimation() {
        animating_ = true;
        changed_ = true;
    }
    bool isAnimating() const { return animating_; }

    /// Queues a touch (world point) for delivery at the next frame.
    void queueTouch(TouchPhase phase, Vec2 location);
    /// Queues a key press for delivery at the next frame, after that frame's touches; like
    /// touches, none reach the scene while a transition runs or the app is hidden.
    void queueKey(Key key);
    /// Runs one frame of `dt` seconds (see the class comment).
    void frame(double dt);
    /// Draws the running scene through the backend's renderer (no-op without one), whether or
    /// not anything changed (screenshots).
    void draw();
    /// Something on screen changed or must be shown again (a node's looks, the tree, a window
    /// that was exposed or resized): the next frame is drawn. A frame after which nothing was
    /// marked is neither drawn nor presented; the picture on screen is still the right one.
    void markChanged() { changed_ = true; }
    /// Whether the last frame was drawn.
    bool wasLastFrameDrawn() const { return lastFrameDrawn_; }
    /// Game time since the stage started, and frames run.
    double getTime() const { return time_; }
    unsigned long getFrameCount() const { return frames_; }

    // --- Services -----------------------------------------------------------------------
    EventDispatcher& getEventDispatcher() { return dispatcher_; }
    Audio& getAudio() { return audio_; }
    /// The key-value store; an in-memory one until setStore is called.
    KeyValueStore& getStore();
    void setStore(std::unique_ptr<KeyValueStore> store);

    /// The folder that asset names are resolved in.
    void setAssetRoot(std::filesystem::path root) { assetRoot_ = std::move(root); }
    const std::filesystem::path& getAssetRoot() const { return assetRoot_; }
    /// The path of an asset name inside the asset folder. Names that are absolute or climb out
    /// with ".." are refused: the result is empty and one diagnostic is written.
    std::string resolveAsset(const std::string& name) const;
    /// The picture's size, cached; a picture that cannot be read gets a 16 x 16 placeholder
    /// and one diagnostic per name.
    Size pictureSize(const std::string& name);
    /// The picture's alpha, read once and cached; null when the backend cannot read its
    /// pixels or the mask does not match the picture's size. Lives until reset().
    const AlphaMask* pictureMask(const std::string& name);
    /// Text size through the backend (an estimate without one).
    Size measureText(const std::string& font, float size, const std::string& text);
    /// How far the backend has got with files that arrive while the game runs; complete when
    /// the backend has none (every file there from the start).
    FileCounts fileCounts() const {
        return backend_.files ? backend_.files->counts() : FileCounts{};
    }

    /// Takes a removed node; it is freed at the start of the next frame.
    void retire(std::unique_ptr<Node> node);
    /// A new seed for a particle system (deterministic within a run).
    unsigned nextSeed() { return ++seed_; }

    /// Drops every scene, listener, timer and cached size and returns to the start-up state
    /// (tests). The backend and the asset root are kept.
    void reset();

  private:
    Stage();
    ~Stage();
    void deliverTouches();
    void deliverKeys();
    void stepTree(Node& root, float dt);
    void switchScene();
    void finishTransition();
    void freeRetired();
    void dropScenes();

    Backend backend_;
    std::unique_ptr<View> view_;
    Size visibleSize_{1024, 768};
    Vec2 visibleOrigin_;
    bool displayStats_ = false;
    double interval_ = 1.0 / 60.0;
    std::unique_ptr<Scene> running_;
    std::unique_ptr<Scene> pending_;
    bool paused_ = false;
    bool animating_ = true;
    double time_ = 0.0;
    unsigned long frames_ = 0;
    bool changed_ = true;         // something to show since the last drawn frame
    bool lastFrameDrawn_ = false; // what the last frame did
    struct QueuedTouch {
        TouchPhase phase;
        Vec2 location;
    };
    std::vector<QueuedTouch> touches_;
    std::vector<QueuedTouch> touchBatch_; // the touches being delivered this frame
    std::vector<Node*> stepNodes_;        // the nodes being stepped this frame
    std::vector<Key> keys_;
    EventDispatcher dispatcher_;
    Audio audio_;
    std::unique_ptr<KeyValueStore> store_;
    std::filesystem::path assetRoot_;
    std::map<std::string, Size> sizeCache_;
    std::map<std::string, std::optional<AlphaMask>> maskCache_;
    std::vector<std::unique_ptr<Node>> retired_;
    unsigned seed_ = 0;
};

} // namespace sleigh
