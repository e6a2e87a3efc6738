// Picture buttons: the normal and the selected picture are child sprites laid over the item's
// content rectangle; exactly one of them shows.

#include "sleigh/MenuItem.h"

#include "sleigh/Sprite.h"

namespace sleigh {

std::unique_ptr<ImageMenuItem>
ImageMenuItem::create(const std::string& normal, const std::string& selected, Callback callback) {
    auto item = std::make_unique<ImageMenuItem>();
    item->setNormalImage(Sprite::create(normal));
    item->setSelectedImage(Sprite::create(selected));
    item->callback_ = std::move(callback);
    item->init();
    return item;
}

// The picture pointers are checked against the children by address before any use: whoever
// holds the item may have removed its children, and a removed child is freed a frame later.
Sprite* ImageMenuItem::ifChild(Sprite* sprite) const {
    if (!sprite) return nullptr;
    const void* key = sprite;
    for (const Node* child : children()) {
        if (static_cast<const void*>(child) == key) return sprite;
    }
    return nullptr;
}

Sprite* ImageMenuItem::getNormalImage() const {
    return ifChild(normal_);
}
Sprite* ImageMenuItem::getSelectedImage() const {
    return ifChild(selected_);
}

void ImageMenuItem::setNormalImage(std::unique_ptr<Sprite> sprite) {
    if (!sprite) return;
    if (Sprite* old = ifChild(normal_)) removeChild(old); // retired: released next frame
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(0, 0);
    setContentSize(sprite->getContentSize());
    normal_ = addChild(std::move(sprite));
    showState();
}

void ImageMenuItem::setSelectedImage(std::unique_ptr<Sprite> sprite) {
    if (!sprite) return;
    if (Sprite* old = ifChild(selected_)) removeChild(old);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(0, 0);
    selected_ = addChild(std::move(sprite));
    showState();
}

void ImageMenuItem::showState() {
    normal_ = ifChild(normal_);
    selected_ = ifChild(selected_);
    const bool useSelected = isSelected_ && selected_;
    if (normal_) normal_->setVisible(!useSelected);
    if (selected_) selected_->setVisible(useSelected);
}

void ImageMenuItem::selected() {
    isSelected_ = true;
    showState();
}

void ImageMenuItem::unselected() {
    isSelected_ = false;
    showState();
}

bool ImageMenuItem::hits(Vec2 world) const {
    if (hitTest_) return hitTest_(*this, world);
    const Vec2 inParent = getParent() ? getParent()->convertToNodeSpace(world) : world;
    return getBoundingBox().containsPoint(inParent);
}

void ImageMenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // A copy: the callback may replace this item's callback or remove the item.
    Callback cb = callback_;
    cb(this);
}

} // namespace sleigh
