#pragma once
/// The scene-graph node: transform, colour, children, actions, timers and life cycle.

#include "sleigh/Types.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace sleigh {

class Action;
class Node;
class Renderer;

/// A node's children in draw order, seen in place without a copy. Valid only until that child
/// list changes (a child added, removed or reordered): code that may change it while iterating
/// takes the Node::getChildren() snapshot instead.
class ChildView {
  public:
    class iterator {
      public:
        using value_type = Node*;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        explicit iterator(const std::unique_ptr<Node>* at) : at_(at) {}
        Node* operator*() const { return at_->get(); }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++at_;
            return old;
        }
        bool operator==(const iterator&) const = default;

      private:
        const std::unique_ptr<Node>* at_ = nullptr;
    };
    explicit ChildView(std::span<const std::unique_ptr<Node>> children) : children_(children) {}
    iterator begin() const { return iterator(children_.data()); }
    iterator end() const { return iterator(children_.data() + children_.size()); }
    std::size_t size() const { return children_.size(); }
    bool empty() const { return children_.empty(); }
    Node* operator[](std::size_t i) const { return children_[i].get(); }

  private:
    std::span<const std::unique_ptr<Node>> children_;
};

/// A node of the scene graph. A parent owns its children; every pointer handed out by the
/// engine (addChild's result, getChildren, getParent) is non-owning and stays valid until the
/// node is removed and the next frame has begun: removal is deferred, so removing a node or
/// replacing the scene from inside a touch handler, a timer or an action's completion is safe.
/// A node's actions, timers and touch listeners die with it.
class Node {
  public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    /// A plain empty node.
    static std::unique_ptr<Node> create();

    /// Second-phase set-up that a subclass overrides ("build"); the base returns true.
    virtual bool init();

    // --- Transform and appearance -------------------------------------------------------
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    Vec2 getPosition() const { return position_; }
    /// Anchor in 0..1 of the content size; default (0.5, 0.5).
    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    void setContentSize(Size s);
    Size getContentSize() const { return contentSize_; }
    /// Uniform scale: sets both axes.
    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// Rotation in degrees, clockwise, around the anchor.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    void setVisible(bool v);
    bool isVisible() const { return visible_; }
    /// Tint multiplied into the node's own drawing (not cascaded to children).
    void setColor(Color3B c);
    Color3B getColor() const { return color_; }
    /// 0..255, multiplied into the node's own drawing (not cascaded to children).
    void setOpacity(std::uint8_t o);
    std::uint8_t getOpacity() const { return opacity_; }
    /// Mirrors the drawing left-right around the node's centre; the bounding box is unchanged.
    void setFlippedX(bool f);
    bool isFlippedX() const { return flippedX_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }

    // --- Tree ---------------------------------------------------------------------------
    /// Adds `child` (taking ownership) at z-order `z`; children of equal z draw in the order
    /// they were added. Returns the child, owned by this node.
    template <class T> T* addChild(std::unique_ptr<T> child, int z = 0, int tag = -1) {
        T* raw = child.get();
        addChildNode(std::unique_ptr<Node>(std::move(child)), z, tag);
        return raw;
    }
    void addChildNode(std::unique_ptr<Node> child, int z, int tag);
    /// Changes a child's z-order; it then draws after the children already at that z.
    void reorderChild(Node* child, int z);
    /// Detaches `child` (exits it if running); it is freed at the start of the next frame.
    void removeChild(Node* child);
    void removeFromParent();
    void removeAllChildren();
    Node* getParent() const { return parent_; }
    /// Children in draw order (z-order, then order of arrival): a snapshot that stays as it
    /// is when the tree changes.
    std::vector<Node*> getChildren() const;
    /// The same children seen in place (no copy); see ChildView for how long it holds.
    ChildView children() const {
        if (childrenDirty_) sortChildren();
        return ChildView(children_);
    }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    int getLocalZOrder() const { return z_; }

    // --- Geometry -----------------------------------------------------------------------
    /// Maps this node's content space into its parent's space (anchor, scale, rotation).
    Affine nodeToParentTransform() const;
    /// Maps content space to world space through every ancestor.
    Affine nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    /// The content rectangle mapped into the parent's space (axis-aligned hull).
    Rect getBoundingBox() const;

    // --- Life cycle ---------------------------------------------------------------------
    /// Called when the node (or an ancestor) enters the running scene; children follow.
    virtual void onEnter();
    /// Called when it leaves; timers, actions and listeners stop reaching it.
    virtual void onExit();
    bool isRunning() const { return running_; }

    // --- Actions ------------------------------------------------------------------------
    /// Starts `action` on this node (taking ownership); returns it, owned by the node until it
    /// is done or stopped. Actions advance only while the node is running and the stage is
    /// not paused.
    Action* runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    /// Actions started and not yet done.
    int getNumberOfRunningActions() const;

    // --- Timers -------------------------------------------------------------------------
    /// Calls `fn(elapsed)` every `interval` seconds (0 means every frame), for ever. Scheduling
    /// a key that is already scheduled on this node only updates its interval and callback.
    void schedule(const std::string& key, std::function<void(float)> fn, float interval);
    /// Calls `fn` once after `delay` seconds (0 means on the next frame). An existing key
    /// is updated, not doubled.
    void scheduleOnce(const std::string& key, std::function<void(float)> fn, float delay);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;

    // --- Engine hooks -------------------------------------------------------------------
    /// Per-frame simulation (particles); runs after timers and actions on unpaused frames.
    virtual void update(float dt);
    /// Draws this node alone (not its children) with the given world transform and opacity.
    virtual void draw(Renderer& renderer, const Affine& world);
    /// Runs due timers, then actions, then update(dt) of this node. Called by the stage.
    /// Without `timers`, the node's timers do not run (its scene is being left).
    void stepTimersAndActions(float dt, bool timers = true);

  protected:
    /// Tells the stage that this node's looks changed, so the next frame is drawn. Every
    /// setter of the base calls it; a subclass calls it when its own drawing state changes.
    static void lookChanged();
    /// The colour and opacity of this node as the renderer receives it.
    Color4B displayColor() const { return {color_.r, color_.g, color_.b, opacity_}; }

  private:
    struct Timer {
        std::string key;
        std::function<void(float)> fn;
        double interval = 0.0;
        double elapsed = 0.0;
        bool once = false;
        bool removed = false;
        unsigned long startFrame = 0; // first frame that counts: scheduled during a frame waits
    };
    struct RunningAction {
        std::unique_ptr<Action> action;
        unsigned long startFrame = 0; // started during a frame: first stepped on the next one
        bool stopped = false;
    };
    void sortChildren() const;
    void runTimers(float dt);
    void runActions(float dt);

    Vec2 position_;
    Vec2 anchor_{0.5f, 0.5f};
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool visible_ = true;
    bool flippedX_ = false;
    Color3B color_;
    std::uint8_t opacity_ = 255;
    int tag_ = -1;
    std::string name_;
    int z_ = 0;
    unsigned long arrival_ = 0;
    bool running_ = false;
    Node* parent_ = nullptr;
    mutable std::vector<std::unique_ptr<Node>> children_;
    mutable bool childrenDirty_ = false;
    unsigned long nextArrival_ = 0;
    std::vector<RunningAction> actions_;
    bool inActionStep_ = false;
    std::vector<Timer> timers_;
    bool inTimerStep_ = false;
};

} // namespace sleigh
