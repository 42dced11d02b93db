// The module `union/union_recruit`: the recruitment page's settings, applications and invite
// tabs, and the notice that an alliance invited the player.
#include "game/union/union_recruit.h"

#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/TextMetrics.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/TipsManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/chat/Chat_Private.h"
#include "game/ui/options/UserOption_language/UserOption_language.h"
#include "game/union/union/UnionState.h"
#include "game/union/union/union.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/Registry.h"

#include "CProto.pb.h"

#include <algorithm>
#include <array>

namespace {

// Runs a page with three tabs on top of one module state. Opening it takes the join setting from
// the alliance info, resets the tab and the search, and fills the first and third panels; the
// second is filled once its list arrives. Buttons send requests, and the answers come back through
// handlers the loader registers by command: they store what came in the state or the alliance
// info, and the two list answers then rebuild their panel from it. The drawing functions look the
// page up anew and return when there is none, so an answer may arrive after the page has gone.
struct UnionRecruitState {
    // The shown tab, 1 to 3; the same number is the tag of its button and of its panel.
    int selectIndex = 1;
    // The join setting as picked on the page. It can differ from the alliance info until a save is
    // answered, and opening the page overwrites it.
    int openStatus = ALLIANCE_OPEN;
    std::vector<protocol::AllianceJoinApply> applyList;
    // Unset means no search has been answered since the page was opened, and the list stays blank.
    // An empty vector means the search found nobody, and the no-match text shows.
    std::optional<std::vector<protocol::SimpleUser>> searchUsers;
    // A copy, because the search results may have been replaced by the time the invitation is
    // answered.
    std::optional<protocol::SimpleUser> inviteUser;
};

constexpr std::array<const char*, 3> kTabTitle = {"LC_ALLIANCE_BBS_button3", "LC_COMMON_Apply",
                                                  "LC_ALLIANCE_Create_button_title_invite"};
constexpr engine::Color4B kOnline{0x2b, 0x9d, 0x43, 0xFF};
constexpr engine::Color4B kOffline{0x8c, 0x85, 0x7e, 0xFF};

// Built on first use and never deleted, so the order in which static objects are created and
// destroyed cannot leave a caller without it.
script::ModuleState<UnionRecruitState>& unionRecruitState() {
    static auto* s = new script::ModuleState<UnionRecruitState>();
    return *s;
}

engine::Widget* recruitPage() {
    return UI_GetPageLayerByName(kUnionRecruitPage);
}

// On bytes that do not parse, logs `what` with the body's size and returns false; handlers that
// use the message stop there and leave state and page as they were.
template <class M>
bool parse(M& message, const std::string& body, const char* what) {
    if (game::proto::Parse(message, body)) return true;
    script::log().warn("{}: body is no valid message ({} bytes)", what, body.size());
    return false;
}

// The copy is made visible by itself, so the template in the page can stay hidden. The result may
// be null, and callers then skip that entry.
std::shared_ptr<engine::Layout> cloneRow(engine::Node* p, int templateTag) {
    auto row = UI_GetCloneLayout(UI_GetLayout(p, templateTag));
    if (row) row->setVisible(true);
    return row;
}

// `timeMs` matters only for someone who is not online: for an applicant it is the time of
// applying, for a found player the last time offline.
void presence(engine::Node* row, int tag, bool online, int64_t timeMs) {
    engine::Text* text = UI_GetText(row, tag);
    if (!text) return;
    text->setString(online ? GetGameTextChar("LC_ALLIANCE_member_Login_time1")
                           : Util_GetTimeAgoStr(timeMs));
    text->setTextColor(online ? kOnline : kOffline);
}

// Level 0 hides both the number and its badge.
void vip(engine::Node* row, int labelTag, int badgeTag, int level) {
    UI_SetVisibleByTag(row, labelTag, level != 0);
    UI_SetVisibleByTag(row, badgeTag, level != 0);
    if (engine::TextAtlas* label = UI_GetTextAtlas(row, labelTag))
        label->setString(std::to_string(level));
}

void portrait(engine::Node* row, int tag, int icon) {
    if (engine::ImageView* image = UI_GetImageView(row, tag))
        image->loadTexture(Util_GetIconImageFile(icon), engine::TextureResType::Plist);
}

// Operation 1 comes from a row's button 648 and 0 from its button 649. The list is not touched
// here: the row goes when DEL_ALLIANCE_JOIN_APPLY_NTF names the applicant.
void manageApply(int64_t userId, int operation) {
    protocol::ManageAllianceJoinApply ask;
    ask.set_targetid(userId);
    ask.set_opertype(operation);
    Packet_Full(MANAGE_ALLIANCE_JOIN_APPLY_REQ, ask);
}

// Pressing the tab that is already shown does nothing, so it does not ask for the applications
// again either.
void selectTab(int index) {
    UnionRecruitState& s = *unionRecruitState();
    if (index == s.selectIndex) return;
    s.selectIndex = index;
    if (index == 2) {
        // Union_JoinApplyAck takes this waiting page down and draws the list; until then the panel
        // shows what it held before.
        WaitingConnnect_Start();
        Packet_Full(LIST_ALLIANCE_JOIN_APPLY_REQ, protocol::CommOption());
    }
    Union_Recruit_ChangePage();
}

void invite(int64_t userId) {
    WaitingConnnect_Start();
    UnionRecruitState& s = *unionRecruitState();
    // The user must be remembered before the request goes out: Union_InviteAckSuc does not read
    // the answer's body and has only this copy to tell whom to write to and whom to name.
    if (s.searchUsers)
        for (const auto& u : *s.searchUsers)
            if (u.userid() == userId) s.inviteUser = u;
    protocol::AllianceSpecUser ask;
    ask.set_targetid(userId);
    Packet_Full(ALLIANCE_INVITE_REQ, ask);
}

void loadUnionRecruit() {
    unionRecruitState().reset();
    script::Registry& r = script::Registry::instance();
    using Handler = qorex::calls::PacketHandler;
    // Each row ties a command to its name object and the function behind it. A further answer
    // needs a row here and a name in the header.
    const std::pair<int, std::pair<const script::Fn<Handler>*, Handler*>> handlers[] = {
        {ALLIANCE_INVITE_ACK, {&byname::Union_InviteAckSuc, Union_InviteAckSuc}},
        {ALLIANCE_INVITE_NTF, {&byname::Union_InviteNtf, Union_InviteNtf}},
        {LIST_ALLIANCE_JOIN_APPLY_ACK, {&byname::Union_JoinApplyAck, Union_JoinApplyAck}},
        {ALLIANCE_JOIN_APPLY_NTF, {&byname::Union_JoinApplyNft, Union_JoinApplyNft}},
        {SEARCH_USERS_ACK, {&byname::Union_SearchUserAck, Union_SearchUserAck}},
        {DEL_ALLIANCE_JOIN_APPLY_NTF, {&byname::Union_DelJoinApplyNft, Union_DelJoinApplyNft}},
        {MANAGE_ALLIANCE_RECRUITMENT_ACK,
         {&byname::Union_ManageRecruitmentAck, Union_ManageRecruitmentAck}},
    };
    auto* callbacks = qorex::ClientSinkCallbackMgr::GetInstance();
    for (const auto& [command, named] : handlers) {
        // Defined before it is registered, so a registered name already has its function. Without
        // a callback manager the names are still defined.
        r.define(*named.first, named.second);
        if (callbacks) callbacks->RegisterScriptFunc(command, *named.first);
    }
    r.define(byname::Union_Recruit_Open, Union_Recruit_Open);
}

script::ModuleRegistrar unionRecruitModule({"union/union_recruit", {}, loadUnionRecruit, [] {
                                                unionRecruitState().drop();
                                            }});

}  // namespace

