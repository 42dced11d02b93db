// The module `Norvath/KZChat`: the chat connection's life and the per-tick update.
#include "game/Norvath/KZChat/KZChat.h"

#include "game/ChatHelper/ChatHelper.h"
#include "game/ChatWindowManager.h"
#include "game/Enum/const.h"
#include "game/Norvath/TranslationPool.h"
#include "game/names/Chat_Main_Names.h"
#include "game/names/Gamelogic_Names.h"
#include "game/names/MainMenuBar_Names.h"
#include "qorex/CChatManager.h"
#include "qorex/CKZChatSdkHandler.h"
#include "qorex/CQXUtils.h"
#include "qorex/Host.h"
#include "qorex/LocalFiles.h"
#include "script/Clock.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// Keeps the chat connection alive and drives the chat's per-tick work. Each tick first runs the
// connect step, which turns an armed request or a due retry into a login or a rejoining of rooms;
// once logged in, it alternates between a once-a-second pass and the chat page's per-frame
// loading. Login results and disconnects come back through named handlers that set the store's
// status and the retry times, which the next connect step reads. The request flag and login values
// live in the chat store's property bag, the rest in module state.
struct Settings {
    std::string gameKey;
    std::string domain;
};

// A zero retryAtMs means no attempt is scheduled. retryDelayMs is the last back-off used and stays
// set after that retry has started, so the next failure can double it. loggingIn is true from the
// login call until its result, a disconnect or a logout.
struct KZChatState {
    int64_t lastUpdateSec = -1;  // -1: no logged-in tick yet
    int64_t retryDelayMs = 0;
    int64_t retryAtMs = 0;
    bool loggingIn = false;
    Settings settings;
};

script::ModuleState<KZChatState>& kzChatState() {
    static auto* s = new script::ModuleState<KZChatState>();
    return *s;
}

// A missing file or one that is not a JSON object leaves both strings empty. Parsing runs with
// exceptions off, so broken JSON gives a discarded value that fails the object test.
Settings readSettings() {
    Settings s;
    std::ifstream in(kChatSettingsFile);
    if (!in) return s;
    std::stringstream text;
    text << in.rdbuf();
    const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!doc.is_object()) {
        script::log().warn("chat settings {}: not a JSON object, ignored", kChatSettingsFile);
        return s;
    }
    s.gameKey = doc.value("gameKey", "");
    s.domain = doc.value("chatDomain", "");
    return s;
}

qorex::CChatManager* store() {
    return qorex::CChatManager::GetInstance();
}

int64_t nowMs() {
    return script::clock().nowMs();
}

// The next attempt after a failure: 1 s, doubling to 60 s.
void scheduleRetry(std::string_view why) {
    KZChatState& s = *kzChatState();
    // The first failure waits 1000 ms, the next 2000, and so on to 32000; the following doubling
    // gives 64000 and is cut to 60000.
    s.retryDelayMs =
        s.retryDelayMs == 0 ? kChatRetryFirstMs : std::min(s.retryDelayMs * 2, kChatRetryMaxMs);
    s.retryAtMs = nowMs() + s.retryDelayMs;
    script::log().info("chat: {}; next login in {} ms", why, s.retryDelayMs);
}

// Algorithm of the connect step: an armed request (or a due retry) in the game logs in, or,
// logged in already, joins the rooms again.
void connectStep() {
    qorex::QXProperty* bag = store()->GetProperty();
    const int flag = bag->GetInt("RecvChatNtfFlag");
    KZChatState& s = *kzChatState();
    // Read once, so that the end of the step clears the retry time only if this very pass was
    // started by it.
    const bool retryDue = s.retryAtMs != 0 && nowMs() >= s.retryAtMs;
    // Any flag value but 0 and -1 counts as a request; a due retry needs none.
    if ((flag == 0 || flag == -1) && !retryDue) return;
    // Leaving here keeps both the flag and the retry time, so the request waits until the player
    // is in the game.
    if (!byname::GameLogic_IsEnterGame().value_or(false)) return;
    if (!store()->IsLogin()) {
        // A login under way keeps the request armed: a new chat login (a service that moved
        // with a restarted server) is tried at that attempt's end, not a retry's delay later.
        if (s.loggingIn) return;
        KZ_Chat_DoLogin();
    } else {
        KZ_Chat_DoInitKZChatGroupList();
    }
    bag->SetInt("RecvChatNtfFlag", 0);
    if (retryDue) s.retryAtMs = 0;
}

