#pragma once
/// Sprite buttons of the screens: placing them, testing a touch against them, the press bump.

#include <sleigh/Action.h>
#include <sleigh/Node.h>
#include <sleigh/Sprite.h>
#include <sleigh/Types.h>

#include <memory>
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

/// The more button's pulse, for ever: a 2 s rest, then a swell to 0.7 and back to 0.6, a second
/// each. The scales are absolute: after the first swell the button is uniform.
std::unique_ptr<sleigh::Action> morePulse();

} // namespace gamekit
