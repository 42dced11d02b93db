// Widget lookup by tag and by name: the descendants of the given node, never the node itself,
// breadth-first, so a node is considered before its own descendants and a shallower match is
// found before a deeper one. The cost is that of the subtree searched.
#pragma once

#include "engine/Node.h"

#include <string_view>

namespace engine {

Node* findByTag(const Node* root, int tag);
Node* findByName(const Node* root, std::string_view name);

// The same, handed out as the kind asked for; a node of another kind gives nullptr.
template <class T>
T* findByTagAs(const Node* root, int tag) {
    return dynamic_cast<T*>(findByTag(root, tag));
}
template <class T>
T* findByNameAs(const Node* root, std::string_view name) {
    return dynamic_cast<T*>(findByName(root, name));
}

}  // namespace engine
