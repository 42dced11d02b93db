// The module `Rezerur/Rezerur_Garrison`: the kept garrison answer and the march hooks that keep
// an open garrison page current. The page itself is not built yet.
#include "game/Rezerur/Rezerur_Garrison.h"

#include "CProto.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger.h"
#include "game/Util.h"
#include "qorex/CAccountData.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <memory>

namespace {

struct GarrisonState {
    std::unique_ptr<protocol::MonumentTroopInfo> info;
};

script::ModuleState<GarrisonState>& state() {
    static auto* s = new script::ModuleState<GarrisonState>();
    return *s;
}

bool isRoyalCityMarch(int type, int subType) {
    return (type == MARCH_REINFORCE && subType == MARCH_SUBTYPE_REINFORCE_MONUMENT) ||
           (type == MARCH_OCCUPY_BACK && subType == OCCUPY_MONUMENT_MARCH);
}

void load() {
    state().reset();
    script::Registry& r = script::Registry::instance();
    r.define<void(int64_t, int, int)>("Rezerur_Garrison_MarchBeginSendGarrsionMsg",
                                      Rezerur_Garrison_MarchBeginSendGarrsionMsg);
    r.define<void(int)>("Rezerur_Garrison_MarchCompleteSendGarrsionMsg",
                        Rezerur_Garrison_MarchCompleteSendGarrsionMsg);
}

script::ModuleRegistrar registrar({"Rezerur/Rezerur_Garrison", {}, load, [] { state().drop(); }});

}  // namespace

void Rezerur_Garrison_SetGarrsionInfo(const protocol::MonumentTroopInfo& info) {
    state()->info = std::make_unique<protocol::MonumentTroopInfo>(info);
}

const protocol::MonumentTroopInfo* Rezerur_Garrison_GetGarrsionInfo() {
    return state()->info.get();
}

void Rezerur_Garrison_AutoSendGetGarrsionMsg(bool autoAsk) {
    if (!autoAsk && !UI_HasPageLayer(kRezerurGarrisonPage)) return;
    const qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    WaitingConnnect_Start();
    protocol::MonumentReqInfo request;
    request.set_serverid(account->GetIntParam("LocationServerID"));
    Packet_Full(MONUMENT_TROOP_REQ, request);
}

void Rezerur_Garrison_MarchBeginSendGarrsionMsg(int64_t userId, int marchType, int marchSubType) {
    const qorex::CAccountData* account = GetAccountData();
    if (userId == 0 || !account || !UI_HasPageLayer(kRezerurGarrisonPage)) return;
    if (userId != account->GetInt64Param("ID") || !isRoyalCityMarch(marchType, marchSubType))
        return;
    Rezerur_Garrison_AutoSendGetGarrsionMsg(false);
}

void Rezerur_Garrison_MarchCompleteSendGarrsionMsg(int marchId) {
    const protocol::MonumentTroopInfo* info = state()->info.get();
    if (marchId == 0 || !info || !UI_HasPageLayer(kRezerurGarrisonPage)) return;
    for (const protocol::UserSimpleMarch& march : info->userreinlist()) {
        if (march.marchid() == marchId) {
            Rezerur_Garrison_AutoSendGetGarrsionMsg(false);
            return;
        }
    }
}
