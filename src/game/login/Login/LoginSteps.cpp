// The login's step machine, authentication, gate choice and LOGIN_REQ.
#include "game/login/Login/LoginSteps.h"

#include "CProto.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/GameRecord.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/Util/Util.h"
#include "game/gamestate/downloadstate.h"
#include "game/login/LoginAccount.h"
#include "game/names/Gamelogic_Names.h"
#include "game/names/UserOption_language_Names.h"
#include "qorex/CGameLogic.h"
#include "qorex/ClientSink.h"
#include "qorex/HostCalls.h"
#include "qorex/PlatformBridge.h"
#include "script/Clock.h"
#include "script/KeptGlobals.h"
#include "script/Log.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <cstdlib>

namespace {

// State shared by the login's steps, from the "auth" answer to LOGIN_REQ: onAuth fills the token,
// default gate and proxies, the selection functions pick the gate from them, and Login_LoginRun
// moves step along. The account type and open id are noted when "auth" is sent because onAuth
// stores those values with the account and does not read them from the answer.
struct LoginStepsState {
    int step = enLogin_None;
    GameServerPath gate;
    DefaultServerPath defaultGate;
    std::vector<NetProxy> proxies;
    std::string deviceId;
    std::string authAccountType;  // the account type the last "auth" was sent for
    std::string authOpenId;       // the open id it named
    int64_t loginSentMs = -1;     // client clock when LOGIN_REQ went out, -1 when answered
    std::string authRefusal;      // the text of the last refusal's box, "" after a success
};

// Created on first use and not deleted, so references into it stay usable while other static
// objects are being destroyed at exit.
script::ModuleState<LoginStepsState>& loginStepsState() {
    static auto* s = new script::ModuleState<LoginStepsState>();
    return *s;
}

std::string text(std::string_view key) {
    return GetGameTextChar(key);
}

// Ignores its parameter; it exists to fit the callback type of the message boxes.
void logout(const MessageBoxParam&) {
    byname::Gamelogic_Logout();
}

// Returns 0 for anything that is not wholly a port in 1 to 65535: "8080" gives 8080, while "80a"
// stops at the 'a' and "70000" is out of range, so both give 0. A number too big for long is
// clamped by strtol and fails the same range test. Login_SetDefaultServerPath reads 0 as no port.
int portNumber(const std::string& s) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0' || v <= 0 || v > 65535) return 0;
    return static_cast<int>(v);
}

// The device information object, parsed; nullptr when the device has none.
std::unique_ptr<qorex::Cjson> deviceInfo() {
    const std::string info = qorex::PlatformBridge::GetInstance()->getJsonInfoFromPlatForm();
    if (info.empty()) return nullptr;
    auto json = qorex::Cjson::Create(info);
    // Text that parses to something other than an object counts as no information, so callers need
    // only one null test.
    if (json && !json->IsObject()) return nullptr;
    return json;
}

// Sent before the box of a refused "auth" opens, so the device gets the command whichever button
// the player then presses.
void platformLogout() {
    qorex::PlatformBridge::GetInstance()->sendJsonCmdToPlatForm(R"({"cmd":"logout"})");
}

