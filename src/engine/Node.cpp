// The scene-graph node.
#include "engine/Node.h"

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// Keeps the tree, the transforms and the running actions of a node. Each child list stays sorted
// by z-order, and insertion, reordering and removal keep it and the plain parent pointers in step.
// World positions come from chaining each node's transform with those of its ancestors. Actions
// are started here, then advanced by stepActions, which marks ended entries and sweeps them out
// afterwards. Cloning copies the node first, then its children, then calls the onCloned hook.
std::shared_ptr<Node> Node::create() {
    return std::make_shared<Node>();
}

Node::Node() = default;

// The shared-from-this base is built afresh, so the copy never shares ownership with its source.
// Parent, children, actions and the tracked flag keep their defaults. The touch listener is
// duplicated, so switching one node's listener off leaves the other's alone. A new property has to
// be added to this list, or clones silently get its default.
Node::Node(const Node& other)
    : std::enable_shared_from_this<Node>(),
      layoutPending_(other.layoutPending_),
      tag_(other.tag_),
      name_(other.name_),
      userInt_(other.userInt_),
      userInt64_(other.userInt64_),
      subFlags_(other.subFlags_),
      position_(other.position_),
      layoutPosition_(other.layoutPosition_),
      hasLayoutPosition_(other.hasLayoutPosition_),
      layoutNode_(other.layoutNode_),
      anchor_(other.anchor_),
      size_(other.size_),
      scaleX_(other.scaleX_),
      scaleY_(other.scaleY_),
      rotation_(other.rotation_),
      visible_(other.visible_),
      opacity_(other.opacity_),
      cascadeOpacity_(other.cascadeOpacity_),
      color_(other.color_),
      z_(other.z_),
      touchListener_(other.touchListener_ ? std::make_shared<TouchListener>(*other.touchListener_)
                                          : nullptr) {
    // A copy of a node whose layout is still owed owes it too (its laid-out results are copied
    // as they stand).
    layoutPending_ = other.layoutPending_;
}

Node::~Node() {
    // The action manager was given a plain pointer to this node, so it has to drop it before the
    // memory goes.
    if (tracked_) Director::instance().getActionManager().untrack(this);
    // A child held by another shared pointer outlives this node and must not keep a pointer to it.
    for (auto& child : children_) child->parent_ = nullptr;
}

void Node::setContentSize(Size s) {
    size_ = s;
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

uint8_t Node::getDisplayedOpacity() const {
    double value = opacity_;
    // The walk ends at the first ancestor that doesn't cascade, which also cuts off those above
    // it. With opacity 128 under a cascading parent of 128, the result is 128 * 128 / 255 = 64.25,
    // drawn as 64.
    for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_)
        value = value * p->opacity_ / 255.0;
    return static_cast<uint8_t>(std::lround(value));
}

// Children

void Node::setLocalZOrder(int z) {
    // Setting the same z-order again leaves the node's place among its siblings alone, whereas
    // reorderChild would move it to the top of them.
    if (z == z_) return;
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        z_ = z;
    }
}

void Node::addChild(NodePtr child) {
    if (child) addChild(child, child->z_);
}
void Node::addChild(NodePtr child, int z) {
    Node* target = contentNode();
    target->insertChild(std::move(child), z);
    if (target != this) onContentChanged();
}
void Node::addChild(NodePtr child, int z, int tag) {
    if (!child) return;
    child->tag_ = tag;
    addChild(std::move(child), z);
}
void Node::addChild(NodePtr child, int z, std::string name) {
    if (!child) return;
    child->name_ = std::move(name);
    addChild(std::move(child), z);
}

