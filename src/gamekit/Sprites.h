#pragma once
/// Sprite buttons of the screens: placing them, testing a touch against them, the press bump.

#include <sleigh/Node.h>
#include <sleigh/Sprite.h>
#include <sleigh/Types.h>

#include <string>

namespace gamekit {

/// Adds a sprite of `file` to `parent` at `position` with the per-axis scale (sx, sy) and
/// z-order `z`; returns it, owned by `parent`.
sleigh::Sprite* addSprite(sleigh::Node& parent, const std::string& file, sleigh::Vec2 position,
                          float sx, float sy, int z = 0);

/// True when `node` exists and its bounding box (in its parent's space, which is world space
/// for a screen layer's children) contains `point`.
bool hits(const sleigh::Node* node, sleigh::Vec2 point);

/// The press bump: a uniform scale to factor * s in `seconds`, then back to s in `seconds`,
/// where s is the mean of the two screen scale factors.
void pressBump(sleigh::Node& node, float factor, float seconds, float scaleX, float scaleY);

} // namespace gamekit
