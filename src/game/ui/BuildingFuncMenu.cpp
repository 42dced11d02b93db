// The ring menu of a city building: the button to mark at its next opening.
#include "game/ui/BuildingFuncMenu.h"

#include "game/Enum/Cmd.h"
#include "game/Util.h"

#include "CProto.pb.h"

#include "script/Module.h"
#include "script/ModuleState.h"

namespace {

// Remembers which ring menu button to mark and sends BUILDING_FREE_REQ for a building. Loading the
// module resets the button to kBuildingMenuFocusNone; reading it does not clear it, so it holds
// until the next set.
struct State {
    int needFocusMenuType = kBuildingMenuFocusNone;
};

script::ModuleState<State>& state() {
    static auto* s = new script::ModuleState<State>();
    return *s;
}

script::ModuleRegistrar registrar({"ui/BuildingFuncMenu", {}, [] { state().reset(); }, nullptr});

}  // namespace

void BuildingFunc_Menu_SetNeedFocusMenuType(int buttonKind) {
    state()->needFocusMenuType = buttonKind;
}

int BuildingFunc_Menu_GetNeedFocusMenuType() {
    return state()->needFocusMenuType;
}

void BuildingFunc_SendFreeFinish(int64_t buildingId) {
    protocol::BuildingFreeReq req;
    // The request carries a 32-bit id, so the building id must fit in one.
    req.set_progid(static_cast<int32_t>(buildingId));
    Packet_Full(BUILDING_FREE_REQ, req);
}
