// The game-logic module: its state, which a reload returns to its start.
#include "game/Gamelogic.h"

#include "CProto1.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Util.h"
#include "script/Module.h"
#include "script/ModuleState.h"

namespace {

struct GamelogicState {
    int64_t mainCityNoTouchMs = 0;
};

script::ModuleState<GamelogicState>& state() {
    static auto* s = new script::ModuleState<GamelogicState>();
    return *s;
}

script::ModuleRegistrar registrar(
    {"Gamelogic", {}, [] { state().reset(); }, [] { state().drop(); }});

}  // namespace

void Gamelogic_MainCityNoTouchTime(int64_t ms) {
    state()->mainCityNoTouchMs = ms;
}

int64_t Gamelogic_GetMainCityNoTouchTime() {
    return state()->mainCityNoTouchMs;
}

void GameLogic_IapListReq() {
    WaitingConnnect_Start();
    protocol::IAPListReq request;
    request.set_iaptype(Util_IsGooglePlay_PlanB() ? IAP_TYPE_GPLAY_1 : IAP_TYPE_GPLAY);
    request.set_locale(0);
    Packet_Full(IAP_LIST_REQ, request);
}
