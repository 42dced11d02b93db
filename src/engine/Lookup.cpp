// Widget lookup.
#include "engine/Lookup.h"

#include <vector>

namespace engine {
namespace {

// Breadth-first over the descendants of `root`. The queue is kept between calls, so a lookup
// allocates nothing once it has warmed up.
template <class Match>
Node* breadthFirst(const Node* root, Match match) {
    if (!root) return nullptr;
    thread_local std::vector<const Node*> queue;
    const size_t base = queue.size();
    for (const auto& child : root->getTreeChildren()) queue.push_back(child.get());
    Node* found = nullptr;
    for (size_t i = base; i < queue.size(); ++i) {
        const Node* node = queue[i];
        if (match(*node)) {
            found = const_cast<Node*>(node);
            break;
        }
        for (const auto& child : node->getTreeChildren()) queue.push_back(child.get());
    }
    queue.resize(base);
    return found;
}

}  // namespace

Node* findByTag(const Node* root, int tag) {
    if (tag == kInvalidTag) return nullptr;
    return breadthFirst(root, [tag](const Node& n) { return n.getTag() == tag; });
}

Node* findByName(const Node* root, std::string_view name) {
    if (name.empty()) return nullptr;
    return breadthFirst(root, [name](const Node& n) { return n.getName() == name; });
}

}  // namespace engine
