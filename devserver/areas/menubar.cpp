// The menu bar's area of the development server: the prize list asked for when the bar is
// built, the alliance list behind the alliance button of a player without an alliance, and the
// recommended quest's claim.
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

// Every seeded alliance, by its brief.
void onAllianceList(Context& ctx, const std::string&) {
    protocol::AllianceListInfo list;
    const nlohmann::json& doc = ctx.world().doc("alliances");
    if (auto it = doc.find("alliances"); it != doc.end() && it->is_array()) {
        for (const auto& a : *it) {
            protocol::AllianceBriefInfo* brief = list.add_list();
            brief->set_allianceid(a.value("AllianceID", 0));
            brief->set_name(a.value("Name", ""));
            brief->set_abbr(a.value("Abbr", ""));
            brief->set_color(a.value("Color", 0));
            brief->set_logo(a.value("logo", 0));
            brief->set_owner(a.value("leader", int64_t{0}));
            if (auto m = a.find("members"); m != a.end() && m->is_array()) {
                brief->set_force(static_cast<int>(m->size()));
            }
        }
    }
    ctx.reply(ALLIANCE_LIST_ACK, list);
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

AreaRegistrar area("menubar", {{GET_PRIZE_LIST, onPrizeList},
                               {ALLIANCE_LIST_REQ, onAllianceList},
                               {QUEST_GET_REWARD_REQ, onQuestReward}});

}  // namespace
}  // namespace devserver
