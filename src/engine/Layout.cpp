// The layout panel.
#include "engine/Layout.h"

namespace engine {

// Builds panels anchored at the origin of their own space and stores the background picture's name
// with its resource type.
std::shared_ptr<Layout> Layout::create() {
    return std::make_shared<Layout>();
}

Layout::Layout() {
    setAnchorPoint({0, 0});
}

void Layout::setBackGroundImage(std::string name, TextureResType type) {
    bgImage_ = std::move(name);
    bgImageType_ = type;
}

}  // namespace engine
