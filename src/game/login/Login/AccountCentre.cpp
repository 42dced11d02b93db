// The role and server lists, their pages and the account centre.
#include "game/login/Login/AccountCentre.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/Enum/Cmd.h"
#include "game/GameRecord.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/login/Login/Login.h"
#include "game/login/Login/LoginSteps.h"
#include "game/login/LoginAccount.h"
#include "game/names/Gamelogic_Names.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/protobuf/MessageOps.h"

#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "qorex/CAccountData.h"
#include "qorex/Cjson.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "qorex/PlatformBridge.h"
#include "qorex/UIConstants.h"
#include "script/KeptGlobals.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

namespace {

// The last answers, for the handlers; the pages read the native role container.
struct AccountCentreState {
    protocol::RoleList roles;
    // Replaced only by an answer that parsed; Login_OpenServerListPage builds its rows from it.
    protocol::ServerListInfo servers;
};

AccountCentreState& accountCentreState() {
    // Part of the login module, which the host loads once; AccountCentre_Load resets it.
    static AccountCentreState s;
    return s;
}

// The `stat` value a server needs to get a row on the server page; servers with another value are
// skipped.
constexpr int kServerOffered = 1;

void setPortrait(engine::Node* parent, int tag, int icon) {
    if (engine::ImageView* image = UI_GetImageView(parent, tag)) {
        image->loadTexture(Util_GetIconImageFile(icon), engine::TextureResType::Plist);
    }
}

// The role's head: its downloaded picture when ready, else the portrait of its icon.
void setRoleHead(engine::Node* row, const qorex::stRoleInfo& role) {
    engine::ImageView* image = UI_GetImageView(row, EUIAccountCenter_RoleHead);
    if (!image) return;
    // Both conditions are needed: a role may have an avatar whose picture is not ready yet, and
    // then the icon's portrait is shown. The downloaded picture loads as a Local texture, the
    // portrait from a Plist.
    if (!role.GetAvatar().empty() && Chat_Helper_GetIconTextureReady(role.GetUserID())) {
        image->loadTexture(Chat_Helper_GetIconTexture(role.GetUserID()),
                           engine::TextureResType::Local);
        return;
    }
    image->loadTexture(Util_GetIconImageFile(role.GetIcon()), engine::TextureResType::Plist);
}

// The lambda keeps the `name` pointer, not a copy of the text, so pass a string that outlives the
// page, such as a page name constant.
void closeOnBack(engine::Node* page, int panel, int button, const char* name) {
    UI_OnRelease(UI_GetNode(UI_GetNode(page, panel), button),
                 [name] { UI_ClosePageLayerByName(name); });
}

// Fills one cloned row for one role. `ownId` decides its form: the role being played is marked as
// current and cannot be tapped, any other gets a working switch button.
void fillRoleRow(engine::Node* row, const qorex::stRoleInfo& role, int64_t ownId) {
    row->setUserInt64(role.GetUserID());
    UI_SetTextByTag(row, EUIAccountCenter_RoleName,
                    "#" + std::to_string(role.GetServerID()) + "  " + role.GetName());
    UI_SetTextByTag(row, EUIAccountCenter_RolePower, " " + std::to_string(role.GetPower()));
    setRoleHead(row, role);
    const int god = role.GetGodID();
    if (engine::ImageView* image = UI_GetImageView(row, EUIAccountCenter_RoleGod)) {
        // Keeps the index into g_CommUIFunc_GODIcon within 1 to 3. A role with god 0 or 4 hides
        // the image instead of reading the table.
        const bool known = god >= 1 && god <= 3;
        image->setVisible(known);
        if (known)
            image->loadTexture(g_CommUIFunc_GODIcon[static_cast<size_t>(god)],
                               engine::TextureResType::Plist);
    }
    const bool current = role.GetUserID() == ownId;
    // The marks, backgrounds and button are set in both directions, so the result does not depend
    // on what the template had visible.
    UI_SetVisibleByTag(row, EUIAccountCenter_CurrentMark, current);
    UI_SetVisibleByTag(row, EUIAccountCenter_SelectedBack, current);
    UI_SetVisibleByTag(row, EUIAccountCenter_OtherMark, !current);
    UI_SetVisibleByTag(row, EUIAccountCenter_UnselectedBack, !current);
    UI_SetVisibleByTag(row, EUIAccountCenter_SwitchButton, !current);
    UI_SetTouchEnabledByTag(row, EUIAccountCenter_SwitchButton, !current);
    // The current role's button gets no handler, so there is no switching to the role already in
    // play.
    if (current) return;
    engine::Node* button = UI_GetNode(row, EUIAccountCenter_SwitchButton);
    if (!button) return;
    button->setUserInt(role.GetServerID());
    button->setUserInt64(role.GetUserID());
    // Copied out of `role` because the tap comes later: the reference points into the native
    // container, which the next role list clears.
    const int serverId = role.GetServerID();
    const int64_t userId = role.GetUserID();
    UI_OnRelease(button, [serverId, userId] { Login_EventClickSwitchAccount(serverId, userId); });
}

void confirmLogout() {
    // Nothing happens before the player confirms; the Cancel side has an empty callback.
    MessageBox_CreateTwo(
        GetGameTextChar("LC_POPBOX_Acc_Details1"), GetGameTextChar("LC_COMMON_Tips_icon"),
        GetGameTextChar("LC_COMMON_Cancel"), {}, {}, GetGameTextChar("LC_COMMON_Ok"),
        [](const MessageBoxParam&) {
            // Set before the logout calls, so whatever runs during them already sees the flag.
            g_isChannelSelect() = true;
            Login_PlatformLoginOut();
            byname::Gamelogic_Logout();
        },
        {});
}

}  // namespace

