// The scene-graph node: identity (tag, name, user values, flags), geometry, children, the actions
// it runs and the conversion between its space and the world's.
//
// Nodes are always owned by std::shared_ptr (make them with T::create()): a parent holds its
// children, and lookups hand out plain pointers that stay valid while the node is in a tree.
// Keep a std::weak_ptr (weak_from_this()) to hold on to a node across frames.
#pragma once

#include "engine/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Action;
class Node;
struct Touch;
using ActionPtr = std::shared_ptr<Action>;
using NodePtr = std::shared_ptr<Node>;

inline constexpr int kInvalidTag = -1;

// A touch handler for a node that is not a widget (a map, a custom layer). It sees every touch
// that reaches its place in the drawing order; onBegan decides whether it takes the touch.
struct TouchListener {
    std::function<bool(const Touch&)> onBegan;  // absent: takes every touch
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCanceled;
    bool swallow = true;  // a taken touch goes no further down
    bool enabled = true;
    // A node drawn through a view the node graph does not hold (a map under its camera model):
    // its own world points are not the screen's. fromScreen turns a point of the screen (of
    // the space above) into the node's points, toScreen back; the node and its subtree are hit
    // and handed touches in its points. Both absent: the node's points are the screen's.
    std::function<Vec2(Vec2)> fromScreen;
    std::function<Vec2(Vec2)> toScreen;
};

class Node : public std::enable_shared_from_this<Node> {
  public:
    static std::shared_ptr<Node> create();
    Node();
    // Copies the node's own properties; no parent, children or actions (clone() copies the
    // subtree).
    Node(const Node& other);
    virtual ~Node();
    Node& operator=(const Node&) = delete;

    // The kind as layouts name it ("Node", "Button", ...).
    virtual const char* kindName() const { return "Node"; }

    // Identity.
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int getUserInt() const { return userInt_; }
    void setUserInt(int v) { userInt_ = v; }
    int64_t getUserInt64() const { return userInt64_; }
    void setUserInt64(int64_t v) { userInt64_ = v; }
    // Flag bits that the native core sets on nodes (page flags and the like).
    void addSubFlag(uint32_t flags) { subFlags_ |= flags; }
    void removeSubFlag(uint32_t flags) { subFlags_ &= ~flags; }
    bool checkSubFlag(uint32_t flags) const { return (subFlags_ & flags) == flags && flags != 0; }
    uint32_t getSubFlags() const { return subFlags_; }