// The gate of an "auth" answer: token, default gate and gate list; whether a gate is chosen.
bool takeServerPath(const qorex::Cjson& answer) {
    LoginStepsState& st = *loginStepsState();
    // Stored before a gate is chosen, because Login_SetDefaultServerPath refuses to choose one
    // while the token is empty.
    st.gate.m_token = answer.GetValueStr("token");
    if (st.gate.m_token.empty()) {
        st.gate.m_bHasGetPath = false;
        return false;
    }
    st.defaultGate.m_ip = answer.GetValueStr("gate_ip");
    const std::string gatePort = answer.GetValueStr("gate_port");
    // An answer without a port keeps the port of an earlier answer; a port that does not parse
    // becomes 0, which rules the default gate out.
    if (!gatePort.empty()) st.defaultGate.m_port = portNumber(gatePort);
    // The list is replaced, not merged, and the new entries start at priority 1, so uses counted
    // on the old entries are forgotten.
    st.proxies.clear();
    const qorex::Cjson list = answer.GetArray("net_proxy_list");
    for (int i = 0; i < list.GetArraySize(); ++i) {
        const qorex::Cjson e = list.Get(i);
        st.proxies.push_back({e.GetValueStr("src_ip"), e.GetValueStr("src_port"),
                              e.GetValueStr("iso_code"), e.GetValueStr("proxy_ip"),
                              e.GetValueStr("proxy_port"), 1});
    }
    // Both branches set m_bHasGetPath afresh, and the proxy branch itself falls back to the
    // default gate when no entry fits the region.
    if (st.proxies.empty()) {
        Login_SetDefaultServerPath();
    } else {
        Login_SelectNetProxyList();
    }
    return st.gate.m_bHasGetPath;
}

// The error number tells where "auth" failed: 1 for a status without "200", 2 for an answer
// lacking a token or gate, 3 for a missing JSON body. The portal's msg is looked up as a text key.
// Error 2 with code "12" and no msg shows "Err: 2 Code: 12". The same string is kept for
// Login_GetAuthRefusal.
void authFailed(int error, const std::string& code, const std::string& msg) {
    platformLogout();
    std::string shown = "Err: " + std::to_string(error) + " Code: " + code;
    if (!msg.empty()) shown += "\n" + text(msg);
    loginStepsState()->authRefusal = shown;
    MessageBox_CreateTwo(shown, text("LC_COMMON_splash_hint_1_title"), text("LC_COMMON_Cancel"),
                         logout, {}, text("LC_COMMON_Retry"),
                         [](const MessageBoxParam&) { Login_RetryCreateHttpConnect(); }, {});
}

// Sorts the outcome in order: no answer, bad status, no JSON, code 480, no gate, success. Only
// success moves step on, to enLogin_Connect; after a failure Login_LoginRun has nothing to do in
// enLogin_HttpWaiting, and the box's buttons decide what follows.
void onAuth(const PortalAnswer& answer) {
    LoginStepsState& st = *loginStepsState();
    // Silence from the portal is not a refusal of the account: the device is not logged out and
    // authRefusal keeps its value.
    if (!answer.answered) {
        MessageBox_CreateTwoWithHelpShift(
            text("LC_ALERT_Connect_Error_create_socket_failed"),
            text("LC_COMMON_splash_hint_1_title"), text("LC_COMMON_Cancel"), logout, {},
            text("LC_COMMON_Ok"), [](const MessageBoxParam&) { Login_RetryCreateHttpConnect(); },
            {});
        return;
    }
    if (answer.statusText.find("200") == std::string::npos) {
        authFailed(1, "", "");
        return;
    }
    // Everything below dereferences the JSON, so this test has to come first.
    if (!answer.json) {
        authFailed(3, "", "");
        return;
    }
    const qorex::Cjson& j = *answer.json;
    const int64_t userId = j.GetValueInt("user_id");
    const std::string account = j.GetValueStr("account");
    // The portal tells a password only when it makes one (a new guest); otherwise the stored
    // one stays.
    const std::string pwd = j.HasMember("pwd") ? j.GetValueStr("pwd") : GetAccountInfo().password;
    const int serverId = static_cast<int>(j.GetValueInt("server_id"));
    const std::string code = j.GetValueStr("code");
    const std::string msg = j.GetValueStr("msg");
    // Runs before the code is examined, so the stored token and gate already reflect this answer
    // even when it turns out to be a refusal.
    const bool hasGate = takeServerPath(j);
    // This code gets a box whose one button logs out; unlike the other refusals it offers no
    // retry.
    if (code == "480") {
        st.authRefusal = "Code: 480";
        platformLogout();
        MessageBox_CreateOneWithHelpShift(text("LC_ALERT_Connect_Error_create_socket_failed"),
                                          text("LC_COMMON_splash_hint_1_title"),
                                          text("LC_COMMON_Ok"), logout);
        return;
    }
    // A success is a token and a gate; a guest's answer may name no account.
    if (!hasGate) {
        authFailed(2, code, msg);
        return;
    }
    st.authRefusal.clear();
    SetAccountInfo(st.authAccountType, account, pwd, st.authOpenId, userId);
    // Zero or less names no server and leaves the saved choice alone.
    if (serverId > 0) SaveServerID(serverId);
    // The socket is not opened here; the next Login_LoginRun sees this step and connects.
    st.step = enLogin_Connect;
    Login_ResetHttpPriority();
    // Comes after the account and server id are set, so that the save follows both changes.
    SaveGameRecord();
    // From here on the client's lines name their player.
    script::setLogPlayer("user " + std::to_string(userId));
    script::log().info("login: authenticated as user {}", userId);
}

