// The harvest bubbles of the city: the function bubbles over buildings, the trading post's
// harvest answer, and the table of amounts shown before a change, which the resource, power and
// player-record handlers write and the menu bar's number animation reads.
#pragma once

#include "game/UISystem/RewardShowManager.h"

#include <string>
#include <unordered_map>

namespace protocol {
class HarvestResAckInfo;
}

// Resource type (RES_FOOD .. RES_DIAMOND, RES_POWER) to the amount shown before the last change.
std::unordered_map<int, double>& g_Harvest_Res_PerNum();

// The harvest's reward: the collected amounts above 0 by resource type.
RewardResTable Harvest_Res_RewardTable(const protocol::HarvestResAckInfo& info);
// HARVEST_RES_ACK: shows the collected amounts and the multiplier; nothing is stored (the
// resource notification brings the new amounts).
void Harvest_Res_HarvestSucc(const std::string& body);

// ---- Function bubbles (Harvest_Res_Bubbles.cpp)
namespace qorex {
class CMainCityBuilding;
}
#include "engine/Widget.h"

#include <string_view>

// Shows the function bubble of a building: makes its bubble layer "UI/BuildTopFloat" when it has
// none (a new layer pops in), puts the icon on the function button, binds the touch handler (the
// button's 64-bit user data is the building id), sets the function state and redisplays.
void Harvest_Res_OpenPage(qorex::CMainCityBuilding* actor, std::string_view icon,
                          engine::Widget::TouchCallback handler);
// Clears the function state and redisplays; nothing for a missing actor.
void Harvest_CloseTopFLoatLayer(qorex::CMainCityBuilding* actor);
// The bubbles' touch handlers (touch end): the trading post's harvest sends HARVEST_RES_REQ; the
// others open the hospital, hero, dock shop, talent or wall repair page. Each hides the bubble,
// closes the ring menu and runs a memory collection.
void Harvest_Res_EventHarvest(engine::Widget* sender, engine::TouchEventType type);
void Harvest_Res_EventOpenHospital(engine::Widget* sender, engine::TouchEventType type);
void Harvest_Res_EventOpenHero(engine::Widget* sender, engine::TouchEventType type);
void Harvest_Res_EventOpenDockShop(engine::Widget* sender, engine::TouchEventType type);
void Harvest_Res_EventOpenTemple(engine::Widget* sender, engine::TouchEventType type);
void Harvest_Res_EventOpenWallRepair(engine::Widget* sender, engine::TouchEventType type);
// The function button inside the bubble's function panel.
inline constexpr int kTopFloatFunctionButton = 1;
