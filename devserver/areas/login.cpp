// The login area of the development server: the portal's "checkversion" and "auth", LOGIN_REQ
// with the answers a login gets up to CLIENT_CONFIG_NTF, the heartbeat, and the language, flag
// and push settings a login sends.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Area.h"
#include "devserver/JsonMessage.h"
#include "devserver/LogText.h"
#include "devserver/Players.h"
#include "devserver/Server.h"
#include "devserver/Temple.h"
#include "game/Enum/Cmd.h"
#include "game/ui/options/UserOption_language/LanguageRows.h"
#include "script/Log.h"

#include <deque>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace devserver {
namespace {

// Refusal of a language row or flag the client does not offer.
constexpr int kCodeLoginInvalid = 2;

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

// Accounts the portal takes in within one minute of the server's clock, over every peer and of
// one peer, under bounds of their own for new guests and for devices back with a stored guest
// name this run does not know (an earlier run's): a minute spent by newcomers refuses no device
// that comes back, and a peer's share is small enough that a few peers cannot spend a minute for
// everyone. Past a bound a request for one more is refused until the minute is over; each bound
// is logged once a minute. Any name of a guest's form counts as returning, so one taken in that
// has not logged in on the game port within the login time is dropped and gives its place in the
// minute back: made-up names neither fill the accounts nor keep the minute, and only the devices
// seen logging in keep theirs.
constexpr int64_t kLoginMinuteMs = 60'000;

struct LoginMinute {
    int64_t start = 0;
    int made = 0;
    // The peers that were let in this minute; no more of them than accounts taken in.
    std::map<std::string, int> byPeer;
    bool toldAll = false;
    std::set<std::string> toldPeers;
};

struct LoginAdmissions {
    LoginMinute newcomers, returning;
    bool toldAccounts = false;
    // Returning names taken in, in their order, of which those in `unproven` have not been seen
    // logging in yet; and the roles given to these, by user.
    struct TakenIn {
        std::string account, peer;
        int64_t at = 0;
    };
    std::deque<TakenIn> takenIn;
    std::unordered_set<std::string> unproven;
    std::unordered_map<int64_t, std::string> unprovenRoles;
};

// Drops the returning names that have not logged in within the login time.
void dropUnproven(Server& server, LoginAdmissions& admissions) {
    const int64_t now = server.nowMs();
    LoginMinute& minute = admissions.returning;
    int dropped = 0;
    while (!admissions.takenIn.empty() &&
           now - admissions.takenIn.front().at >= server.options().limits.loginTimeoutMs) {
        const LoginAdmissions::TakenIn name = std::move(admissions.takenIn.front());
        admissions.takenIn.pop_front();
        if (!admissions.unproven.erase(name.account)) continue;  // it logged in
        if (const Account* account = server.world().findAccount(name.account))
            for (const int64_t role : server.world().rolesOf(*account))
                admissions.unprovenRoles.erase(role);
        server.world().dropAccount(name.account);
        ++dropped;
        if (name.at < minute.start) continue;  // taken in a minute that is over
        --minute.made;
        if (auto peer = minute.byPeer.find(name.peer);
            peer != minute.byPeer.end() && peer->second > 0)
            --peer->second;
    }
    if (dropped > 0)
        script::log().info(
            "devserver: {} returning names dropped: not logged in within {} ms of their auth",
            dropped, server.options().limits.loginTimeoutMs);
}

bool minuteAllows(Server& server, LoginMinute& minute, int inAll, int ofPeer, const char* what) {
    const std::string& peer = server.portalPeer();
    const int64_t now = server.nowMs();
    if (now - minute.start >= kLoginMinuteMs || now < minute.start) {
        minute = LoginMinute{};
        minute.start = now;
    }
    if (minute.made >= inAll) {
        if (!std::exchange(minute.toldAll, true))
            script::log().warn("devserver: auth refused: {} {} in a minute already", minute.made,
                               what);
        return false;
    }
    int& peerMade = minute.byPeer[peer];
    if (peerMade >= ofPeer) {
        if (minute.toldPeers.insert(peer).second)
            script::log().warn("devserver: auth refused: {} made {} {} in a minute already", peer,
                               peerMade, what);
        return false;
    }
    ++peerMade;
    ++minute.made;
    return true;
}

// Whether one more account may be taken in: a new guest, or (`returning`) a stored guest name.
bool accountAllowed(Server& server, bool returning) {
    auto& admissions = server.world().areaState<LoginAdmissions>();
    const Server::Options::Limits& limits = server.options().limits;
    dropUnproven(server, admissions);
    if (server.world().accountCount() >= limits.maxAccounts) {
        if (!std::exchange(admissions.toldAccounts, true))
            script::log().warn("devserver: auth refused: {} accounts kept, no new guest",
                               server.world().accountCount());
        return false;
    }
    return returning ? minuteAllows(server, admissions.returning, limits.returningPerMinute,
                                    limits.returningPerPeerPerMinute, "returning devices")
                     : minuteAllows(server, admissions.newcomers, limits.guestsPerMinute,
                                    limits.guestsPerPeerPerMinute, "new guests");
}

// Refused auths of one peer are logged summed, a line a minute.
struct LoginRefusals {
    SummedPeerLines lines{"auths", "refused"};
};

void refusedAuth(Server& server, const std::string& why) {
    const std::string& peer = server.portalPeer();
    if (server.world().areaState<LoginRefusals>().lines.first(peer, server.nowMs()))
        script::log().info("devserver: auth of {} refused: {}", peer, why);
}

PortalAnswer refusal(const char* code) {
    PortalAnswer answer;
    answer.body = {{"code", code}, {"msg", "LC_COMMON_Cannot_login_text2_X"}};
    return answer;
}

PortalAnswer auth(Server& server, const nlohmann::json& request) {
    World& world = server.world();
    // Every field is read before anything is counted: a badly typed one is refused (the common
    // failure) having spent nothing.
    const std::string username = request.value("username", "");
    const std::string pwd = request.value("pwd", "");
    const std::string openId = request.value("open_udid", "");
    const int64_t askedUser = request.value("user_id", int64_t{0});
    const int askedServer = request.value("server_id", 0);

    Account* account =
        username.empty() ? world.findAccountByOpenId(openId) : world.findAccount(username);
    if (account && !accountPasswordIs(*account, pwd)) {
        refusedAuth(server, "wrong password for account " + loggedInput(username));
        return refusal("403");
    }
    if (!account && askedUser > 0) {
        // A role asked of an account that is not there yet is no role it holds: refused before
        // a guest is made for nothing.
        refusedAuth(server, "role " + std::to_string(askedUser) + " is not the account's");
        return refusal("403");
    }
    if (!account && !username.empty() && !World::isGuestName(username)) {
        // Only the names the portal gives its guests are taken in unknown. Any other (a
        // platform's account, whose name is no secret) is had through a bind alone: the device is
        // told to sign out and bind again, and the name stays free for its owner.
        refusedAuth(server, "unknown account " + loggedInput(username) + " is no guest's");
        return refusal("480");
    }
    // A new guest's password is told to its device in this answer alone; later answers carry none.
    std::string newSecret;
    const bool returning = !account && !username.empty();
    if (!account) {
        if (!accountAllowed(server, returning)) return refusal("429");
        // The server keeps nothing between runs: a guest name a device stored in an earlier run
        // is taken in under its own name and password as a new guest, a player of its own. Guest
        // names are random, so no newcomer of this run has been given it first.
        account = world.createGuest(openId, askedServer, username.empty() ? &newSecret : nullptr,
                                    username, pwd);
        if (!account) return refusal("503");
        if (returning) {
            auto& admissions = world.areaState<LoginAdmissions>();
            admissions.takenIn.push_back({account->account, server.portalPeer(), server.nowMs()});
            admissions.unproven.insert(account->account);
        }
        script::log().info("devserver: new guest {} as user {}", account->account, account->userId);
    }
    // The role: the one asked for when the account holds it, or the account's role on the server
    // asked for, started there when it has none; else the role of the last login.
    int64_t userId = account->lastRole ? account->lastRole : account->userId;
    if (askedUser > 0) {
        if (!world.holdsRole(*account, askedUser) || !world.player(askedUser)) {
            refusedAuth(server, "role " + std::to_string(askedUser) + " is not the account's");
            return refusal("403");
        }
        userId = askedUser;
    } else if (askedServer > 0) {
        userId = world.roleOnServer(*account, askedServer);
        if (userId == 0 && !serverOpen(world, askedServer)) {
            refusedAuth(server, "server " + std::to_string(askedServer) + " is not open");
            return refusal("403");
        }
        if (userId == 0) {
            userId = world.createRole(*account, askedServer);
            if (userId == 0) return refusal("503");
            script::log().info("devserver: new role {} on server {}", userId, askedServer);
        }
    }
    account->lastRole = userId;
    world.noteRoleAccount(userId, account->account);
    if (auto& admissions = world.areaState<LoginAdmissions>();
        admissions.unproven.count(account->account))
        admissions.unprovenRoles[userId] = account->account;
    const nlohmann::json* role = world.player(userId);
    const int serverId = role ? role->value("HomeServerID", account->serverId) : account->serverId;

    PortalAnswer answer;
    answer.body = {{"user_id", userId},
                   {"account", account->account},
                   {"server_id", serverId},
                   {"code", "0"},
                   {"msg", ""},
                   {"token", world.issueToken(userId)},
                   {"gate_ip", server.host()},
                   {"gate_port", std::to_string(server.gamePort())},
                   {"net_proxy_list", {gateEntry(server, "en"), gateEntry(server, "cn")}}};
    if (!newSecret.empty()) answer.body["pwd"] = newSecret;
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
    // A returning name seen logging in is kept.
    auto& admissions = ctx.world().areaState<LoginAdmissions>();
    if (auto it = admissions.unprovenRoles.find(userId); it != admissions.unprovenRoles.end()) {
        admissions.unproven.erase(it->second);
        admissions.unprovenRoles.erase(it);
    }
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

// The language row and the flag are kept only when the client offers them (LanguageRows.h);
// anything else is refused and the kept one stays. The login's flag comes from the player's
// device, where a flag never chosen is the device language's, 1 among them.
void onLanguage(Context& ctx, const std::string& body) {
    protocol::SetUserLangReq lang;
    if (!parseBody(lang, body, "SET_USER_LANG_REQ")) return;
    if (lang.lang() < 1 || lang.lang() > kUserOptionLanguageCount) {
        ctx.refuse(SET_USER_LANG_REQ, kCodeLoginInvalid, "LC_OTHER_Setting_language_invalid");
        return;
    }
    if (nlohmann::json* player = ctx.world().player(ctx.session().userId)) {
        (*player)["Lang"] = lang.lang();
    }
}

void onFlag(Context& ctx, const std::string& body) {
    protocol::SingleInt32 flag;
    if (!parseBody(flag, body, "SET_USER_NATIONAL_FLAG_REQ")) return;
    if (flag.id() < 1 || flag.id() > K_MAX_LANG_NUMBER) {
        ctx.refuse(SET_USER_NATIONAL_FLAG_REQ, kCodeLoginInvalid, "LC_OTHER_Setting_flag_invalid");
        return;
    }
    if (nlohmann::json* player = ctx.world().player(ctx.session().userId)) {
        (*player)["NationFlag"] = flag.id();
    }
}

// The device's push address is taken and kept nowhere: the server sends no pushes.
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
