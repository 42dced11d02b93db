// The module `union/union`: the alliance record, members, ranks and permissions, the membership
// notices and the three ways out of an alliance. The pages live in the other union_*.cpp files;
// this file's load drives them all.
#include "game/union/union/union.h"

#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/SceneMap/maincity/maincity.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/TipsManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/login/Login/LoginAnswers.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/tasks/Task_List.h"
#include "game/union/union/UnionState.h"
#include "game/union/union/union_chests.h"
#include "game/union/union/union_territory.h"
#include "game/union/union_research.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/Registry.h"

#include <algorithm>

namespace game::union_ {

// Keeps the player's alliance record, members, rank and permissions, and sends the requests to
// leave, disband or hand over the alliance. There are two records: the login's short summary,
// whose id decides whether the player is in an alliance, and the full record in unionState, which
// names the owner and is filled from the member answer. Requests change little locally; the
// handlers for answers and notices update the state and refresh or close the pages. loadUnion
// resets the state before it binds those handlers, and the state's holder itself is created once
// and never deleted.
script::ModuleState<State>& unionState() {
    static auto* s = new script::ModuleState<State>();
    return *s;
}

int64_t myId() {
    const qorex::CAccountData* account = GetAccountData();
    return account ? account->GetPlayerUserID() : 0;
}

int myGod() {
    const qorex::CAccountData* account = GetAccountData();
    return account ? account->GetIntParam("GodID") : 0;
}

namespace {

// Writes the id to both the login's summary and the account's parameters, so that the two agree.
// The callers here pass 0 to end the membership; the summary's name and logo stay behind, which is
// why its readers test the id first.
void setAllianceId(int id) {
    Union_SimpleInfo().set_allianceid(id);
    if (qorex::CAccountData* account = GetAccountData()) account->SetInt64Param("AllianceID", id);
}

// On failure it logs the message's name and the body's size. Handlers parse into a local message
// and return on false, so a bad body leaves the alliance state unchanged.
template <class M>
bool parse(M& message, const std::string& body, const char* what) {
    if (game::proto::Parse(message, body)) return true;
    script::log().warn("{}: body is no valid message ({} bytes)", what, body.size());
    return false;
}

// The pointer leads into the member vector: it is good only until the list is replaced or an entry
// is erased, so use it within the handler that asked.
protocol::AllianceMember* findMember(int64_t userId) {
    for (auto& m : unionState()->members)
        if (m.userid() == userId) return &m;
    return nullptr;
}

}  // namespace

}  // namespace game::union_

using game::union_::unionState;

protocol::SimpleAlliance& Union_SimpleInfo() {
    return Login_Store().simpleAllianceInfo;
}
// This is the live record, not a copy: a write through the reference is seen by the functions here
// that read the state.
protocol::AllianceBriefInfo& Union_Info() {
    return unionState()->info;
}
std::vector<protocol::AllianceMember>& Union_Members_List() {
    return unionState()->members;
}
std::map<int, std::vector<protocol::AuthorityInfo>>& Union_AuthorityList() {
    return unionState()->authority;
}
int Union_SelfRank() {
    return unionState()->selfRank;
}

// Reads the summary, not the full record, which is empty after a load until an answer fills it. An
// unset, zero or negative id comes back as 0.
int Union_GetMyAllianceID() {
    const protocol::SimpleAlliance& s = Union_SimpleInfo();
    return s.has_allianceid() && s.allianceid() > 0 ? s.allianceid() : 0;
}

bool Union_InAlliance() {
    return Union_GetMyAllianceID() > 0;
}

// The owner is known only from the full record, so the result is false until that is filled and
// again once it has been cleared.
bool Union_IsOwner() {
    const protocol::AllianceBriefInfo& info = unionState()->info;
    return info.has_owner() && info.owner() == game::union_::myId();
}

// Sorts higher ranks first and, within a rank, greater power first: rank 4 with power 10 comes
// before rank 3 with power 900. Note that the first parameter is the one called b. Two members
// equal in both give false either way round, which std::stable_sort requires.
bool Union_MemberComps(const protocol::AllianceMember& b, const protocol::AllianceMember& a) {
    if (b.rank() != a.rank()) return b.rank() > a.rank();
    return b.power() > a.power();
}