// Held in KeptGlobals and not in AccountCentreState, so the reset in AccountCentre_Load does not
// touch it. Returns a reference, which callers assign through.
bool& g_isChannelSelect() {
    return script::KeptGlobals::instance().keep<bool>("g_isChannelSelect", false);
}

// Opens no page itself. A guest account asks for the reward information instead; otherwise the
// role list is requested and the page opens when Login_OnRoleList has its answer.
void Login_AccountCenterOpen() {
    if (g_isGuestAcc()) {
        Packet_Cmd(FB_LOGIN_SHOW_REWARD_REQ);
        return;
    }
    Login_GetRoleList();
}

// Identifies the account by the token held in s_GameServerPath, so that must be filled in before
// this is called.
void Login_GetRoleList() {
    protocol::GetRoleListReqInfo req;
    req.set_token(s_GameServerPath().m_token);
    Packet_Full(GET_ROLE_LIST_REQ, req);
}

// Turns the answer into the native role container and then opens the account centre, whose rows
// are read from that container and not from the message.
void Login_OnRoleList(const std::string& body) {
    protocol::RoleList list;
    // Parsed into a local message first, so a bad body leaves the previous roles and any open page
    // as they were.
    if (!game::proto::Parse(list, body)) {
        script::log().warn("GET_ROLE_LIST_ACK: body does not parse ({} bytes)", body.size());
        return;
    }
    accountCentreState().roles = list;
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    qorex::CRoleListInfo* roles = account->GetRoleListInfo();
    // Cleared before filling, so a role absent from the new answer does not linger from the last
    // one.
    roles->ClearRoleListInfo();
    for (const protocol::SimpleRole& r : list.list()) {
        std::unique_ptr<qorex::stRoleInfo> role = qorex::stRoleInfo::create();
        role->SetUserID(r.userid());
        role->SetServerID(r.serverid());
        role->SetName(r.name());
        role->SetIcon(r.icon());
        role->SetPower(r.power());
        role->SetAvatar(r.avatar());
        role->SetForbiddentFlag(r.forbidden());
        role->SetGodID(r.godid());
        const protocol::SimpleAlliance& a = r.alliance();
        // The alliance's details go into a cache entry of the account, while the role itself
        // stores just the alliance id. Without an entry the details are skipped and the role is
        // still added.
        if (qorex::CQXBaseData* cached = account->AddSimpleAllianceInfo(a.allianceid())) {
            qorex::QXProperty* bag = cached->GetSubParam();
            bag->SetInt("AllianceID", a.allianceid());
            bag->SetChar("Name", a.name());
            bag->SetChar("Abbr", a.abbr());
            bag->SetInt("Color", a.color());
            bag->SetInt("logo", a.logo());
            bag->SetInt("glory", a.glory());
            bag->SetInt("Rank", a.rank());
            bag->SetInt("Title", a.title());
        }
        role->SetAllianceID(a.allianceid());
        // Ownership moves to the container here, so `role` is empty afterwards and every setter
        // has to run before this line.
        roles->UpdataeRoleInfo(std::move(role));
    }
    // Last, because the page draws its rows at once from the container filled above.
    Login_ShowAccountCenter();
}

