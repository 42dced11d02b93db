// The city scene's set-up from the account's buildings, and each actor's look kept in step with
// its record when a building starts, upgrades or finishes.
#include "engine/ImageView.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/gamelevel_common.h"
#include "game/SceneMap/maincity/Neighbours.h"
#include "game/SceneMap/maincity/maincity.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/names/SpeedUpPage_Names.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"
#include "qorex/CParticleEffect.h"
#include "qorex/CParticleManager.h"
#include "qorex/CProgManager.h"
#include "qorex/CQXUtils.h"

namespace {

using qorex::CMainCityBuilding;

// The building look's scale by type: 1.0 for every type 1 to 24.
constexpr float kBuildingEffectScale = 1.0f;
const engine::Vec2 kStadiumFocusSpot{2995, 1130};

// The statuses that have an actor in the city. The set-up and the later refresh share this test,
// so a record in any other status is skipped by both.
bool shownStatus(int status) {
    return status == BSTATUS_NORMAL || status == BSTATUS_BUILD || status == BSTATUS_UPGRADE;
}

// Places the actor of a slot: visible, with its touch shape, in the map at the slot's position
// and scale. The ghosts use it too.
void placeOnSlot(CMainCityBuilding* actor, const qorex::CMapPosInfo& slot,
                 const qorex::CTouchWidgetInfo& touch) {
    actor->SetVisible(true);
    actor->SetMainCityBuildingTouchWidget(touch.GetPosition(), touch.GetAnchor(), touch.GetSize());
    qorex::CActorManger::GetInstance()->AddActorInMap(actor, false);
    actor->SetPosition(slot.GetPosition());
    actor->SetScaleX(slot.GetScaleX());
    actor->SetScaleY(slot.GetScaleY());
}

// The actor of one building record; nothing when its slot or touch shape is missing.
CMainCityBuilding* createBuildingActor(const qorex::CQXBaseData& record) {
    // The building's values are read from the record's property bag; "Pos" selects both the slot
    // and the touch shape.
    const qorex::QXProperty* bag = record.GetSubParam();
    const int pos = bag->GetInt("Pos");
    const qorex::CMapManager* map = qorex::CMapManager::GetInstance();
    const qorex::CMapPosInfo* slot = map->GetBuildingPosInfoByPosId(pos);
    const qorex::CTouchWidgetInfo* touch = map->GetBuildingTouchWidgetInfoByPosId(pos);
    // Tested before the actor is created, so a record without a place in the map leaves no
    // unplaced actor behind.
    if (!slot || !touch) return nullptr;
    const int type = bag->GetInt("Type");
    CMainCityBuilding* actor = qorex::CActorManger::GetInstance()->CreateMainCityBuilding(
        bag->GetInt64("ID"), type, pos, enMainCityBuildingNormal);
    if (!actor) return nullptr;
    placeOnSlot(actor, *slot, *touch);
    actor->CreateBuildingEffect(kBuildingEffectScale);
    // The dock is lifted to the normal UI layer, except in the reduced variant, where it keeps its
    // default order.
    if (!Util_IsGooglePlay_PlanB() && type == MainCity_Type_Dock)
        actor->SetZOrder(enMapZorder_NormalUI);
    return actor;
}

// Plays a one-off map effect at a map position, above the buildings in the sky layer; a file that
// can't be loaded is skipped silently.
void playParticleInMap(const char* file, engine::Vec2 at) {
    auto effect = qorex::CParticleManager::GetInstance()->CreateParticleEffect(file);
    if (!effect) return;
    qorex::CQXUtils::AddInMap(effect, enMapZorder_Sky);
    effect->setPosition(at);
    qorex::PlayParticleEffect(*effect, 0);
}

qorex::CGameMapLevel* currentScene() {
    return qorex::CGameLogic::GetInstance()->GetCurGameMapLevel();
}

}  // namespace

// Used by the ghosts: the same placement.
void maincity_placeActorOnSlot(CMainCityBuilding* actor, const qorex::CMapPosInfo& slot,
                               const qorex::CTouchWidgetInfo& touch) {
    placeOnSlot(actor, slot, touch);
}

