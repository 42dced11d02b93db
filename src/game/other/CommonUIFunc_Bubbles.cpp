// The bubbles over a city building, of the module `other/CommonUIFunc`: which of the three panels
// of the building's bubble layer shows, and where the layer stands.
#include "engine/Node.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger.h"
#include "game/Util.h"
#include "game/other/CommonUIFunc.h"
#include "qorex/CMainCityBuilding.h"
#include "qorex/CMapManager.h"

namespace {

// How far above the level sign the bubble stands in the reduced build.
constexpr float kBubbleRaise = 100;
constexpr float kTempleBubbleRaise = 280;

engine::Vec2 bubblePosition(const qorex::CMainCityBuilding& building) {
    if (!Util_IsGooglePlay_PlanB()) return building.GetPosition();
    const qorex::CMapManager* map = qorex::CMapManager::GetInstance();
    const qorex::CMapPosInfo* sign =
        map ? map->GetBuildLvInfoByPosId(building.GetBuildPosId()) : nullptr;
    engine::Vec2 at = sign ? sign->GetPosition() : building.GetPosition();
    at.y += building.GetBuildType() == MainCity_Type_Temple ? kTempleBubbleRaise : kBubbleRaise;
    return at;
}

}  // namespace

void CommUIFunc_RefreshMainCityBuildingTopFloatDisplay(qorex::CMainCityBuilding* building) {
    engine::Node* layer = building ? building->GetTopFloatLayerNode() : nullptr;
    if (!layer) return;
    engine::Node* function = UI_GetNode(layer, kTopFloatFunctionPanel);
    engine::Node* finish = UI_GetNode(layer, kTopFloatFinishPanel);
    engine::Node* help = UI_GetNode(layer, kTopFloatAllianceHelpPanel);
    if (!function || !finish || !help) return;

    layer->setPosition(bubblePosition(*building));

    engine::Node* shown = nullptr;
    if (building->GetTopFloatState(enMainCityTopFloatFinish)) {
        shown = finish;
    } else if (building->GetTopFloatState(enMainCityTopFloatAllianceHelp)) {
        shown = help;
    } else if (building->GetTopFloatState(enMainCityTopFloatFunction)) {
        shown = function;
    }
    for (engine::Node* panel : {function, finish, help}) panel->setVisible(panel == shown);
}
