// The module `ui/Harvest_Res`: the previous-amount table of the number animations, and the
// answer to the trading post's harvest, shown as a reward pop-up.
#include "game/ui/city/Harvest_Res/Harvest_Res.h"

#include "CProto.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Util/Util.h"
#include "game/protobuf/MessageOps.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <algorithm>
#include <unordered_set>

namespace {

// Remembers what the player has harvested until the server catches up, and passes the server's
// answer on as a reward. Harvest_Res_NoteHarvestSent records a building's harvest time and marks
// it as waiting; Harvest_Res_HarvestSucc clears the waiting marks and hands the amounts to the
// reward display. All of it shares one module state, which loadHarvestRes resets before it
// publishes the functions by name and registers the answer's handler.
struct HarvestResState {
    std::unordered_map<int, double> previousAmounts;
    std::unordered_map<int64_t, int64_t> harvestedAt;  // building id -> server ms of the touch
    std::unordered_set<int64_t> awaiting;              // harvests sent and not yet answered
};

// Created on first use and never deleted, so it does not depend on the order in which static
// objects are built or destroyed.
script::ModuleState<HarvestResState>& harvestResState() {
    static auto* s = new script::ModuleState<HarvestResState>();
    return *s;
}

void loadHarvestRes() {
    harvestResState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Harvest_Res_HarvestSucc, Harvest_Res_HarvestSucc);
    r.define(byname::Harvest_Res_SetPerNum,
             [](int resType, double amount) { g_Harvest_Res_PerNum()[resType] = amount; });
    r.define(byname::Harvest_Res_GetPerNum, [](int resType) {
        // Looks up with find, so asking for a resource that was never set gives 0 and adds no
        // entry.
        const auto& shown = g_Harvest_Res_PerNum();
        const auto it = shown.find(resType);
        return it == shown.end() ? 0.0 : it->second;
    });
    r.define(byname::Harvest_Res_LastHarvestTime, Harvest_Res_LastHarvestTime);
    r.define(byname::Harvest_Res_OpenPage, Harvest_Res_OpenPage);
    r.define(byname::Harvest_CloseTopFLoatLayer, Harvest_CloseTopFLoatLayer);
    r.define(byname::Harvest_Res_EventHarvest, Harvest_Res_EventHarvest);
    r.define(byname::Harvest_Res_EventOpenHospital, Harvest_Res_EventOpenHospital);
    r.define(byname::Harvest_Res_EventOpenHero, Harvest_Res_EventOpenHero);
    r.define(byname::Harvest_Res_EventOpenDockShop, Harvest_Res_EventOpenDockShop);
    r.define(byname::Harvest_Res_EventOpenTemple, Harvest_Res_EventOpenTemple);
    r.define(byname::Harvest_Res_EventOpenWallRepair, Harvest_Res_EventOpenWallRepair);
    qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(
        HARVEST_RES_ACK, byname::Harvest_Res_HarvestSucc);
}

script::ModuleRegistrar harvestResModule({"ui/Harvest_Res", {}, loadHarvestRes, [] {
                                              harvestResState().drop();
                                          }});

}  // namespace

// Hands out the live map, not a copy: what a caller changes here is what Harvest_Res_GetPerNum
// reads next.
std::unordered_map<int, double>& g_Harvest_Res_PerNum() {
    return harvestResState()->previousAmounts;
}

// A repeated harvest of the same building overwrites the time, while the waiting mark stays a
// single entry.
void Harvest_Res_NoteHarvestSent(int64_t buildingId) {
    harvestResState()->harvestedAt[buildingId] = GetCurrServerTime();
    harvestResState()->awaiting.insert(buildingId);
}

// Takes back the waiting mark alone; the recorded harvest time stays and still counts in
// Harvest_Res_LastHarvestTime.
void Harvest_Res_ForgetAwaiting(int64_t buildingId) {
    harvestResState()->awaiting.erase(buildingId);
}

bool Harvest_Res_IsAwaitingAnswer(int64_t buildingId) {
    return harvestResState()->awaiting.count(buildingId) > 0;
}

int64_t Harvest_Res_LastHarvestTime(int64_t buildingId, int64_t serverCdTime) {
    const auto it = harvestResState()->harvestedAt.find(buildingId);
    // The later time wins. With a server time of 1000 and a touch at 5000 the result is 5000; once
    // the server reports 5200, that is used. Old touches can therefore stay in the map without
    // harm.
    return it == harvestResState()->harvestedAt.end() ? serverCdTime
                                                      : std::max(serverCdTime, it->second);
}

RewardResTable Harvest_Res_RewardTable(const protocol::HarvestResAckInfo& info) {
    RewardResTable table;
    const std::pair<int, int64_t> amounts[] = {{RES_FOOD, info.foodnum()},
                                               {RES_WOOD, info.woodnum()},
                                               {RES_IRON, info.ironnum()},
                                               {RES_COIN, info.coinnum()}};
    // Amounts of 0 or less are left out, so food 500 with the rest at 0 gives one entry, and a
    // harvest of nothing gives an empty table.
    for (const auto& [type, amount] : amounts)
        if (amount > 0) table[type] = amount;
    return table;
}

void Harvest_Res_HarvestSucc(const std::string& body) {
    protocol::HarvestResAckInfo info;
    // A body that does not parse returns before the waiting marks are cleared, so those buildings
    // go on waiting.
    if (!game::proto::Parse(info, body)) {
        script::log().warn("HARVEST_RES_ACK: body is no valid message, dropped");
        return;
    }
    // The request names no building: an answer ends every harvest waiting for one.
    harvestResState()->awaiting.clear();
    RewardShowManager_ShowResReward(Harvest_Res_RewardTable(info), info.crit());
}
