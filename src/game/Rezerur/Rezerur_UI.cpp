// The module `Rezerur/Rezerur_UI`: the royal city's menu page, opened and closed by name.
#include "game/Rezerur/Rezerur_UI.h"

#include "game/UISystem/UIManger.h"
#include "script/Module.h"

namespace {
script::ModuleRegistrar registrar({"Rezerur/Rezerur_UI", {}, [] {}, nullptr});
}  // namespace

void Rezerur_OpenMenuPage() {
    UI_CreatePageLayerByFileName(kRezerurMenuPage);
}

void Rezerur_UI_CloseRezerurMenuPage() {
    UI_ClosePageLayerByName(kRezerurMenuPage);
}
