// The login's step machine: "auth" at the portal, the gate chosen by region and priority, the
// socket connect with its failures, and LOGIN_REQ. Part of the module `login/Login`.
#pragma once

#include "game/names/LoginSteps_Names.h"

inline constexpr int enLogin_None = 0;
inline constexpr int enLogin_HttpGet = 1;
inline constexpr int enLogin_HttpWaiting = 2;
inline constexpr int enLogin_Connect = 3;
inline constexpr int enLogin_ConnectWaiting = 4;

// The gate chosen at login, and the session token of the portal.
struct GameServerPath {
    std::string m_ip;
    int m_port = 0;
    std::string m_token;
    bool m_bHasGetPath = false;
    int m_priority = 1;
};
struct DefaultServerPath {
    std::string m_ip;
    int m_port = 0;
};
struct NetProxy {
    std::string src_ip, src_port, iso_code, proxy_ip, proxy_port;
    int priority = 1;
};

GameServerPath& s_GameServerPath();
DefaultServerPath& s_defaultServerPath();
std::vector<NetProxy>& s_net_proxy_list();
int& m_LoginStep();
const std::string& m_device_id();

// Login globals kept across reloads.
bool& g_isGuestAcc();
bool& g_isLinkAcc();
std::string& g_fbUserID();
int& g_WildMapWidth();
int& g_WildMapHeight();

void Login_StartLogin();
void Login_LoginRun();
void Login_SocketConnectFailed();
void Login_Login();
bool Login_CheckHasServerPath();
void Login_Reconnect();
void Login_SetDefaultServerPath();
bool Login_CreateHttpConnect();
void Login_RetryCreateHttpConnect();
// Connects the socket to the chosen gate (the quick reconnect).
void Login_ConnectGameServer();
void Login_SelectNetProxyList();
void Login_ResetGameServerPath();

// The box text of the portal's last refusal of the account at "auth", "" while none stands (an
// "auth" that succeeds clears it).
const std::string& Login_GetAuthRefusal();

// The login answers have all come (CLIENT_CONFIG_NTF): the time-out of LOGIN_REQ ends.
void Login_AnswersComplete();

// Called once from the login module's load.
void LoginSteps_Load();
