// What the menu bar's files share inside the module: its state, the page and widget lookups, and
// the calls into subsystems whose modules are reached by name until they are built (a name that
// holds nothing is logged once and gives the neutral answer).
#pragma once

#include "engine/Types.h"
#include "engine/Widget.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "script/Registry.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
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

// A widget of the bar found once by its tag path and kept while it still hangs in the open bar;
// the refreshers that run on every notification use these instead of a tag search per call.
struct KeptWidget {
    std::weak_ptr<engine::Node> node;
};
// What a progress row shows, as its last fill wrote it: a fill asked again within the same frame
// for the same record writes nothing new, so it is skipped.
struct RowShown {
    int type = 0;
    int id = 0;
    int64_t start = 0, end = 0, userId = 0, me = 0, now = 0;
    int marchType = 0;
    uint64_t frame = 0;
    bool operator==(const RowShown&) const = default;
};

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
    std::vector<RowShown> rowShown;  // by position - 1, beside rowCache
    KeptWidget progList, extendControl, rowTemplate, marchButton, marchCount;
    std::unordered_map<int, int> progListData;
    // Chat strip: the slot (1..5) of channel panels 1..3; the world channel in the middle.
    std::array<int, 3> chatSlots{3, 4, 5};
    bool chatSliding = false;
    // Recommended task.
    int taskId = 0;
    int taskStatus = 0;
    bool ignoreRunningGuide = false;
};

State& menuBarState();

// The open bar, or nullptr.
engine::Widget* bar();
// A widget below a parent by tag, of the kind asked; nullptr for a missing parent or widget.
template <class T>
T* find(const engine::Node* parent, int tag) {
    return parent ? dynamic_cast<T*>(UI_GetNode(parent, tag)) : nullptr;
}

// The widget at the end of a tag path below the open bar `page`, of the kind asked, kept in `kept`
// after the first search; nullptr without page or widget.
engine::Node* findKeptNode(KeptWidget& kept, const engine::Node* page,
                           std::initializer_list<int> path);
template <class T>
T* findKept(KeptWidget& kept, const engine::Node* page, std::initializer_list<int> path) {
    return dynamic_cast<T*>(findKeptNode(kept, page, path));
}

// Binds a widget's click to a handler; nothing for a missing widget.
void onClick(engine::Node* widget, std::function<void(engine::Widget*)> fn);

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

// Calls into other subsystems through their typed names.
inline bool ask(const script::Fn<bool()>& name) {
    return name().value_or(false);
}
inline int count(const script::Fn<int()>& name) {
    return name().value_or(0);
}

}  // namespace mainmenubar
