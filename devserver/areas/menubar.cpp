// The menu bar's area of the development server: the prize list asked for when the bar is
// built and the recommended quest's claim (the alliance list is the alliance area's).
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Area.h"
#include "devserver/World.h"
#include "game/Enum/Cmd.h"

#include <nlohmann/json.hpp>

namespace devserver {
namespace {

// No prizes wait in the seeded world: an empty list.
void onPrizeList(Context& ctx, const std::string& body) {
    protocol::SingleInt64 ask;
    if (!parseBody(ask, body, "GET_PRIZE_LIST")) return;
    ctx.reply(GET_PRIZE_LIST_ACK, protocol::PrizeList());
}

// The seeded world keeps no quests: a claim of a quest id above 0 from a logged-in player is
// granted, anything else refused (Result false); the answer names the quest either way.
void onQuestReward(Context& ctx, const std::string& body) {
    protocol::QuestGetRewardReqInfo claim;
    if (!parseBody(claim, body, "QUEST_GET_REWARD_REQ")) return;
    protocol::QuestGetRewardAckInfo answer;
    answer.set_id(claim.id());
    answer.set_result(claim.id() > 0 && ctx.session().userId != 0);
    ctx.reply(QUEST_GET_REWARD_ACK, answer);
}

AreaRegistrar area("menubar",
                   {{GET_PRIZE_LIST, onPrizeList}, {QUEST_GET_REWARD_REQ, onQuestReward}});

}  // namespace
}  // namespace devserver
