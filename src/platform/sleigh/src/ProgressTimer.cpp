// A bar over a sprite's picture: the shown part grows from the midpoint along the axes whose
// change rate is set, and the picture is cropped (positions and texture coordinates alike).

#include "sleigh/ProgressTimer.h"

#include "sleigh/Renderer.h"
#include "sleigh/Sprite.h"

#include <algorithm>
#include <cmath>

namespace sleigh {

std::unique_ptr<ProgressTimer> ProgressTimer::create(std::unique_ptr<Sprite> sprite) {
    auto timer = std::make_unique<ProgressTimer>();
    if (sprite) timer->setContentSize(sprite->getContentSize());
    timer->sprite_ = std::move(sprite);
    timer->init();
    return timer;
}

void ProgressTimer::setPercentage(float p) {
    percentage_ = std::isfinite(p) ? std::clamp(p, 0.0f, 100.0f) : 0.0f;
    lookChanged();
}

Rect ProgressTimer::visibleRect() const {
    const Size size = getContentSize();
    const float alpha = percentage_ / 100.0f;
    // Per axis: the shown fraction is alpha where the rate is 1 and whole where it is 0; it
    // spreads from the midpoint in proportion to the room on either side of it.
    auto span = [alpha](float mid, float rate, float length, float& lo, float& hi) {
        const float r = std::clamp(rate, 0.0f, 1.0f);
        const float m = std::clamp(mid, 0.0f, 1.0f);
        const float shown = 1.0f - r * (1.0f - alpha);
        lo = (m - m * shown) * length;
        hi = (m + (1.0f - m) * shown) * length;
    };
    float x0, x1, y0, y1;
    span(midpoint_.x, rate_.x, size.width, x0, x1);
    span(midpoint_.y, rate_.y, size.height, y0, y1);
    return Rect{{x0, y0}, {x1 - x0, y1 - y0}};
}

void ProgressTimer::draw(Renderer& renderer, const Affine& world) {
    if (!sprite_ || sprite_->getPicturePath().empty()) return;
    const Rect r = visibleRect();
    const Size size = getContentSize();
    if (r.size.width <= 0.0f || r.size.height <= 0.0f || size.width <= 0.0f || size.height <= 0.0f)
        return;
    Quad q;
    q.pos = {world.apply({r.minX(), r.minY()}), world.apply({r.maxX(), r.minY()}),
             world.apply({r.maxX(), r.maxY()}), world.apply({r.minX(), r.maxY()})};
    // Texture coordinates run top-down, content space bottom-up.
    const float u0 = r.minX() / size.width, u1 = r.maxX() / size.width;
    const float v0 = 1.0f - r.minY() / size.height, v1 = 1.0f - r.maxY() / size.height;
    q.uv = {Vec2{u0, v0}, Vec2{u1, v0}, Vec2{u1, v1}, Vec2{u0, v1}};
    q.color = displayColor();
    renderer.drawPicture(sprite_->getPicturePath(), q, BlendFunc::alpha(), this);
}

} // namespace sleigh
