// The game-logic module: the frame tick and its state, which a reload returns to its start, and
// the store's offer request.
#include "game/Gamelogic.h"

#include "CProto1.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/TipsManager.h"
#include "game/Util.h"
#include "game/gamelogic/GamelogicSession.h"
#include "game/gamelogic/Store.h"

#include "qorex/HostCalls.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <cmath>

namespace {

struct GamelogicState {
    double secondCounter = 0;      // frame time gathered towards the next marquee step
    int64_t collectionTime = 0;    // server ms of the last memory collection
    double mainCityNoTouchMs = 0;  // kept with its fraction: frames are not whole milliseconds
};

script::ModuleState<GamelogicState>& state() {
    static auto* s = new script::ModuleState<GamelogicState>();
    return *s;
}

void load() {
    state().reset();
    script::Registry::instance().define<qorex::calls::FrameUpdate>("Gamelogic_Update",
                                                                   Gamelogic_Update);
    Gamelogic_LoadSession();
    Gamelogic_RegisterStoreHandlers();
}

script::ModuleRegistrar registrar({"Gamelogic", {}, load, [] { state().drop(); }});

}  // namespace

void Gamelogic_Update(int gameState, double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    const int64_t now = GetCurrServerTime();

    // The state is read afresh after each call out of the module.
    if (now - state()->collectionTime >= kMemoryCollectionMs) {
        state()->collectionTime = now;
        Util_GCScriptMemory();
    }

    Gamelogic_PollReconnect();

    // One step at most per frame; a longer frame leaves the rest for the frames after.
    state()->secondCounter += seconds;
    if (state()->secondCounter > kMarqueeStepSeconds) {
        state()->secondCounter -= kMarqueeStepSeconds;
        RunHorseLigth_Update();
    }

    if (gameState != enGameState_MainCity) {
        state()->mainCityNoTouchMs = 0;
        return;
    }
    state()->mainCityNoTouchMs += seconds * 1000.0;
    if (state()->mainCityNoTouchMs > static_cast<double>(kMainCityIdleLimitMs)) {
        state()->mainCityNoTouchMs = 0;
        // The menu bar's focus on its recommended task, reached by name.
        script::Registry::instance().call<void()>("MainMenuBar_FocusRecommandTask");
    }
}

void Gamelogic_MainCityNoTouchTime(int64_t ms) {
    state()->mainCityNoTouchMs = static_cast<double>(ms);
}

int64_t Gamelogic_GetMainCityNoTouchTime() {
    return static_cast<int64_t>(state()->mainCityNoTouchMs);
}

void GameLogic_IapListReq() {
    WaitingConnnect_Start();
    protocol::IAPListReq request;
    request.set_iaptype(Util_IsGooglePlay_PlanB() ? IAP_TYPE_GPLAY_1 : IAP_TYPE_GPLAY);
    request.set_locale(0);
    Packet_Full(IAP_LIST_REQ, request);
}