// Builds LOGIN_REQ from the stored account, the token of "auth" and the device information, then
// starts the answer time-out. It relies on onAuth having stored the account and token.
void sendLoginRequest() {
    const GameAccountInfo account = GetAccountInfo();
    const auto device = deviceInfo();
    // Without device information this gives an empty string, which is why the two fields below
    // that need a placeholder test device themselves.
    auto info = [&](const char* key) { return device ? device->GetValueStr(key) : std::string(); };
    protocol::LoginInfo req;
    req.set_accounttype(1);
    req.set_token(loginStepsState()->gate.m_token);
    req.set_username(account.account);
    req.set_ip("unknow");
    req.set_cltversion(std::to_string(gamestate_getVersionCode()));
    req.set_osversion(device ? info("osversion") : "unknow");
    req.set_devicename(device ? info("brand") : "unknow");
    // The id read when "auth" was sent, so both requests name the same device.
    req.set_deviceid(loginStepsState()->deviceId);
    req.set_locale(std::to_string(
        gamestate_getServerLangInt(byname::userOption_Language_GetLanguage().value_or("en"))));
    req.set_openudid(account.openId);
    req.set_invalidusername("default");
    req.set_platformid(0);
    // A role switch needs both ids. With server 3 and user 77 selected, the request carries 77 and
    // 3; with only server 3 selected, it carries the account's own user id and server 0.
    const bool roleSwitch = GetSelectServerID() > 0 && GetSelectUserID() > 0;
    req.set_userid(roleSwitch ? GetSelectUserID() : account.userId);
    req.set_mode(1);
    req.set_serverid(roleSwitch ? GetSelectServerID() : 0);
    req.set_deviceidtype(1);
    // With no device information these fields stay unset instead of being sent empty.
    if (device) {
        req.set_bundleid(info("bundleID"));
        req.set_macaddress(info("macaddress"));
        req.set_nettype(info("nettype"));
        req.set_channel(info("channel"));
        req.set_advid(info("adid"));
        req.set_androidid(info("androidID"));
        req.set_localecountry(info("country"));
        req.set_thirdpartdeviceid(info("appsFlyerId"));
    }
    Packet_Full(LOGIN_REQ, req);
    // Starts the time-out that Login_LoginRun checks in enLogin_None; Login_AnswersComplete stops
    // it.
    loginStepsState()->loginSentMs = script::clock().nowMs();
}

// The states in which a failed connection is answered with the quick reconnect instead of the
// login's own reconnect.
bool inMapState(int s) {
    return s == qorex::enGameState_MainCity || s == qorex::enGameState_WildMap ||
           s == qorex::enGameState_BeginMap;
}

}  // namespace

GameServerPath& s_GameServerPath() {
    return loginStepsState()->gate;
}
DefaultServerPath& s_defaultServerPath() {
    return loginStepsState()->defaultGate;
}
std::vector<NetProxy>& s_net_proxy_list() {
    return loginStepsState()->proxies;
}
// A reference to the live step: a write through it decides what the next Login_LoginRun does.
int& m_LoginStep() {
    return loginStepsState()->step;
}
const std::string& m_device_id() {
    return loginStepsState()->deviceId;
}