// The reference leads into the module state, so the next list answer or removal changes what it
// shows; copy the list to keep it.
const std::vector<protocol::AllianceJoinApply>& Union_Recruit_ApplyList() {
    return unionRecruitState()->applyList;
}

// Gives the choice on the page, saved or not.
int Union_Recruit_OpenStatus() {
    return unionRecruitState()->openStatus;
}

void Union_Recruit_Open() {
    UnionRecruitState& s = *unionRecruitState();
    s.selectIndex = 1;
    s.searchUsers.reset();
    engine::Widget* p = UI_CreatePageLayerByFileName(kUnionRecruitPage);
    if (!p) {
        script::log().warn("Union_RecruitOpen error");
        return;
    }
    p->addSubFlag(EUIWidgetFlag_HideMapLevel);
    if (engine::Node* header = UI_GetNode(p, 305))
        UI_OnRelease(UI_GetButton(header, 30), [] { UI_ClosePageLayerByName(kUnionRecruitPage); });
    if (engine::Node* bar = UI_GetNode(p, 163)) {
        // For tab i the bar holds button i, label 20 + i and mark 10 + i: tab 2 has 2, 22 and 12.
        // The titles count from 0, hence i - 1.
        for (int i = 1; i <= 3; ++i) {
            UI_SetTextByTag(bar, 20 + i, GetGameTextChar(kTabTitle[static_cast<size_t>(i - 1)]));
            UI_OnRelease(UI_GetButton(bar, i), [i] { selectTab(i); });
        }
    }
    UI_SetTextByTag(p, 1111, GetGameTextChar("LC_ALLIANCE_Function19"));
    // Has to precede Union_Recruit_Manage, which marks the choice from this field. A choice left
    // unsaved at the last visit is lost here.
    s.openStatus = Union_Info().openstatus();
    // Called directly because selectTab(1) would return at once, the index being 1 already.
    Union_Recruit_ChangePage();
    Union_Recruit_Manage();
    Union_Recruit_Invite();
}

