// The module `ui/Soldier_Send`: the send-troops page's openings and the recall requests.
#include "game/ui/Soldier_Send.h"

#include "CProto1.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Util.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"

namespace {

// Records requests to open the send-troops page and sends recall marches. Both openers log and
// append to one list in module state, which grows until that state is reset or dropped. The two
// recall functions touch no state and differ only in the march type they hand to sendRecall.
struct SendState {
    std::vector<SoldierSendOpening> openings;
};

script::ModuleState<SendState>& state() {
    static auto* s = new script::ModuleState<SendState>();
    return *s;
}

script::ModuleRegistrar registrar(
    {"ui/Soldier_Send", {}, [] { state().reset(); }, [] { state().drop(); }});

void sendRecall(int x, int y, int marchType, int subType, int troopId) {
    protocol::MarchReqInfo request;
    request.set_srcx(x);
    request.set_srcy(y);
    // The same tile goes out as source and destination; a recall takes no second position.
    request.set_dstx(x);
    request.set_dsty(y);
    request.set_marchtype(marchType);
    request.set_subtype(subType);
    request.set_heroid(0);
    request.set_param(troopId);
    Packet_Full(MARCH_REQ, request);
}

}  // namespace

void Soldier_Send_OpenSendPage(int srcX, int srcY, int dstX, int dstY, int marchType, int subType) {
    script::log().info("send-troops page for march {} to ({}, {})", marchType, dstX, dstY);
    // The values fill SoldierSendOpening by position, so reordering its fields would mix them up
    // here and in the rally opener.
    state()->openings.push_back({srcX, srcY, dstX, dstY, marchType, subType, false, 0, 0});
}

void Soldier_Send_OpenSendPage_ReqRally(int srcX, int srcY, int dstX, int dstY, int seconds,
                                        int rallyType) {
    script::log().info("send-troops page for a rally to ({}, {})", dstX, dstY);
    // The march type is fixed to MARCH_RALLY with subtype 0; the kind of rally is kept in
    // rallyType.
    state()->openings.push_back({srcX, srcY, dstX, dstY, MARCH_RALLY, 0, true, seconds, rallyType});
}

const std::vector<SoldierSendOpening>& Soldier_Send_GetOpenings() {
    return state()->openings;
}

void Soldier_Send_OccupyBack(int x, int y, int subType, int troopId) {
    sendRecall(x, y, MARCH_OCCUPY_BACK, subType, troopId);
}

void Soldier_Send_ReinForceBack(int x, int y, int subType, int troopId) {
    sendRecall(x, y, MARCH_REINFORCE_BACK, subType, troopId);
}