bool& g_isGuestAcc() {
    return script::KeptGlobals::instance().keep<bool>("g_isGuestAcc", true);
}
bool& g_isLinkAcc() {
    return script::KeptGlobals::instance().keep<bool>("g_isLinkAcc", false);
}
std::string& g_fbUserID() {
    return script::KeptGlobals::instance().keep<std::string>("g_fbUserID");
}
int& g_WildMapWidth() {
    return script::KeptGlobals::instance().keep<int>("g_WildMapWidth", 512);
}
int& g_WildMapHeight() {
    return script::KeptGlobals::instance().keep<int>("g_WildMapHeight", 512);
}

// Starts over from "auth", which the next Login_LoginRun sends. The gate level and the proxies'
// priorities return to 1, so entries used up by earlier failures can be chosen again.
void Login_StartLogin() {
    LoginStepsState& st = *loginStepsState();
    st.step = enLogin_HttpGet;
    Login_SetRegionFromDevice();
    Login_ResetHttpPriority(true);
    st.gate.m_priority = 1;
    for (NetProxy& p : st.proxies) p.priority = 1;
}

// Handles one step per call and does not block, so it has to be called repeatedly.
// enLogin_HttpWaiting falls to the default case, since onAuth or a box's button ends that wait.
void Login_LoginRun() {
    LoginStepsState& st = *loginStepsState();
    switch (st.step) {
        case enLogin_HttpGet:
            Login_CreateHttpConnect();
            st.step = enLogin_HttpWaiting;
            break;
        case enLogin_Connect:
            // Without a gate there is nothing to connect to, so the login goes back to asking the
            // portal.
            if (!st.gate.m_bHasGetPath) {
                st.step = enLogin_HttpGet;
                break;
            }
            qorex::ClientSink::GetInstance()->Connect(st.gate.m_ip, st.gate.m_port);
            st.step = enLogin_ConnectWaiting;
            break;
        case enLogin_ConnectWaiting:
            if (qorex::ClientSink::GetInstance()->IsConnected()) {
                // Set before LOGIN_REQ goes out, so the request is sent once per connection;
                // enLogin_None is also the step that watches for its answer.
                st.step = enLogin_None;
                Login_Login();
            }
            break;
        case enLogin_None: {
            // LOGIN_REQ went out and its answers have not all come: after the time-out the
            // login ends in the connect-failure box with its retry, never waits for ever.
            const int64_t limit = PortalSettings_Get().loginAnswerTimeoutMs;
            // A limit of 0 or less turns the time-out off, and a stamp of -1 means no request is
            // pending. Sent at 10000 with a limit of 15000, it fires from 25000 on.
            if (st.loginSentMs >= 0 && limit > 0 &&
                script::clock().nowMs() - st.loginSentMs >= limit) {
                script::log().warn("login: no login answer within {} ms", limit);
                // Cleared first, or the next call would find the time-out still expired and open
                // another box.
                st.loginSentMs = -1;
                qorex::ClientSink::GetInstance()->Close();
                Login_SocketConnectFailed();
            }
            break;
        }
        default:
            break;
    }
}

