/*
 * Places sprites under a parent node, tests points against node boxes and supplies scale
 * animations; the functions share no state.
 */
#include "gamekit/Sprites.h"

#include <sleigh/Actions.h>

namespace gamekit {

sleigh::Sprite* addSprite(sleigh::Node& parent, const std::string& file, sleigh::Vec2 position,
                          float sx, float sy, int z) {
    auto sprite = sleigh::Sprite::create(file);
    sprite->setScale(sx, sy);
    sprite->setPosition(position);
    return parent.addChild(std::move(sprite), z);
}

// Only the box counts: visibility is not checked, so a hidden node can still be hit.
bool hits(const sleigh::Node* node, sleigh::Vec2 point) {
    return node != nullptr && node->getBoundingBox().containsPoint(point);
}

void pressBump(sleigh::Node& node, float factor, float seconds, float scaleX, float scaleY) {
    // Uniform on purpose: after a bump the button keeps the mean scale, not its per-axis one.
    const float s = (scaleX + scaleY) / 2.0f;
    // Both targets are absolute, so repeated bumps do not add up: scales 1.0 and 0.8 give s = 0.9,
    // and factor 1.1 goes to 0.99, then back to 0.9.
    node.runAction(sleigh::Sequence::make(sleigh::ScaleTo::create(seconds, factor * s),
                                          sleigh::ScaleTo::create(seconds, s)));
}

std::unique_ptr<sleigh::Action> morePulse() {
    // One round lasts 2 + 1 + 1 = 4 s, rest first.
    return sleigh::RepeatForever::create(
        sleigh::Sequence::make(sleigh::DelayTime::create(2.0f), sleigh::ScaleTo::create(1.0f, 0.7f),
                               sleigh::ScaleTo::create(1.0f, 0.6f)));
}

} // namespace gamekit
