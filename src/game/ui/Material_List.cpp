// The module `ui/Material_List`: the resource kind the list shows, and its opening.
#include "game/ui/Material_List.h"

#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger.h"

#include "script/Module.h"
#include "script/ModuleState.h"

namespace {

struct MaterialListState {
    int resType = 0;  // the resource kind shown
};

script::ModuleState<MaterialListState>& state() {
    static auto* s = new script::ModuleState<MaterialListState>();
    return *s;
}

script::ModuleRegistrar registrar(
    {"ui/Material_List", {}, [] { state().reset(); }, [] { state().drop(); }});

}  // namespace

void Material_List_OpenPage(int resType) {
    engine::Widget* page = UI_CreatePageLayerByFileName(kMaterialListPage);
    if (!page) return;
    // A full-screen list: the map beneath is not drawn.
    page->addSubFlag(EUIWidgetFlag_HideMapLevel);
    state()->resType = resType;
}

int Material_List_GetResType() {
    return state()->resType;
}
