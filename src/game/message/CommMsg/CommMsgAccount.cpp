// The common notifications of account state: resources, power, shield, city state and bits,
// bonuses, elite unlocks, buffs, the god, the player record, kicks and reward notices.
#include "game/actor/MainCityBuilding.h"
#include "game/message/CommMsg/CommMsg.h"
#include "game/message/CommMsg/CommMsgCalls.h"
#include "game/message/CommMsg/CommMsgMarks.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "game/AccountData.h"
#include "game/Enum/const.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/RewardShowManager.h"
#include "game/Util/Util.h"
#include "game/login/Login/LoginAnswers.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/city/Harvest_Res/Harvest_Res.h"
#include "game/ui/troops/CityWall_Repair.h"

#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/options/Rename/Rename.h"
#include "game/ui/temple/Temple_Believe/Temple_Believe_Page.h"
#include "game/ui/temple/Temple_GodExp.h"
#include "qorex/CAccountData.h"
#include "script/Log.h"

#include <algorithm>
#include <array>

namespace {

// The handlers here call this before they write anything, so a body that does not parse leaves the
// account data and the marks untouched. `what` is the command's name for the log. Taking a view
// lets the string and the string_view handlers share it without a copy.
template <class M>
bool parse(M& message, std::string_view body, const char* what) {
    if (game::proto::Parse(message, body)) return true;
    script::log().warn("{}: body does not parse ({} bytes)", what, body.size());
    return false;
}

// A negative stored amount counts as 0 on screen: -1 gives 0, 250 stays 250. Rolls therefore never
// start below zero.
double shownBefore(double amount) {
    return amount < 0 ? 0 : amount;
}

// The menu bar rolls a label from its previous amount to the stored one.
void runResourceAnimation(int resType) {
    byname::MainCityBuilding_RunMainMenuBarResIconAction(resType);
}

// The shared steps of both resource notifications around `store`, which writes the new amounts:
// what changed is marked for the next frame's refresh (CommMsgRefresh.cpp runs it).
template <class Store>
void applyResources(Store&& store, int reason) {
    using game::commmsg::kShownResources;
    // The code below indexes the small array directly with these kinds, so a kind outside it would
    // read past the end. The check stops that at compile time when a kind is added.
    static_assert(RES_DOMINO < kSmallResourceKinds &&
                  std::all_of(kShownResources.begin(), kShownResources.end(),
                              [](int type) { return type >= 0 && type < kSmallResourceKinds; }));
    game::commmsg::RefreshMarks& marks = game::commmsg::refreshMarks();
    // The kinds read here are all in the small array: read in place, no call per kind.
    const std::array<double, kSmallResourceKinds>& amounts = AccountData_SmallResourceAmounts();
    // `amounts` is a reference to the live values and shows the new ones after store(). The old
    // ones must be copied out before that call, or each comparison below would find no change.
    const double dominoBefore = amounts[RES_DOMINO];
    std::array<double, kShownResources.size()> before{};
    for (size_t i = 0; i < kShownResources.size(); ++i) before[i] = amounts[kShownResources[i]];

    store();

    // For an amount going from 500 to 450, shownBefore and rollFrom become 500 and the kind's bit
    // is set. Going from -1 to 0 sets no bit, because 0 was already the shown value.
    for (size_t i = 0; i < kShownResources.size(); ++i) {
        const double shown = shownBefore(before[i]);
        marks.shownBefore[i] = shown;
        const double now = amounts[kShownResources[i]];
        if (now != shown) {
            // The bit is the position in kShownResources, not the resource type: position 2 sets
            // the value 4. Bits add up over several notices in one frame, while rollFrom takes the
            // start of the latest notice that changed the kind.
            marks.rolls |= 1u << i;
            marks.rollFrom[i] = shown;
        }
        // Compares with the raw amount, not the shown one, so diamonds going from -1 to 0 mark
        // their pages although nothing rolls.
        if (kShownResources[i] == RES_DIAMOND && now != before[i]) marks.diamondPages = true;
    }
    marks.previousPending = true;
    // Marks are only switched on here, never off, so a later notice in the same frame cannot
    // cancel what an earlier one asked for.
    if (reason == 1) marks.itemPages = true;
    if (amounts[RES_DOMINO] != dominoBefore) marks.domino = true;
    // Set even when no amount changed, so each notice that parses leads to a refresh of the
    // resource pages.
    marks.resourcePages = true;
    marks.any = true;
}

// Returns a text key, not the text; the caller looks it up. An action other than the two named
// ones gets the general key.
std::string kickText(int action) {
    if (action == CONNECT_KICK_ACTION_REPEAT_LOGIN) return "LC_POPBOX_Acc_kickoff_detail1";
    if (action == CONNECT_KICK_ACTION_SERVER_STOP) return "LC_POPBOX_Acc_kickoff_detail2";
    return "LC_POPBOX_Acc_kickoff";
}

}  // namespace

