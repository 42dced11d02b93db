// The bubbles over a city building, of the module `other/CommonUIFunc`: which of the three panels
// of the building's bubble layer shows, and where the layer stands.
#include "game/other/CommonUIFunc/CommonUIFunc_Bubbles.h"
#include "engine/Node.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "qorex/CMainCityBuilding.h"
#include "qorex/CMapManager.h"

#include <memory>
#include <vector>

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

// The three panels of a bubble layer, found once per layer: the display is refreshed on every
// build notice inside the free window. A layer's panels are never taken off it, so they stay
// valid while the same layer lives (checked by a weak reference, so no reset is needed).
struct KeptPanels {
    const engine::Node* layer = nullptr;
    std::weak_ptr<const engine::Node> alive;
    engine::Node* function = nullptr;
    engine::Node* finish = nullptr;
    engine::Node* help = nullptr;
    engine::Widget* widget = nullptr;  // the layer as a widget
    engine::Widget* finishWidget = nullptr;
};

const KeptPanels& panelsOf(engine::Node* layer) {
    static std::vector<KeptPanels> kept;
    for (const KeptPanels& p : kept)
        if (p.layer == layer && !p.alive.expired()) return p;
    std::erase_if(kept, [](const KeptPanels& p) { return p.alive.expired(); });
    KeptPanels p;
    p.layer = layer;
    p.alive = layer->weak_from_this();
    p.function = UI_GetNode(layer, kTopFloatFunctionPanel);
    p.finish = UI_GetNode(layer, kTopFloatFinishPanel);
    p.help = UI_GetNode(layer, kTopFloatAllianceHelpPanel);
    p.widget = dynamic_cast<engine::Widget*>(layer);
    p.finishWidget = dynamic_cast<engine::Widget*>(p.finish);
    kept.push_back(p);
    return kept.back();
}

}  // namespace

engine::Widget* CommUIFunc_GetTopFloatLayerWidget(qorex::CMainCityBuilding* building) {
    engine::Node* layer = building ? building->GetTopFloatLayerNode() : nullptr;
    return layer ? panelsOf(layer).widget : nullptr;
}

engine::Widget* CommUIFunc_GetTopFloatFinishPanel(qorex::CMainCityBuilding* building) {
    engine::Node* layer = building ? building->GetTopFloatLayerNode() : nullptr;
    return layer ? panelsOf(layer).finishWidget : nullptr;
}

void CommUIFunc_RefreshMainCityBuildingTopFloatDisplay(qorex::CMainCityBuilding* building) {
    engine::Node* layer = building ? building->GetTopFloatLayerNode() : nullptr;
    if (!layer) return;
    const KeptPanels& panels = panelsOf(layer);
    engine::Node* function = panels.function;
    engine::Node* finish = panels.finish;
    engine::Node* help = panels.help;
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