// Permission 0 stands for no permission needed and passes even before the player's own are known.
// Any other must lie between 1 and MAXN_PERMISSION - 1 and be among those held; while
// selfPermissions is unset, the answer is no.
bool Union_HasPerm(int permission) {
    if (permission == 0) return true;
    if (permission < 0 || permission >= MAXN_PERMISSION) return false;
    const auto& held = unionState()->selfPermissions;
    if (!held) return false;
    return std::find(held->begin(), held->end(), permission) != held->end();
}

// Besides the permission, the target must rank strictly below the player: at rank 4 a member of
// rank 3 passes and one of rank 4 does not. Permission 0 passes before the target is looked up, so
// it holds for users outside the list too.
bool Union_HasPermRelativeToUser(int permission, int64_t userId) {
    if (permission == 0) return true;
    if (!Union_HasPerm(permission)) return false;
    const protocol::AllianceMember* member = game::union_::findMember(userId);
    if (!member) {
        script::log().info("alliance: user {} is not in the member list", userId);
        return false;
    }
    return member->rank() < unionState()->selfRank;
}

// Derives the player's rank and permissions from the member list, so the list has to be updated
// before the call. Both are reset first: a player not found in the list falls back to rank 1 with
// no permissions instead of keeping old ones.
void Union_InitPermisson() {
    auto& s = *unionState();
    s.selfPermissions.reset();
    s.selfRank = 1;
    const int64_t me = game::union_::myId();
    for (const auto& m : s.members) {
        if (m.userid() != me) continue;
        s.selfPermissions = std::vector<int>(m.permissions().begin(), m.permissions().end());
        s.selfRank = m.rank();
        break;
    }
    // Only the owner goes on to ask for the authority lists of ranks 1 to 5, and does so again at
    // each call; Union_ListAllianceAuthorityAck stores the answer.
    if (!Union_IsOwner()) return;
    protocol::ListAllianceAuthorityReq ask;
    for (int rank = 1; rank <= 5; ++rank) ask.add_ranks(rank);
    Packet_Full(LIST_ALLIANCE_AUTHORITY_REQ, ask);
}

void Union_NotAccess() {
    MessageBox_CreateOne(GetGameTextChar("LC_HINT_manage_access_text"),
                         GetGameTextChar("LC_HINT_manage_access_title"),
                         GetGameTextChar("LC_COMMON_Ok"));
}

void Union_MemberReq(std::optional<bool> notOpen) {
    // Remembered for Union_MemberAck, which decides by it what to do with the answer. Left out or
    // false, notOpen gives true and the answer opens the main page; true gives false and the
    // answer only refreshes the member list.
    unionState()->openBasePage = !(notOpen && *notOpen);
    const int id = Union_GetMyAllianceID();
    if (id <= 0) {
        script::log().info("alliance: member list asked without an alliance");
        return;
    }
    protocol::SpecAlliance ask;
    ask.set_allianceid(id);
    Packet_Full(ALLIANCE_MEMBER_REQ, ask);
}

// A match in either record is enough, so the test already works from the login's summary while the
// full record is still empty.
bool Union_IsSameAlliance(int allianceId) {
    const protocol::SimpleAlliance& s = Union_SimpleInfo();
    const protocol::AllianceBriefInfo& info = unionState()->info;
    return (s.has_allianceid() && s.allianceid() == allianceId) ||
           (info.has_allianceid() && info.allianceid() == allianceId);
}

// The three values are taken from one record, the full one if it has an id and otherwise the
// summary, so an id is not paired with the other record's name. With no id in either, the result
// is 0 and two empty strings.
std::tuple<int, std::string, std::string> Union_GetIDAbbrName() {
    const protocol::AllianceBriefInfo& info = unionState()->info;
    if (info.has_allianceid() && info.allianceid() != 0)
        return {info.allianceid(), info.abbr(), info.name()};
    const protocol::SimpleAlliance& s = Union_SimpleInfo();
    if (s.has_allianceid() && s.allianceid() != 0) return {s.allianceid(), s.abbr(), s.name()};
    return {0, "", ""};
}

int Union_GetAllianceLogo() {
    const protocol::AllianceBriefInfo& info = unionState()->info;
    if (info.has_logo() && info.logo() != 0) return info.logo();
    const protocol::SimpleAlliance& s = Union_SimpleInfo();
    // The summary's logo counts only while its id is not 0. Leaving sets the id to 0 but keeps the
    // logo field, so without this test the former alliance's logo would still be returned.
    if (s.has_logo() && s.has_allianceid() && s.allianceid() != 0) return s.logo();
    return 0;
}

