// Rally information for the march list: one rally asked by its leader, its answer written into
// the rows of the player's troops waiting in it.
#include "game/ui/rallyinfo/RallyInfo.h"

#include "CProto.pb.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger.h"
#include "game/Util.h"
#include "game/other/CommonUIFunc.h"
#include "game/protobuf/MessageOps.h"
#include "qorex/CDataManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/CTimedWidgets.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Registry.h"

#include <algorithm>

// Asks the server about one rally and writes the answer into the rows of the open march list. The
// request carries just the leader's user id, and the answer finds its rows through the same id,
// which each row keeps in its activity text, so no pending request is remembered here. The answer
// handler parses the body and sends the rally either to the alliance war page or to the row
// refresh, which takes the target's name from the defender or the rally type. The load step has to
// run first, since it defines the script names and ties the answer's command to its handler.
void RallyInfo_SendGetReq(int64_t leaderUserId) {
    if (leaderUserId <= 0) {
        script::log().debug("RALLY_GET_REQ: leader id {} is no user; not sent", leaderUserId);
        return;
    }
    protocol::SingleUserID request;
    request.set_userid(leaderUserId);
    Packet_Full(RALLY_GET_REQ, request);
}

void WorldMapMsg_OnRALLY_GET_ACK(const std::string& body) {
    protocol::RallyInfo rally;
    if (!game::proto::Parse(rally, body)) {
        script::log().warn("RALLY_GET_ACK: body does not parse ({} bytes)", body.size());
        return;
    }
    // The alliance war page takes the answer whole, even with the march list open beside it.
    if (UI_GetPageLayerByName(kRallyAllianceWarPage)) {
        // The target is called by its script name with the parsed message. The return after it
        // leaves the march list's rows as they were.
        static const script::FuncName alliance("union_rally_refresh_RallyInfoItem");
        alliance.call<void(const protocol::RallyInfo&)>(rally);
        return;
    }
    RallyInfo_RefreshMarchListRows(rally);
}

// A defending player takes precedence over the rally type: with alliance "ABC" and name "Rex" the
// result is "(ABC)Rex", without an alliance just "Rex". The type is looked at only when the
// defender's user id is 0 or less.
std::string RallyInfo_TargetName(const protocol::RallyInfo& rally) {
    const protocol::RallyUser& defender = rally.defender();
    if (defender.userid() > 0) {
        if (defender.alliance().allianceid() > 0)
            return "(" + defender.alliance().abbr() + ")" + defender.name();
        return defender.name();
    }
    switch (rally.type()) {
        case RALLY_TYPE_CITY:
            return GetGameTextChar("LC_COMMON_Ui_City");
        case RALLY_TYPE_REBEL: {
            // An unset submessage would read as defaults and look up configuration id 0, so its
            // presence is tested first.
            if (!rally.targettile().has_simplerebel()) return "";
            const qorex::CDataRow* warrior =
                CommUIFunc_GetWarriorDataByCfgId(rally.targettile().simplerebel().cfgid());
            return warrior ? GetGameTextChar(warrior->GetChar("STR_LC_T")) : "";
        }
        case RALLY_TYPE_RES:
            return GetGameTextChar(CommUIFunc_GetResNameByTileType(rally.targettile().tiletype()));
        case RALLY_TYPE_TEMPLE:
            return GetGameTextChar("LC_BUILD_Trade_Temple_self");
        default:
            return "";
    }
}

