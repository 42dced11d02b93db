// The harvest bubbles of the city: the function bubbles over buildings, the trading post's
// harvest answer, and the table of amounts shown before a change, which the resource, power and
// player-record handlers write and the menu bar's number animation reads.
#pragma once

#include "game/names/Harvest_Res_Names.h"

#include "game/UISystem/RewardShowManager.h"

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

// The trading post's harvest is held back on the client: a touch sends one request and stamps
// the building with the server time; the bubble stays away until a whole harvest interval has
// passed since the later of the building's CDTime and that stamp (the server may move CDTime
// late, or not at all), and no second request goes out before an answer or the bubble's return
// (so a lost or refused answer holds the harvest back one interval at most).
void Harvest_Res_NoteHarvestSent(int64_t buildingId);
void Harvest_Res_ForgetAwaiting(int64_t buildingId);
bool Harvest_Res_IsAwaitingAnswer(int64_t buildingId);
int64_t Harvest_Res_LastHarvestTime(int64_t buildingId, int64_t serverCdTime);

// ---- Function bubbles (Harvest_Res_Bubbles.cpp)
namespace qorex {
class CMainCityBuilding;
}

// Shows the function bubble of a building: makes its bubble layer "UI/BuildTopFloat" when it has
// none (a new layer's three panels breathe), puts the icon on the icon button, binds the touch
// handler to the touch area (its 64-bit user data is the building id; the trading post's also
// sounds "UI_Harvest.ogg" when pressed), sets the function state and redisplays.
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
// Inside the bubble's function panel: the icon button and the touch area over it.
inline constexpr int kTopFloatFunctionIcon = 999;
inline constexpr int kTopFloatFunctionTouchArea = 6;
inline constexpr const char* kHarvestPressSound = "UI_Harvest.ogg";
