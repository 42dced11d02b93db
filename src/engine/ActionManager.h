// Advances the actions of every node that runs some; nodes without actions cost nothing.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Node;

class ActionManager {
  public:
    // Advances every running action by `dt` seconds. Actions started during the step begin with
    // the next one.
    void update(double dt);
    // Nodes that run at least one action.
    size_t targetCount() const;
    // Stops every action of every node.
    void clear();

  private:
    friend class Node;
    void track(Node* node);
    void untrack(Node* node);

    struct Target {
        Node* node;
        std::weak_ptr<Node> owner;  // keeps the node alive while its actions step
    };
    std::vector<Target> targets_;
    bool updating_ = false;
};

}  // namespace engine