void Node::insertChild(NodePtr child, int z, int index) {
    if (!child || child.get() == this) return;
    // A node lives in one tree; adding it elsewhere moves it.
    if (child->parent_) child->removeFromParent(false);
    // Set only after the removal above, which clears the parent pointer. That removal skips the
    // clean-up, so the node's actions keep running through the move.
    child->z_ = z;
    child->parent_ = this;
    // Kept sorted by z-order; within one z-order, in the order given.
    auto first = std::lower_bound(children_.begin(), children_.end(), z,
                                  [](const NodePtr& c, int zz) { return c->z_ < zz; });
    auto last = std::upper_bound(first, children_.end(), z,
                                 [](int zz, const NodePtr& c) { return zz < c->z_; });
    auto at = last;
    // The index counts only within the children of this z-order. With z-orders 0, 0, 1, adding at
    // z 0 with index 1 lands between the two zeros; index 2, or a negative one, lands after them.
    if (index >= 0 && index < last - first) at = first + index;
    children_.insert(at, std::move(child));
    onChildrenChanged();
}

const std::vector<NodePtr>& Node::getChildren() const {
    return contentNode()->children_;
}

Node* Node::getChildByTag(int tag) const {
    // Untagged nodes carry this value, so searching for it would return whichever of them comes
    // first.
    if (tag == kInvalidTag) return nullptr;
    for (const auto& c : getChildren())
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (const auto& c : getChildren())
        if (c->name_ == name) return c.get();
    return nullptr;
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const NodePtr& c) { return c.get() == child; });
    if (it == children_.end()) return;
    // Holds the child while it is out of the list, since the erase may drop the last other
    // reference.
    NodePtr keep = *it;
    children_.erase(it);
    keep->z_ = z;
    auto last = std::upper_bound(children_.begin(), children_.end(), z,
                                 [](int zz, const NodePtr& c) { return zz < c->z_; });
    children_.insert(last, std::move(keep));
}

