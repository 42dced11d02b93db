// The tutorial's side of the development server: a player made a newcomer, the guides saved as
// done in the player's done word (sent whole at login), and the guide monster placed near the
// player's city. The opening's naming is the rename of the options area, its end the first god
// choice of the faith area.
#include "devserver/areas/tutorial.h"
#include "devserver/Costs.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Area.h"
#include "devserver/World.h"
#include "game/Enum/Cmd.h"
#include "script/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>

namespace devserver {
namespace {

// One bit per guide id in a 64-bit word; bit 0 is no guide.
constexpr int kFirstGuide = 1;
constexpr int kLastGuide = 63;
// The guide monsters this server knows how to place.
constexpr int kGuideMonsters[] = {1, 10003};
constexpr int kMapEdge = 1023;

// A building of that type at level 1 in the slot of the same number, unless one stands.
void giveBuilding(nlohmann::json& player, int type) {
    nlohmann::json& buildings = player["buildings"];
    if (!buildings.is_array()) buildings = nlohmann::json::array();
    for (const auto& b : buildings) {
        if (b.value("type", 0) == type) return;
    }
    buildings.push_back({{"id", type}, {"type", type}, {"slot", type}, {"level", 1}});
}

void onSaveGuide(Context& ctx, const std::string& body) {
    protocol::PlayerGuide req;
    if (!parseBody(req, body, "SAVE_PLAYER_GUIDE_REQ") || ctx.session().userId == 0) return;
    nlohmann::json* player = ctx.world().player(ctx.session().userId);
    if (!player) return;
    const int guide = req.guideid();
    if (guide < kFirstGuide || guide > kLastGuide) {
        ctx.commonAck(SAVE_PLAYER_GUIDE_REQ, kCodeRefused, "");
        return;
    }
    const uint64_t word = static_cast<uint64_t>(player->value("PlayerGuide", int64_t{0}));
    (*player)["PlayerGuide"] = static_cast<int64_t>(word | (uint64_t{1} << guide));
    script::log().info("devserver: user {} finished guide {}", ctx.session().userId, guide);
    protocol::PlayerGuide ack;
    ack.set_guideid(guide);
    ctx.reply(SAVE_PLAYER_GUIDE_ACK, ack);
}

void onGuideMonster(Context& ctx, const std::string& body) {
    protocol::SingleInt32 req;
    if (!parseBody(req, body, "REQUEST_ONE_REBEL_POS_REQ") || ctx.session().userId == 0) return;
    const nlohmann::json* player = ctx.world().player(ctx.session().userId);
    if (!player) return;
    protocol::TilePos at;
    at.set_xpos(0);
    at.set_ypos(0);
    if (std::find(std::begin(kGuideMonsters), std::end(kGuideMonsters), req.id()) !=
        std::end(kGuideMonsters)) {
        // Two tiles east and one north of the city, inside the map.
        at.set_xpos(std::min(player->value("XPos", 0) + 2, kMapEdge));
        at.set_ypos(std::min(player->value("YPos", 0) + 1, kMapEdge));
    } else {
        script::log().info("devserver: no guide monster {}; none placed", req.id());
    }
    ctx.reply(REQUEST_ONE_REBEL_POS_ACK, at);
}

AreaRegistrar tutorialArea("tutorial", {{SAVE_PLAYER_GUIDE_REQ, onSaveGuide},
                                        {REQUEST_ONE_REBEL_POS_REQ, onGuideMonster}});

}  // namespace

void StartAsNewcomer(World& world, int64_t userId) {
    nlohmann::json* player = world.player(userId);
    if (!player) return;
    (*player)["GodID"] = 0;
    (*player)["PlayerGuide"] = 0;
    // The first guide leads from the senate to the barracks.
    giveBuilding(*player, 11);
    giveBuilding(*player, 4);
    script::log().info("devserver: user {} starts as a newcomer", userId);
}

}  // namespace devserver