// The message object is reused between calls, so nothing may keep a reference into it. The lambda
// may capture it because applyResources calls `store` before it returns.
void CommMsg_OnResNtf(std::string_view body) {
    protocol::ResourceInfo& info = game::commmsg::reusedMessage<protocol::ResourceInfo>();
    if (!parse(info, body, "RES_NTF")) return;
    applyResources(
        [&info] {
            // Only fields present in the message are written. Without the has_ tests an absent
            // field would read as its default and overwrite a good amount. Some names differ
            // between message and store: energy is wood, steel is iron, cash is coin.
            if (info.has_food()) AccountData_SetResNumByType(RES_FOOD, info.food());
            if (info.has_energy()) AccountData_SetResNumByType(RES_WOOD, info.energy());
            if (info.has_steel()) AccountData_SetResNumByType(RES_IRON, info.steel());
            if (info.has_cash()) AccountData_SetResNumByType(RES_COIN, info.cash());
            if (info.has_diamond()) AccountData_SetResNumByType(RES_DIAMOND, info.diamond());
            if (info.has_domino()) AccountData_SetResNumByType(RES_DOMINO, info.domino());
        },
        info.reason());
}

void CommMsg_OnNewResNtf(std::string_view body) {
    protocol::SyncResourceInfo& info = game::commmsg::reusedMessage<protocol::SyncResourceInfo>();
    if (!parse(info, body, "SYNC_RES_NTF")) return;
    applyResources(
        [&info] {
            // The list names its own kinds, so a kind that is not in it keeps its amount, and an
            // empty list changes none. The amount becomes a double because the store works in
            // doubles, which hold whole numbers exactly up to 2 to the power of 53.
            for (const protocol::SimpleRes& res : info.list()) {
                AccountData_SetResNumByType(res.type(), static_cast<double>(res.amount()));
            }
        },
        info.reason());
}

// Refreshes at once instead of marking for the next frame. From 1000 to 1200 the label rolls and
// the power-up effect plays; from 1200 to 1000 it only rolls; an equal value does neither.
void CommMsg_OnPowerUpdateNtf(const std::string& body) {
    protocol::PowerUpdateInfo info;
    if (!parse(info, body, "POWER_UPDATE_NTF")) return;
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    const int64_t before = account->GetInt64Param("Power");
    const double shown = shownBefore(static_cast<double>(before));
    // The roll runs from this value to the stored one, so both must be written before
    // runResourceAnimation is called.
    g_Harvest_Res_PerNum()[RES_POWER] = shown;
    account->SetInt64Param("Power", info.power());
    const double now = static_cast<double>(info.power());
    if (now == shown) return;
    runResourceAnimation(RES_POWER);
    if (now > shown) byname::MainMenuBar_PlayPowerUpPartical();
}

void CommMsg_OnUserShieldNtf(const std::string& body) {
    protocol::UserShieldInfo info;
    if (!parse(info, body, "USER_SHIELD_NTF")) return;
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    account->SetInt64Param("ShieldStart", info.shieldstart());
    account->SetInt64Param("ShieldEnd", info.shieldend());
    byname::MainMenuBar_RefreshShield();
}

