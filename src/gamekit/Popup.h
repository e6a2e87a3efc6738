#pragma once
/// The popups of a level (pause, level complete, game over) as tables of buttons.

#include "gamekit/DesignSpace.h"

#include <sleigh/Menu.h>
#include <sleigh/MenuItem.h>
#include <sleigh/Node.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace gamekit {

/// One button of a popup, as data: the field of `Owner` that keeps it, its picture, its design
/// point (relative to the popup's menu) and the member called when it is touched (none for a
/// popup's picture shown as an item).
template <class Owner> struct PopupButton {
    sleigh::ImageMenuItem* Owner::*field;
    const char* picture;
    float x;
    float y;
    void (Owner::*action)(sleigh::Node*);
};

/// The design point of every popup menu and the z-order it takes in its owner.
inline constexpr float kPopupMenuX = 2.0f;
inline constexpr float kPopupMenuY = 5.0f;
inline constexpr int kPopupMenuZ = 20;

/// Builds a menu of `count` buttons scaled and placed in `space`, keeps each item in its field
/// of `owner`, and adds the menu to `owner` at design point (2, 5), z 20. Returns the menu,
/// owned by `owner`; the callbacks reach `owner`, which outlives its children.
template <class Owner>
sleigh::Menu* buildPopup(Owner& owner, const PopupButton<Owner>* buttons, std::size_t count,
                         DesignSpace space) {
    std::vector<std::unique_ptr<sleigh::ImageMenuItem>> made;
    for (std::size_t i = 0; i < count; ++i) {
        const PopupButton<Owner>& row = buttons[i];
        sleigh::ImageMenuItem::Callback cb;
        if (row.action) {
            auto action = row.action;
            cb = [&owner, action](sleigh::Node* item) { (owner.*action)(item); };
        }
        auto item = sleigh::ImageMenuItem::create(row.picture, row.picture, std::move(cb));
        item->setScale(space.scaleX, space.scaleY);
        item->setPosition(space.at(row.x, row.y));
        owner.*row.field = item.get();
        made.push_back(std::move(item));
    }
    auto menu = sleigh::Menu::create(std::move(made));
    menu->setPosition(space.at(kPopupMenuX, kPopupMenuY));
    return owner.addChild(std::move(menu), kPopupMenuZ);
}

} // namespace gamekit