void Login_OnGuestRoleList(const std::string& body) {
    protocol::RoleList list;
    if (!game::proto::Parse(list, body)) {
        script::log().warn("GET_GUEST_ROLE_LIST_ACK: body does not parse ({} bytes)", body.size());
        return;
    }
    // Unlike Login_OnRoleList, this leaves the native role container alone and opens no page.
    accountCentreState().roles = list;
}

// Sets up what stays fixed while the page is open: back button, channel image, user name and
// logout. The parts that can change are left to Login_RefreashAccountList, which can run again
// without rebuilding the page.
void Login_ShowAccountCenter() {
    engine::Widget* page = UI_CreatePageLayerByFileName(kAccountCenterPage);
    if (!page) return;
    page->addSubFlag(qorex::EUIWidgetFlag_HideMapLevel);
    closeOnBack(page, EUIAccountCenter_BackPanel, EUIAccountCenter_BackButton, kAccountCenterPage);
    const std::string type = GetGameRecordConf("accounttype");
    if (engine::ImageView* image = UI_GetImageView(page, EUIAccountCenter_ChannelImage)) {
        // Any other account type loads nothing, so the image keeps what the page file gives it.
        if (type == "facebook")
            image->loadTexture("ui_sign_facebook.png", engine::TextureResType::Plist);
        if (type == "googleplus")
            image->loadTexture("ui_sign_google.png", engine::TextureResType::Plist);
    }
    UI_SetTextByTag(page, EUIAccountCenter_UserNameLabel, g_userName());
    UI_SetTextByTag(page, EUIAccountCenter_LogoutLabel, GetGameTextChar("LC_OTHER_Acc_button5"));
    UI_OnRelease(UI_GetNode(page, EUIAccountCenter_LogoutButton), confirmLogout);
    Login_RefreashAccountList();
}

// Redraws the open page from the account data and the role container; does nothing while the page
// is closed. Used both on opening and after a role's details change.
void Login_RefreashAccountList() {
    engine::Widget* page = UI_GetPageLayerByName(kAccountCenterPage);
    qorex::CAccountData* account = GetAccountData();
    if (!page || !account) return;
    const int64_t ownId = account->GetInt64Param("ID");
    UI_SetTextByTag(page, EUIAccountCenter_NameLabel, account->GetStringParam("Name"));
    UI_SetTextByTag(page, EUIAccountCenter_IdLabel, "ID: " + std::to_string(ownId));
    const qorex::CRoleListInfo* roles = account->GetRoleListInfo();
    // With no roles, the name and ID above are already updated but the list keeps its present
    // items.
    if (roles->GetRoleListInfoNum() == 0) return;
    engine::ListView* list = UI_GetListView(page, EUIAccountCenter_RoleList);
    const engine::Layout* rowTemplate = UI_GetLayout(page, EUIAccountCenter_RoleTemplate);
    const engine::Layout* newTemplate = UI_GetLayout(page, EUIAccountCenter_NewRoleTemplate);
    if (!list) return;
    // Emptied first, since a refresh would otherwise append a second set of rows.
    list->removeAllItems();
    // A missing row template skips the role rows only; the new-role row below can still be added.
    for (int i = 0; rowTemplate && i < roles->GetRoleListInfoNum(); ++i) {
        std::shared_ptr<engine::Layout> row = UI_GetCloneLayout(rowTemplate);
        if (!row) continue;
        fillRoleRow(row.get(), *roles->GetRoleInfoByIndex(i), ownId);
        list->pushBackCustomItem(row);
    }
    // Always placed after the roles. Its button asks for the server list, which leads to
    // Login_OpenServerListPage.
    if (std::shared_ptr<engine::Layout> row =
            newTemplate ? UI_GetCloneLayout(newTemplate) : nullptr) {
        UI_OnRelease(UI_GetNode(row.get(), EUIAccountCenter_NewRoleButton), Login_GetServerList);
        list->pushBackCustomItem(row);
    }
}

