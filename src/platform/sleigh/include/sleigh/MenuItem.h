#pragma once
/// A picture button held by a Menu.

#include "sleigh/Node.h"

#include <functional>
#include <string>

namespace sleigh {

class Sprite;

/// A button made of a normal and a selected picture (sprites it owns as children). The
/// callback (may be empty) runs when a touch that began on the item ends on it.
class ImageMenuItem : public Node {
  public:
    using Callback = std::function<void(Node* sender)>;
    /// Decides whether a touch at a world point is on the item.
    using HitTest = std::function<bool(const ImageMenuItem& item, Vec2 world)>;
    static std::unique_ptr<ImageMenuItem>
    create(const std::string& normal, const std::string& selected, Callback callback = {});
    /// Replaces the normal picture (the old sprite is released); content size follows it.
    void setNormalImage(std::unique_ptr<Sprite> sprite);
    void setSelectedImage(std::unique_ptr<Sprite> sprite);
    /// The pictures as children of the item; null once removed from it.
    Sprite* getNormalImage() const;
    Sprite* getSelectedImage() const;
    void setCallback(Callback cb) { callback_ = std::move(cb); }
    bool hasCallback() const { return static_cast<bool>(callback_); }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    /// Replaces the item's own hit test (its box in the menu); empty restores it.
    void setHitTest(HitTest test) { hitTest_ = std::move(test); }
    /// True when a touch at `world` is on the item, by its hit test or else its box.
    bool hits(Vec2 world) const;
    /// Shows the selected picture while a touch is held on the item.
    void selected();
    void unselected();
    /// Runs the callback, if any.
    void activate();

  private:
    void showState();
    Sprite* ifChild(Sprite* sprite) const;
    Sprite* normal_ = nullptr;
    Sprite* selected_ = nullptr;
    Callback callback_;
    HitTest hitTest_;
    bool enabled_ = true;
    bool isSelected_ = false;
};

} // namespace sleigh
