#pragma once
/// A bar that shows a percentage of a sprite's picture.

#include "sleigh/Node.h"

#include <memory>

namespace sleigh {

class Sprite;

/// A bar progress timer over a sprite (owned). Content size is the sprite's. The visible part
/// grows from the midpoint along the axes whose change rate is 1; an axis with change rate 0
/// always shows in full. Midpoint (0, 0) with rate (1, 0) grows left to right at full height.
class ProgressTimer : public Node {
  public:
    static std::unique_ptr<ProgressTimer> create(std::unique_ptr<Sprite> sprite);
    void setMidpoint(Vec2 m) {
        midpoint_ = m;
        lookChanged();
    }
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 r) {
        rate_ = r;
        lookChanged();
    }
    Vec2 getBarChangeRate() const { return rate_; }
    /// Clamped to 0..100.
    void setPercentage(float p);
    float getPercentage() const { return percentage_; }
    Sprite* getSprite() const { return sprite_.get(); }
    /// The shown part in content space (0, 0 at the bottom left of the picture).
    Rect visibleRect() const;
    void draw(Renderer& renderer, const Affine& world) override;

  private:
    std::unique_ptr<Sprite> sprite_;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1.0f, 1.0f};
    float percentage_ = 0.0f;
};

} // namespace sleigh