// The owner gets a hint instead of the question. For others the request goes out only from the
// confirm button's callback, and the local state stays until Union_Quit handles the answer.
void Union_Leave() {
    if (Union_IsOwner()) {
        TipsManager_ShowTips(GetGameTextChar("LC_ALERT_you_are_alliance_rank_owner"));
        return;
    }
    MessageBox_CreateTwo(GetGameTextChar("LC_ALLIANCE_Manage_leave_warning_detail"),
                         GetGameTextChar("LC_COMMON_Warning"),
                         GetGameTextChar("LC_ALLIANCE_wage_Individual_button"),
                         [](const MessageBoxParam&) { Union_sendLeaveMsg(); }, {},
                         GetGameTextChar("LC_COMMON_Cancel"), {}, {});
}

// The reverse of leaving: only the owner gets the question. The alliance is cleared locally in
// Union_Dismiss, when the notice arrives.
void Union_Disband() {
    if (!Union_IsOwner()) {
        Union_NotAccess();
        return;
    }
    MessageBox_CreateTwo(GetGameTextChar("LC_ALLIANCE_Manage_disband_warning_detail"),
                         GetGameTextChar("LC_COMMON_Warning"), GetGameTextChar("LC_COMMON_Disband"),
                         [](const MessageBoxParam&) { Union_sendDisbandMsg(); }, {},
                         GetGameTextChar("LC_COMMON_Cancel"), {}, {});
}

void Union_Transfer() {
    Union_Members(true);
}

// Closes the pages without waiting for a reply and does not change the owner locally; the new one
// comes with the member list that Union_ChangeOwnerNtf asks for.
void Union_SendTransfer(int64_t newOwner) {
    protocol::AllianceSpecUser ask;
    ask.set_targetid(newOwner);
    Packet_Full(CHANGE_ALLIANCE_OWNER_REQ, ask);
    Union_CloseAllPage();
}

void Union_sendLeaveMsg() {
    // This wait is ended by Union_Quit, the handler of QUIT_ALLIANCE_ACK.
    WaitingConnnect_Start();
    Packet_Cmd(QUIT_ALLIANCE_REQ);
}

void Union_sendDisbandMsg() {
    // This wait is ended by Union_Dismiss once the disband notice has been parsed.
    WaitingConnnect_Start();
    Packet_Cmd(DISMISS_ALLIANCE_REQ);
}

// ---------------------------------------------------------------------------------------------
// Answers and notices

void Union_MemberAck(const std::string& body) {
    // Ended before the parse, so that an answer whose body fails does not leave the wait running.
    WaitingConnnect_End();
    protocol::AllianceMemberAckInfo ack;
    if (!game::union_::parse(ack, body, "ALLIANCE_MEMBER_ACK")) return;
    auto& s = *unionState();
    s.info = ack.brief();
    s.members.assign(ack.members().begin(), ack.members().end());
    // Sorted once on arrival; members equal in rank and power keep the order in which the server
    // sent them.
    std::stable_sort(s.members.begin(), s.members.end(), Union_MemberComps);
    // The flag was set by Union_MemberReq, as the answer itself is not asked whether a page should
    // open.
    if (s.openBasePage) {
        Union_BaseInfo_Open(s.info);
    } else {
        Union_Members_Refresh();
    }
    byname::MainMenuBar_UnionLogoRefresh();
}

void Union_Quit(const std::string& /*body*/) {
    WaitingConnnect_End();
    Union_CloseAllPage();
    // Both records must be emptied before the logo refresh: Union_GetAllianceLogo falls back from
    // the full record to the summary and would return the old logo if either still held it.
    game::union_::setAllianceId(0);
    unionState()->info.Clear();
    byname::MainMenuBar_UnionLogoRefresh();
    byname::Union_Research_ClearAllInfoWhileQuiteUnion();
    Union_ChestLeave();
    byname::Task_List_RefreshList();
    byname::maincity_ClearLocalAlliance_HelpInfo();
}

void Union_Dismiss(const std::string& body) {
    protocol::DismissAllianceInfo ntf;
    // The message is parsed only to check the body; none of its fields is read, and the clearing
    // below applies to the player's own alliance.
    if (!game::union_::parse(ntf, body, "DISMISS_ALLIANCE_NTF")) return;
    WaitingConnnect_End();
    Union_CloseAllPage();
    game::union_::setAllianceId(0);
    unionState()->info.Clear();
    byname::MainMenuBar_UnionLogoRefresh();
    byname::Union_Research_ClearAllInfoWhileQuiteUnion();
    Union_ChestLeave();
    TipsManager_ShowTips(GetGameTextChar("LC_POPBOX_disband_Detail"));
    byname::maincity_ClearLocalAlliance_HelpInfo();
}

