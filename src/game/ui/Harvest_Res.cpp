// The module `ui/Harvest_Res`: the previous-amount table of the number animations, and the
// answer to the trading post's harvest, shown as a reward pop-up.
#include "game/ui/Harvest_Res.h"

#include "CProto.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/protobuf/MessageOps.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

namespace {

// Turns the harvest answer into a reward pop-up and owns the table of previous amounts. load()
// resets the state and ties HARVEST_RES_ACK to the handler, which parses the body, keeps the
// positive amounts and passes them on with the multiplier. The table of previous amounts takes no
// part in that path; callers fill and read it through the returned reference.
struct State {
    std::unordered_map<int, double> previousAmounts;
};

script::ModuleState<State>& state() {
    static auto* s = new script::ModuleState<State>();
    return *s;
}

void load() {
    state().reset();
    // This name must equal the one given to RegisterScriptFunc below, which receives the string
    // and not the function.
    script::Registry::instance().define<qorex::calls::PacketHandler>("Harvest_Res_HarvestSucc",
                                                                     Harvest_Res_HarvestSucc);
    qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(HARVEST_RES_ACK,
                                                                    "Harvest_Res_HarvestSucc");
}

script::ModuleRegistrar registrar({"ui/Harvest_Res", {}, load, [] { state().drop(); }});

}  // namespace

// The map is live and writable: reading a missing type with operator[] inserts a 0, so use find()
// to test for one.
std::unordered_map<int, double>& g_Harvest_Res_PerNum() {
    return state()->previousAmounts;
}

RewardResTable Harvest_Res_RewardTable(const protocol::HarvestResAckInfo& info) {
    RewardResTable table;
    const std::pair<int, int64_t> amounts[] = {{RES_FOOD, info.foodnum()},
                                               {RES_WOOD, info.woodnum()},
                                               {RES_IRON, info.ironnum()},
                                               {RES_COIN, info.coinnum()}};
    // Food 500, wood 0, iron 0 and coin 20 give a table with food and coin only.
    for (const auto& [type, amount] : amounts)
        if (amount > 0) table[type] = amount;
    return table;
}

void Harvest_Res_HarvestSucc(const std::string& body) {
    protocol::HarvestResAckInfo info;
    if (!game::proto::Parse(info, body)) {
        script::log().warn("HARVEST_RES_ACK: body is no valid message, dropped");
        return;
    }
    RewardShowManager_ShowResReward(Harvest_Res_RewardTable(info), info.crit());
}
