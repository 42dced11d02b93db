// The module `ui/MainMenuBar`: showing the bar again, and where its bag panel sits on screen.
#include "game/ui/MainMenuBar.h"

#include "engine/Widget.h"
#include "game/UISystem/UIManger.h"
#include "script/Module.h"
#include "script/ModuleState.h"

#include <optional>

namespace {

struct State {
    // Set once, when the bar is first built.
    std::optional<engine::Vec2> bagPos;
};

script::ModuleState<State>& state() {
    static auto* s = new script::ModuleState<State>();
    return *s;
}

script::ModuleRegistrar registrar({"ui/MainMenuBar", {}, [] { state().reset(); }, nullptr});

}  // namespace

void MainMenu_ShowMainMenuBar() {
    if (engine::Node* bar = UI_GetPageLayerByName(kMainMenuBarPage)) bar->setVisible(true);
}

engine::Vec2 MainMenuBar_GetBagPos() {
    return state()->bagPos.value_or(engine::Vec2{});
}

void MainMenuBar_RecordBagPos(engine::Vec2 screenPos) {
    if (!state()->bagPos) state()->bagPos = screenPos;
}