void Union_QuitNtf(const std::string& body) {
    protocol::UserAllianceNtfInfo ntf;
    if (!game::union_::parse(ntf, body, "QUIT_ALLIANCE_NTF")) return;
    auto& s = *unionState();
    // The notice covers two cases. Another user's id means that only this member goes from the
    // list; the player's own id means that the whole membership ends, as handled further down.
    if (ntf.userid() != game::union_::myId()) {
        const auto it = std::find_if(s.members.begin(), s.members.end(),
                                     [&](const auto& m) { return m.userid() == ntf.userid(); });
        if (it == s.members.end()) return;
        // Erasing keeps the order of the remaining members, so the list stays sorted without a new
        // sort.
        s.members.erase(it);
        Union_Members_Refresh();
        return;
    }
    // Removed: the same end state as leaving, the menu bar's logo and the former alliance's help
    // requests included, so that nothing of the old alliance stays on screen.
    game::union_::setAllianceId(0);
    s.info.Clear();
    Union_CloseAllPage();
    byname::Union_Research_ClearAllInfoWhileQuiteUnion();
    Union_ChestLeave();
    byname::Task_List_RefreshList();
    TipsManager_ShowTips(GetGameTextChar("LC_POPBOX_Alliance_Kick"));
    byname::MainMenuBar_UnionLogoRefresh();
    byname::maincity_ClearLocalAlliance_HelpInfo();
}

void Union_ModRankNtf(const std::string& body) {
    protocol::AllianceModRankNtf ntf;
    if (!game::union_::parse(ntf, body, "ALLIANCE_MOD_RANK_NTF")) return;
    protocol::AllianceMember* member = game::union_::findMember(ntf.userid());
    if (!member) return;
    // The list entry is changed first because Union_InitPermisson copies the player's own rank and
    // permissions out of it; called earlier, it would bring back the old values.
    member->set_rank(ntf.newrank());
    member->mutable_permissions()->Assign(ntf.permissions().begin(), ntf.permissions().end());
    Union_InitPermisson();
    Union_Members_Refresh();
}

void Union_ListAllianceAuthorityAck(const std::string& body) {
    protocol::AllianceAuthorityList ack;
    if (!game::union_::parse(ack, body, "LIST_ALLIANCE_AUTHORITY_ACK")) return;
    // A rank in the answer has its list replaced whole, and is created if new; ranks the answer
    // leaves out keep what they had.
    for (const auto& entry : ack.list())
        unionState()->authority[entry.rank()].assign(entry.list().begin(), entry.list().end());
}

void Union_AllianceAuthorityNtf(const std::string& body) {
    protocol::UpdateAllianceAuthority ntf;
    if (!game::union_::parse(ntf, body, "UPDATE_ALLIANCE_AUTHORITY_NTF")) return;
    protocol::AllianceMember* member = game::union_::findMember(ntf.targetid());
    if (!member) return;
    // Replaces the member's permissions whole and leaves the rank alone. The call after it carries
    // the change over to selfPermissions when the member is the player.
    member->mutable_permissions()->Assign(ntf.permissions().begin(), ntf.permissions().end());
    Union_InitPermisson();
}

void Union_JionNtf(const std::string& /*body*/) {
    // Asked without an argument, so the answer opens the main page with the new list. With that
    // page closed, nothing is requested.
    if (UI_HasPageLayer(kUnionMainPage)) Union_MemberReq();
}

void Union_ChangeOwnerNtf(const std::string& /*body*/) {
    Union_CloseAllPage();
    TipsManager_ShowTips(GetGameTextChar("LC_HINT_transfer_old_text"));
    // With true the answer only refreshes the member list; without it, the main page would open
    // again right after being closed here.
    Union_MemberReq(true);
}

void Union_UpdateAllianceBriefInfo(const std::string& body) {
    protocol::UpdateAllianceBriefInfo ntf;
    if (!game::union_::parse(ntf, body, "UPDATE_ALLIANCE_BRIEF_NTF")) return;
    protocol::AllianceBriefInfo& info = unionState()->info;
    // Only a record already filled is updated. Leaving clears the record, so a notice that comes
    // late cannot put the former alliance's name and logo back into it.
    if (!info.has_allianceid()) return;
    info.set_name(ntf.name());
    info.set_abbr(ntf.abbr());
    info.set_lang(ntf.lang());
    info.set_desc(ntf.desc());
    info.set_logo(ntf.logo());
    info.set_glory(ntf.glory());
    Union_BaseInfo_Refresh(info);
    Union_Manage_Refresh(info);
    byname::MainMenuBar_UnionLogoRefresh();
}

