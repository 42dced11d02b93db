// Touch dispatch.
#include "engine/TouchDispatcher.h"

#include "engine/Director.h"
#include "engine/Widget.h"

namespace engine {
namespace {

// A node under the touch, with the nodes of its own views it lies in (outermost first).
struct TouchDispatcherHit {
    // Plain pointers, good only while no handler has run; touchBegan and takersAt turn them into
    // shared or weak ones.
    Node* node;
    std::vector<Node*> views;
};

// Whether the listener is enabled plays no part: a disabled one with fromScreen still converts the
// points for its subtree.
bool touchDispatcherHasView(const Node* node) {
    const auto& l = node->getTouchListener();
    return l && l->fromScreen;
}

// What lies under `p`, top of the drawing order first: children of z-order 0 and above (later
// ones on top), then the node itself, then its children below z-order 0. A node with a view of
// its own is hit, with its subtree, at `p` turned into its points.
void touchDispatcherCollect(Node* node, Vec2 p, std::vector<Node*>& views,
                            std::vector<TouchDispatcherHit>& out) {
    // A hidden node hides its whole subtree from touches.
    if (!node->isVisible()) return;
    const bool ownView = touchDispatcherHasView(node);
    if (ownView) {
        // p is this call's own copy, so siblings of the node still get the point in the parent's
        // space.
        p = node->getTouchListener()->fromScreen(p);
        views.push_back(node);
    }
    auto* widget = dynamic_cast<Widget*>(node);
    // A clipping widget that the touch misses drops out together with all its children, even those
    // that reach outside it.
    if (!(widget && widget->isClippingEnabled() && !widget->hitTest(p))) {
        const auto& children = node->getTreeChildren();
        size_t firstFront = 0;
        // This counts on the children being sorted by z-order, as the scan stops at the first one
        // that is not negative.
        while (firstFront < children.size() && children[firstFront]->getLocalZOrder() < 0)
            ++firstFront;
        for (size_t i = children.size(); i > firstFront; --i)
            touchDispatcherCollect(children[i - 1].get(), p, views, out);
        if (widget && widget->isTouchEnabled() && widget->isEnabled() && widget->hitTest(p)) {
            // The views are copied, because the shared vector goes on changing as the walk enters
            // and leaves other nodes.
            out.push_back({node, views});
        } else if (const auto& l = node->getTouchListener(); l && l->enabled) {
            out.push_back({node, views});
        }
        for (size_t i = firstFront; i > 0; --i)
            touchDispatcherCollect(children[i - 1].get(), p, views, out);
    }
    // Undoes the push above, so that the next sibling does not inherit this view.
    if (ownView) views.pop_back();
}

// The touch as the claimer's views see it.
Touch touchDispatcherLocal(const Touch& screen, const std::vector<std::weak_ptr<Node>>& views) {
    Touch local = screen;
    for (const auto& weak : views) {
        const NodePtr view = weak.lock();
        const auto listener = view ? view->getTouchListener() : nullptr;
        if (!listener || !listener->fromScreen) continue;
        // The views run from the outermost in, so each fromScreen receives the points the one
        // before it produced. All three locations are converted, which keeps differences between
        // them in the same space.
        local.location = listener->fromScreen(local.location);
        local.startLocation = listener->fromScreen(local.startLocation);
        local.previousLocation = listener->fromScreen(local.previousLocation);
    }
    return local;
}

}  // namespace

void TouchDispatcher::touchBegan(Vec2 location, int id) {
    Scene* scene = Director::instance().getRunningScene();
    // A touch id that is already down begins again: the old one is canceled first.
    if (active_.count(id)) touchCanceled(id);
    Active& active = active_[id];
    active.touch = Touch{id, location, location, location};
    if (!scene) return;

    std::vector<TouchDispatcherHit> under;
    std::vector<Node*> views;
    touchDispatcherCollect(scene, location, views, under);
    // Held while the touch is handed out: a handler may close the page it sits on.
    struct Candidate {
        NodePtr node;
        std::vector<std::weak_ptr<Node>> views;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(under.size());
    for (const TouchDispatcherHit& hit : under) {
        // Every hit gets its shared pointer before the first handler runs. Views are held weakly,
        // and touchDispatcherLocal skips one that has gone.
        Candidate c{hit.node->shared_from_this(), {}};
        for (Node* view : hit.views) c.views.push_back(view->weak_from_this());
        candidates.push_back(std::move(c));
    }

    // A copy, since a handler may cancel this touch and so erase the entry that active refers to.
    const Touch touch = active.touch;
    std::vector<Claimer> claimers;
    for (auto& candidate : candidates) {
        const Touch local = touchDispatcherLocal(touch, candidate.views);
        Node* node = candidate.node.get();
        bool taken = false;
        bool swallow = false;
        if (auto* widget = dynamic_cast<Widget*>(node)) {
            taken = widget->onTouchBegan(local);
            swallow = widget->isSwallowTouches();
        } else if (auto listener = node->getTouchListener()) {
            // A listener without onBegan takes every touch that reaches it.
            taken = listener->onBegan ? listener->onBegan(local) : true;
            swallow = listener->swallow;
        }
        // Swallowing counts only for a node that took the touch; one that refuses lets it go on to
        // what lies below.
        if (!taken) continue;
        claimers.push_back({candidate.node, std::move(candidate.views)});
        if (swallow) break;
    }
    // Looked up again because the handlers may have changed the map.
    auto it = active_.find(id);
    if (it == active_.end()) return;  // canceled from inside a handler
    // A touch nobody took is forgotten, so its later moves and its end find no entry and do
    // nothing.
    if (claimers.empty()) {
        active_.erase(it);
        return;
    }
    it->second.claimers = std::move(claimers);
}

// Uses the same walk as touchBegan, so the hits and their order agree with those of a real touch.
std::vector<NodePtr> TouchDispatcher::takersAt(Vec2 location) const {
    std::vector<NodePtr> out;
    Scene* scene = Director::instance().getRunningScene();
    if (!scene) return out;
    std::vector<TouchDispatcherHit> under;
    std::vector<Node*> views;
    touchDispatcherCollect(scene, location, views, under);
    for (const TouchDispatcherHit& hit : under) {
        out.push_back(hit.node->shared_from_this());
        if (auto* widget = dynamic_cast<Widget*>(hit.node)) {
            if (widget->isSwallowTouches()) break;
        } else if (const auto& l = hit.node->getTouchListener(); l && l->swallow) {
            break;
        }
    }
    return out;
}

void TouchDispatcher::touchMoved(Vec2 location, int id) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    // After a start at x 10 and a move to 15, a move to 18 reports previous 15, location 18 and
    // start still 10.
    it->second.touch.previousLocation = it->second.touch.location;
    it->second.touch.location = location;
    const Touch touch = it->second.touch;
    // Copied, because a handler may end or cancel this touch and erase the entry while the loop
    // still runs.
    const auto claimers = it->second.claimers;
    for (const Claimer& claimer : claimers) {
        NodePtr node = claimer.node.lock();
        // The claim does not keep a node alive; one destroyed since the touch began is passed
        // over.
        if (!node) continue;
        const Touch local = touchDispatcherLocal(touch, claimer.views);
        if (auto* widget = dynamic_cast<Widget*>(node.get())) {
            widget->onTouchMoved(local);
        } else if (auto l = node->getTouchListener(); l && l->onMoved) {
            l->onMoved(local);
        }
    }
}

void TouchDispatcher::touchEnded(Vec2 location, int id) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    // The entry leaves the map before anyone is told, so inside the handlers the touch is no
    // longer down and the same id may begin again without disturbing this loop.
    Active ended = std::move(it->second);
    active_.erase(it);
    ended.touch.previousLocation = ended.touch.location;
    ended.touch.location = location;
    for (const Claimer& claimer : ended.claimers) {
        NodePtr node = claimer.node.lock();
        if (!node) continue;
        const Touch local = touchDispatcherLocal(ended.touch, claimer.views);
        if (auto* widget = dynamic_cast<Widget*>(node.get())) {
            widget->onTouchEnded(local);
        } else if (auto l = node->getTouchListener(); l && l->onEnded) {
            l->onEnded(local);
        }
    }
}