void Node::detachChild(size_t index, bool cleanup) {
    NodePtr child = children_[index];  // alive until the clean-up is done
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    child->parent_ = nullptr;
    if (cleanup) child->stopActionsInSubtree();
    onChildrenChanged();
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || !child->parent_) return;
    // The child's actual parent does the removal, so a child that addChild passed on to a
    // container's inner node is found too.
    Node* owner = child->parent_;
    auto& list = owner->children_;
    auto it = std::find_if(list.begin(), list.end(),
                           [child](const NodePtr& c) { return c.get() == child; });
    if (it != list.end()) owner->detachChild(static_cast<size_t>(it - list.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeChildByName(std::string_view name, bool cleanup) {
    removeChild(getChildByName(name), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    Node* owner = contentNode();
    std::vector<NodePtr> gone;
    // The list is emptied before the actions are stopped, so whatever the stopping sets off can't
    // disturb this loop.
    gone.swap(owner->children_);
    for (auto& c : gone) {
        c->parent_ = nullptr;
        if (cleanup) c->stopActionsInSubtree();
    }
    owner->onChildrenChanged();
    if (owner != this) onContentChanged();
}

// Space conversion

AffineTransform Node::getNodeToParentTransform() const {
    // A parent whose layout is pending places its children first, otherwise the position read
    // below would be stale.
    settleParent();
    const double radians = rotation_ * std::numbers::pi / 180.0;
    const double cosR = std::cos(radians), sinR = std::sin(radians);
    AffineTransform t;
    // Clockwise rotation, then scale, around the anchor placed at the position.
    t.a = cosR * scaleX_;
    // The minus sign makes positive angles clockwise with y pointing up: at 90 degrees and scale
    // 1, the local x axis maps to (0, -1).
    t.b = -sinR * scaleX_;
    t.c = sinR * scaleY_;
    t.d = cosR * scaleY_;
    const double ax = anchor_.x * size_.width, ay = anchor_.y * size_.height;
    // Shifts the result so that the anchor lands on the position. For a 100 by 40 node at (200,
    // 100), anchor (0.5, 0.5), scale 2 and no rotation, the origin goes to (200 - 100, 100 - 40) =
    // (100, 60).
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // The node's own transform applies first and the root's last; swapping the arguments would
    // give wrong points under rotated or scaled parents.
    for (const Node* p = parent_; p; p = p->parent_)
        t = AffineTransform::concat(t, p->getNodeToParentTransform());
    return t;
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return getNodeToWorldTransform().apply(local);
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return getNodeToWorldTransform().inverted().apply(world);
}

Vec2 Node::getWorldPosition() const {
    return convertToWorldSpace({anchor_.x * size_.width, anchor_.y * size_.height});
}

namespace {
Rect boundsOf(const AffineTransform& t, Size s) {
    // After a rotation or a negative scale, whichever corner can be the extreme one, so all four
    // are compared. A 100 by 40 rectangle turned by 90 degrees gives bounds of 40 by 100.
    const Vec2 corners[4] = {t.apply({0, 0}), t.apply({s.width, 0}), t.apply({0, s.height}),
                             t.apply({s.width, s.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}
}  // namespace

Rect Node::getBoundingBox() const {
    return boundsOf(getNodeToParentTransform(), size_);
}

Rect Node::getWorldBoundingBox() const {
    return boundsOf(getNodeToWorldTransform(), size_);
}

// Actions

Action* Node::runAction(ActionPtr action) {
    if (!action) return nullptr;
    action->start(this);
    actions_.push_back({action, false});
    Director::instance().getActionManager().track(this);
    return action.get();
}

void Node::stopAllActions() {
    for (auto& ra : actions_) {
        if (ra.removed) continue;
        // Marked before stop runs, so a nested call to a stop method skips this entry.
        ra.removed = true;
        if (!ra.action->isDone()) ra.action->stop();
    }
    // During a step the entries are only marked, because stepActions is still indexing the vector;
    // its closing sweep erases them.
    if (!steppingActions_) actions_.clear();
}

void Node::stopAction(const Action* action) {
    for (auto& ra : actions_) {
        if (ra.removed || ra.action.get() != action) continue;
        ra.removed = true;
        if (!ra.action->isDone()) ra.action->stop();
    }
    if (!steppingActions_) sweepActions();
}

void Node::stopActionByTag(int tag) {
    for (auto& ra : actions_) {
        if (ra.removed || ra.action->getTag() != tag) continue;
        stopAction(ra.action.get());
        // Only the first action with the tag is stopped; later ones carrying it keep running.
        return;
    }
}

Action* Node::getActionByTag(int tag) const {
    for (const auto& ra : actions_)
        if (!ra.removed && ra.action->getTag() == tag) return ra.action.get();
    return nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    return static_cast<size_t>(std::count_if(actions_.begin(), actions_.end(),
                                             [](const RunningAction& ra) { return !ra.removed; }));
}

void Node::stopActionsInSubtree() {
    if (!actions_.empty()) stopAllActions();
    for (auto& c : children_) c->stopActionsInSubtree();
}

void Node::stepActions(double dt) {
    steppingActions_ = true;
    // The count is taken up front, so an action added during this step first advances in the next
    // one.
    const size_t count = actions_.size();
    for (size_t i = 0; i < count; ++i) {
        if (actions_[i].removed) continue;
        ActionPtr action = actions_[i].action;  // the vector may grow during the step
        action->advance(dt);
        // Indexed again rather than through a saved reference, which a growing vector would leave
        // dangling.
        if (action->isDone()) actions_[i].removed = true;
    }
    steppingActions_ = false;
    sweepActions();
}

void Node::sweepActions() {
    actions_.erase(std::remove_if(actions_.begin(), actions_.end(),
                                  [](const RunningAction& ra) { return ra.removed; }),
                   actions_.end());
}

// Cloning

NodePtr Node::clone() const {
    NodePtr copy = cloneSelf();
    cloneChildrenInto(*copy);
    // Runs last, so an override can look up the copied children, for example to point its own
    // members at them.
    copy->onCloned(*this);
    return copy;
}

NodePtr Node::cloneSelf() const {
    return std::make_shared<Node>(*this);
}

void Node::cloneChildrenInto(Node& copy) const {
    copy.children_.reserve(children_.size());
    // Uses insertChild, not addChild, so a container's inner node is copied as an ordinary child
    // instead of being put inside another inner node.
    for (const auto& child : children_) copy.insertChild(child->clone(), child->z_);
}

void Node::onCloned(const Node&) {}

std::shared_ptr<Scene> Scene::create() {
    return std::make_shared<Scene>();
}

}  // namespace engine
