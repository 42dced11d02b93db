// The timeline animation that came with a page's layout.
#pragma once

namespace engine {
class Node;
class Timeline;
}  // namespace engine

namespace game::util {

// The page's own timeline, or that of the layout root inside it; nullptr when it has none.
engine::Timeline* pageTimeline(engine::Node* page);

}  // namespace game::util