// Changes just the fields that are given; std::nullopt leaves a field alone. The edit is made in
// the role container, so the redraw and later refreshes show it.
void Login_RefreshAccountCenterInfo(int64_t userId, std::optional<std::string> name,
                                    std::optional<int> icon, std::optional<std::string> avatar) {
    qorex::CAccountData* account = GetAccountData();
    // User id 0 is treated as no role. With the page closed the container is not edited either.
    if (!UI_HasPageLayer(kAccountCenterPage) || userId == 0 || !account) return;
    qorex::stRoleInfo* role = account->GetRoleListInfo()->GetRoleInfoByUID(userId);
    if (!role) return;
    if (name) role->SetName(*name);
    if (icon) role->SetIcon(*icon);
    if (avatar) role->SetAvatar(*avatar);
    Login_RefreashAccountList();
}

void Login_GetServerList() {
    // Covers the time until the answer; Login_OnServerList ends it.
    WaitingConnnect_Start();
    Packet_Cmd(GET_SERVER_LIST);
}

void Login_OnServerList(const std::string& body) {
    protocol::ServerListInfo list;
    if (!game::proto::Parse(list, body)) {
        script::log().warn("GET_SERVER_LIST_ACK: body does not parse ({} bytes)", body.size());
        return;
    }
    WaitingConnnect_End();
    // Stored before the page opens, because the page takes its servers from the state and not from
    // an argument.
    accountCentreState().servers = list;
    Login_OpenServerListPage();
}

// Searches the container in its own order and returns the first role on that server. The result
// holds copies, so it stays valid when the container changes. No account and no role both give
// std::nullopt.
std::optional<RoleOnServer> Login_GetRoleByServerId(int serverId) {
    qorex::CAccountData* account = GetAccountData();
    if (!account) return std::nullopt;
    const qorex::CRoleListInfo* roles = account->GetRoleListInfo();
    for (int i = 0; i < roles->GetRoleListInfoNum(); ++i) {
        const qorex::stRoleInfo* r = roles->GetRoleInfoByIndex(i);
        if (r->GetServerID() == serverId)
            return RoleOnServer{r->GetUserID(), r->GetName(), r->GetIcon()};
    }
    return std::nullopt;
}

void Login_OpenServerListPage() {
    // An open page is reused, so a repeated server list answer refills it instead of stacking a
    // second one.
    engine::Widget* page = UI_GetPageLayerByName(kChooseServerPage);
    if (!page) page = UI_CreatePageLayerByFileName(kChooseServerPage);
    qorex::CAccountData* account = GetAccountData();
    if (!page || !account) return;
    page->addSubFlag(qorex::EUIWidgetFlag_HideMapLevel);
    UI_SetTextByTag(page, EUIChooseServer_Title, GetGameTextChar("LC_HERO_Button_6"));
    closeOnBack(page, EUIChooseServer_BackPanel, EUIChooseServer_BackButton, kChooseServerPage);
    const int home = account->GetIntParam("HomeServerID");
    engine::ListView* list = UI_GetListView(page, EUIChooseServer_List);
    const engine::Layout* rowTemplate = UI_GetLayout(page, EUIChooseServer_RowTemplate);
    if (!list || !rowTemplate) return;
    // Needed because the page may be a reused one that still holds the rows of the last answer.
    list->removeAllItems();
    for (const protocol::ProServerInfo& server : accountCentreState().servers.list()) {
        if (server.stat() != kServerOffered) continue;
        std::shared_ptr<engine::Layout> row = UI_GetCloneLayout(rowTemplate);
        if (!row) continue;
        const int serverId = server.id();
        UI_SetTextByTag(row.get(), EUIChooseServer_ServerName,
                        Util_GetClientDisplayServerName(serverId));
        const std::optional<RoleOnServer> role = Login_GetRoleByServerId(serverId);
        // Needs both a role and the home server. With home 12, server 12 is current only if the
        // container has a role there; without one it is offered like any other server.
        const bool here = role && serverId == home;
        UI_SetVisibleByTag(row.get(), EUIChooseServer_RoleName, role.has_value());
        UI_SetVisibleByTag(row.get(), EUIChooseServer_Portrait, role.has_value());
        UI_SetVisibleByTag(row.get(), EUIChooseServer_CurrentMark, here);
        UI_SetVisibleByTag(row.get(), EUIChooseServer_OtherMark, !here);
        // Name and portrait are filled only when there is a role; both widgets were hidden above
        // otherwise.
        if (role) {
            UI_SetTextByTag(row.get(), EUIChooseServer_RoleName, role->name);
            setPortrait(row.get(), EUIChooseServer_Portrait, role->icon);
        }
        UI_SetTouchEnabledByTag(row.get(), EUIChooseServer_ActionButton, !here);
        // Three cases: the current server gets no handler and no touch, a server with a role
        // switches to that role, and one without a role starts a new game there.
        if (!here) {
            engine::Node* button = UI_GetNode(row.get(), EUIChooseServer_ActionButton);
            if (role) {
                // The id is copied for the lambda, as `role` is a local of this loop pass and is
                // gone when the button is tapped.
                const int64_t userId = role->userId;
                UI_OnRelease(button, [serverId, userId] {
                    Login_EventClickSwitchAccount(serverId, userId);
                });
            } else {
                UI_OnRelease(button, [serverId] { Login_ClickToNewGame(serverId); });
            }
        }
        list->pushBackCustomItem(row);
    }
}