// Sends "auth" for the stored account, creating a guest one if there is none. True means only that
// the request was made; the result arrives in onAuth.
bool Login_CreateHttpConnect() {
    LoginStepsState& st = *loginStepsState();
    GameAccountInfo account = GetAccountInfo();
    if (account.accountType == "none") {
        account = CreatetAnonymousAccountInfo();
        SetAccountInfo(account);
    }
    // Cleared first so that a device without information does not send the id of an earlier
    // attempt.
    st.deviceId.clear();
    std::string openId = account.openId;
    if (auto device = deviceInfo()) {
        const std::string adid = device->GetValueStr("adid");
        // A non-empty adid replaces the record's open id, and onAuth writes it into the record on
        // success.
        if (!adid.empty()) openId = adid;
        st.deviceId = device->GetValueStr("deviceID");
    }
    st.authAccountType = account.accountType;
    st.authOpenId = openId;

    int serverId = 0;
    int64_t userId = 0;
    // At most one of the two ids is filled. A guest without a user id sends the server of the
    // current portal data; a selected role sends its user id alone; a selected server without a
    // user sends that server. Otherwise both stay 0, even if the account has its own user id.
    if (account.userId == 0 && account.accountType == "anonymous") {
        serverId = m_curUseHttpData().serverID;
    } else if (GetSelectServerID() > 0 && GetSelectUserID() > 0) {
        userId = GetSelectUserID();
    } else if (GetSelectServerID() > 0) {
        serverId = GetSelectServerID();
    }
    auto body = qorex::Cjson::Create();
    body->SetValueInt("action_type", 0);
    body->SetValueStr("username", account.account);
    body->SetValueStr("pwd", account.password);
    body->SetValueStr("device_id", st.deviceId);
    body->SetValueStr("open_udid", openId);
    body->SetValueInt("platform_id", 0);
    body->SetValueStr("locale", "en");
    body->SetValueInt("server_id", serverId);
    body->SetValueInt("user_id", userId);
    body->SetValueInt("mode", 0);
    body->SetValueStr("appid", "");
    if (Login_PortalRequest("auth", *body, onAuth)) return true;
    // A request that cannot be made (a refused address) is a portal without an answer: its box
    // offers the retry at the next portal, instead of a wait that never ends.
    onAuth(PortalAnswer{});
    return false;
}

// Picks the portal before sending, then sets the waiting step so that Login_LoginRun does not send
// a second "auth". The step is set even when the request could not be made, because onAuth has
// then already opened its box.
void Login_RetryCreateHttpConnect() {
    Login_SelectHttpByLocal();
    Login_CreateHttpConnect();
    loginStepsState()->step = enLogin_HttpWaiting;
}

// Takes the next gate for the player's region, moving on with each call. With proxies A and B at
// level 1, the first call takes A and raises it to 2, the second takes B, the third finds none,
// raises the level to 2 and uses the default gate, and the fourth takes A again.
void Login_SelectNetProxyList() {
    LoginStepsState& st = *loginStepsState();
    // Cleared before the search, so a true flag afterwards means that this call found a gate.
    st.gate.m_bHasGetPath = false;
    if (st.proxies.empty()) {
        Login_SetDefaultServerPath();
        return;
    }
    const bool src = m_bUseSrcServerIP();
    // Decides for the whole search which address pair is used; the ip and port of an entry are not
    // mixed between the two.
    for (NetProxy& p : st.proxies) {
        if (p.priority > st.gate.m_priority || p.iso_code != s_Current_Local()) continue;
        const std::string& ip = src ? p.src_ip : p.proxy_ip;
        const std::string& port = src ? p.src_port : p.proxy_port;
        if (ip.empty() || port.empty()) continue;
        st.gate.m_ip = ip;
        st.gate.m_port = portNumber(port);
        st.gate.m_bHasGetPath = true;
        ++p.priority;
        return;
    }
    ++st.gate.m_priority;
    Login_SetDefaultServerPath();
}

// Needs an address, a non-zero port and a token; if one is missing the flag stays false and the
// old address remains but counts as not chosen.
void Login_SetDefaultServerPath() {
    LoginStepsState& st = *loginStepsState();
    st.gate.m_bHasGetPath = false;
    if (st.defaultGate.m_ip.empty() || st.defaultGate.m_port == 0 || st.gate.m_token.empty()) {
        return;
    }
    st.gate.m_ip = st.defaultGate.m_ip;
    st.gate.m_port = st.defaultGate.m_port;
    st.gate.m_bHasGetPath = true;
}

