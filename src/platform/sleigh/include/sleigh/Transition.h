#pragma once
/// Timed scene changes: the outgoing scene is composited with the incoming one.

#include "sleigh/Scene.h"

#include <memory>

namespace sleigh {

enum class TransitionKind {
    Fade,                ///< fade through black
    FadeBottomLeftTiles, ///< tiles fade out from the bottom-left corner
    FadeDown,            ///< strips fade out from the top down
    FlipAngular,         ///< flips around a diagonal axis
    FlipX,               ///< flips around the vertical axis
    JumpZoom,            ///< the old scene shrinks and jumps away, the new one jumps in
    MoveInBottom,        ///< the new scene moves in from the bottom
    MoveInLeft,          ///< the new scene moves in from the left
    ProgressHorizontal,  ///< the new scene is revealed left to right
    ProgressInOut,       ///< the new scene is revealed from the centre outwards
    TurnOffTiles,        ///< tiles of the old scene turn off in random order
};

/// A scene that plays a transition of `duration` seconds from the running scene to `incoming`.
/// Life cycle: the incoming scene is entered when the transition starts; at the end the outgoing
/// scene is exited and released and the incoming scene becomes the running scene. Touches are
/// not delivered while a transition runs.
class TransitionScene : public Scene {
  public:
    static std::unique_ptr<TransitionScene> create(TransitionKind kind, float duration,
                                                   std::unique_ptr<Scene> incoming);
    TransitionKind kind() const { return kind_; }
    float duration() const { return duration_; }
    /// 0 at the start to 1 at the end.
    float progress() const;
    Scene* incoming() const { return incoming_.get(); }
    Scene* outgoing() const { return outgoing_.get(); }
    bool isFinished() const { return elapsed_ >= static_cast<double>(duration_); }

    // Called by the stage.
    void begin(std::unique_ptr<Scene> outgoing);
    void advance(float dt);
    std::unique_ptr<Scene> takeIncoming();
    std::unique_ptr<Scene> takeOutgoing();
    /// Composites both scenes through the renderer's offscreen layers.
    void drawTransition(Renderer& renderer);

  private:
    TransitionScene(TransitionKind kind, float duration, std::unique_ptr<Scene> incoming);
    TransitionKind kind_;
    float duration_;
    double elapsed_ = 0.0;
    std::unique_ptr<Scene> incoming_;
    std::unique_ptr<Scene> outgoing_;
};

/// Draws a whole node tree (children in draw order, invisible subtrees skipped).
void drawTree(Node& root, Renderer& renderer, const Affine& parent = {});

} // namespace sleigh