// The cinematic step runs for every kind of scene; the camera part is for the world map only.
void GameLevel_RunScript(int sceneKind) {
    neighbour::Cinematic_Run();
    if (sceneKind != GameMapLevelType_Wild) return;
    const int64_t follow = GameLevel_GetWildLevelCameraFollowArmyID();
    // The stored id is 0 when no army is followed, so the camera stays where it is.
    if (follow <= 0) return;
    const qorex::CArmy* army =
        qorex::CActorManger::GetInstance()->FindArmyByUniID(static_cast<int>(follow));
    qorex::CGameMapLevel* scene = currentScene();
    // The army may not be on the map, for instance after it has gone home; then the camera isn't
    // moved, and the stored id is kept.
    if (army && scene) scene->SetToCamera(army->GetPosition(), false);
}

// Builds the city in a fixed order: the building actors come first, because the progress loop, the
// library's help bubble and the senate light all look them up afterwards.
void maincity_setCityBuildings() {
    qorex::CAccountData* account = GetAccountData();
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    for (int i = 0; i < account->GetBuildingInfoLen(); ++i) {
        const qorex::CQXBaseData* record = account->GetBuildingInfoByIndex(i);
        // The returned actor isn't needed here, and a null result for a record without a slot just
        // leaves that building out.
        if (record && shownStatus(record->GetSubParam()->GetInt("Status")))
            createBuildingActor(*record);
    }
    // The reduced variant goes without the nation flag and, further down, the stadium effect.
    const bool reduced = Util_IsGooglePlay_PlanB();
    if (!reduced) maincity_SetNationFlagInMainCity();

    const qorex::CMapManager* map = qorex::CMapManager::GetInstance();
    for (int i = 0; i < map->GetMCTouchAreaTouchWidgetInfoCount(); ++i) {
        const qorex::CTouchWidgetInfo* area = map->GetMCTouchAreaTouchWidgetInfoByIndex(i);
        // Touch areas are invisible to the account's records: they come from the map's own table,
        // and each gets the position, anchor and size listed there.
        qorex::CMainCityTouchArea* actor =
            area ? actors->CreateMainCityTouchArea(area->GetPosId()) : nullptr;
        if (actor)
            actor->SetMainCityTouchAreaTouchWidget(area->GetPosition(), area->GetAnchor(),
                                                   area->GetSize());
    }

    const qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    for (int i = 0; i < progs->GetProgDataCount(enProgType_Build); ++i) {
        const qorex::CProgData* prog = progs->GetProgDataByTypeIndex(enProgType_Build, i);
        // A build progress has the id of its building, so the actor is found directly. A building
        // whose status gave it no actor is passed over.
        CMainCityBuilding* actor =
            prog ? actors->FindMainCityBuildingById(prog->GetProgID()) : nullptr;
        if (!actor) continue;
        actor->PlayInBuildingEffect();
        // Offers help again for work that was already running when the scene was opened; the
        // function itself drops the offer without an alliance or when a request is stored.
        maincity_openBuildingAllianceHelp(actor, enProgType_Build, prog->GetProgID());
    }
    // 0 means no particular research, so the first one in the progress list is used.
    maincity_setlibraryAllianceHelpButtonForResearch(0);
    maincity_refreshBuildingCanBuild();
    maincity_refreshBuildingLvSignInfo();

    qorex::CGameMapLevel* scene = currentScene();
    const CMainCityBuilding* senate = actors->FindMainCityBuildingByType(MainCity_Type_Senate);
    // The light hangs at the senate's x position but at the full height of the map's inner
    // container, so it falls from the top edge.
    if (senate && scene)
        playParticleInMap("scene_light_3.bin",
                          {senate->GetPosition().x, scene->GetInnerContainerSize().height});
    if (!reduced) playParticleInMap("UI_focus_stadium.bin", kStadiumFocusSpot);
    // Sorting comes last, once all actors are in the container, so that the new ones take part in
    // it.
    if (scene) scene->SetSortScrollViewContainer();
}

