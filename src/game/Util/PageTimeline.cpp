// The timeline animation that came with a page's layout.
#include "game/Util/PageTimeline.h"

#include "engine/Timeline.h"
#include "engine/Widget.h"

namespace game::util {

// Checks the page itself first, then its direct children in order, and returns the first layout
// timeline found; deeper descendants are not searched, and a null page gives nullptr.
engine::Timeline* pageTimeline(engine::Node* page) {
    if (!page) return nullptr;
    if (auto* widget = dynamic_cast<engine::Widget*>(page); widget && widget->getLayoutTimeline()) {
        return widget->getLayoutTimeline();
    }
    for (const engine::NodePtr& child : page->getChildren()) {
        auto* widget = dynamic_cast<engine::Widget*>(child.get());
        if (widget && widget->getLayoutTimeline()) return widget->getLayoutTimeline();
    }
    return nullptr;
}

}  // namespace game::util