// Switches visibility only; what the panels contain is drawn by their own functions.
void Union_Recruit_ChangePage() {
    engine::Widget* p = recruitPage();
    if (!p) return;
    engine::Node* bar = UI_GetNode(p, 163);
    for (int i = 1; i <= 3; ++i) {
        UI_SetVisibleByTag(p, i, i == unionRecruitState()->selectIndex);
        if (bar) UI_SetVisibleByTag(bar, 10 + i, i == unionRecruitState()->selectIndex);
    }
}

// Fills the first panel and sets its handlers, once per opening. Later choices go through
// Union_Recruit_RefreshManage instead, which leaves the edit box alone, so text typed but not yet
// saved survives them.
void Union_Recruit_Manage() {
    engine::Widget* p = recruitPage();
    engine::Node* panel = p ? UI_GetNode(p, 1) : nullptr;
    if (!panel) return;
    const protocol::AllianceBriefInfo& info = Union_Info();
    if (engine::ImageView* logo = UI_GetImageView(panel, 10))
        logo->loadTexture(Union_LogoImage(info.logo()), engine::TextureResType::Plist);
    if (engine::ImageView* flag = UI_GetImageView(panel, 11))
        flag->loadTexture(UserOption_language_GetFlagImageByLanguage(info.lang()),
                          engine::TextureResType::Plist);
    const int god = game::union_::myGod();
    // With no god chosen (0 or less) the background keeps the colour it has.
    if (god > 0) {
        if (engine::Node* bg = UI_GetNode(panel, 9)) {
            const engine::Color4B c = Union_GetGodColorByGodID(god);
            bg->setColor({c.r, c.g, c.b});
        }
    }
    UI_SetTextByTag(panel, 14, Union_AbbrName(info.abbr(), info.name()));
    if (engine::Text* owner = UI_GetText(panel, 15)) {
        owner->setFontName("");
        owner->setString(info.ownername());
    }
    UI_SetTextByTag(panel, 16,
                    std::to_string(info.membercnt()) + "/" + std::to_string(info.maxmembercnt()));
    UI_SetTextByTag(panel, 17, GetFormatNumberString(static_cast<double>(info.power())));
    UI_SetTextByTag(panel, 20, GetFormatNumberString(info.landcount()));
    UI_SetTextByTag(panel, 4, GetGameTextChar("LC_ALLIANCE_Approval_4"));
    UI_SetTextByTag(panel, 5, GetGameTextChar("LC_ALLIANCE_PlayerRecruit"));
    if (engine::EditBox* box = UI_GetTextField(panel, 30)) {
        box->setText(info.recruit().recruitcontent());
        box->setPlaceHolder(GetGameTextChar("LC_ALLIANCE_allianceAuthority_16"));
        UI_SetTextByTag(panel, 8,
                        std::to_string(engine::text::countChars(box->getText())) + "/500");
        // The counter is brought up to date only on the Return event, not with each typed letter.
        box->setEventListener([panel](engine::EditBox* b, engine::EditBox::Event e) {
            if (e != engine::EditBox::Event::Return) return;
            UI_SetTextByTag(panel, 8,
                            std::to_string(engine::text::countChars(b->getText())) + "/500");
        });
    }
    // Choice i has label 26 + i, button 30 + i and setting i - 1: button 33 picks setting 2, whose
    // mark is tag 26.
    for (int i = 1; i <= 3; ++i) {
        UI_SetTextByTag(panel, 26 + i,
                        GetGameTextChar("LC_ALLIANCE_Approval_" + std::to_string(i)));
        if (engine::Button* b = UI_GetButton(panel, 30 + i)) {
            b->setTouchEnabled(true);
            UI_OnRelease(b, [i] {
                // Changes only the page's own state; the server learns of it when button 6 sends
                // setting and text together.
                unionRecruitState()->openStatus = i - 1;
                Union_Recruit_RefreshManage();
            });
        }
    }
    UI_SetTextByTag(panel, 7, GetGameTextChar("LC_MAIL_Mail_button11"));
    UI_OnRelease(UI_GetButton(panel, 6), [panel] {
        engine::EditBox* box = UI_GetTextField(panel, 30);
        WaitingConnnect_Start();
        protocol::ManageAllianceRecruit ask;
        ask.set_open(unionRecruitState()->openStatus);
        ask.set_content(box ? box->getText() : "");
        Packet_Full(MANAGE_ALLIANCE_RECRUITMENT_REQ, ask);
    });
    Union_Recruit_RefreshManage();
}

