// What the menu bar's files share inside the module: its state, the page and widget lookups, and
// the calls into subsystems whose modules are reached by name until they are built (a name that
// holds nothing is logged once and gives the neutral answer).
#pragma once

#include "engine/Types.h"
#include "engine/Widget.h"
#include "game/UISystem/UIManger.h"
#include "script/Registry.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qorex {
class CProgData;
}
namespace protocol {
class MonumentDetailInfo;
}

namespace mainmenubar {

struct State {
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State();  // stops the red-point schedule

    std::optional<engine::Vec2> bagPos;
    // Where the layout placed the panels that slide, by tag, taken when the bar is built.
    std::unordered_map<int, engine::Vec2> layoutPos;
    int64_t redPointSchedule = 0;
    // Progress rows: the row widgets by position - 1, each cloned once from the template.
    std::vector<std::shared_ptr<engine::Widget>> rowCache;
    std::unordered_map<int, int> progListData;
    // Chat strip: the slot (1..5) of channel panels 1..3; the world channel in the middle.
    std::array<int, 3> chatSlots{3, 4, 5};
    bool chatSliding = false;
    // Recommended task.
    int taskId = 0;
    int taskStatus = 0;
    bool ignoreRunningGuide = false;
};

State& state();

// The open bar, or nullptr.
engine::Widget* bar();
// A widget below a parent by tag, of the kind asked; nullptr for a missing parent or widget.
template <class T>
T* find(const engine::Node* parent, int tag) {
    return parent ? dynamic_cast<T*>(UI_GetNode(parent, tag)) : nullptr;
}

// Binds a widget's touch end (or click) to a handler; nothing for a missing widget.
void onTouchEnd(engine::Node* widget, std::function<void(engine::Widget*)> fn);
void onClick(engine::Node* widget, std::function<void(engine::Widget*)> fn);
void setVisible(engine::Node* node, bool visible);

// The visible screen's size.
engine::Size screenSize();
// Where the layout placed a sliding panel of the bar (its position when the bar was built).
engine::Vec2 layoutPosition(const engine::Node* panel);
// The current scene's kind (GameMapLevelType_*), or nothing without a scene.
std::optional<int> sceneKind();

// Builds the chat strip's panels and handlers, once per bar.
void setUpChatStrip(engine::Widget* page);
// The chat strip's touch handler.
void onChatTouch(engine::Widget* sender);
// Recommended task handlers.
void onTaskTouch();
void onTaskClaim();

// Calls into other subsystems by name.
template <class Sig, class... A>
auto call(const char* name, A&&... args) {
    return script::Registry::instance().call<Sig>(name, std::forward<A>(args)...);
}
inline bool ask(const char* name) {
    return call<bool()>(name).value_or(false);
}
inline int count(const char* name) {
    return call<int()>(name).value_or(0);
}

}  // namespace mainmenubar
