// Player records out of the seed.
#include "devserver/Players.h"

#include "devserver/JsonMessage.h"

namespace devserver {

// Joins two seed documents into one message: the player's record fills it first, then the
// alliances list is scanned for the entry whose AllianceID matches.
protocol::UserInfo userInfoOf(World& world, int64_t userId) {
    protocol::UserInfo info;
    info.set_id(userId);
    const nlohmann::json* player = world.player(userId);
    if (!player) return info;
    fillFromJson(info, *player);
    const int allianceId = player->value("AllianceID", 0);
    if (allianceId > 0) {
        const nlohmann::json& alliances = world.doc("alliances")["alliances"];
        if (!alliances.is_array()) return info;
        for (const auto& a : alliances) {
            // mutable_alliance() creates the submessage, so it is called only on a match.
            if (a.value("AllianceID", 0) == allianceId) fillFromJson(*info.mutable_alliance(), a);
        }
    }
    return info;
}

}  // namespace devserver