// Brings the actor on a slot in line with its record after a change of status. Without a scene, a
// record or a shown status it leaves everything untouched.
void maincity_refreshCityDisplay(int64_t buildingId, int posId) {
    qorex::CGameMapLevel* scene = currentScene();
    const qorex::CQXBaseData* record = GetAccountData()->GetBuildingInfoById(buildingId);
    if (!scene || !record) return;
    const int status = record->GetSubParam()->GetInt("Status");
    if (!shownStatus(status)) return;

    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    // Searched by slot and not by id, because the actor standing there may be the lot's ghost,
    // which gets this building's id only further down.
    CMainCityBuilding* actor = actors->FindMainCityBuildingByPos(posId);
    const bool found = actor != nullptr;
    if (found) {
        actor->FinishBuildingCanBuiltEffect();
        // The lot's ghost is the building from now on: its ring menu is a building's.
        actor->SetBuildShowState(qorex::enMainCityBuildingNormal);
    } else {
        // The new actor may be null, so the code below uses actor only when one was found.
        actor = createBuildingActor(*record);
    }

    if (status == BSTATUS_NORMAL) {
        if (found) {
            // The id is set before anything else, so that later lookups by building id reach this
            // actor, including maincity_delayPlayBuildingFinishEffect.
            actor->SetUniID(buildingId);
            actor->SetTopFloatState(enMainCityTopFloatFinish, false);
            // Work is over, so neither a free finish nor alliance help applies; both states are
            // cleared first and one refresh then redraws the bubbles.
            actor->SetTopFloatState(enMainCityTopFloatAllianceHelp, false);
            CommUIFunc_RefreshMainCityBuildingTopFloatDisplay(actor);
            actor->StopInBuildingEffect();
            actor->SetBuildingFinishFlag(true);
            // The speed-up page asks for the finish effect when it closes.
            if (!UI_HasPageLayer(kSpeedUpPage)) actor->PlayBuildingFinishEffect();
        }
        // Level 1 means the wall has just been built, which is when the walls first appear; a
        // later upgrade finishes with a higher level and skips this.
        if (posId == kMainCityWallSlot && record->GetSubParam()->GetInt("Level") == 1)
            scene->ShowMainCityWalls();
    } else if (found && status == BSTATUS_BUILD) {
        actor->SetUniID(buildingId);
        actor->PlayInBuildingEffect();
    } else if (found && status == BSTATUS_UPGRADE) {
        actor->PlayInBuildingEffect();
        // An upgrade offers alliance help right away, with the actor's id serving as the progress
        // id.
        maincity_openBuildingAllianceHelp(actor, enProgType_Build, actor->GetUniID());
    }
    scene->SetSortScrollViewContainer();
}

// Plays the finish effect that maincity_refreshCityDisplay holds back while the speed-up page is
// open; a building no longer in the scene is ignored.
void maincity_delayPlayBuildingFinishEffect(int64_t buildingId) {
    if (CMainCityBuilding* actor =
            qorex::CActorManger::GetInstance()->FindMainCityBuildingById(buildingId))
        actor->PlayBuildingFinishEffect();
}

void maincity_SetNationFlagInMainCity() {
    qorex::CGameMapLevel* scene = currentScene();
    // Only the city scene has the flag node, so any other map level leaves early.
    if (!scene || scene->GetMapLevelType() != GameMapLevelType_City) return;
    // The cast gives null both when no node has the tag and when the node isn't an image.
    auto* flag = dynamic_cast<engine::ImageView*>(
        scene->GetNodeFromContainerByTag(enMapZorder_Bottom, kMainCityFlagTag));
    if (!flag) return;
    const std::string image = neighbour::userOption_Language_GetCurFlagImage();
    // Without an image name the flag keeps the picture it already has.
    if (!image.empty()) flag->loadTexture(image, engine::TextureResType::Plist);
}

// Uses the map's slot table and not an actor, so the camera can also go to a lot where nothing is
// built yet.
void maincity_SetToCamera(int buildingType) {
    // A camera move still running would otherwise carry on and pull the view away from the new
    // spot.
    qorex::CQXUtils::StopMapCameraMoving();
    qorex::CGameMapLevel* scene = currentScene();
    const qorex::CMapPosInfo* slot =
        qorex::CMapManager::GetInstance()->GetBuildingPosInfoByType(buildingType);
    if (scene && slot) scene->SetToCamera(slot->GetPosition(), false);
}

// Returns 0 when the city has no actor of the type, so callers can compare levels without a
// separate test for existence.
int maincity_getMainCityBuildingLvByType(int buildingType) {
    const CMainCityBuilding* actor =
        qorex::CActorManger::GetInstance()->FindMainCityBuildingByType(buildingType);
    return actor ? actor->GetBuildLevel() : 0;
}

// Areas 1 to 4 all open the same soldier overview; any other id does nothing.
void maincity_clickTouchAreaObj(int touchAreaId) {
    if (touchAreaId >= 1 && touchAreaId <= 4) neighbour::Soldier_Overview_EventOpen();
}
