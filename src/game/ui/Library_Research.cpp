// The module `ui/Library_Research`: the remembered focus.
#include "game/ui/Library_Research.h"

#include "script/Module.h"
#include "script/ModuleState.h"

namespace {

// Holds one pair of tab and research in module state. A new focus replaces the old one, and
// reading does not clear it, so it lasts until the next set or until the state is reset.
struct LibraryState {
    std::optional<std::pair<int, int>> focus;
};

script::ModuleState<LibraryState>& state() {
    static auto* s = new script::ModuleState<LibraryState>();
    return *s;
}

script::ModuleRegistrar registrar(
    {"ui/Library_Research", {}, [] { state().reset(); }, [] { state().drop(); }});

}  // namespace

void Library_Research_SetFocus(int tabIndex, int researchId) {
    state()->focus = std::make_pair(tabIndex, researchId);
}

std::optional<std::pair<int, int>> Library_Research_GetFocus() {
    return state()->focus;
}
