// The selection of the last tap and the dispatch of taps on the world map.
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/SceneMap/worldmap/worldmap_state.h"
#include "game/SceneMap/worldmap_view/worldmap_view.h"
#include "game/UISystem/TipsManager.h"
#include "game/Util/Util.h"
#include "game/names/Gamelogic_Names.h"
#include "game/names/Rezerur_UI_Names.h"
#include "game/names/event_Names.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"

namespace {

// Turns taps on the world map into a selection in the shared WorldMapState and into a page, menu
// or tip. A tap on an actor runs down an ordered list of cases, and the first that fits ends it; a
// tap on bare ground goes straight to the general menu. Which of the two stored tiles counts as
// current depends on m_isClickEmpty, which both tap handlers set before opening anything. The
// selected actor is kept as a sequence id, not a pointer, and a negative id means none.
bool isMonster(int type) {
    return type == enActorType_WildGroupWarrior || type == enActorType_WildSingleWarrior;
}

void select(const qorex::CWildMapBuilding* actor) {
    worldmap_State().m_currSelMapBuildingSequnceId = actor->GetWildMapBuildingSequnceId();
}

// A missing event value and a null one both end in the tip. The id is stored only on the branch
// that opens the boss page, so the tip leaves the earlier selection in place.
void openBossOrTip(const qorex::CWildMapBuilding* actor) {
    if (byname::Event_GetMonsterEventInfo().value_or(nullptr)) {
        select(actor);
        Event_BossOpen();
    } else {
        TipsManager_ShowTips(GetGameTextChar("LC_ALERT_SIGNIN_IS_OVER"));
    }
}

}  // namespace

// Works as the gate for WildMap_ClickBaseActor: an actor type missing from this list has its tap
// dropped before any case is tried, so a new tappable type must be added here too.
bool worldmap_CheckIsWildBuildingActor(const qorex::CWildMapBuilding* actor) {
    if (!actor) return false;
    switch (actor->GetType()) {
        case enActorType_WildResBuilding:
        case enActorType_WildFortBuilding:
        case enActorType_WildCityBuilding:
        case enActorType_WildAllianceBuilding:
        case enActorType_WildTempleBuilding:
        case enActorType_WildGroupWarrior:
        case enActorType_WildSingleWarrior:
        case enActorType_WildLandBuilding:
        case enActorType_WildRoyalBuilding:
            return true;
        default:
            return false;
    }
}

// Looks the actor up by its id on each call, so callers should not expect the same pointer, or
// any, once actors have changed.
qorex::CWildMapBuilding* WildMap_GetCurrSelectedMapActor() {
    const int seq = worldmap_State().m_currSelMapBuildingSequnceId;
    if (seq < 0) return nullptr;
    return qorex::CActorManger::GetInstance()->GetWildMapBuildingBySequnceId(seq);
}

std::pair<int, int> WildMap_GetCurClickCord() {
    const WorldMapState& s = worldmap_State();
    if (s.m_isClickEmpty) return {s.m_currCordX, s.m_currCordY};
    return {s.m_currSelBuildingPosX, s.m_currSelBuildingPosY};
}

