// The module `message/CommMsg`: its 32 bindings and the server clock. The handlers live in
// CommMsgAccount.cpp (account state) and CommMsgCity.cpp (buildings, troops, items, tutorial);
// the once-a-frame refreshes of the hottest ones in CommMsgRefresh.cpp.
#include "game/message/CommMsg/CommMsg.h"
#include "game/message/CommMsg/CommMsgMarks.h"

#include "CProto.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Util/Util.h"
#include "game/protobuf/MessageOps.h"

#include "qorex/CGameLogic.h"
#include "qorex/CQXUtils.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/Host.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/Registry.h"

namespace {

// Just one of `handler` and `view` is set in each row, and loadCommMsg tests `view` first. The
// name ties the two registrations together: the registry defines the function under it, and the
// callback manager maps the command to the same name.
struct Binding {
    int command;
    const char* name;
    void (*handler)(const std::string&);
    // A handler that reads the body where the socket put it (then `handler` is null).
    void (*view)(std::string_view) = nullptr;
};

// In the order of registration.
const std::vector<Binding>& bindings() {
    // Three rows, BUILD_PROG_NTF, RES_NTF and SYNC_RES_NTF, pass nullptr and then a view handler.
    // A handler whose parameter changes between std::string and std::string_view must change its
    // column here too.
    static const std::vector<Binding> table = {
        {TIME_NTF, "CommMsg_OnTimeNtf", CommMsg_OnTimeNtf},
        {SYNC_MISC, "CommMsg_OnSyncMiscInfo", CommMsg_OnSyncMiscInfo},
        {BUILDING_NTF, "CommMsg_OnBuildingNtf", CommMsg_OnBuildingNtf},
        {BUILD_PROG_NTF, "CommMsg_OnBuildingProgNtf", nullptr, CommMsg_OnBuildingProgNtf},
        {BUILD_COMPLETE_NTF, "CommMsg_OnBuildingCompleteNtf", CommMsg_OnBuildingCompleteNtf},
        {RES_NTF, "CommMsg_OnResNtf", nullptr, CommMsg_OnResNtf},
        {SYNC_RES_NTF, "CommMsg_OnNewResNtf", nullptr, CommMsg_OnNewResNtf},
        {TROOP_NTF, "CommMsg_OnTroopNtf", CommMsg_OnTroopNtf},
        {USER_INFO_NTF, "CommMsg_OnUserInfoNtf", CommMsg_OnUserInfoNtf},
        {BUFF_LIST_NTF, "CommMsg_OnBuffListNtf", CommMsg_OnBuffListNtf},
        {USER_PVE_NTF, "CommMsg_OnUserPVEInfoNtf", CommMsg_OnUserPVEInfoNtf},
        {USER_MAP_NTF, "CommMsg_OnUserMapInfoNtf", CommMsg_OnUserMapInfoNtf},
        {BUILD_UPDATE_NTF, "CommMsg_OnBuildUpdateNtf", CommMsg_OnBuildUpdateNtf},
        {MAP_USER_LIST, "CommMsg_OnMapUserListNtf", CommMsg_OnMapUserListNtf},
        {USER_ITEMS_NTF, "CommMsg_OnUserItemsNtf", CommMsg_OnUserItemsNtf},
        {ITEM_UPDATE_NTF, "CommMsg_OnUpdateUserItem", CommMsg_OnUpdateUserItem},
        {BUILDING_FREE_INFO_NTF, "CommMsg_OnBUILDING_FREE_INFO_NTF",
         CommMsg_OnBUILDING_FREE_INFO_NTF},
        {CONNECT_KICK_NTF, "CommMsg_OnCONNECT_KICK_NTF", CommMsg_OnCONNECT_KICK_NTF},
        {BUY_ITEM_ACK, "CommMsg_OnBuyItemAck", CommMsg_OnBuyItemAck},
        {USE_ITEM_ACK, "CommMsg_OnUseItemAck", CommMsg_OnUseItemAck},
        {SAVE_PLAYER_GUIDE_ACK, "CommMsg_OnSaveGuideAck", CommMsg_OnSaveGuideAck},
        {PRIVATE_REBEL_ACK, "CommMsg_OnPrivateRebelAck", CommMsg_OnPrivateRebelAck},
        {REQUEST_ONE_REBEL_POS_ACK, "CommMsg_OnGuideRebelAck", CommMsg_OnGuideRebelAck},
        {SYNC_GOD_INFO, "CommMsg_OnMyGodInfoNtf", CommMsg_OnMyGodInfoNtf},
        {SYNC_USER_BONUS, "CommMsg_OnSyncUserBonus", CommMsg_OnSyncUserBonus},
        {SYNC_RESEARCH_SWITCH, "CommMsg_OnSyncResearchSwitch", CommMsg_OnSyncResearchSwitch},
        {POWER_UPDATE_NTF, "CommMsg_OnPowerUpdateNtf", CommMsg_OnPowerUpdateNtf},
        {USER_SHIELD_NTF, "CommMsg_OnUserShieldNtf", CommMsg_OnUserShieldNtf},
        {PLAYER_GUIDE_ACK, "CommMsg_OnReloginPLayerGuideAck", CommMsg_OnReloginPLayerGuideAck},
        {SYNC_CHANGE_MISC, "CommMsg_OnChangeMiscNtf", CommMsg_OnChangeMiscNtf},
        {SYNC_USER_MISC, "CommMsg_OnChgUserMiscNtf", CommMsg_OnChgUserMiscNtf},
    };
    return table;
}

// The marks are dropped first, so a refresh marked before a reload does not run after it.
// CommMsg_RunMarkedRefreshes is defined by hand because it belongs to no command and so has no row
// in the table.
void loadCommMsg() {
    game::commmsg::resetRefreshMarks();
    script::Registry& registry = script::Registry::instance();
    registry.define(byname::CommMsg_RunMarkedRefreshes, CommMsg_RunMarkedRefreshes);
    qorex::ClientSinkCallbackMgr* callbacks = qorex::ClientSinkCallbackMgr::GetInstance();
    for (const Binding& b : bindings()) {
        // The two kinds have different signatures, so each is defined under its own call type.
        if (b.view) {
            registry.define<qorex::calls::PacketView>(b.name, b.view);
        } else {
            registry.define<qorex::calls::PacketHandler>(b.name, b.handler);
        }
        // Without a callback manager the names are still defined and can be called through the
        // registry; only the link from command to name is left out.
        if (callbacks) callbacks->RegisterScriptFunc(b.command, b.name);
    }
}

script::ModuleRegistrar commMsgModule({"message/CommMsg", {}, loadCommMsg, nullptr});

}  // namespace

