// The core's share of a logout: what belongs to one login goes (the account data and its guide
// flags, progress records, timers, actors and armies, chat channels, the world map's tiles, the
// scene), so that nothing of one account shows in the next account's session. Run-scoped caches
// (data tables, text, head pictures, loaded animations, the page manager) stay.
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CChatManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"
#include "qorex/CProgManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/CTimerManager.h"
#include "qorex/ClientSink.h"
#include "script/Log.h"

namespace qorex {

void CGameLogic::ExitGameToLogin() {
    ClientSink::GetInstance()->Close();
    CTimerManager::GetInstance()->reset();
    CProgManager::GetInstance()->reset();
    CAccountData::GetInstance()->reset();
    CAccountData::GetInstance()->ClearGuideFlags();
    CActorManger::GetInstance()->Reset();
    CActorManger::GetInstance()->ClearArmies();
    CChatManager::GetInstance()->reset();
    CMapManager::GetInstance()->ResetWildMap();
    DeleteLevelMap();
    SetEnterWildMapFocusTilePos(-1, -1);
    script::log().info("left the game for the login: the login's stores are empty");
}

}  // namespace qorex
