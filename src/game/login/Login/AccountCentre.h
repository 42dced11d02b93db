// Roles, servers and the account centre: the roles one platform account owns on several
// kingdoms, switching to another of them, a new role on a server where the account has none,
// and the logout of the account. Switching and starting both remember the choice (the login
// selection), log out and log in again. Part of the module `login/Login` (LoginPlatform_Load
// registers its handlers).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "qorex/HostCalls.h"
#include "script/Registry.h"

inline constexpr const char* kAccountCenterPage = "UI/accountCenter";
inline constexpr const char* kChooseServerPage = "UI/chooseServer";

enum EUIAccountCenter {
    EUIAccountCenter_BackPanel = 208,
    EUIAccountCenter_BackButton = 30,  // inside the back panel
    EUIAccountCenter_ChannelImage = 181,
    EUIAccountCenter_UserNameLabel = 807,
    EUIAccountCenter_LogoutButton = 829,
    EUIAccountCenter_LogoutLabel = 830,
    EUIAccountCenter_NameLabel = 99,
    EUIAccountCenter_IdLabel = 1367,
    EUIAccountCenter_RoleList = 108,
    EUIAccountCenter_RoleTemplate = 44,
    EUIAccountCenter_RoleName = 232,
    EUIAccountCenter_RolePower = 416,
    EUIAccountCenter_RoleHead = 112,
    EUIAccountCenter_RoleGod = 831,
    EUIAccountCenter_CurrentMark = 832,
    EUIAccountCenter_SelectedBack = 88,
    EUIAccountCenter_OtherMark = 159,
    EUIAccountCenter_UnselectedBack = 244,
    EUIAccountCenter_SwitchButton = 834,
    EUIAccountCenter_NewRoleTemplate = 1591,
    EUIAccountCenter_NewRoleButton = 1600,
};

enum EUIChooseServer {
    EUIChooseServer_Title = 99,
    EUIChooseServer_BackPanel = 208,
    EUIChooseServer_BackButton = 30,
    EUIChooseServer_List = 108,
    EUIChooseServer_RowTemplate = 1591,
    EUIChooseServer_ServerName = 2,
    EUIChooseServer_RoleName = 1259,
    EUIChooseServer_Portrait = 1258,
    EUIChooseServer_CurrentMark = 3,
    EUIChooseServer_OtherMark = 4,
    EUIChooseServer_ActionButton = 5,
};

// From the player page and the tutorial: a guest gets the bind page (FB_LOGIN_SHOW_REWARD_REQ),
// anyone else the role list.
void Login_AccountCenterOpen();
void Login_GetRoleList();
void Login_OnRoleList(const std::string& body);
void Login_OnGuestRoleList(const std::string& body);
void Login_ShowAccountCenter();
void Login_RefreashAccountList();
// One role changed (a rename, a new head icon): its given values, then the list drawn again.
void Login_RefreshAccountCenterInfo(int64_t userId, std::optional<std::string> name,
                                    std::optional<int> icon, std::optional<std::string> avatar);
void Login_GetServerList();
void Login_OnServerList(const std::string& body);
void Login_OpenServerListPage();

// The first role of the container on a server, in container order.
struct RoleOnServer {
    int64_t userId = 0;
    std::string name;
    int icon = 0;
};
std::optional<RoleOnServer> Login_GetRoleByServerId(int serverId);

// Switching to a role, or a new role on a server (user 0): the selection, then the logout.
void Login_EventClickSwitchAccount(int serverId, int64_t userId);
void Login_ClickToNewGame(int serverId);
// Signs out of the platform: the device's "logout", no user name, server id 0 (in memory).
void Login_PlatformLoginOut();
// Set when the player logs out of the account here: the splash page opens the channel page.
bool& g_isChannelSelect();

void AccountCentre_Load();

// Reached by name.
namespace byname {
inline const script::Fn<qorex::calls::PacketHandler> Login_OnRoleList{"Login_OnRoleList"};
inline const script::Fn<qorex::calls::PacketHandler> Login_OnGuestRoleList{"Login_OnGuestRoleList"};
inline const script::Fn<qorex::calls::PacketHandler> Login_OnServerList{"Login_OnServerList"};
inline const script::Fn<qorex::calls::Plain> Login_AccountCenterOpen{"Login_AccountCenterOpen"};
inline const script::Fn<qorex::calls::Plain> Login_RefreshAccountCenterInfo{
    "Login_RefreshAccountCenterInfo"};
}  // namespace byname