// Derived from bindings() on the first call and then kept, so the list seen outside has the same
// entries in the same order as the one registered at load. A new row in the table shows up here by
// itself.
const std::vector<CommMsgRegistration>& CommMsg_Registrations() {
    static const std::vector<CommMsgRegistration> list = [] {
        std::vector<CommMsgRegistration> out;
        for (const Binding& b : bindings()) out.push_back({b.command, b.name});
        return out;
    }();
    return list;
}

// A body that does not parse, or a missing game logic object, leaves both clock values as they
// were; one without the other would be of no use.
void CommMsg_OnTimeNtf(const std::string& body) {
    protocol::TimeNtfInfo info;
    if (!game::proto::Parse(info, body)) {
        script::log().warn("TIME_NTF: body is not a TimeNtfInfo ({} bytes)", body.size());
        return;
    }
    qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    if (!logic) return;
    // T counts as the server time at receipt: no correction for the transit.
    logic->SetServerTimeT(info.t());
    // Read straight after T is stored, so that both values belong to the same moment. Work placed
    // between the two would enter the offset between server and device clock as an error.
    logic->SetClientTimeT(qorex::CQXUtils::GetTimeInMilliseconds());
    const int state = logic->GetCurrentStateType();
    // Receipts are asked for in these two states only; in other states the notice just sets the
    // clock.
    if (state == qorex::enGameState_MainCity || state == qorex::enGameState_WildMap) PopReceipt();
}