// A partial update: each field is stored only if the message has it. The city status refreshes the
// shield even when its value is the same, while the wall page depends on a real change.
void CommMsg_OnSyncMiscInfo(const std::string& body) {
    protocol::SyncMisc info;
    if (!parse(info, body, "SYNC_MISC")) return;
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    bool wallChanged = false;
    if (info.has_maxmaptroopcount())
        account->SetIntParam("MaxMapTroopCount", info.maxmaptroopcount());
    if (info.has_citystatus()) {
        account->SetIntParam("CityStatus", info.citystatus());
        byname::MainMenuBar_RefreshShield();
    }
    if (info.has_muteexpiredms()) account->SetInt64Param("MuteExpiredMs", info.muteexpiredms());
    // Presence is tested first, since an absent field would compare as its default and could pass
    // for a change.
    if (info.has_cityendure() && info.cityendure() != account->GetIntParam("CityEndure")) {
        account->SetIntParam("CityEndure", info.cityendure());
        wallChanged = true;
    }
    if (info.has_misc() && info.misc() != account->GetIntParam("Misc")) {
        account->SetIntParam("Misc", info.misc());
        wallChanged = true;
    }
    // Stands after both tests, so the page refreshes once even if endurance and misc bits change
    // together, and it finds both new values.
    if (wallChanged) byname::CityWall_Repair_RefreshPage();
}

void CommMsg_OnChgUserMiscNtf(const std::string& body) {
    protocol::UserMisc info;
    if (!parse(info, body, "SYNC_USER_MISC")) return;
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    // An unchanged value ends here, which spares the rename page a refresh. "UserMisc" is a
    // parameter of its own, apart from the "Misc" that SYNC_MISC sets.
    if (info.misc() == account->GetInt64Param("UserMisc")) return;
    account->SetInt64Param("UserMisc", info.misc());
    byname::Rename_Refresh_CostInfo();
}

// Unlike SYNC_MISC there are no presence tests: each value is overwritten, so a field the server
// leaves out goes to its default instead of keeping the old bonus.
void CommMsg_OnSyncUserBonus(const std::string& body) {
    protocol::UserBonus info;
    if (!parse(info, body, "SYNC_USER_BONUS")) return;
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    account->SetMarchSpeed(info.marchspeedpercent());
    account->SetRebelMarchSpeed(info.rebelspeedpercent());
    account->SetFloatParam("BuidlingTimePercent", info.buidlingtimepercent());
    account->SetFloatParam("ResearchTimePercent", info.researchtimepercent());
    account->SetFloatParam("TrainTimePercent", info.traintimepercent());
    account->SetFloatParam("MaxArmyCountPercent", info.maxarmycountpercent());
    account->SetFloatParam("HospitalMaxPercent", info.hospitalmaxpercent());
    account->SetFloatParam("HospitalCostTimePercent", info.hospitalcosttimepercent());
    account->SetFloatParam("MunitionsFactoryCapacity", info.munitionsfactorycapacity());
    account->SetInt64Param("RallyTime", info.rallytime());
    // The training-cost factors are the script-side account data's.
    byname::AccountData_SetTrainCostPercent(info.traincostpercent());
    byname::AccountData_SetResReducePercent(info);
}

void CommMsg_OnSyncResearchSwitch(const std::string& body) {
    protocol::ResearchSwith info;
    if (!parse(info, body, "SYNC_RESEARCH_SWITCH")) return;
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    qorex::CHigherSoldierOpenInfo* open = account->GetHigherSoldierOpenInfo();
    // The message carries the whole list, so the old entries go first; a troop type that is not
    // listed has no entry afterwards.
    open->ClearOpenInfo();
    for (const protocol::ArmyEnhance& e : info.list()) {
        std::unique_ptr<qorex::stArmyEnhance> entry = qorex::CQXBaseData::create();
        entry->GetSubParam()->SetInt("AtkType", e.atktype());
        entry->GetSubParam()->SetBoolean("IsEnhance3", e.isenhance3());
        entry->GetSubParam()->SetBoolean("IsEnhance4", e.isenhance4());
        // Ownership passes to the open info here. The entry must be filled before this call, since
        // the local pointer is empty after the move.
        open->AddOpen(std::move(entry));
    }
    account->SetBoolParam("ScoutFlag", info.scoutflag());
}