void WildMap_ClickBaseActor(qorex::CWildMapBuilding* actor) {
    qorex::CAccountData* account = GetAccountData();
    qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    if (!actor || !account || !logic) return;
    WorldMapState& s = worldmap_State();
    s.m_isClickEmpty = false;
    if (!worldmap_CheckIsWildBuildingActor(actor) || actor->GetWildMapBuildingSequnceId() < 0)
        return;

    // The tile handed to menus comes from the widget's place on the map, while the stored
    // selection uses the actor's own tile. Without a level or widget it stays 0, 0.
    int tapX = 0, tapY = 0;
    const qorex::CGameMapLevel* level = logic->GetCurGameMapLevel();
    if (level && actor->GetWidget()) {
        const engine::Vec2 t = level->GetTilePosFromMapPos(actor->GetWidget()->getPosition());
        tapX = static_cast<int>(GetIntPartOfNumber(t.x));
        tapY = static_cast<int>(GetIntPartOfNumber(t.y));
    }
    s.m_currSelBuildingPosX = actor->GetTilePosX();
    s.m_currSelBuildingPosY = actor->GetTilePosY();

    const int type = actor->GetType();
    const int seq = actor->GetWildMapBuildingSequnceId();
    if (isMonster(type)) {
        if (actor->IsArmyAllDie()) return;  // row 1
        const bool fighting =
            qorex::CActorManger::GetInstance()->GetTileInFightingData(tapX, tapY) != -1;
        if (fighting) {
            // During a fight only a MONSTER_REBEL still answers; other monsters swallow the tap.
            if (actor->GetRebelStat() == MONSTER_REBEL) openBossOrTip(actor);  // rows 2, 3
            return;
        }
        if (actor->GetRebelStat() == INVASION_REBEL) {  // row 4
            WorldmapBuilding_OpenInvationRebelPage(seq, tapX, tapY);
        } else if (actor->GetRebelStat() == MONSTER_REBEL) {  // row 5
            openBossOrTip(actor);
        } else {  // row 6
            WorldmapBuilding_OpenWildRebelMenu(seq, tapX, tapY);
        }
        return;
    }
    // Must come before the general menu at the end, which would otherwise take these buildings as
    // well.
    if (type == enActorType_WildResBuilding && actor->GetInRebelState()) {  // row 7
        WorldmapBuilding_OpenWildRebelMenu(seq, tapX, tapY);
        return;
    }
    if (type == enActorType_WildCityBuilding &&
        actor->GetOwnderUserId() == account->GetPlayerUserID() &&
        byname::Gamelogic_IsGuideRunning().value_or(false)) {
        return;  // row 8
    }
    // All three conditions are needed: an unowned temple with either ownership-change time set
    // falls through to the general menu.
    if (type == enActorType_WildTempleBuilding && actor->GetOwnderUserId() <= 0 &&
        actor->GetTempleChgOwnBeginTime() == 0 && actor->GetTempleChgOwnEndTime() == 0) {
        WorldmapBuilding_OpenWildRebelMenu(seq, tapX, tapY);  // row 9
        return;
    }
    if (type == enActorType_WildRoyalBuilding) {
        // Only an enabled war shuts out players without an alliance; with the war off they reach
        // the page too.
        if (account->GetPlayerAllianceID() <= 0 &&
            qorex::CMapManager::GetInstance()->IsRezerurRoyalWarEnable()) {
            TipsManager_ShowTips(GetGameTextChar("LC_ALERT_not_in_alliance"));  // row 10
        } else {
            // The page call takes no arguments, so the id is stored first.
            select(actor);  // row 11
            byname::Rezerur_OpenMenuPage();
        }
        return;
    }
    WorldmapBuilding_OpenMapBuildingMenu(seq, tapX, tapY);  // row 12
}

void WildMap_ClickEmptyMap(int tileX, int tileY, int /*tileGID*/) {
    WorldMapState& s = worldmap_State();
    s.m_isClickEmpty = true;
    s.m_currCordX = tileX;
    s.m_currCordY = tileY;
    // The id -1 stands for no building; the tile alone tells the menu where the tap fell.
    WorldmapBuilding_OpenMapBuildingMenu(-1, tileX, tileY);
}

// Matches by tile, not by id. Only the id is reset; the stored position stays.
void WildMap_ReleaseBuildingActor(int releaseActorX, int releaseActorY) {
    WorldMapState& s = worldmap_State();
    if (releaseActorX == s.m_currSelBuildingPosX && releaseActorY == s.m_currSelBuildingPosY) {
        s.m_currSelMapBuildingSequnceId = -1;
    }
}

void WorldmapBuilding_OpenWildRebelMenu(int sequenceId, int tileX, int tileY) {
    // The request carries just the tile, so the id is kept here beforehand.
    worldmap_State().m_currSelMapBuildingSequnceId = sequenceId;
    WaitingConnnect_Start();
    WorldMapMsg_ReqTileDetailInfo(tileX, tileY);
}

void WorldmapBuilding_OpenInvationRebelPage(int, int, int) {
    if (byname::Event_GetPersianInvasionStatus().value_or(nullptr)) {
        Event_PersianOpen();
        return;
    }
    WaitingConnnect_Start();
    // Set before the request is sent, so the flag is already in place whenever the answer arrives.
    byname::Event_SetNeedOpenPersianMonster(true);
    Packet_Cmd(PERSIAN_INVASION_STATUS_REQ);
}