    // Geometry. The anchor is a fraction of the content size; the position places the anchor in
    // the parent's space. Rotation is in degrees, clockwise.
    // A parent that places its children late (a list view's) places them before one is read.
    Vec2 getPosition() const {
        settleParent();
        return position_;
    }
    float getPositionX() const { return getPosition().x; }
    float getPositionY() const { return getPosition().y; }
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    // The position a layout file gave the node, noted by the layout reader and kept however the
    // node moves (a clone keeps it too); nodes made in code have none.
    void setLayoutPosition(Vec2 p) {
        layoutPosition_ = p;
        hasLayoutPosition_ = true;
    }
    bool hasLayoutPosition() const { return hasLayoutPosition_; }
    Vec2 getLayoutPosition() const { return layoutPosition_; }
    // The node of a layout file this one was built from, as the layout reader numbers them (a
    // copy keeps it): what a check of the shown pages counts a layout's nodes by. -1 for a node
    // made in code.
    void setLayoutNode(int id) { layoutNode_ = id; }
    int getLayoutNode() const { return layoutNode_; }
    Vec2 getAnchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Size getContentSize() const {
        if (layoutPending_) settleLayout();
        return size_;
    }
    virtual void setContentSize(Size s);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getRotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }

    // Look.
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // Visible, and every ancestor too.
    bool isVisibleInTree() const;
    uint8_t getOpacity() const { return opacity_; }
    void setOpacity(uint8_t o) { opacity_ = o; }
    // The opacity as drawn: multiplied by the ancestors' when they cascade theirs.
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    Color3B getColor() const { return color_; }
    void setColor(Color3B c) { color_ = c; }

    // Children, drawn in z-order, then in the order they were added; a later one draws above.
    // A container with an inner content node (a scroll view) adds to and lists that node.
    int getLocalZOrder() const { return z_; }
    void setLocalZOrder(int z);
    void addChild(NodePtr child);
    void addChild(NodePtr child, int z);
    void addChild(NodePtr child, int z, int tag);
    void addChild(NodePtr child, int z, std::string name);
    const std::vector<NodePtr>& getChildren() const;
    // Adds to this very node (never to a container's inner node), at `index` among the children
    // of z-order `z` (-1: after them).
    void insertChild(NodePtr child, int z, int index = -1);
    size_t getChildrenCount() const { return getChildren().size(); }
    // Direct children only; the widget lookup in Lookup.h searches the whole subtree.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(std::string_view name) const;
    Node* getParent() const { return parent_; }
    // Moves `child` to the top of the children of z-order `z`.
    void reorderChild(Node* child, int z);
    // Detaching with clean-up stops the actions of the whole subtree.
    void removeFromParent(bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(std::string_view name, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    // Every child of this node in the tree, a container's own parts included (what the lookup,
    // the clone and the touch dispatch walk).
    const std::vector<NodePtr>& getTreeChildren() const { return children_; }

    // Space conversion.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    // The anchor point of the node, in world space.
    Vec2 getWorldPosition() const;
    // The content rectangle in the parent's space (axis-aligned around a rotated node).
    Rect getBoundingBox() const;
    // The content rectangle in world space (axis-aligned).
    Rect getWorldBoundingBox() const;

    // Actions run on this node until they end, are stopped, or the node is cleaned up. An action
    // object runs on one node at a time.
    Action* runAction(ActionPtr action);
    void stopAllActions();
    void stopAction(const Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    void setTouchListener(std::shared_ptr<TouchListener> listener) {
        touchListener_ = std::move(listener);
    }
    const std::shared_ptr<TouchListener>& getTouchListener() const { return touchListener_; }

    // A new, unattached copy of this node and its whole subtree: properties, tags, names, user
    // values and listeners; not the running actions.
    NodePtr clone() const;
    template <class T>
    std::shared_ptr<T> cloneAs() const {
        return std::dynamic_pointer_cast<T>(clone());
    }

  protected:
    // A kind whose size follows its content lays it out late, once after a run of changes:
    // it sets layoutPending_ and does the work here, on the first read that needs it.
    // A node that does no layout of its own is placed by its parent (a list view's inner
    // container by the list).
    virtual void settleLayout() const { settleParent(); }
    mutable bool layoutPending_ = false;
    void settleParent() const {
        if (parent_ && parent_->layoutPending_) parent_->settleLayout();
    }
    static void markLayoutPending(const Node& node, bool on) { node.layoutPending_ = on; }

    // A copy of this node without children; every kind returns its own type.
    virtual NodePtr cloneSelf() const;
    virtual void cloneChildrenInto(Node& copy) const;
    // Called on the copy once its subtree is in place.
    virtual void onCloned(const Node& source);
    // Where addChild and getChildren go: this node, or a container's inner node.
    virtual Node* contentNode() { return this; }
    const Node* contentNode() const { return const_cast<Node*>(this)->contentNode(); }
    // Called after a child was attached to or detached from this very node.
    virtual void onChildrenChanged() {}
    // Called after addChild or removeAllChildren went to a container's inner node.
    virtual void onContentChanged() {}

  private:
    friend class ActionManager;
    void detachChild(size_t index, bool cleanup);
    void stopActionsInSubtree();
    void stepActions(double dt);
    void sweepActions();

    struct RunningAction {
        ActionPtr action;
        bool removed = false;
    };

    int tag_ = kInvalidTag;
    std::string name_;
    int userInt_ = 0;
    int64_t userInt64_ = 0;
    uint32_t subFlags_ = 0;
    Vec2 position_;
    Vec2 layoutPosition_;
    bool hasLayoutPosition_ = false;
    int layoutNode_ = -1;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = true;
    Color3B color_;
    int z_ = 0;
    std::shared_ptr<TouchListener> touchListener_;

    Node* parent_ = nullptr;
    std::vector<NodePtr> children_;

    std::vector<RunningAction> actions_;
    bool steppingActions_ = false;
    bool tracked_ = false;  // listed by the action manager
};

// The root of what is shown; the director holds the running one.
class Scene : public Node {
  public:
    static std::shared_ptr<Scene> create();
    const char* kindName() const override { return "Scene"; }

  protected:
    NodePtr cloneSelf() const override { return std::make_shared<Scene>(*this); }
};

}  // namespace engine
