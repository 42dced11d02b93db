// The chat's area of the development server: every accepted login gets its chat-token
// notification, with a fresh token registered on the chat service (Prosody). Rooms are made by
// the chat service on first entry: one kingdom room per home server, one per alliance, one per
// god.
#include "devserver/Area.h"
#include "devserver/World.h"
#include "devserver/chat/ChatService.h"
#include "devserver/chat/ProsodyRunner.h"
#include "game/Enum/Cmd.h"

#include <random>

namespace devserver::chat {
namespace {

std::string freshToken() {
    static std::random_device device;
    static const char* digits = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < 32; ++i) token += digits[device() % 16];
    return token;
}

void onLoginPush(Context& ctx) {
    if (auto token = IssueChatLogin(ctx.world(), ctx.session().userId))
        ctx.reply(CHAT_TOKEN_NTF, *token);
}

LoginPushRegistrar pushes("chat", 400, onLoginPush);

}  // namespace

std::optional<protocol::ProChatToken> IssueChatLogin(World& world, int64_t userId) {
    const nlohmann::json* me = world.player(userId);
    if (!me) return std::nullopt;
    ProsodyRunner& service = ProsodyRunner::shared();
    if (!service.ensureStarted()) return std::nullopt;
    const std::string node = "gateway|vyr|" + std::to_string(userId);
    const std::string token = freshToken();
    if (!service.registerAccount(node, token)) return std::nullopt;
    const auto name = me->find("Name");
    const PlayerRooms rooms = *RoomsOf(world, userId);
    protocol::ProChatToken t;
    t.set_host(service.host());
    t.set_port(service.port());
    t.set_jid(node + "@" + service.domain());
    t.set_token(token);
    t.set_nick(name != me->end() && name->is_string() ? name->get<std::string>() : "");
    t.set_kingdomroomjid(rooms.kingdom);
    if (!rooms.alliance.empty()) t.set_allianceroomjid(rooms.alliance);
    if (!rooms.faith.empty()) t.set_faithfulroomjid(rooms.faith);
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
    if (const int alliance = number("AllianceID", 0); alliance != 0)
        rooms.alliance = "alliance" + std::to_string(alliance) + at;
    if (const int god = number("GodID", 0); god != 0)
        rooms.faith = "faith" + std::to_string(god) + at;
    return rooms;
}

}  // namespace devserver::chat
