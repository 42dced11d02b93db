// The module `ui/MainMenuBar`: showing the bar again.
#include "game/ui/MainMenuBar.h"

#include "engine/Widget.h"
#include "game/UISystem/UIManger.h"
#include "script/Module.h"

void MainMenu_ShowMainMenuBar() {
    if (engine::Node* bar = UI_GetPageLayerByName(kMainMenuBarPage)) bar->setVisible(true);
}

namespace {
script::ModuleRegistrar registrar({"ui/MainMenuBar", {}, [] {}, nullptr});
}  // namespace
