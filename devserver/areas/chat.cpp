// The chat's area of the development server: every accepted login gets its chat-token
// notification, with a fresh token registered on the chat service (Prosody). The rooms (one
// kingdom room per home server, one per alliance, one per god) belong to the server: only their
// members enter, and the server keeps each player's memberships in step with the world. A mute
// is enforced by the service for its duration. What the server posts for a player (a red
// envelope) goes into the room through that player's own account, with the last login's secret.
#include "devserver/Area.h"
#include "devserver/Costs.h"
#include "devserver/Server.h"
#include "devserver/World.h"
#include "devserver/areas/alliance.h"
#include "devserver/areas/translation.h"
#include "devserver/chat/ChatService.h"
#include "devserver/chat/ProsodyRunner.h"
#include "devserver/chat/RoomPoster.h"
#include "game/Enum/Cmd.h"
#include "script/Log.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"

#include <atomic>
#include <map>
#include <random>
#include <set>

namespace devserver::chat {
namespace {

std::string freshToken() {
    static std::random_device device;
    static const char* digits = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < 32; ++i) token += digits[device() % 16];
    return token;
}

// A player's account name on the service: the address's local part, also the nick in rooms.
std::string chatNodeOf(int64_t userId) {
    return "gateway|vyr|" + std::to_string(userId);
}

std::string addressOf(int64_t userId) {
    return chatNodeOf(userId) + "@" + ProsodyRunner::shared().domain();
}

// The picture a player's client names in its bodies, from the player's "Avatar": the address
// and stamp of an own picture ("facebook|address|stamp"), else none.
std::string chatAvatarOf(const std::string& avatar) {
    const std::string own = "facebook|";
    if (avatar.rfind(own, 0) != 0) return "";
    const std::string rest = avatar.substr(own.size());
    const size_t bar = rest.find('|');
    if (bar == std::string::npos) return "";
    return rest.substr(0, rest.find('|', bar + 1));
}

// The mute's end the world holds for the player, 0 for none.
int64_t muteEndOf(World& world, int64_t userId) {
    const nlohmann::json* p = world.player(userId);
    if (!p) return 0;
    const auto it = p->find("MuteExpiredMs");
    return it != p->end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

void onLoginPushChat(Context& ctx) {
    const int64_t me = ctx.session().userId;
    if (auto token = IssueChatLogin(ctx.world(), me)) {
        ProsodyRunner::shared().setMuted(addressOf(me), muteEndOf(ctx.world(), me) > ctx.nowMs());
        ctx.reply(CHAT_TOKEN_NTF, *token);
    }
}

LoginPushRegistrar chatPushes("chat", 400, onLoginPushChat);

// What the server's world holds of its players on the chat service: the rooms each user is a
// member of, and the secret of each account's last chat login (its password on the service),
// through which the server posts for the player; in memory only and never logged. A world of its
// own for every server, though the service is one per process.
struct ChatWorld {
    std::map<int64_t, std::set<std::string>> rooms;
    std::map<int64_t, std::string> secrets;
};

ChatWorld& chatWorld(World& world) {
    return world.areaState<ChatWorld>();
}

std::string chatSecretOf(World& world, int64_t userId) {
    const ChatWorld& c = chatWorld(world);
    const auto it = c.secrets.find(userId);
    return it != c.secrets.end() ? it->second : "";
}

bool chatMemberOf(World& world, int64_t userId, const std::string& room) {
    const ChatWorld& c = chatWorld(world);
    const auto it = c.rooms.find(userId);
    return it != c.rooms.end() && it->second.count(room) > 0;
}

// Whether a world of this process has made rooms on the service (a new world's start then
// removes them).
std::atomic<bool> chatRoomsMade{false};

// Brings the memberships in step; whether the service's changed.
bool chatSyncRooms(World& world, int64_t userId) {
    const std::optional<PlayerRooms> now = RoomsOf(world, userId);
    if (!now) return false;
    std::set<std::string> wanted;
    for (const std::string* r : {&now->kingdom, &now->alliance, &now->faith})
        if (!r->empty()) wanted.insert(*r);
    std::set<std::string>& held = chatWorld(world).rooms[userId];
    std::vector<std::string> grant, revoke;
    for (const auto& r : wanted)
        if (!held.count(r)) grant.push_back(r);
    for (const auto& r : held)
        if (!wanted.count(r)) revoke.push_back(r);
    // While the service is down the next login brings the memberships in step.
    if ((grant.empty() && revoke.empty()) || !ProsodyRunner::shared().running()) return false;
    chatRoomsMade = true;
    if (!ProsodyRunner::shared().setMembership(addressOf(userId), chatNodeOf(userId), grant,
                                               revoke)) {
        script::log().warn("devserver chat: the rooms of user {} could not be updated", userId);
        return false;
    }
    held = std::move(wanted);
    return true;
}

// How long a player who sent too fast stays muted.
constexpr int64_t kMuteMs = 10 * 60 * 1000;

// The channels a player talks in: the own rooms and the address of any known player.
bool talksIn(World& world, int64_t userId, const std::string& jid) {
    const std::optional<protocol::ProChatToken> t = ChatAddresses(world, userId);
    if (!t) return false;
    if (jid == t->kingdomroomjid() ||
        (!t->allianceroomjid().empty() && jid == t->allianceroomjid()) ||
        (!t->faithfulroomjid().empty() && jid == t->faithfulroomjid()))
        return true;
    const std::string prefix = "gateway|vyr|", suffix = "@" + ProsodyRunner::shared().domain();
    if (jid.size() <= prefix.size() + suffix.size() || jid.rfind(prefix, 0) != 0 ||
        jid.compare(jid.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const std::string id = jid.substr(prefix.size(), jid.size() - prefix.size() - suffix.size());
    if (id.empty() || id.size() > 18 || id.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int64_t peer = std::stoll(id);
    return peer != userId && world.player(peer) != nullptr;
}

// A client that sent too fast asks for its own mute; it gets the mute's end with the misc state.
void onMuteAccount(Context& ctx, const std::string& body) {
    protocol::MuteAccountReq req;
    const int64_t me = ctx.session().userId;
    if (!parseBody(req, body, "MUTE_ACCOUNT_REQ") || me == 0) return;
    if (!talksIn(ctx.world(), me, req.jid())) {
        ctx.refuse(MUTE_ACCOUNT_REQ, kCodeRefused, "LC_CHAT_not_in_channel");
        return;
    }
    nlohmann::json* player = ctx.world().player(me);
    const int64_t end = ctx.nowMs() + kMuteMs;
    (*player)["MuteExpiredMs"] = end;
    ProsodyRunner::shared().setMuted(addressOf(me), true);
    ctx.at(end, [me](Context& later) {
        if (muteEndOf(later.world(), me) <= later.nowMs())
            ProsodyRunner::shared().setMuted(addressOf(me), false);
    });
    protocol::SyncMisc misc;
    misc.set_muteexpiredms(end);
    ctx.reply(SYNC_MISC, misc);
}

AreaRegistrar chatArea("chat", {{MUTE_ACCOUNT_REQ, onMuteAccount}});

}  // namespace

void StartChatService() {
    ProsodyRunner& service = ProsodyRunner::shared();
    if (!service.ensureStarted()) return;
    if (chatRoomsMade.exchange(false)) service.forgetRooms();
}

std::optional<protocol::ProChatToken> IssueChatLogin(World& world, int64_t userId) {
    if (!world.player(userId)) return std::nullopt;
    ProsodyRunner& service = ProsodyRunner::shared();
    if (!service.ensureStarted()) {
        script::log().warn("devserver chat: the chat service is down; no chat login for user {}",
                           userId);
        return std::nullopt;
    }
    std::optional<protocol::ProChatToken> t = ChatAddresses(world, userId);
    const std::string token = freshToken();
    if (!t || !service.registerAccount(chatNodeOf(userId), token)) return std::nullopt;
    chatWorld(world).secrets[userId] = token;
    // The rooms admit the player before the token lets it in, and its messages go under its name
    // and pictures.
    chatSyncRooms(world, userId);
    SyncChatFace(world, userId);
    t->set_token(token);
    return t;
}

void SyncChatFace(World& world, int64_t userId) {
    const nlohmann::json* p = world.player(userId);
    if (!p || !ProsodyRunner::shared().running()) return;
    // As the player's own client writes them into a body.
    const auto icon = p->find("Icon");
    ProsodyRunner::Face face;
    face.name = p->value("Name", "");
    face.icon =
        std::to_string(icon != p->end() && icon->is_number_integer() ? icon->get<int>() : 0);
    face.avatar = chatAvatarOf(p->value("Avatar", ""));
    face.allianceAbbr = allianceAbbrOf(world, allianceOfUser(world, userId));
    ProsodyRunner::shared().setFace(addressOf(userId), face);
}

void SyncChatRooms(Context& ctx, int64_t userId) {
    SyncChatFace(ctx.world(), userId);
    if (!chatSyncRooms(ctx.world(), userId) || ctx.server().sessionOfUser(userId) == 0) return;
    // A player in the game takes the changed rooms now: the token carries the room list, and a
    // client already logged in to chat enters the rooms it has not entered yet.
    if (auto token = IssueChatLogin(ctx.world(), userId)) ctx.push(userId, CHAT_TOKEN_NTF, *token);
}

PlayerPost PostAsPlayer(World& world, int64_t userId, const std::string& room,
                        const std::string& body) {
    const std::string token = chatSecretOf(world, userId);
    if (token.empty()) {
        script::log().warn("devserver chat: user {} has no chat account; nothing is posted to {}",
                           userId, room);
        return PlayerPost::NoAccount;
    }
    if (!chatMemberOf(world, userId, room)) {
        script::log().warn("devserver chat: user {} is no member of {}; nothing is posted", userId,
                           room);
        return PlayerPost::NotMember;
    }
    const ProsodyRunner& service = ProsodyRunner::shared();
    const RoomPost post = PostToRoom({addressOf(userId), token, service.host(), service.port()},
                                     room, chatNodeOf(userId), body);
    switch (post.result) {
        case RoomPost::Result::Posted:
            return PlayerPost::Posted;
        case RoomPost::Result::NotEntered:
            script::log().warn("devserver chat: {} did not let user {} in ({}); nothing is posted",
                               room, userId, post.why);
            return PlayerPost::NotMember;
        case RoomPost::Result::Refused:
            script::log().warn("devserver chat: {} refused the message of user {} ({})", room,
                               userId, post.why);
            return PlayerPost::NotTaken;
        case RoomPost::Result::Offline:
            break;
    }
    script::log().warn("devserver chat: user {}'s chat account could not post to {} ({})", userId,
                       room, post.why);
    return PlayerPost::NotTaken;
}

std::optional<protocol::ProChatToken> ChatAddresses(World& world, int64_t userId) {
    const nlohmann::json* me = world.player(userId);
    if (!me) return std::nullopt;
    const ProsodyRunner& service = ProsodyRunner::shared();
    const auto name = me->find("Name");
    const PlayerRooms rooms = *RoomsOf(world, userId);
    protocol::ProChatToken t;
    t.set_host(service.host());
    t.set_port(service.port());
    t.set_jid(chatNodeOf(userId) + "@" + service.domain());
    t.set_nick(name != me->end() && name->is_string() ? name->get<std::string>() : "");
    t.set_kingdomroomjid(rooms.kingdom);
    if (!rooms.alliance.empty()) t.set_allianceroomjid(rooms.alliance);
    if (!rooms.faith.empty()) t.set_faithfulroomjid(rooms.faith);
    t.set_translateurl(TranslateAddress(world));
    return t;
}

std::optional<PlayerRooms> RoomsOf(World& world, int64_t userId) {
    const nlohmann::json* me = world.player(userId);
    if (!me) return std::nullopt;
    auto number = [me](const char* key, int fallback) {
        const auto it = me->find(key);
        return it != me->end() && it->is_number_integer() ? it->get<int>() : fallback;
    };
    const std::string at = "@" + ProsodyRunner::shared().roomDomain();
    PlayerRooms rooms;
    rooms.kingdom = "kingdom" + std::to_string(number("HomeServerID", 1)) + at;
    // The alliance room follows the alliance's member list, never the record's field alone.
    if (const int alliance = allianceOfUser(world, userId); alliance != 0)
        rooms.alliance = "alliance" + std::to_string(alliance) + at;
    if (const int god = number("GodID", 0); god != 0)
        rooms.faith = "faith" + std::to_string(god) + at;
    return rooms;
}

}  // namespace devserver::chat
