// The player's resources as the development server keeps them.
#include "devserver/Resources.h"

#include "CProto.pb.h"
#include "devserver/World.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"

#include <nlohmann/json.hpp>

#include <string>

namespace devserver {

// Amounts live in the player's JSON record under the type number as text (kCoin is key "5"), and
// both the change and the announcement read them through resourceOf. Addressing a missing type
// adds a null entry, which the number check turns into 0.
int64_t resourceOf(Context& ctx, int type) {
    nlohmann::json* player = ctx.world().player(ctx.session().userId);
    if (!player) return 0;
    const nlohmann::json& v = (*player)["resources"][std::to_string(type)];
    return v.is_number() ? v.get<int64_t>() : 0;
}

void addResource(Context& ctx, int type, int64_t amount) {
    // The sum has no floor: taking 50 from 30 stores -20, so a charge needs resourceOf compared
    // first. Nothing is sent here; the client learns the new amount from sendResources.
    if (nlohmann::json* player = ctx.world().player(ctx.session().userId))
        (*player)["resources"][std::to_string(type)] = resourceOf(ctx, type) + amount;
}

void sendResources(Context& ctx) {
    protocol::SyncResourceInfo res;
    for (int type : {kFood, kWood, kIron, kCoin, kDiamond, kDomino, kExp}) {
        protocol::SimpleRes* r = res.add_list();
        r->set_type(type);
        r->set_amount(resourceOf(ctx, type));
    }
    ctx.reply(SYNC_RES_NTF, res);
}

int resourceTileType(const std::string& type) {
    if (type == "wood") return TILE_LOGGINGCAMP;
    if (type == "iron") return TILE_MINECAMP;
    if (type == "coin") return TILE_THEATRE;
    return TILE_FARM;
}

}  // namespace devserver