void Union_Recruit_RefreshManage() {
    engine::Widget* p = recruitPage();
    engine::Node* panel = p ? UI_GetNode(p, 1) : nullptr;
    if (!panel) return;
    // Settings 0, 1 and 2 have marks 24, 25 and 26, so one mark shows at a time; any other value
    // shows none.
    for (int s = 0; s <= 2; ++s)
        UI_SetVisibleByTag(panel, 24 + s, unionRecruitState()->openStatus == s);
}

// Draws the second panel from the stored list, after each list answer and each removal. The text
// 162 stands in for the rows when nobody has applied.
void Union_Recruit_Apply() {
    engine::Widget* p = recruitPage();
    engine::Node* panel = p ? UI_GetNode(p, 2) : nullptr;
    if (!panel) return;
    const auto& list = unionRecruitState()->applyList;
    UI_SetTextByTag(panel, 162, GetGameTextChar("LC_ALLIANCE_ALLIANCE_Application34"));
    UI_SetVisibleByTag(panel, 162, list.empty());
    engine::ListView* view = UI_GetListView(panel, 359);
    if (!view) return;
    // The rows are rebuilt from nothing; without this a second answer would add its rows below the
    // old ones.
    view->removeAllItems();
    for (const auto& a : list) {
        auto row = cloneRow(p, 632);
        if (!row) continue;
        portrait(row.get(), 633, a.icon());
        vip(row.get(), 645, 644, a.viplv());
        UI_SetTextByTag(row.get(), 640, a.name() + "  Lv." + std::to_string(a.senatelv()));
        UI_SetTextByTag(row.get(), 643, std::to_string(a.power()));
        UI_SetTextByTag(row.get(), 642, std::to_string(a.tilecnt()));
        presence(row.get(), 641, a.isonline(), a.applytime());
        UI_SetTextByTag(row.get(), 650,
                        GetGameTextChar("LC_ALLIANCE_alliance_applicationAndinvite5"));
        UI_SetTextByTag(row.get(), 651,
                        GetGameTextChar("LC_ALLIANCE_alliance_applicationAndinvite20"));
        // The id is copied for the button handlers, since `a` refers into a list that a later
        // answer replaces.
        const int64_t id = a.userid();
        for (const auto& [tag, operation] : {std::pair{648, 1}, std::pair{649, 0}}) {
            engine::Button* b = UI_GetButton(row.get(), tag);
            if (!b) continue;
            b->setUserInt64(id);
            // A plain copy, because a lambda cannot capture a structured binding before C++20.
            const int op = operation;
            UI_OnRelease(b, [id, op] { manageApply(id, op); });
        }
        view->pushBackCustomItem(row);
    }
}

// Serves both the opening of the page and each search answer. The text in the search box is not
// touched, so it stays beside its results.
void Union_Recruit_Invite() {
    engine::Widget* p = recruitPage();
    engine::Node* panel = p ? UI_GetNode(p, 3) : nullptr;
    if (!panel) return;
    engine::EditBox* box = UI_GetTextField(panel, 4);
    if (box) box->setPlaceHolder(GetGameTextChar("LC_ALLIANCE_ALLIANCE_invite"));
    UI_SetTextByTag(panel, 163, GetGameTextChar("LC_ALLIANCE_alliance_applicationAndinvite33"));
    // Hidden first, so that the text from a search without hits does not stay above the rows of
    // the next one.
    UI_SetVisibleByTag(panel, 163, false);
    UI_OnRelease(UI_GetButton(panel, 361), [panel] {
        engine::EditBox* search = UI_GetTextField(panel, 4);
        // An empty prefix is not sent, and the results already shown remain.
        if (!search || search->getText().empty()) return;
        protocol::SearchUsersReq ask;
        ask.set_prefix(search->getText());
        Packet_Full(SEARCH_USERS_REQ, ask);
    });
    engine::ListView* view = UI_GetListView(panel, 45000);
    if (!view) return;
    view->removeAllItems();
    const auto& users = unionRecruitState()->searchUsers;
    if (!users) return;
    if (users->empty()) {
        UI_SetVisibleByTag(panel, 163, true);
        return;
    }
    for (const auto& u : *users) {
        auto row = cloneRow(p, 1226);
        if (!row) continue;
        portrait(row.get(), 71, u.icon());
        vip(row.get(), 631, 203, u.viplv());
        UI_SetTextByTag(row.get(), 206, u.name() + "  Lv." + std::to_string(u.senatelv()));
        UI_SetTextByTag(row.get(), 210, std::to_string(u.power()));
        UI_SetTextByTag(row.get(), 208, std::to_string(u.tilecnt()));
        // A last offline time of 0 or less counts as being online now.
        presence(row.get(), 207, u.lastofflinetime() <= 0, u.lastofflinetime());
        UI_SetTextByTag(row.get(), 76, GetGameTextChar("LC_ALLIANCE_Create_button_title_invite"));
        if (engine::Button* b = UI_GetButton(row.get(), 75)) {
            const int64_t id = u.userid();
            b->setUserInt64(id);
            UI_OnRelease(b, [id] { invite(id); });
        }
        view->pushBackCustomItem(row);
    }
}

