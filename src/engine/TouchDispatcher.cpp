// Touch dispatch.
#include "engine/TouchDispatcher.h"

#include "engine/Director.h"
#include "engine/Widget.h"

namespace engine {
namespace {

// What lies under `p`, top of the drawing order first: children of z-order 0 and above (later
// ones on top), then the node itself, then its children below z-order 0.
void collect(Node* node, Vec2 p, std::vector<Node*>& out) {
    if (!node->isVisible()) return;
    auto* widget = dynamic_cast<Widget*>(node);
    if (widget && widget->isClippingEnabled() && !widget->hitTest(p)) return;
    const auto& children = node->getTreeChildren();
    size_t firstFront = 0;
    while (firstFront < children.size() && children[firstFront]->getLocalZOrder() < 0) ++firstFront;
    for (size_t i = children.size(); i > firstFront; --i) collect(children[i - 1].get(), p, out);
    if (widget && widget->isTouchEnabled() && widget->isEnabled() && widget->hitTest(p)) {
        out.push_back(node);
    } else if (const auto& l = node->getTouchListener(); l && l->enabled) {
        out.push_back(node);
    }
    for (size_t i = firstFront; i > 0; --i) collect(children[i - 1].get(), p, out);
}

}  // namespace

void TouchDispatcher::touchBegan(Vec2 location, int id) {
    Scene* scene = Director::instance().getRunningScene();
    // A touch id that is already down begins again: the old one is canceled first.
    if (active_.count(id)) touchCanceled(id);
    Active& active = active_[id];
    active.touch = Touch{id, location, location, location};
    if (!scene) return;

    std::vector<Node*> under;
    collect(scene, location, under);
    // Held while the touch is handed out: a handler may close the page it sits on.
    std::vector<NodePtr> candidates;
    candidates.reserve(under.size());
    for (Node* n : under) candidates.push_back(n->shared_from_this());

    const Touch touch = active.touch;
    std::vector<std::weak_ptr<Node>> claimers;
    for (const auto& node : candidates) {
        bool taken = false;
        bool swallow = false;
        if (auto* widget = dynamic_cast<Widget*>(node.get())) {
            taken = widget->onTouchBegan(touch);
            swallow = widget->isSwallowTouches();
        } else if (auto listener = node->getTouchListener()) {
            taken = listener->onBegan ? listener->onBegan(touch) : true;
            swallow = listener->swallow;
        }
        if (!taken) continue;
        claimers.push_back(node);
        if (swallow) break;
    }
    auto it = active_.find(id);
    if (it == active_.end()) return;  // canceled from inside a handler
    if (claimers.empty()) {
        active_.erase(it);
        return;
    }
    it->second.claimers = std::move(claimers);
}

void TouchDispatcher::touchMoved(Vec2 location, int id) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    it->second.touch.previousLocation = it->second.touch.location;
    it->second.touch.location = location;
    const Touch touch = it->second.touch;
    const auto claimers = it->second.claimers;
    for (const auto& weak : claimers) {
        NodePtr node = weak.lock();
        if (!node) continue;
        if (auto* widget = dynamic_cast<Widget*>(node.get())) {
            widget->onTouchMoved(touch);
        } else if (auto l = node->getTouchListener(); l && l->onMoved) {
            l->onMoved(touch);
        }
    }
}

void TouchDispatcher::touchEnded(Vec2 location, int id) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    Active ended = std::move(it->second);
    active_.erase(it);
    ended.touch.previousLocation = ended.touch.location;
    ended.touch.location = location;
    for (const auto& weak : ended.claimers) {
        NodePtr node = weak.lock();
        if (!node) continue;
        if (auto* widget = dynamic_cast<Widget*>(node.get())) {
            widget->onTouchEnded(ended.touch);
        } else if (auto l = node->getTouchListener(); l && l->onEnded) {
            l->onEnded(ended.touch);
        }
    }
}

void TouchDispatcher::touchCanceled(int id) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    Active canceled = std::move(it->second);
    active_.erase(it);
    for (const auto& weak : canceled.claimers) {
        NodePtr node = weak.lock();
        if (!node) continue;
        if (auto* widget = dynamic_cast<Widget*>(node.get())) {
            widget->onTouchCanceled(canceled.touch);
        } else if (auto l = node->getTouchListener(); l && l->onCanceled) {
            l->onCanceled(canceled.touch);
        }
    }
}

void TouchDispatcher::tap(Vec2 location, int id) {
    touchBegan(location, id);
    touchEnded(location, id);
}

bool TouchDispatcher::tapNode(const Node* node) {
    if (!node) return false;
    const Rect r = node->getWorldBoundingBox();
    tap({r.getMidX(), r.getMidY()});
    return true;
}

size_t TouchDispatcher::claimedCount(int id) const {
    auto it = active_.find(id);
    return it == active_.end() ? 0 : it->second.claimers.size();
}

std::vector<NodePtr> TouchDispatcher::claimers(int id) const {
    std::vector<NodePtr> out;
    auto it = active_.find(id);
    if (it == active_.end()) return out;
    for (const auto& weak : it->second.claimers) {
        if (NodePtr node = weak.lock()) out.push_back(std::move(node));
    }
    return out;
}

}  // namespace engine