void CommMsg_OnBuffListNtf(const std::string& body) {
    protocol::BuffListNtfInfo info;
    if (!parse(info, body, "BUFF_LIST_NTF")) return;
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    qorex::CBuffInfo* buffs = account->GetBuffInfo();
    // Replaces all buffs at once: one missing from the message is gone, and an empty list leaves
    // none.
    buffs->ClearBuffInfo();
    for (const protocol::BuffNtfInfo& b : info.listinfo()) {
        std::unique_ptr<qorex::stBuffNtfInfo> buff = qorex::CQXBaseData::create();
        // `bag` points into the buff and does not own it, so it must not be used once the buff has
        // been handed over at the end of the loop body.
        qorex::QXProperty* bag = buff->GetSubParam();
        bag->SetInt("Source", b.source());
        bag->SetInt("EffectType", b.effecttype());
        bag->SetInt64("EffectNum", b.effectnum());
        bag->SetInt64("Duration", b.duration());
        bag->SetBoolean("OpenOrClose", b.openorclose());
        bag->SetInt64("ProgStart", b.progstart());
        bag->SetInt64("ProgEnd", b.progend());
        buffs->AddBuffScript(std::move(buff));
    }
}

void CommMsg_OnMyGodInfoNtf(const std::string& body) {
    protocol::SyncGodInfo info;
    if (!parse(info, body, "SYNC_GOD_INFO")) return;
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    // Written in place in the account's own god object. All three values are set before the two
    // page refreshes, so neither page shows a new level with old experience.
    qorex::QXProperty* god = account->GetMyGodInfo()->GetSubParam();
    god->SetInt("ID", info.godid());
    god->SetInt("Level", info.level());
    god->SetInt64("Exp", info.exp());
    byname::Temple_Believe_RefreshCommanderInfo();
    byname::Temple_GodExp_RefreshPage();
}

void CommMsg_OnUserInfoNtf(const std::string& body) {
    protocol::UserInfo info;
    if (!parse(info, body, "USER_INFO_NTF")) return;
    // The same routine as the login answer's.
    SetUsetInfo(info);
}

void CommMsg_OnCONNECT_KICK_NTF(const std::string& body) {
    protocol::KickConnection info;
    if (!parse(info, body, "CONNECT_KICK_NTF")) return;
    script::log().warn("kicked by the server (action {})", info.action());
    // Set before the box opens, so the session already counts as kicked while the player reads.
    // The logout itself runs from the box's callback, not here; that callback captures nothing and
    // so does not depend on the parsed message.
    Gamelogic_SetKicked();
    MessageBox_CreateOne(
        GetGameTextChar(kickText(info.action())), GetGameTextChar("LC_COMMON_sever_restart_title"),
        GetGameTextChar("LC_COMMON_Ok"), [](const MessageBoxParam&) { Gamelogic_Logout(); });
}

void CommMsg_OnChangeMiscNtf(const std::string& body) {
    protocol::ResItemArmyChgNtf info;
    if (!parse(info, body, "SYNC_CHANGE_MISC")) return;
    const int reason = info.reason();
    // Only these three reasons show a reward; a notice with another reason is dropped without a
    // log line. Nothing is stored here in either case, the item list only goes to the reward
    // display.
    if (reason != REASON_BUY_VIP_BAG && reason != REASON_OPEN_BOX &&
        reason != REASON_MONUMENT_DONATE)
        return;
    RewardShowManager_ShowItemReward(info.itemlist());
}

void CommMsg_OnUserPVEInfoNtf(const std::string&) {}
