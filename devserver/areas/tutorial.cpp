// The opening battle's side of the development server: a player made a newcomer. The opening's
// naming is the rename of the options area, its end the first god choice of the faith area.
#include "devserver/areas/tutorial.h"

#include "devserver/World.h"
#include "script/Log.h"

#include <nlohmann/json.hpp>

namespace devserver {

void StartAsNewcomer(World& world, int64_t userId) {
    nlohmann::json* player = world.player(userId);
    if (!player) return;
    (*player)["GodID"] = 0;
    (*player)["PlayerGuide"] = 0;
    script::log().info("devserver: user {} starts as a newcomer", userId);
}

}  // namespace devserver