void onceASecond(int64_t now) {
    // Runs ahead of the in-game test, so the pool also advances while the player is logged in to
    // chat but outside the game.
    byname::TranslationPool_Run();
    if (!byname::GameLogic_IsEnterGame().value_or(false)) return;
    if (const int flag = Chat_Helper_GetDirtyFlag(); flag != 0) {
        byname::MainMenuBar_ShowChatSimpleInfoPanel(flag);
        Chat_Helper_ResetDirtyFlag();
    }
    for (int tag = CHANNEL_TAG_WORLD; tag <= CHANNEL_TAG_PARLIAMENT; ++tag) {
        const int64_t expiry = ChatWidnowManager_GetRedBagExpiredSec(tag);
        if (expiry != 0 && now >= expiry) {
            // The expiry is zeroed so that the mark is taken down once and not again on every
            // later pass.
            ChatWidnowManager_SetRedBagExpiredSec(tag, 0);
            byname::MainManue_ShowRedBagChatTips(tag, false);
        }
    }
    const int64_t rally = ChatWindowManager_GetRallyFlagExpirdSec();
    if (rally != 0 && now >= rally) {
        byname::MainManue_ShowRallyChatTips(false);
        ChatWindowManager_SetRallyFlagExpirdSec(0);
    }
}

// The state is reset before the settings are stored in it, so they land in the fresh state. The
// named handlers are defined last, when state and block list are ready for them.
void loadKZChat() {
    kzChatState().reset();
    kzChatState()->settings = readSettings();
    g_blacklist().clear();
    auto& r = script::Registry::instance();
    r.define(byname::KZ_Chat_OnUpdate, [] { KZ_Chat_OnUpdate(); });
    r.define(byname::KZ_Chat_OnLoginResult,
             [](bool ok, std::string err) { KZ_Chat_OnLoginResult(ok, err); });
    r.define(byname::KZ_Chat_OnDisconnect, [] { KZ_Chat_OnDisconnect(); });
    r.define(byname::KZ_Chat_OnMessageReceived,
             [](std::unique_ptr<qorex::CChatMessage>& m) { KZ_Chat_OnMessageReceived(m); });
    r.define(byname::KZ_Chat_OnPingChannelMsg, [] { KZ_Chat_OnPingChannelMsg(); });
    r.define(byname::KZ_Chat_OnSendFailed,
             [](std::string jid, std::string id) { KZ_Chat_OnSendFailed(jid, id); });
    r.define(byname::KZ_Chat_OnFakePingMsg, [](std::string jid) { KZ_Chat_OnFakePingMsg(jid); });
    KZChat_DefineQueryAnswers();
}

script::ModuleRegistrar kzChatModule({"Norvath/KZChat", {}, loadKZChat, nullptr});

}  // namespace

// The connect step must precede the login test, since it is what brings a login about. The first
// logged-in tick, say at second 100, only records the time; later ticks within 100 load the chat
// page, and the first tick at 101 runs the once-a-second pass instead.
void KZ_Chat_OnUpdate() {
    connectStep();
    if (!store()->IsLogin()) return;
    const int64_t now = ChatWindowManager_NowSec();
    KZChatState& s = *kzChatState();
    if (s.lastUpdateSec < 0) {
        s.lastUpdateSec = now;
        return;
    }
    if (now - s.lastUpdateSec >= 1) {
        onceASecond(now);
        kzChatState()->lastUpdateSec = now;  // the pass may have reloaded nothing, but read afresh
        return;
    }
    if (byname::GameLogic_IsEnterGame().value_or(false)) byname::Chat_Main_DoEveryFrame();
}

// loggingIn is cleared for either outcome, as the connect step starts no login while it is set.
// Success zeroes the back-off, so the next failure waits 1000 ms again, however long the earlier
// waits had grown.
void KZ_Chat_OnLoginResult(bool isSuccess, const std::string& err) {
    KZChatState& s = *kzChatState();
    s.loggingIn = false;
    if (!isSuccess) {
        store()->SetStatus(qorex::CHAT_MANAGER_LOGOUT);
        scheduleRetry("login failed (" + err + ")");
        return;
    }
    s.retryDelayMs = 0;
    s.retryAtMs = 0;
    store()->SetStatus(qorex::CHAT_MANAGER_LOGIN);
    script::log().info("chat: logged in");
    KZ_Chat_DoInitKZChatGroupList();
}

// Does not log in itself: it schedules a retry that the connect step picks up. Unlike a logout it
// keeps lastUpdateSec, so the once-a-second pass resumes without another starting tick.
void KZ_Chat_OnDisconnect() {
    Chat_Helper_ResetDataForReconnectChatServer();
    store()->SetStatus(qorex::CHAT_MANAGER_LOGOUT);
    kzChatState()->loggingIn = false;
    scheduleRetry("connection lost");
}