void Login_EventClickSwitchAccount(int serverId, int64_t userId) {
    MessageBox_CreateTwo(
        GetGameTextChar("LC_POPBOX_APPEAL_Link_2"), GetGameTextChar("LC_POPBOX_Switch_Role_Title"),
        GetGameTextChar("LC_COMMON_Cancel"), {}, {}, GetGameTextChar("LC_COMMON_Ok"),
        [serverId, userId](const MessageBoxParam&) {
            // Server and user are both selected before the switch starts, so it begins with the
            // complete choice. Cancelling leaves the earlier selection untouched.
            SetSelectServerID(serverId);
            SetSelectUserID(userId);
            byname::Gamelogic_SwitchAccount();
        },
        {});
}

// The counterpart of Login_EventClickSwitchAccount for a server where the player has no role; it
// asks with a different text under a warning title.
void Login_ClickToNewGame(int serverId) {
    MessageBox_CreateTwo(GetGameTextChar("LC_OTHER_Account_button7"),
                         GetGameTextChar("LC_COMMON_Warning"), GetGameTextChar("LC_COMMON_Cancel"),
                         {}, {}, GetGameTextChar("LC_COMMON_Ok"),
                         [serverId](const MessageBoxParam&) {
                             SetSelectServerID(serverId);
                             // 0 takes the place of a role's user id, and also replaces an id left
                             // from an earlier selection.
                             SetSelectUserID(0);
                             byname::Gamelogic_SwitchAccount();
                         },
                         {});
}

// Tells the device side to log out through a JSON command, then forgets the user name and saves 0
// as the server id. It does not leave the game itself: confirmLogout calls Gamelogic_Logout after
// it.
void Login_PlatformLoginOut() {
    std::unique_ptr<qorex::Cjson> json = qorex::Cjson::Create();
    json->SetValueStr("cmd", "logout");
    script::log().info("to the device: logout");
    qorex::PlatformBridge::GetInstance()->sendJsonCmdToPlatForm(json->toString());
    g_userName().clear();
    SaveServerID(0);
}

void AccountCentre_Load() {
    // Drops the answers of the previous load, so the server page cannot show an earlier login's
    // servers.
    accountCentreState() = AccountCentreState();
    g_isChannelSelect();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Login_OnRoleList, Login_OnRoleList);
    r.define(byname::Login_OnGuestRoleList, Login_OnGuestRoleList);
    r.define(byname::Login_OnServerList, Login_OnServerList);
    r.define(byname::Login_AccountCenterOpen, Login_AccountCenterOpen);
    // The rename answer: the own role under its new name.
    r.define(byname::Login_RefreshAccountCenterInfo, [] {
        // The registered name takes no arguments, so this wrapper supplies them from the account
        // data. The new name must therefore be in the account data before the call. Icon and
        // avatar are passed as std::nullopt and stay unchanged.
        if (qorex::CAccountData* account = GetAccountData()) {
            Login_RefreshAccountCenterInfo(account->GetInt64Param("ID"),
                                           account->GetStringParam("Name"), std::nullopt,
                                           std::nullopt);
        }
    });
    if (qorex::ClientSinkCallbackMgr* callbacks = qorex::ClientSinkCallbackMgr::GetInstance()) {
        // Ties each answer to its handler: the requests sent above only send, and the pages open
        // from these callbacks.
        callbacks->RegisterScriptFunc(GET_ROLE_LIST_ACK, byname::Login_OnRoleList);
        callbacks->RegisterScriptFunc(GET_GUEST_ROLE_LIST_ACK, byname::Login_OnGuestRoleList);
        callbacks->RegisterScriptFunc(GET_SERVER_LIST_ACK, byname::Login_OnServerList);
    }
}