void TouchDispatcher::touchCanceled(int id) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    // Taken out first, as in touchEnded. A cancel brings no location of its own, so the claimers
    // get the last one known.
    Active canceled = std::move(it->second);
    active_.erase(it);
    for (const Claimer& claimer : canceled.claimers) {
        NodePtr node = claimer.node.lock();
        if (!node) continue;
        const Touch local = touchDispatcherLocal(canceled.touch, claimer.views);
        if (auto* widget = dynamic_cast<Widget*>(node.get())) {
            widget->onTouchCanceled(local);
        } else if (auto l = node->getTouchListener(); l && l->onCanceled) {
            l->onCanceled(local);
        }
    }
}

// If id is already down, touchBegan cancels that touch before this one starts.
void TouchDispatcher::tap(Vec2 location, int id) {
    touchBegan(location, id);
    touchEnded(location, id);
}

Vec2 TouchDispatcher::screenPointOf(const Node* node, Vec2 world) {
    // Starts at the node itself and goes outwards, the reverse of touchDispatcherLocal: each
    // toScreen takes the points the inner view gave.
    for (const Node* at = node; at; at = at->getParent()) {
        const auto& l = at->getTouchListener();
        if (l && l->toScreen) world = l->toScreen(world);
    }
    return world;
}

bool TouchDispatcher::tapNode(const Node* node) {
    if (!node) return false;
    const Rect r = node->getWorldBoundingBox();
    // This is an ordinary tap with id 0 through the usual hit test, so something drawn above the
    // node may take it. True means only that a tap was sent.
    tap(screenPointOf(node, {r.getMidX(), r.getMidY()}));
    return true;
}

size_t TouchDispatcher::claimedCount(int id) const {
    // Counts claims, including those of nodes destroyed since, so it can exceed the size of what
    // claimers() returns.
    auto it = active_.find(id);
    return it == active_.end() ? 0 : it->second.claimers.size();
}

std::vector<NodePtr> TouchDispatcher::claimers(int id) const {
    std::vector<NodePtr> out;
    auto it = active_.find(id);
    if (it == active_.end()) return out;
    for (const Claimer& claimer : it->second.claimers) {
        if (NodePtr node = claimer.node.lock()) out.push_back(std::move(node));
    }
    return out;
}

}  // namespace engine