// Drops the token along with the gate and returns the level to 1; the default gate and the proxies
// stay. Login_SetDefaultServerPath then finds no gate until a token is stored again.
void Login_ResetGameServerPath() {
    loginStepsState()->gate = GameServerPath{};
}

// Serves failed connects and the LOGIN_REQ time-out alike. It chooses the next gate before asking
// the player, so the retry uses that new choice. If none is left, the only way on is logout; in
// states other than login and the map states no box appears.
void Login_SocketConnectFailed() {
    WaitingConnnect_End();
    Login_SelectNetProxyList();
    if (!loginStepsState()->gate.m_bHasGetPath) {
        MessageBox_CreateOne(text("LC_COMMON_Cannot_login_text2_X"), text("LC_ALERT_NetTitle"),
                             text("LC_COMMON_Ok"), logout);
        return;
    }
    const int s = qorex::CGameLogic::GetInstance()->GetCurrentStateType();
    if (s == qorex::enGameState_Login) {
        MessageBox_CreateTwo(text("LC_ALERT_Connect_Error_create_socket_failed"),
                             text("LC_ALERT_NetTitle"), text("LC_COMMON_Cancel"), logout, {},
                             text("LC_COMMON_Ok"),
                             [](const MessageBoxParam&) { Login_Reconnect(); }, {});
    } else if (inMapState(s)) {
        MessageBox_CreateTwo(
            text("LC_ALERT_Connect_Error_create_socket_failed"), text("LC_ALERT_NetTitle"),
            text("LC_COMMON_Cancel"), logout, {}, text("LC_COMMON_Ok"),
            [](const MessageBoxParam&) { byname::Gamelogic_QuickReconnect(); }, {});
    }
}

void Login_Login() {
    sendLoginRequest();
}

bool Login_CheckHasServerPath() {
    return loginStepsState()->gate.m_bHasGetPath;
}

// Reuses the current token and gate without a new "auth"; Login_LoginRun makes the connection.
// Without a gate the player is logged out.
void Login_Reconnect() {
    if (loginStepsState()->gate.m_bHasGetPath) {
        loginStepsState()->step = enLogin_Connect;
    } else {
        byname::Gamelogic_Logout();
    }
}

// Connects at once and leaves step alone, so this call does not lead Login_LoginRun to send
// LOGIN_REQ.
void Login_ConnectGameServer() {
    const GameServerPath& gate = loginStepsState()->gate;
    if (!gate.m_bHasGetPath) return;
    qorex::ClientSink::GetInstance()->Connect(gate.m_ip, gate.m_port);
}

const std::string& Login_GetAuthRefusal() {
    return loginStepsState()->authRefusal;
}

void Login_AnswersComplete() {
    loginStepsState()->loginSentMs = -1;
}

void LoginSteps_Load() {
    loginStepsState().reset();
    // These three calls create the kept values with their defaults if they do not exist yet;
    // values from before a reload survive. The map sizes below are instead set back to 512 on
    // every load.
    g_isGuestAcc();
    g_isLinkAcc();
    g_fbUserID();
    g_WildMapWidth() = 512;
    g_WildMapHeight() = 512;
    auto& r = script::Registry::instance();
    r.define(byname::Login_StartLogin, Login_StartLogin);
    r.define(byname::Login_LoginRun, Login_LoginRun);
    r.define(byname::Login_SocketConnectFailed, Login_SocketConnectFailed);
    r.define(byname::Login_Login, Login_Login);
    r.define(byname::Login_CheckHasServerPath, Login_CheckHasServerPath);
    r.define(byname::Login_ConnectGameServer, Login_ConnectGameServer);
    r.define(byname::Login_RetryCreateHttpConnect, Login_RetryCreateHttpConnect);
    r.define(byname::Login_Reconnect, Login_Reconnect);
    r.define(byname::Login_IsGuestAccount, [] { return g_isGuestAcc(); });
}