// The server's answer only triggers the second half of an invitation: a private chat message
// carries it to the player, and the tip depends on whether that message went out.
void Union_InviteAckSuc(const std::string& /*body*/) {
    WaitingConnnect_End();
    const auto& user = unionRecruitState()->inviteUser;
    if (!user || user->name().empty()) return;
    const std::optional<bool> sent = byname::Chat_PrivateRecruitMsg(user->userid());
    if (!sent) return;  // no chat module to carry the card: the invitation stands on the server
    if (*sent) {
        TipsManager_ShowTips(GameTextStringReplace(
            GetGameTextChar("LC_ALLIANCE_alliance_applicationAndinvite18"), user->name(), 1));
    } else {
        TipsManager_ShowTips(GetGameTextChar("LC_CHAT_channe_Blocked_1"));
    }
}

// A notice arrives unasked: it leaves whatever waiting page another request put up alone.
void Union_InviteNtf(const std::string& body) {
    protocol::AllianceInviteNtfInfo ntf;
    if (!parse(ntf, body, "ALLIANCE_INVITE_NTF")) return;
    TipsManager_ShowTips(GetGameTextChar("LC_ALLIANCE_guild_invitation_text1"));
}

void Union_JoinApplyAck(const std::string& body) {
    WaitingConnnect_End();
    protocol::AllianceJoinApplyList ack;
    if (!parse(ack, body, "LIST_ALLIANCE_JOIN_APPLY_ACK")) return;
    // The answer replaces the list as a whole, so applicants that are no longer pending drop out
    // without a separate notice.
    unionRecruitState()->applyList.assign(ack.list().begin(), ack.list().end());
    Union_Recruit_Apply();
}

void Union_JoinApplyNft(const std::string& body) {
    protocol::AllianceJoinApply ntf;
    parse(ntf, body, "ALLIANCE_JOIN_APPLY_NTF");
}

void Union_SearchUserAck(const std::string& body) {
    protocol::SearchUsersResult ack;
    if (!parse(ack, body, "SEARCH_USERS_ACK")) return;
    // Even an answer without users sets the optional, to an empty vector; that is how
    // Union_Recruit_Invite tells "nobody found" from "not searched yet".
    unionRecruitState()->searchUsers.emplace(ack.users().begin(), ack.users().end());
    Union_Recruit_Invite();
}

// Every listed applicant goes at once.
void Union_DelJoinApplyNft(const std::string& body) {
    protocol::DelAllianceJoinApplyInfo ntf;
    if (!parse(ntf, body, "DEL_ALLIANCE_JOIN_APPLY_NTF")) return;
    auto& list = unionRecruitState()->applyList;
    const auto& gone = ntf.users();
    // With applicants 5, 7 and 9 listed and a notice naming 7 and 9, only 5 is kept, in its old
    // order.
    const auto end = std::remove_if(list.begin(), list.end(), [&](const auto& a) {
        return std::find(gone.begin(), gone.end(), a.userid()) != gone.end();
    });
    // None of the named players was listed, so the rows need no rebuilding.
    if (end == list.end()) return;
    list.erase(end, list.end());
    Union_Recruit_Apply();
}

// Takes the saved values from the answer, not from the page, and puts them in the shared alliance
// info, where the next opening reads them.
void Union_ManageRecruitmentAck(const std::string& body) {
    WaitingConnnect_End();
    protocol::ManageAllianceRecruit ack;
    if (!parse(ack, body, "MANAGE_ALLIANCE_RECRUITMENT_ACK")) return;
    protocol::AllianceBriefInfo& info = Union_Info();
    info.set_openstatus(ack.open());
    info.mutable_recruit()->set_recruitcontent(ack.content());
}
