// The function bubbles over city buildings: shown and hidden by the building actors' update,
// and their touch handlers.
#include "engine/Button.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/maincity/Neighbours.h"
#include "game/SceneMap/maincity/maincity.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "game/ui/city/Harvest_Res/Harvest_Res.h"
#include "qorex/CActorManger.h"
#include "script/Log.h"

namespace {

// Shows a touchable function bubble over a city building and handles the touch on it.
// Harvest_Res_OpenPage stores the building's id in the touch area as 64-bit user data, and the
// handlers find the actor again from that id, so no actor pointer is kept between showing and
// touching. The handlers that open a page go through openAndClose, while the harvest handler sends
// its own request; both finish in afterTouch, which hides the bubble again. Whether a bubble shows
// is a state flag on the actor, and each change of the flag is followed by a refresh of the
// display.
qorex::CMainCityBuilding* actorOf(engine::Widget* sender) {
    return sender ? qorex::CActorManger::GetInstance()->FindMainCityBuildingById(
                        sender->getUserInt64())
                  : nullptr;
}

// What every bubble touch does around its own work.
void afterTouch(engine::Widget* sender, bool sound) {
    // The actor may be null, as it is without a sender; the close call accepts that and the sound
    // is skipped, while the ring menu still closes.
    qorex::CMainCityBuilding* actor = actorOf(sender);
    Harvest_CloseTopFLoatLayer(actor);
    StartCloseMainCityBuildPanel();
    if (sound && actor) CommUIFunc_PlayEffAudioByBuildingType(actor->GetBuildType());
    Util_GCScriptMemory();
}

void openAndClose(engine::Widget* sender, engine::TouchEventType type, const char* page,
                  bool sound = true) {
    // A touch reports several phases; acting on its end alone opens the page once per touch.
    if (type != engine::TouchEventType::Ended) return;
    neighbour::OpenPage(page);
    afterTouch(sender, sound);
}

}  // namespace

void Harvest_Res_OpenPage(qorex::CMainCityBuilding* actor, std::string_view icon,
                          engine::Widget::TouchCallback handler) {
    bool created = false;
    engine::Widget* layer = maincity_getTopFloatLayer(actor, &created);
    if (!layer) return;
    engine::Node* panel = UI_GetNode(layer, kTopFloatFunctionPanel);
    if (engine::Button* iconButton = panel ? UI_GetButton(panel, kTopFloatFunctionIcon) : nullptr)
        iconButton->loadTextures(std::string(icon), "", "", engine::TextureResType::Plist);
    if (engine::Button* area = panel ? UI_GetButton(panel, kTopFloatFunctionTouchArea) : nullptr) {
        area->addTouchEventListener(std::move(handler));
        if (actor->GetBuildType() == MainCity_Type_Trade) {
            area->setClickSound(kHarvestPressSound);
            Harvest_Res_ForgetAwaiting(actor->GetUniID());  // a new interval: a new harvest
        }
        area->setUserInt64(actor->GetUniID());
    }
    // The flag comes before the refresh, which redraws the bubble from the actor's state.
    actor->SetTopFloatState(enMainCityTopFloatFunction, true);
    CommUIFunc_RefreshMainCityBuildingTopFloatDisplay(actor);
    // A new layer breathes, all three of its panels; an older one breathes already.
    if (created)
        for (int tag : {kTopFloatFinishPanel, kTopFloatAllianceHelpPanel, kTopFloatFunctionPanel})
            Util_EaseBounceOut(UI_GetNode(layer, tag));
}

void Harvest_CloseTopFLoatLayer(qorex::CMainCityBuilding* actor) {
    if (!actor) return;
    actor->SetTopFloatState(enMainCityTopFloatFunction, false);
    CommUIFunc_RefreshMainCityBuildingTopFloatDisplay(actor);
}

void Harvest_Res_EventHarvest(engine::Widget* sender, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    const int64_t buildingId = sender ? sender->getUserInt64() : 0;
    // A second touch during the wait sends nothing, but it still falls through to afterTouch, so
    // the bubble closes either way.
    if (Harvest_Res_IsAwaitingAnswer(buildingId)) {
        script::log().info("harvest: building {} waits for its answer, nothing sent", buildingId);
    } else {
        Packet_Cmd(HARVEST_RES_REQ);
        Harvest_Res_NoteHarvestSent(buildingId);
    }
    // No building sound here: Harvest_Res_OpenPage already gave the trading post's touch area a
    // press sound.
    afterTouch(sender, false);
}

void Harvest_Res_EventOpenHospital(engine::Widget* sender, engine::TouchEventType type) {
    openAndClose(sender, type, "Hospital_Repair_OpenRepairPage");
}
void Harvest_Res_EventOpenHero(engine::Widget* sender, engine::TouchEventType type) {
    openAndClose(sender, type, "Hero_OpenPage");
}
void Harvest_Res_EventOpenDockShop(engine::Widget* sender, engine::TouchEventType type) {
    openAndClose(sender, type, "Shop_Open");
}
void Harvest_Res_EventOpenTemple(engine::Widget* sender, engine::TouchEventType type) {
    openAndClose(sender, type, "Temple_Believe_OpenTalentPage");
}
void Harvest_Res_EventOpenWallRepair(engine::Widget* sender, engine::TouchEventType type) {
    openAndClose(sender, type, "CityWall_Repair_OpenPage", false);
}
