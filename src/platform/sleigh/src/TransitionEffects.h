#pragma once
// The pictures of the transition kinds, drawn only with the renderer's portable primitives
// (offscreen layers, flat quads) so that every backend shows the same frames.

#include "sleigh/Transition.h"
#include "sleigh/Types.h"

namespace sleigh {
class Renderer;
class Scene;
} // namespace sleigh

namespace sleigh::detail {

/// What one transition frame needs; the pointers are borrowed for the call only.
struct TransitionFrame {
    Renderer* renderer = nullptr;
    Scene* outgoing = nullptr; ///< may be null (a transition into the first scene)
    Scene* incoming = nullptr;
    Size size;             ///< the visible size
    float progress = 0.0f; ///< 0 at the start, 1 at the end
};

/// Grid used by the tile kinds: 16 x 12 tiles, square on a 4:3 screen.
inline constexpr int kTileColumns = 16;
inline constexpr int kTileRows = 12;

/// The rank (0..N-1) at which tile `index` turns off in TurnOffTiles: a fixed shuffle, the
/// same in every run.
int turnOffRank(int index);

void drawTransitionKind(TransitionKind kind, const TransitionFrame& frame);

} // namespace sleigh::detail
