// Sprites: a picture's size is its content size (taps are tested against it), and the draw is
// one textured quad through the node's world transform.

#include "sleigh/Sprite.h"

#include "sleigh/Renderer.h"
#include "sleigh/Stage.h"

#include <algorithm>
#include <cmath>

namespace sleigh {

namespace {

Quad contentQuad(const Affine& world, Size size) {
    Quad q;
    q.pos = {world.apply({0, 0}), world.apply({size.width, 0}),
             world.apply({size.width, size.height}), world.apply({0, size.height})};
    return q;
}

} // namespace

std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
    auto sprite = std::make_unique<Sprite>();
    sprite->setTexture(file);
    sprite->init();
    return sprite;
}

void Sprite::setTexture(const std::string& file) {
    Stage& stage = Stage::instance();
    file_ = file;
    path_ = stage.resolveAsset(file);
    setContentSize(stage.pictureSize(file)); // also tells the stage that the looks changed
}

bool Sprite::isOpaqueAt(Vec2 world) const {
    const Vec2 local = convertToNodeSpace(world);
    const Size size = getContentSize();
    if (!Rect{{0, 0}, size}.containsPoint(local)) return false;
    const AlphaMask* mask = path_.empty() ? nullptr : Stage::instance().pictureMask(file_);
    if (!mask) return true;
    // Content space has y up from the bottom edge; the mask's rows run down from the top. A
    // point on the far edge belongs to the last pixel.
    int x = std::min(static_cast<int>(std::floor(local.x)), mask->width - 1);
    const int y = std::min(static_cast<int>(std::floor(size.height - local.y)), mask->height - 1);
    if (isFlippedX()) x = mask->width - 1 - x;
    return mask->at(x, y) >= 128;
}

void Sprite::draw(Renderer& renderer, const Affine& world) {
    if (path_.empty()) return; // a refused name: nothing to show
    Quad q = contentQuad(world, getContentSize());
    if (isFlippedX()) q.uv = {Vec2{1, 1}, Vec2{0, 1}, Vec2{0, 0}, Vec2{1, 0}};
    q.color = displayColor();
    renderer.drawPicture(path_, q, BlendFunc::alpha(), this);
}

} // namespace sleigh
