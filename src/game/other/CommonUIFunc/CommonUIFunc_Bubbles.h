// The bubbles over a city building (of the module `other/CommonUIFunc`): the panels of a
// building's bubble layer, found once per layer.
#pragma once

namespace engine {
class Widget;
}
namespace qorex {
class CMainCityBuilding;
}

// The building's bubble layer as a widget; nullptr without one.
engine::Widget* CommUIFunc_GetTopFloatLayerWidget(qorex::CMainCityBuilding* building);
// The free-finish panel of the building's bubble layer; nullptr without layer or panel.
engine::Widget* CommUIFunc_GetTopFloatFinishPanel(qorex::CMainCityBuilding* building);
