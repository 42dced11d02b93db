// Touch dispatch over the running scene. A touch that begins goes to what lies under it, from the
// top of the drawing order down: every visible, enabled, touch-enabled widget that it hits, and
// every node touch listener that takes it. A widget or listener that swallows keeps the touch
// from everything below it; a pass-through one lets it go on. Moves, the end and a cancel go to
// whatever took the touch when it began. Locations are the screen's; a node whose touch listener
// carries a view of its own (TouchListener::fromScreen, a map under its camera) has itself and
// its subtree hit and handed the touch in its own points.
#pragma once

#include "engine/Node.h"
#include "engine/Touch.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class TouchDispatcher {
  public:
    void touchBegan(Vec2 location, int id = 0);
    void touchMoved(Vec2 location, int id = 0);
    void touchEnded(Vec2 location, int id = 0);
    void touchCanceled(int id = 0);
    // A touch that begins and ends at one point.
    void tap(Vec2 location, int id = 0);
    // A tap on the middle of a node's world rectangle, where the screen shows it; false when the
    // node is nothing.
    bool tapNode(const Node* node);
    // Where the screen shows the point `world` of `node`'s space: through the views of the node
    // and its ancestors (TouchListener::toScreen), innermost first.
    static Vec2 screenPointOf(const Node* node, Vec2 world);

    // What a touch that began at `location` now would be handed to, in the order it would be
    // offered, up to the first that swallows it: a hit test that tells no one (no widget is
    // highlighted, no listener called). A node touch listener with an onBegan of its own is listed
    // as taking the touch, since only its onBegan could say.
    std::vector<NodePtr> takersAt(Vec2 location) const;

    // How many nodes took the touch `id` that is still down (0 when none is).
    size_t claimedCount(int id = 0) const;
    // The nodes still there that took the touch `id` that is down, in the order they took it:
    // the last one is what kept it from the rest when it swallows.
    std::vector<NodePtr> claimers(int id = 0) const;
    // Forgets touches that are down, without telling anyone.
    void reset() { active_.clear(); }

  private:
    // A node that took a touch, and the nodes with views of their own it lies in, outermost
    // first (empty for a node in the screen's points).
    struct Claimer {
        std::weak_ptr<Node> node;
        std::vector<std::weak_ptr<Node>> views;
    };
    struct Active {
        Touch touch;  // in the screen's points
        std::vector<Claimer> claimers;
    };
    std::unordered_map<int, Active> active_;
};

}  // namespace engine
