// A lost game socket in a map state: the box that offers a logout or a quick reconnect; the
// quick reconnect to the gate of the last login with its session token, with no reload; and the
// refusal of a login request, whose retry after a quick reconnect is a fresh login.
#include "game/ChatHelper/ChatHelper.h"
#include "game/Enum/enumdata.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/Gamelogic/GamelogicSessionState.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/Util/Util.h"
#include "game/gamestate/loadstate/loadstate.h"

#include "game/login/Login/LoginSteps.h"
#include "qorex/CGameLogic.h"
#include "qorex/ClientSink.h"
#include "script/Log.h"
#include "script/Registry.h"

namespace {

using game::session::sessionState;

bool inMapState() {
    const int s = qorex::CGameLogic::GetInstance()->GetCurrentStateType();
    return s == enGameState_MainCity || s == enGameState_WildMap || s == enGameState_BeginMap;
}

std::string text(const char* key) {
    return GetGameTextChar(key);
}

}  // namespace

void Gamelogic_SetKicked() {
    sessionState().kicked = true;
    // The session is over: chat does not log in again before the next login's chat token.
    byname::Chat_Helper_ReconnectWhileGSDisConnect();
}

void Gamelogic_SetIsQuickReconnect(bool on) {
    sessionState().quickReconnect = on;
}
bool Gamelogic_GetIsQuickReconnect() {
    return sessionState().quickReconnect;
}
void Gamelogic_SetTryReconnect(bool on) {
    sessionState().tryReconnect = on;
}
bool Gamelogic_GetTryReconnect() {
    return sessionState().tryReconnect;
}

void Gamelogic_SocketClosed() {
    WaitingConnnect_End();
    // Chat's address and token were the lost session's: it logs in again with the next login's.
    byname::Chat_Helper_ReconnectWhileGSDisConnect();
    if (sessionState().kicked) return;
    if (!inMapState()) {
        // A lost socket while logging in ends in the login's connect-failure box with its
        // retry, never in a login that waits for ever. During a loading the sequence goes on,
        // and the map it reaches offers the box (Gamelogic_PollReconnect); a logout's loading
        // closes the socket itself, without a report.
        const qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
        int s = logic->GetCurrentStateType();
        // The login's last answer, in the same frame, has asked for the first map's loading:
        // the login is done, and the map offers the box.
        if (s == enGameState_Login && logic->GetNextStateType() == enGameState_Loading)
            s = enGameState_Loading;
        if (s == enGameState_Login) {
            byname::Login_SocketConnectFailed();
        } else if (s == enGameState_Loading &&
                   gamestate_GetCurrentLoadingType() != LOADING_LOGOUT &&
                   gamestate_GetCurrentLoadingType() != LOADING_BASE_DATA) {
            sessionState().lostWhileLoading = true;
        }
        return;
    }
    sessionState().lostWhileLoading = false;
    MessageBox_CreateTwo(
        text("LC_ALERT_Connect_Error_create_socket_failed"), text("LC_ALERT_NetTitle"),
        text("LC_COMMON_Cancel"), [](const MessageBoxParam&) { Gamelogic_Logout(); }, {},
        text("LC_COMMON_Ok"), [](const MessageBoxParam&) { Gamelogic_QuickReconnect(); }, {});
}

void Gamelogic_QuickReconnect() {
    const auto hasGate = byname::Login_CheckHasServerPath();
    if (!hasGate.value_or(false)) {
        Gamelogic_Logout();
        return;
    }
    WaitingConnnect_Start(kWaitingConnectDefaultSeconds, false, [] { Gamelogic_SocketClosed(); });
    byname::Login_ConnectGameServer();
    sessionState().tryReconnect = true;
    sessionState().quickReconnect = true;
    byname::Chat_Helper_ReconnectWhileGSDisConnect();
}

void Gamelogic_PollReconnect() {
    if (sessionState().lostWhileLoading && inMapState()) Gamelogic_SocketClosed();
    if (!sessionState().tryReconnect || !qorex::ClientSink::GetInstance()->IsConnected()) return;
    byname::Login_Login();
    sessionState().tryReconnect = false;
}

void Gamelogic_LoginFailedNotfity(const std::string& refusal) {
    auto logout = [](const MessageBoxParam&) { Gamelogic_Logout(); };
    if (sessionState().quickReconnect) {
        // The server refused the lost session's token (a restarted server never knew it). The
        // same token would be refused again however often it is sent, so the retry is a fresh
        // login: the logout's road back through the portal, which gives a new token.
        MessageBox_CreateTwo(refusal, text("LC_COMMON_splash_hint_1_title"),
                             text("LC_COMMON_Cancel"), logout, {}, text("LC_COMMON_Retry"),
                             [](const MessageBoxParam&) {
                                 script::log().info(
                                     "session: the reconnect was refused; the retry logs in "
                                     "afresh");
                                 Gamelogic_Logout();
                             },
                             {});
        return;
    }
    MessageBox_CreateTwoWithHelpShift(
        refusal, text("LC_COMMON_splash_hint_1_title"), text("LC_COMMON_Cancel"), logout, {},
        text("LC_COMMON_Retry"),
        [](const MessageBoxParam&) { byname::Login_RetryCreateHttpConnect(); }, {});
}
