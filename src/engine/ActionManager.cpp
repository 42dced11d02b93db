// The action manager.
#include "engine/ActionManager.h"

#include "engine/Node.h"

#include <algorithm>

namespace engine {

void ActionManager::track(Node* node) {
    if (node->tracked_) return;
    node->tracked_ = true;
    targets_.push_back({node, node->weak_from_this()});
}

void ActionManager::untrack(Node* node) {
    for (auto& t : targets_) {
        if (t.node == node) {
            t.node = nullptr;
            break;
        }
    }
    node->tracked_ = false;
    if (!updating_) {
        targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                      [](const Target& t) { return !t.node; }),
                       targets_.end());
    }
}

void ActionManager::update(double dt) {
    updating_ = true;
    const size_t count = targets_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!targets_[i].node) continue;
        NodePtr alive = targets_[i].owner.lock();
        if (!alive) continue;
        alive->stepActions(dt);
    }
    updating_ = false;
    // Drop nodes that have no action left. A node that is gone has cleared its entry; one that
    // no shared_ptr owns cannot be kept alive through its step and is not run.
    auto keep = targets_.begin();
    for (auto& t : targets_) {
        if (!t.node) continue;
        if (t.node->actions_.empty() || t.owner.expired()) {
            t.node->tracked_ = false;
            continue;
        }
        *keep++ = t;
    }
    targets_.erase(keep, targets_.end());
}

size_t ActionManager::targetCount() const {
    return static_cast<size_t>(std::count_if(targets_.begin(), targets_.end(), [](const Target& t) {
        return t.node != nullptr && !t.node->actions_.empty();
    }));
}

void ActionManager::clear() {
    std::vector<Target> all;
    all.swap(targets_);
    for (auto& t : all) {
        if (!t.node) continue;
        if (NodePtr alive = t.owner.lock()) {
            alive->tracked_ = false;
            alive->stopAllActions();
        }
    }
}

}  // namespace engine
