#pragma once
/// A group of ImageMenuItems with its own touch handling.

#include "sleigh/Node.h"

#include <memory>
#include <vector>

namespace sleigh {

class ImageMenuItem;
class TouchListener;

/// Holds items (children) whose positions are relative to the menu. Anchor (0, 0): the
/// menu's position is where its origin goes, and it scales around that origin. When it enters
/// the stage it registers a swallowing touch listener: a touch that begins on any visible item
/// (an item without a callback included) is claimed, and the item's callback runs when the
/// touch ends on the same item.
class Menu : public Node {
  public:
    Menu();
    ~Menu() override;
    static std::unique_ptr<Menu> create();
    static std::unique_ptr<Menu> create(std::vector<std::unique_ptr<ImageMenuItem>> items);
    ImageMenuItem* addItem(std::unique_ptr<ImageMenuItem> item, int z = 0);
    void onEnter() override;
    void onExit() override;
    /// The topmost visible, enabled item that a touch at a world point hits, or null.
    ImageMenuItem* itemAt(Vec2 world) const;

  private:
    bool trackedStillHere();
    TouchListener* listener_ = nullptr;
    ImageMenuItem* tracked_ = nullptr;
};

} // namespace sleigh
