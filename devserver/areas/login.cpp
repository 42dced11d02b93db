// The login area of the development server: the portal's "checkversion" and "auth", LOGIN_REQ
// with the answers a login gets up to CLIENT_CONFIG_NTF, the heartbeat, and the language, flag
// and push settings a login sends.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Area.h"
#include "devserver/JsonMessage.h"
#include "devserver/Players.h"
#include "devserver/Server.h"
#include "devserver/Temple.h"
#include "game/Enum/Cmd.h"
#include "script/Log.h"

#include <map>
#include <set>
#include <utility>

namespace devserver {
namespace {

// Refusal of a LOGIN_REQ whose token no "auth" gave.

// A member of a seed document, or an empty object when it has none.
nlohmann::json asText(const nlohmann::json& v) {
    if (v.is_string()) return v;
    if (v.is_null()) return "";
    return v.dump();
}

PortalAnswer checkVersion(Server& server, const nlohmann::json&) {
    PortalAnswer answer;
    const nlohmann::json& seed = server.world().doc("portal");
    for (const auto& [key, value] : memberOf(seed, "checkversion").items()) {
        answer.body[key] = asText(value);
    }
    return answer;
}

// One entry of the gate list for a region: the same gate behind its "proxy" and at its source.
nlohmann::json gateEntry(Server& server, const char* iso) {
    const std::string port = std::to_string(server.gamePort());
    return {{"src_ip", server.host()},
            {"src_port", port},
            {"iso_code", iso},
            {"proxy_ip", server.host()},
            {"proxy_port", port}};
}

// Whether the server list names `serverId` as open (a role is started only there).
bool serverOpen(World& world, int serverId) {
    const nlohmann::json& servers = world.doc("platform")["servers"];
    for (const auto& s : servers.is_array() ? servers : nlohmann::json::array())
        if (s.value("ID", 0) == serverId) return s.value("Stat", 0) == 1;
    return false;
}

// New guests the portal makes in one minute of the server's clock, over every peer and of one
// peer (so that one client cannot take every newcomer's place), and the accounts it keeps: past
// a bound a request for one more is refused, until the minute is over. Each bound is logged once
// a minute.
constexpr int64_t kGuestMinuteMs = 60'000;

struct LoginGuestRate {
    int64_t minuteStart = 0;
    int made = 0;
    // The peers that made guests this minute; no more of them than guests made.
    std::map<std::string, int> madeByPeer;
    bool toldAll = false, toldAccounts = false;
    std::set<std::string> toldPeers;
};

bool guestAllowed(Server& server) {
    auto& rate = server.world().areaState<LoginGuestRate>();
    const Server::Options::Limits& limits = server.options().limits;
    const std::string& peer = server.portalPeer();
    const int64_t now = server.nowMs();
    if (now - rate.minuteStart >= kGuestMinuteMs || now < rate.minuteStart) {
        rate = LoginGuestRate{};
        rate.minuteStart = now;
    }
    if (server.world().accountCount() >= limits.maxAccounts) {
        if (!std::exchange(rate.toldAccounts, true))
            script::log().warn("devserver: auth refused: {} accounts kept, no new guest",
                               server.world().accountCount());
        return false;
    }
    if (rate.made >= limits.guestsPerMinute) {
        if (!std::exchange(rate.toldAll, true))
            script::log().warn("devserver: auth refused: {} new guests in a minute already",
                               rate.made);
        return false;
    }
    int& ofPeer = rate.madeByPeer[peer];
    if (ofPeer >= limits.guestsPerPeerPerMinute) {
        if (rate.toldPeers.insert(peer).second)
            script::log().warn("devserver: auth refused: {} made {} new guests in a minute already",
                               peer, ofPeer);
        return false;
    }
    ++ofPeer;
    ++rate.made;
    return true;
}

PortalAnswer auth(Server& server, const nlohmann::json& request) {
    World& world = server.world();
    PortalAnswer answer;
    auto& body = answer.body;
    const std::string username = request.value("username", "");
    const std::string pwd = request.value("pwd", "");
    const std::string openId = request.value("open_udid", "");

    Account* account =
        username.empty() ? world.findAccountByOpenId(openId) : world.findAccount(username);
    if (account && !accountPasswordIs(*account, pwd)) {
        script::log().info("devserver: auth refused for account {}", username);
        body = {{"code", "403"}, {"msg", "LC_COMMON_Cannot_login_text2_X"}};
        return answer;
    }
    // A new guest's password is told to its device in this answer alone; later answers carry none.
    std::string newSecret;
    const int64_t askedUser = request.value("user_id", int64_t{0});
    if (!account && askedUser > 0) {
        // A role asked of an account that is not there yet is no role it holds: refused before
        // a guest is made for nothing.
        script::log().info("devserver: auth refused: role {} is not the account's", askedUser);
        body = {{"code", "403"}, {"msg", "LC_COMMON_Cannot_login_text2_X"}};
        return answer;
    }
    if (!account) {
        if (!guestAllowed(server)) {
            body = {{"code", "429"}, {"msg", "LC_COMMON_Cannot_login_text2_X"}};
            return answer;
        }
        // The server keeps nothing between runs: an account a client stored in an earlier run
        // is taken in under its own name and password as a new guest, a player of its own. Guest
        // names are random, so no newcomer of this run has been given it first.
        account = world.createGuest(openId, request.value("server_id", 0),
                                    username.empty() ? &newSecret : nullptr, username, pwd);
        if (!account) {
            body = {{"code", "503"}, {"msg", "LC_COMMON_Cannot_login_text2_X"}};
            return answer;
        }
        script::log().info("devserver: new guest {} as user {}", account->account, account->userId);
    }
    // The role: the one asked for when the account holds it, or the account's role on the server
    // asked for, started there when it has none; else the role of the last login.
    int64_t userId = account->lastRole ? account->lastRole : account->userId;
    const int askedServer = request.value("server_id", 0);
    if (askedUser > 0) {
        if (!world.holdsRole(*account, askedUser) || !world.player(askedUser)) {
            script::log().info("devserver: auth refused: role {} is not the account's", askedUser);
            body = {{"code", "403"}, {"msg", "LC_COMMON_Cannot_login_text2_X"}};
            return answer;
        }
        userId = askedUser;
    } else if (askedServer > 0) {
        userId = world.roleOnServer(*account, askedServer);
        if (userId == 0 && !serverOpen(world, askedServer)) {
            script::log().info("devserver: auth refused: server {} is not open", askedServer);
            body = {{"code", "403"}, {"msg", "LC_COMMON_Cannot_login_text2_X"}};
            return answer;
        }
        if (userId == 0) {
            userId = world.createRole(*account, askedServer);
            if (userId == 0) {
                body = {{"code", "503"}, {"msg", "LC_COMMON_Cannot_login_text2_X"}};
                return answer;
            }
            script::log().info("devserver: new role {} on server {}", userId, askedServer);
        }
    }
    account->lastRole = userId;
    const nlohmann::json* role = world.player(userId);
    const int serverId = role ? role->value("HomeServerID", account->serverId) : account->serverId;

    body = {{"user_id", userId},
            {"account", account->account},
            {"server_id", serverId},
            {"code", "0"},
            {"msg", ""},
            {"token", world.issueToken(userId)},
            {"gate_ip", server.host()},
            {"gate_port", std::to_string(server.gamePort())},
            {"net_proxy_list", {gateEntry(server, "en"), gateEntry(server, "cn")}}};
    if (!newSecret.empty()) body["pwd"] = newSecret;
    return answer;
}

PortalRegistrar checkVersionService("checkversion", checkVersion);
PortalRegistrar authService("auth", auth);

void onLogin(Context& ctx, const std::string& body) {
    protocol::LoginInfo login;
    if (!parseBody(login, body, "LOGIN_REQ")) return;
    // The token names the role it was issued for; a login as another role is refused.
    const int64_t userId = ctx.world().userOfToken(login.token());
    if (userId == 0 || !ctx.world().player(userId) ||
        (login.userid() != 0 && login.userid() != userId)) {
        script::log().info("devserver: LOGIN_REQ refused: its token is not for that user");
        ctx.refuse(LOGIN_REQ, kCodeBadToken, "LC_COMMON_Cannot_login_text2_X");
        return;
    }
    ctx.bindUser(userId);
    const nlohmann::json& player = *ctx.world().player(userId);
    script::log().info("devserver: user {} logged in", userId);

    protocol::SessionTokenInfo keys;
    keys.set_key1(static_cast<int32_t>(userId % 100000));
    keys.set_key2(ctx.session().id);
    ctx.reply(SESSION_TOKEN_NTF, keys);
    ctx.reply(LOGIN_ACK, userInfoOf(ctx.world(), userId));

    protocol::ConfigToClientInfo translate;
    translate.set_autotranslateopen(false);
    translate.set_freetranslateopen(false);
    ctx.reply(CONFIG_TO_CLIENT_NTF, translate);
    ctx.reply(SHARE_OPEN_NTF, protocol::ShareOpenInfo());

    protocol::TempleInfo temple;
    temple.set_id(player.value("GodID", 0));
    fillTempleInfo(ctx, temple);
    ctx.reply(TEMPLE_INFO_NTF, temple);

    ctx.server().runLoginPushes(ctx);

    protocol::ClientConfigInfo config;
    for (const auto& [key, value] : memberOf(ctx.world().doc("portal"), "clientConfig").items()) {
        auto* entry = config.add_list();
        entry->set_key(key);
        entry->set_value(asText(value).get<std::string>());
    }
    ctx.reply(CLIENT_CONFIG_NTF, config);
}

void onTime(Context& ctx, const std::string&) {
    protocol::TimeNtfInfo time;
    time.set_t(ctx.nowMs());
    ctx.reply(TIME_NTF, time);
}

void onLanguage(Context& ctx, const std::string& body) {
    protocol::SetUserLangReq lang;
    if (!parseBody(lang, body, "SET_USER_LANG_REQ")) return;
    if (nlohmann::json* player = ctx.world().player(ctx.session().userId)) {
        (*player)["Lang"] = lang.lang();
    }
}

void onFlag(Context& ctx, const std::string& body) {
    protocol::SingleInt32 flag;
    if (!parseBody(flag, body, "SET_USER_NATIONAL_FLAG_REQ")) return;
    if (nlohmann::json* player = ctx.world().player(ctx.session().userId)) {
        (*player)["NationFlag"] = flag.id();
    }
}

// Push settings are taken and kept nowhere: the server sends no pushes.
void onPush(Context&, const std::string&) {}

AreaRegistrar loginArea("login", {
                                     {LOGIN_REQ, onLogin},
                                     {TIME_REQ, onTime},
                                     {SET_USER_LANG_REQ, onLanguage},
                                     {SET_USER_NATIONAL_FLAG_REQ, onFlag},
                                     {CANCEL_PUSH_REQ, onPush},
                                     {UPDATE_PUSH_INFO_REQ, onPush},
                                 });

}  // namespace
}  // namespace devserver
