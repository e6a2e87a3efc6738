// A tap in the shared corner of two button boxes goes to the button the player sees under the
// finger; neither box alone decides there, since each also covers the other's picture.

#include "level/ButtonOverlap.h"

namespace button_overlap {

namespace {

bool inBox(const sleigh::Node& node, sleigh::Vec2 world) {
    // In the node's own space, so that scaling (the sound button's press bump) is followed.
    const sleigh::Rect box{{0, 0}, node.getContentSize()};
    return box.containsPoint(node.convertToNodeSpace(world));
}

} // namespace

bool claims(const sleigh::Node& button, const sleigh::Sprite& picture, const sleigh::Node* rival,
            sleigh::Vec2 p) {
    if (!inBox(button, p)) return false;
    if (rival == nullptr || !rival->isVisible() || !inBox(*rival, p)) return true;
    return picture.isOpaqueAt(p);
}

} // namespace button_overlap