void KZ_Chat_OnPingChannelMsg() {
    const std::string room = byname::Chat_Main_GetPublicChannelJid().value_or("");
    if (!room.empty()) qorex::CKZChatSdkHandler::GetInstance()->ping_server(room);
}

// Only starts the attempt; the outcome arrives in KZ_Chat_OnLoginResult. Address, token and host
// must be present, while nick and port are passed on unchecked.
void KZ_Chat_DoLogin() {
    const qorex::QXProperty* bag = store()->GetProperty();
    const std::string& jid = bag->GetChar("JID");
    const std::string& token = bag->GetChar("Token");
    const std::string& host = bag->GetChar("Host");
    if (jid.empty() || token.empty() || host.empty()) {
        script::log().info("chat: no chat login values yet, not logging in");
        return;
    }
    // Set before the call, so a result delivered from inside it would not be overwritten
    // afterwards.
    kzChatState()->loggingIn = true;
    qorex::CKZChatSdkHandler::GetInstance()->Login(jid, token, bag->GetChar("Nick"), host,
                                                   bag->GetInt("Port"), kChatGameCode,
                                                   kzChatState()->settings.gameKey, "2");
}

// Dropping the retry keeps a scheduled attempt from logging the player back in; a new login then
// needs an armed request. The next logged-in tick counts as the first again.
void KZ_Chat_DoLoginOut() {
    qorex::CKZChatSdkHandler::GetInstance()->LoginOut();
    KZChatState& s = *kzChatState();
    s.loggingIn = false;
    s.retryAtMs = 0;
    s.retryDelayMs = 0;
    s.lastUpdateSec = -1;
}

void KZ_Chat_DoInitKZChatGroupList() {
    // The two channel types are combined into one mask, so a single call covers public channels
    // and chat rooms.
    store()->InitJoinedChatGrp(static_cast<int>(
        qorex::CQXUtils::BitOr(qorex::CHANNEL_TYPE_PUBLIC, qorex::CHANNEL_TYPE_CHATROOM)));
}

void KZ_Chat_DoCreateRoom(const std::string& roomId, const std::string& title) {
    qorex::CKZChatSdkHandler::GetInstance()->CreateGroup(roomId, title);
}

// The argument is ignored in favour of the host's writable path. The cleanup limits are one day
// and 500 entries, in the parameter order of KZ_Chat_DoSetHistoryCleanup.
void KZ_Chat_DoSetWritePath(const std::string&) {
    qorex::CKZChatSdkHandler* h = qorex::CKZChatSdkHandler::GetInstance();
    h->SetWritePath(qorex::GetWritablePath());
    h->SetHistoryCleanup(1, 500);
}

void KZ_Chat_DoSetHistoryCleanup(int maxDays, int maxCount) {
    qorex::CKZChatSdkHandler::GetInstance()->SetHistoryCleanup(maxDays, maxCount);
}

void KZ_Chat_DoBlockUser(const std::string& entry) {
    qorex::CKZChatSdkHandler::GetInstance()->BlockUser(entry);
}

void KZ_Chat_DoUnBlockUser(const std::string& entry) {
    qorex::CKZChatSdkHandler::GetInstance()->UnBlockUser(entry);
}

std::optional<std::vector<std::string>> KZ_Chat_DoGetLocalBlockList() {
    std::vector<std::string> out;
    for (const auto& bag : store()->LoadAllLocalBlockUsers()) out.push_back(bag->GetChar("str"));
    if (out.empty()) return std::nullopt;
    return out;
}

// After a 4000 ms retry has started, retryAtMs is 0 while retryDelayMs is still 4000: this returns
// 0, yet the next failure waits 8000.
int64_t KZChat_GetRetryDelayMs() {
    return kzChatState()->retryAtMs == 0 ? 0 : kzChatState()->retryDelayMs;
}

int64_t KZChat_GetRetryAtMs() {
    return kzChatState()->retryAtMs;
}

bool KZChat_IsLoggedIn() {
    return store()->IsLogin();
}

void KZChat_SetLoggedIn(bool loggedIn) {
    store()->SetStatus(loggedIn ? qorex::CHAT_MANAGER_LOGIN : qorex::CHAT_MANAGER_LOGOUT);
}

// With an own address ending in "@d", user 42 becomes "gateway|vyr|42@d". An own address without
// "@", an empty one included, falls back to the settings' domain. The decoder compares senders
// with this exact text, so changing the format here makes it refuse their messages.
std::string KZChat_AddressOf(int64_t userId) {
    const std::string& own = store()->GetProperty()->GetChar("JID");
    const size_t at = own.find('@');
    const std::string domain =
        at != std::string::npos ? own.substr(at + 1) : kzChatState()->settings.domain;
    return std::string("gateway|") + kChatGameCode + "|" + std::to_string(userId) + "@" + domain;
}
