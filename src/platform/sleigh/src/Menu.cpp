// Menus own their touch handling: a swallowing listener registered on entering the stage and
// removed on leaving it. A touch that begins on any visible, enabled item is claimed, even an
// item without a callback, so that popup backgrounds block what lies beneath them.

#include "sleigh/Menu.h"

#include "sleigh/MenuItem.h"
#include "sleigh/Stage.h"

namespace sleigh {

Menu::Menu() {
    setAnchorPoint({0, 0});
}

Menu::~Menu() = default;

std::unique_ptr<Menu> Menu::create() {
    auto menu = std::make_unique<Menu>();
    menu->init();
    return menu;
}

std::unique_ptr<Menu> Menu::create(std::vector<std::unique_ptr<ImageMenuItem>> items) {
    auto menu = create();
    for (auto& item : items)
        menu->addItem(std::move(item));
    return menu;
}

ImageMenuItem* Menu::addItem(std::unique_ptr<ImageMenuItem> item, int z) {
    if (!item) return nullptr;
    return addChild(std::move(item), z);
}

ImageMenuItem* Menu::itemAt(Vec2 world) const {
    const ChildView items = children();
    for (std::size_t i = items.size(); i-- > 0;) {
        auto* item = dynamic_cast<ImageMenuItem*>(items[i]);
        if (item && item->isVisible() && item->isEnabled() && item->hits(world)) return item;
    }
    return nullptr;
}

void Menu::onEnter() {
    Node::onEnter();
    auto listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        tracked_ = itemAt(touch->getLocation());
        if (!tracked_) return false;
        tracked_->selected();
        return true;
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) {
        if (!trackedStillHere()) return;
        if (itemAt(touch->getLocation()) == tracked_)
            tracked_->selected();
        else
            tracked_->unselected();
    };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        if (!trackedStillHere()) return;
        ImageMenuItem* item = tracked_;
        tracked_ = nullptr;
        item->unselected();
        // Last: the callback may remove this menu or replace the scene.
        if (itemAt(touch->getLocation()) == item) item->activate();
    };
    listener->onTouchCancelled = [this](Touch*, Event*) {
        if (trackedStillHere()) tracked_->unselected();
        tracked_ = nullptr;
    };
    listener_ = Stage::instance().getEventDispatcher().addListenerWithSceneGraphPriority(
        std::move(listener), this);
}

void Menu::onExit() {
    // By node, not by the stored pointer: removeAllListeners may have freed that listener
    // already, and its address may since belong to another one.
    Stage::instance().getEventDispatcher().removeListenersForNode(this);
    listener_ = nullptr;
    tracked_ = nullptr;
    Node::onExit();
}

bool Menu::trackedStillHere() {
    // Compares addresses only: an item removed since the touch began may already be freed, so
    // the stale pointer is never dereferenced or even converted to its base class.
    if (!tracked_) return false;
    const void* key = tracked_;
    bool found = false;
    for (const Node* child : children())
        found = found || static_cast<const void*>(child) == key;
    if (!found) tracked_ = nullptr;
    return found;
}

} // namespace sleigh