// Does nothing unless the march list is open, so a late answer is harmless to a closed page.
// Several rows can hold the same leader, so the loop goes through the whole list and does not stop
// at the first match.
void RallyInfo_RefreshMarchListRows(const protocol::RallyInfo& rally) {
    engine::Widget* page = UI_GetPageLayerByName(kRallyMarchListPage);
    engine::ListView* list = UI_GetListView(page, kRallyMarchList);
    if (!list) return;
    const int64_t now = GetCurrServerTime();
    const int64_t leader = rally.attacker().userid();
    if (leader <= 0) return;  // rows outside a rally hold 0
    const std::string target = RallyInfo_TargetName(rally);
    const int misc = rally.targettile().misc();
    // Packs the tile into one integer: x 300 and y 200 give 200 * 1024 + 300 = 205100. The reader
    // of the icon's user data has to unpack it with the same factor, and x must stay below 1024.
    const int tileKey =
        qorex::CQXUtils::GetPosYByMisData(misc) * 1024 + qorex::CQXUtils::GetPosXByMisData(misc);
    // Without both times a row still gets its tile key, name and troop count, but its timer
    // widgets are left untouched.
    const bool timed = rally.progstart() > 0 && rally.progend() > 0;
    // Whole seconds from milliseconds: an end 12900 ms ahead gives 12, and an end already past is
    // held at 0.
    const double left = std::max<int64_t>(0, (rally.progend() - now) / 1000);
    for (const engine::NodePtr& item : list->getItems()) {
        engine::Node* row = item.get();
        engine::Text* activity = UI_GetText(row, kRallyRowActivity);
        engine::Node* icon = UI_GetNode(row, kRallyRowIcon);
        engine::Text* name = UI_GetText(row, kRallyRowTarget);
        engine::Text* troops = UI_GetText(row, kRallyRowTroops);
        engine::LoadingBar* bar = UI_GetLoadingBar(row, kRallyRowBar);
        engine::Node* barBg = UI_GetNode(row, kRallyRowBarBg);
        engine::Text* caption = UI_GetText(row, kRallyRowCaption);
        engine::TextBMFont* barLabel = UI_GetTextBMFont(row, kRallyRowBarLabel);
        engine::TextBMFont* countdown = UI_GetTextBMFont(row, kRallyRowCountdown);
        engine::Node* decoration = UI_GetNode(row, kRallyRowDecoration);
        // A row missing one of these widgets is skipped whole, so no row is half written. The null
        // tests stand before the leader comparison because that comparison reads the activity
        // text.
        if (!activity || !icon || !name || !troops || !bar || !barBg || !caption || !barLabel ||
            !countdown || !decoration || activity->getUserInt64() != leader)
            continue;
        icon->setUserInt(tileKey);
        name->setString(target);
        troops->setString(std::to_string(rally.myoffercnt()));
        if (!timed) continue;
        // The casts give the braced list a single element type, which the loop needs to deduce it
        // from different widget classes.
        for (engine::Node* n :
             {static_cast<engine::Node*>(bar), barBg, static_cast<engine::Node*>(barLabel),
              static_cast<engine::Node*>(caption), static_cast<engine::Node*>(countdown),
              decoration})
            n->setVisible(true);
        caption->setString(GetGameTextChar("LC_COMMON_Time_Until_March"));
        // No end is watched here: a rebuild of the list asks again.
        qorex::StartCountDown(countdown, left);
        qorex::StartCountDown(barLabel, left);
        // The bar takes the raw start and end times, unlike the two labels above, which take the
        // seconds left.
        qorex::StartTimedLoadingBar(bar, rally.progstart(), rally.progend());
    }
}

void RallyInfo_Load() {
    script::Registry& r = script::Registry::instance();
    r.define<void(int64_t)>("RallyInfo_SendGetReq", RallyInfo_SendGetReq);
    r.define<void(const protocol::RallyInfo&)>("RallyInfo_RefreshMarchListRows",
                                               RallyInfo_RefreshMarchListRows);
    // The registration below passes this name as a plain string, so both spellings must stay the
    // same.
    r.define<qorex::calls::PacketHandler>("WorldMapMsg_OnRALLY_GET_ACK",
                                          WorldMapMsg_OnRALLY_GET_ACK);
    // The march list registers the same name; a second registration of it is ignored.
    if (qorex::ClientSinkCallbackMgr* callbacks = qorex::ClientSinkCallbackMgr::GetInstance())
        callbacks->RegisterScriptFunc(RALLY_GET_ACK, "WorldMapMsg_OnRALLY_GET_ACK");
}