// ---------------------------------------------------------------------------------------------

namespace {

void loadUnion() {
    unionState().reset();
    script::Registry& r = script::Registry::instance();
    using Handler = qorex::calls::PacketHandler;
    // Each row joins a command, the registry name and the function to define under it, so a
    // further answer needs just one more row. All functions share the Handler signature, which
    // takes the raw body.
    const std::pair<int, std::pair<const script::Fn<Handler>*, Handler*>> handlers[] = {
        {ALLIANCE_MEMBER_ACK, {&byname::Union_MemberAck, Union_MemberAck}},
        {DISMISS_ALLIANCE_NTF, {&byname::Union_Dismiss, Union_Dismiss}},
        {QUIT_ALLIANCE_ACK, {&byname::Union_Quit, Union_Quit}},
        {QUIT_ALLIANCE_NTF, {&byname::Union_QuitNtf, Union_QuitNtf}},
        {ALLIANCE_MOD_RANK_NTF, {&byname::Union_ModRankNtf, Union_ModRankNtf}},
        {LIST_ALLIANCE_AUTHORITY_ACK,
         {&byname::Union_ListAllianceAuthorityAck, Union_ListAllianceAuthorityAck}},
        {UPDATE_ALLIANCE_AUTHORITY_NTF,
         {&byname::Union_AllianceAuthorityNtf, Union_AllianceAuthorityNtf}},
        {JOIN_ALLIANCE_NTF, {&byname::Union_JionNtf, Union_JionNtf}},
        {CHANGE_ALLIANCE_OWNER_NTF, {&byname::Union_ChangeOwnerNtf, Union_ChangeOwnerNtf}},
        {UPDATE_ALLIANCE_BRIEF_NTF,
         {&byname::Union_UpdateAllianceBriefInfo, Union_UpdateAllianceBriefInfo}},
        {ALLIANCE_LIST_ACK, {&byname::Union_CreateAndJion_ListAck, Union_CreateAndJion_ListAck}},
        {CREATE_ALLIANCE_ACK,
         {&byname::Union_CreateAndJion_CreateAck, Union_CreateAndJion_CreateAck}},
        {JOIN_ALLIANCE_ACK, {&byname::Union_CreateAndJion_JoinAck, Union_CreateAndJion_JoinAck}},
        {LIST_INVITE_ACK, {&byname::Union_ListInviteAck, Union_ListInviteAck}},
        {ALLIANCE_INVITE_CONFIRM_ACK, {&byname::Union_InviteConfirmAck, Union_InviteConfirmAck}},
        {ALLIANCE_RECRUIT_ACK, {&byname::Union_RecruitAck, Union_RecruitAck}},
    };
    auto* callbacks = qorex::ClientSinkCallbackMgr::GetInstance();
    for (const auto& [command, named] : handlers) {
        // The name gets its function before the command is bound to it. Without a callback manager
        // the names are still defined, so calls by name work while no command is bound.
        r.define(*named.first, named.second);
        if (callbacks) callbacks->RegisterScriptFunc(command, *named.first);
    }
    // The wrapper leaves the optional argument out, so a request by name makes the answer open the
    // main page.
    r.define(byname::Union_MemberReq, [] { Union_MemberReq(); });
    r.define(byname::Union_GetAllianceLogo, Union_GetAllianceLogo);
    r.define(byname::Union_CloseAllPage, Union_CloseAllPage);
    r.define(byname::Union_IsSameAlliance, Union_IsSameAlliance);
    r.define(byname::Union_HasPerm, Union_HasPerm);
    // Callers by name pass no record, so the stored one is handed on.
    r.define(byname::Union_BaseInfo_Refresh, [] { Union_BaseInfo_Refresh(Union_Info()); });
    r.define(byname::Union_RecruitReq, [](int id, bool invite) { Union_RecruitReq(id, invite); });
    // The chests and territory parts are loaded from here, after the state has been reset.
    Union_Chests_Load();
    Union_Territory_Load();
}

script::ModuleRegistrar unionModule({"union/union", {}, loadUnion, [] { unionState().drop(); }});

}  // namespace
