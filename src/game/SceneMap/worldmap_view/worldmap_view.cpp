// The module `SceneMap/worldmap_view`: view requests bounded by the map size, the tile-detail
// answer, the relocation notices, the camera set-up, the relation tests and the trigger overlay.
// The overlays on map actors are in worldmap_view_overlays.cpp.
#include "game/SceneMap/worldmap_view/worldmap_view.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/Fight/FightFunction/FightFunction.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/SceneMap/worldmap/worldmap_state.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/names/MainMenuBar_Names.h"
#include "game/protobuf/MessageOps.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "qorex/WildMapCalls.h"
#include "qorex/WildMapDecoder.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/Registry.h"

namespace {

constexpr const char* kForcedEffect = "city_forced_relocate.bin";

// Defines the functions under their names first, and then ties three packet numbers to their
// handlers by those same names. Keep that order when adding a packet, so that the name given to
// RegisterScriptFunc is already defined.
void loadWorldmapView() {
    auto& registry = script::Registry::instance();
    using namespace qorex::calls;
    registry.define(byname::WorldMapMsg_ReqTileInfo, WorldMapMsg_ReqTileInfo);
    registry.define(byname::WorldMapMsg_ReqSimpleTileInfo, WorldMapMsg_ReqSimpleTileInfo);
    registry.define(byname::worldmap_setCityBuildings, worldmap_setCityBuildings);
    // The lambda fits the relation test, which takes a pointer to const, to a call type whose
    // argument is a plain building pointer.
    registry.define(byname::WorldMap_GetWildMapBuildRelation,
                    [](qorex::CWildMapBuilding* b) { return WorldMap_GetWildMapBuildRelation(b); });
    registry.define(byname::WorldMap_UpdateTriggerLoading, WorldMap_UpdateTriggerLoading);
    registry.define(byname::WoldMapMsg_SetCityCommUI, WoldMapMsg_SetCityCommUI);
    registry.define(byname::WoldMapMsg_SetCityBuffUI, WoldMapMsg_SetCityBuffUI);
    registry.define(byname::WoldMapMsg_SetTempleCommUI, WoldMapMsg_SetTempleCommUI);
    registry.define(byname::WoldMapMsg_SetRebelCommUI, WoldMapMsg_SetRebelCommUI);
    registry.define(byname::WoldMapMsg_SetResLandCommUI, WoldMapMsg_SetResLandCommUI);
    registry.define(byname::WorldMapMsg_OnRELOCATE_CITY_NTF, WorldMapMsg_OnRELOCATE_CITY_NTF);
    registry.define(byname::WorldMapMsg_OnFORCE_RELOCATE_NTF, WorldMapMsg_OnFORCE_RELOCATE_NTF);
    registry.define(byname::WorldMapMsg_OnTILE_INFO_ACK, WorldMapMsg_OnTILE_INFO_ACK);
    qorex::ClientSinkCallbackMgr* callbacks = qorex::ClientSinkCallbackMgr::GetInstance();
    callbacks->RegisterScriptFunc(RELOCATE_CITY_NTF, byname::WorldMapMsg_OnRELOCATE_CITY_NTF);
    callbacks->RegisterScriptFunc(FORCE_RELOCATE_NTF, byname::WorldMapMsg_OnFORCE_RELOCATE_NTF);
    callbacks->RegisterScriptFunc(TILE_INFO_ACK, byname::WorldMapMsg_OnTILE_INFO_ACK);
}

script::ModuleRegistrar worldmapViewModule(
    {"SceneMap/worldmap_view", {}, loadWorldmapView, nullptr});

protocol::TilePos tilePos(int x, int y) {
    protocol::TilePos pos;
    pos.set_xpos(x);
    pos.set_ypos(y);
    return pos;
}

engine::Vec2 point(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

int worldmap_MapWidth() {
    return qorex::CMapManager::GetInstance()->GetWildMapWidth();
}

int worldmap_MapHeight() {
    return qorex::CMapManager::GetInstance()->GetWildMapHeight();
}

bool worldmap_IsTileOnMap(int x, int y) {
    // The upper bounds are exclusive: on a map 512 tiles wide x may be 511 but not 512. With a
    // width or height of 0 no tile passes, so the three requests below send nothing.
    return x >= 0 && y >= 0 && x < worldmap_MapWidth() && y < worldmap_MapHeight();
}

// A tile off the map is dropped without a log line or an answer, so a caller must not count on a
// reply for each call.
void WorldMapMsg_ReqTileInfo(int x, int y, int forceView) {
    if (!worldmap_IsTileOnMap(x, y)) return;
    protocol::GridViewReq request;
    *request.mutable_pos() = tilePos(x, y);
    // Just the value 1 sets the flag; 0 and any other number leave it false.
    request.set_skipobpoint(forceView == 1);
    Packet_Full(GRID_VIEW_REQ, request);
}

void WorldMapMsg_ReqTileDetailInfo(int x, int y) {
    if (!worldmap_IsTileOnMap(x, y)) return;
    Packet_Full(TILE_INFO_REQ, tilePos(x, y));
}

void WorldMapMsg_ReqSimpleTileInfo(int x, int y) {
    if (!worldmap_IsTileOnMap(x, y)) return;
    Packet_Full(SIMPLE_GRID_VIEW_REQ, tilePos(x, y));
}

// A camera move in progress is stopped first, so that it does not go on pulling the view away from
// the tile set here. Without a current map level the call does no more than that stop.
void worldmpa_SetToCamera(int x, int y) {
    qorex::CQXUtils::StopMapCameraMoving();
    if (qorex::CGameMapLevel* level = qorex::CGameLogic::GetInstance()->GetCurGameMapLevel()) {
        level->SetToCamera(point(x, y), true);
    }
}

namespace {
// Used on entering the map and when the player's own city has moved. It takes no tile but reads
// the home position afresh, so a new position has to be stored before the call. View requests are
// enabled last, when the camera already stands at home.
void standOnHome() {
    worldmpa_SetToCamera(worldmap_HomePosX(), worldmap_HomePosY());
    qorex::CQXUtils::SetEnableSendWildMapViewRequest(true);
}
}  // namespace

void worldmap_setCityBuildings() {
    standOnHome();
    // Entering the map: marches that ended while another map was shown left their armies.
    FightFunction_SyncArmiesWithMarches();
}

// A closed range over the enum: it holds as long as the resource types stay together between
// TILE_FARM and TILE_ITEM. A type inserted between those two counts as a resource at once.
bool WorldMap_TileTypeIsRes(int tileType) {
    return tileType >= TILE_FARM && tileType <= TILE_ITEM;
}

// The tests run from the closest relation to the loosest, and the first that fits wins: the
// player's own gathering is Self even though the alliance matches too. A missing building or
// account gives None.
int WorldMap_GetWildMapBuildRelation(const qorex::CWildMapBuilding* building) {
    const qorex::CAccountData* account = GetAccountData();
    if (!building || !account) return WildMapBuilding_Relation_None;
    const int64_t gatherer = building->GetResOwner();
    const int alliance = building->GetResOwnerAllianceID();
    if (gatherer == account->GetInt64Param("ID")) return WildMapBuilding_Relation_Self;
    // The alliance must be above 0, or two players without an alliance would match on 0. For
    // gatherer 7 with alliance 0, seen by player 9 with alliance 0, this test fails and the next
    // one gives Other.
    if (alliance > 0 && alliance == account->GetInt64Param("AllianceID")) {
        return WildMapBuilding_Relation_SelfAlliance;
    }
    if (gatherer > 0) return WildMapBuilding_Relation_Other;
    return WildMapBuilding_Relation_None;
}

bool WorldMap_CheckIsTheSameAlliance(int64_t user1, int64_t alliance1, int64_t user2,
                                     int64_t alliance2) {
    // The same user is enough, with or without an alliance. Users 5 and 6 in alliance 3 match;
    // users 5 and 6 with alliance 0 on both sides do not.
    return user1 == user2 || (alliance1 > 0 && alliance1 == alliance2);
}

void WorldMap_UpdateTriggerLoading(int x, int y) {
    qorex::CWildMapBuilding* b =
        qorex::CActorManger::GetInstance()->FindWildMapBuildingByTilePos(x, y);
    // The trigger overlay goes into the same slot as the name plates and bars, so a building that
    // already shows one keeps it, and repeated calls do not create a second layer.
    if (!b || b->GetCommShowLayer()) return;
    std::shared_ptr<engine::Widget> layer = UI_CreatePageLayer(kWorldMapTriggerLayout);
    if (!layer) return;
    layer->setVisible(true);
    b->SetCommShowLayer(layer);
    layer->setLocalZOrder(1);
}

void WorldMapMsg_OnTILE_INFO_ACK(const std::string& body) {
    protocol::TileDetailInfo answer;
    if (!game::proto::Parse(answer, body)) {
        script::log().warn("{}: body is no TileDetailInfo, dropped",
                           byname::WorldMapMsg_OnTILE_INFO_ACK.name());
        return;
    }
    // Every answer ends the wait its request started, also one that no longer matches the
    // tapped tile: the touches would otherwise stay blocked until the time-out.
    WaitingConnnect_End();
    const int type = answer.tiletype();
    // The type alone is not enough: the matching sub-message must be present as well, here and in
    // the two branches below. An answer without it ends the wait and opens nothing.
    if (WorldMap_TileTypeIsRes(type) && answer.has_res()) {
        qorex::CWildMapBuilding* b =
            qorex::CActorManger::GetInstance()->FindWildMapBuildingByTilePos(answer.pos().xpos(),
                                                                             answer.pos().ypos());
        // The building can have gone or changed between request and answer, so it is looked up
        // again by the tile in the answer. The count is stored before the menu is refreshed, so
        // the menu can show the new number.
        if (!b || b->GetType() != enActorType_WildResBuilding) return;
        b->SetResCnt(answer.res().cnt());
        WorldmapBuilding_RefreshBuildingMenu();
    } else if (type == TILE_REBEL && answer.has_rebel()) {
        WorldMapMsg_OpenRebelPage(answer.rebel(), type);
    } else if (type == TILE_TEMPLE && answer.has_temple()) {
        // Temples share the rebel page; the tile type passed along tells the two apart.
        WorldMapMsg_OpenRebelPage(answer.temple(), type);
    }
}

void WorldMapMsg_OnRELOCATE_CITY_NTF(const std::string& body) {
    protocol::RelocateNtfInfo notice;
    if (!game::proto::Parse(notice, body)) {
        script::log().warn("{}: body is no RelocateNtfInfo, dropped",
                           byname::WorldMapMsg_OnRELOCATE_CITY_NTF.name());
        return;
    }
    qorex::CAccountData* account = GetAccountData();
    qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    if (!account || !logic) return;
    const int sx = notice.srcpos().pos().xpos(), sy = notice.srcpos().pos().ypos();
    const int dx = notice.dstpos().pos().xpos(), dy = notice.dstpos().pos().ypos();
    const int state = logic->GetCurrentStateType();
    // The city is recognised as the player's own by its old tile, which must equal the stored home
    // position. The notice of another player's move skips this block and goes on to the effects.
    if (worldmap_HomePosX() == sx && worldmap_HomePosY() == sy) {
        // The new position is written to the menu bar and the account before standOnHome can run
        // below, since that reads the home position again.
        byname::MainMenuBar_SetHomePos(dx, dy);
        account->SetIntParam("XPos", dx);
        account->SetIntParam("YPos", dy);
        account->SetPlayerTilePos(dx, dy);
        // With the city scene open there is no map camera to move, so the tile is noted as the
        // focus for the next entry to the map. On the world map the camera moves just when the new
        // tile is outside the screen.
        if (state == enGameState_MainCity) {
            logic->SetEnterWildMapFocusTilePos(dx, dy);
        } else if (state == enGameState_WildMap &&
                   !qorex::CQXUtils::CheckMapPosInScreen(
                       qorex::CQXUtils::GetMapPosByTilePos(point(dx, dy)))) {
            // The camera follows the city; the armies of the map stay as they are.
            standOnHome();
        }
    }
    // The effects and the removal below concern map actors, so the city scene stops here, after
    // the home position has been updated.
    if (state == enGameState_MainCity) return;
    const auto effect = [](const char* file, int x, int y) {
        // Each end of the move is tested on its own: a city that leaves the screen shows the
        // departure effect without the arrival one.
        if (!qorex::CQXUtils::CheckTileInCurrentScreen(x, y, 0)) return;
        if (engine::Node* particle = qorex::CQXUtils::CreateParticlePlayOnceByName(file)) {
            particle->setPosition(qorex::CQXUtils::GetMapPosByTilePos(point(x, y)));
        }
    };
    effect("city_transport_1.bin", sx, sy);
    effect("city_transport_2.bin", dx, dy);
    // A notice with the same source and destination must not remove the building, which still
    // stands on that tile. The building at the destination is not created here.
    if (sx != dx || sy != dy) {
        qorex::CActorManger::GetInstance()->RemoveWildMapBuildingByTilePos(sx, sy);
    }
}

void WorldMapMsg_OnFORCE_RELOCATE_NTF(const std::string& body) {
    protocol::TilePos pos;
    if (!game::proto::Parse(pos, body)) {
        script::log().warn("{}: body is no TilePos, dropped",
                           byname::WorldMapMsg_OnFORCE_RELOCATE_NTF.name());
        return;
    }
    qorex::CWildMapBuilding* b =
        qorex::CActorManger::GetInstance()->FindWildMapBuildingByTilePos(pos.xpos(), pos.ypos());
    // The effect belongs to a city: an empty tile or another kind of building gets none. Nothing
    // is moved or removed by this notice.
    if (b && b->GetType() == enActorType_WildCityBuilding) {
        b->PlayParicleByName(kForcedEffect, false, enMapZorder_Paricle);
    }
}
