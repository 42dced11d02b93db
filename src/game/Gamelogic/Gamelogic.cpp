// The game-logic module: the frame tick and its state, which a reload returns to its start, and
// the store's offer request. The device commands live in Gamelogic/PlatformQueue.cpp, the packet
// counts in Gamelogic/NetworkFlow.cpp.
#include "game/Gamelogic/Gamelogic.h"

#include "CProto1.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/Gamelogic/PlatformQueue.h"
#include "game/Gamelogic/Store.h"
#include "game/ProgManager/ProgManager.h"
#include "game/UISystem/TipsManager.h"
#include "game/Util/Util.h"
#include "game/names/MainMenuBar_Names.h"
#include "game/names/SpeedUpPage_Names.h"
#include "game/names/Tower_Enemy_Names.h"

#include "qorex/CGameLogic.h"
#include "qorex/Host.h"
#include "qorex/HostCalls.h"
#include "qorex/PlatformBridge.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <cmath>

namespace {

struct GamelogicState {
    int64_t heartbeatTime = 0;     // server ms of the last TIME_REQ
    int64_t collectionTime = 0;    // server ms of the last memory collection
    double secondCounter = 0;      // frame time gathered towards the next marquee step
    int64_t warningTime = 0;       // server ms of the last watchtower refresh
    double mainCityNoTouchMs = 0;  // kept with its fraction: frames are not whole milliseconds
    int64_t marchCheckTime = 0;    // server ms of the last look at the deferred march bars
};

script::ModuleState<GamelogicState>& gamelogicState() {
    static auto* s = new script::ModuleState<GamelogicState>();
    return *s;
}

void loadGamelogic() {
    gamelogicState().reset();
    GameLogic_ResetNetworkFlow();
    Gamelogic_ResetCommandQueue();
    Gamelogic_TakeDeviceCommands();
    script::Registry& r = script::Registry::instance();
    r.define(byname::GameLogic_IapListReq, GameLogic_IapListReq);
    r.define(byname::Gamelogic_Update, Gamelogic_Update);
    r.define(byname::Gamelogic_dealCmd, [](const std::string& text) { Gamelogic_dealCmd(text); });
    r.define(byname::Gamelogic_MainCityNoTouchTime, Gamelogic_MainCityNoTouchTime);
    r.define(byname::GameLogic_IsEnterGame, GameLogic_IsEnterGame);
    r.define(byname::Gamelogic_SendPing, Gamelogic_SendPing);
    r.define(byname::GameLogic_Network_Flow, GameLogic_Network_Flow);
    r.define(byname::Gamelogic_SetFBiconurl, [](const std::string& url, const std::string& withTS) {
        g_FBiconurl() = url;
        g_FBiconurlWithTS() = withTS;
    });
    Gamelogic_LoadSession();
    Gamelogic_RegisterStoreHandlers();
}

script::ModuleRegistrar gamelogicModule({"Gamelogic", {}, loadGamelogic, [] {
                                             gamelogicState().drop();
                                         }});

bool inMapState(int gameState) {
    return gameState >= enGameState_MainCity;
}

}  // namespace

// Each step reads the state afresh: a call out of the module may reload it (a logout).
void Gamelogic_Update(int gameState, double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;

    // 1. What the device sent since the last frame.
    Gamelogic_HandleQueuedCommands();

    // 2. One server time for the whole frame.
    const int64_t now = GetCurrServerTime();

    // 3. The heartbeat, in the map states only.
    if (inMapState(gameState) && now - gamelogicState()->heartbeatTime >= kHeartbeatMs) {
        gamelogicState()->heartbeatTime = now;
        Gamelogic_SendPing();
        if (GameLogic_HasNetworkFlow()) GameLogic_Print_NetworkFlow();
    }

    // 4. Memory, in every state.
    if (now - gamelogicState()->collectionTime >= kMemoryCollectionMs) {
        gamelogicState()->collectionTime = now;
        Util_GCScriptMemory();
    }

    // 5. The marquee: one step at most per frame; a longer frame leaves the rest for the next.
    gamelogicState()->secondCounter += seconds;
    if (gamelogicState()->secondCounter > kMarqueeStepSeconds) {
        gamelogicState()->secondCounter -= kMarqueeStepSeconds;
        RunHorseLigth_Update();
    }

    // 6. The watchtower's overlay, then the menu bar's warning button.
    if (now - gamelogicState()->warningTime >= kWatchtowerRefreshMs) {
        gamelogicState()->warningTime = now;
        byname::Tower_Enemy_UpdateShowWarning();
        byname::MainMenuBar_RefreshTowerWarningButton();
    }

    // 7. Idleness counts in the main city only.
    if (gameState == enGameState_MainCity) {
        gamelogicState()->mainCityNoTouchMs += seconds * 1000.0;
        if (gamelogicState()->mainCityNoTouchMs > static_cast<double>(kMainCityIdleLimitMs)) {
            byname::MainMenuBar_FocusRecommandTask();
            gamelogicState()->mainCityNoTouchMs = 0;
        }
    } else {
        gamelogicState()->mainCityNoTouchMs = 0;
    }

    // 8. A quick reconnect logs in again once the socket is up.
    Gamelogic_PollReconnect();

    // 9. Marches whose bars waited for their start.
    if (now - gamelogicState()->marchCheckTime >= kMarchCheckMs) {
        gamelogicState()->marchCheckTime = now;
        ProgManager_UpdateCheckMarchProg();
    }

    // 10. The batch speed-up button.
    Gamelogic_SpeedUpBatchUseButtonUpdate(now);
}

void Gamelogic_SendPing() {
    Packet_Cmd(TIME_REQ);
}

void Gamelogic_SpeedUpBatchUseButtonUpdate(int64_t now) {
    // Without the speed-up page there is no button to hide.
    if (now - byname::SpeedUp_GetPopBtachUseButtonLastShowTime().value_or(now) >=
        kBatchUseButtonShowMs) {
        byname::SpeedUp_SetBtachUseButtonState(false);
    }
}

void Gamelogic_MainCityNoTouchTime(int64_t ms) {
    gamelogicState()->mainCityNoTouchMs = static_cast<double>(ms);
}

int64_t Gamelogic_GetMainCityNoTouchTime() {
    return static_cast<int64_t>(gamelogicState()->mainCityNoTouchMs);
}

bool GameLogic_IsEnterGame() {
    const int current = qorex::CGameLogic::GetInstance()->GetCurrentStateType();
    return current == enGameState_MainCity || current == enGameState_WildMap;
}

void GameLogic_IapListReq() {
    WaitingConnnect_Start();
    protocol::IAPListReq request;
    request.set_iaptype(Util_IsGooglePlay_PlanB() ? IAP_TYPE_GPLAY_1 : IAP_TYPE_GPLAY);
    request.set_locale(0);
    Packet_Full(IAP_LIST_REQ, request);
}
