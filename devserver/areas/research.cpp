// The research area of the development server: each player's research levels (seeded from
// seed/research.json by user id, "default" for the others), one running research on the server
// clock, upgrades checked against the sample ResearchData (library level, prerequisites,
// resources; instant ones for diamonds, every shortfall priced as the client prices it), timed
// and priced after the player's research factor by the page's own rule (ResearchTime.h), the
// cancel, the speed-ups of the running research, what a completed level awards (power, and
// experience through the grant), and what the levels open (scouting, elite troops:
// SYNC_RESEARCH_SWITCH at the login and after each completion).
#include "devserver/Research.h"
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Area.h"
#include "devserver/Buildings.h"
#include "devserver/Costs.h"
#include "devserver/Grants.h"
#include "devserver/Resources.h"
#include "devserver/SampleTables.h"
#include "devserver/World.h"
#include "devserver/areas/alliance_help.h"
#include "devserver/areas/quests.h"
#include "game/Enum/Cmd.h"
#include "game/ui/research/ResearchTime.h"
#include "script/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace devserver {
namespace {

constexpr int kProgResearch = 4;
constexpr int kLibrary = 9;
constexpr int kResearchScouting = 201;  // research 201's level is the player's scouting

const std::vector<SampleRow>& researchWarriorRows() {
    static const std::vector<SampleRow> rows = readSampleTable("WarriorData.bin");
    return rows;
}

struct Running {
    int id = 0, level = 0;
    int64_t start = 0, end = 0;
    int round = 0;
    std::map<int, int64_t> paid;  // resources taken, given back on cancel
};
struct UserResearch {
    std::map<int, int> levels;
    std::optional<Running> running;
    int rounds = 0;
};
struct ResearchAreaState {
    std::map<int64_t, UserResearch> users;
};

int64_t researchColumn(const char* name, int id, int level) {
    static std::map<std::string, std::map<std::pair<int, int>, int64_t>> tables;
    auto it = tables.find(name);
    if (it == tables.end())
        it = tables.emplace(name, sampleTableColumn("ResearchData.bin", name, true)).first;
    const auto cell = it->second.find({id, level});
    return cell == it->second.end() ? -1 : cell->second;
}
bool hasRow(int id, int level) {
    return researchColumn("INT_TechTime", id, level) >= 0;
}

UserResearch& researchOf(Context& ctx) {
    auto& users = ctx.world().areaState<ResearchAreaState>().users;
    const int64_t userId = ctx.session().userId;
    auto found = users.find(userId);
    if (found != users.end()) return found->second;
    UserResearch& u = users[userId];
    const nlohmann::json& players = ctx.world().doc("research")["players"];
    const std::string key = std::to_string(userId);
    const std::string which = players.contains(key) ? key : "default";
    if (!players.contains(which) || !players[which].contains("levels")) return u;
    for (const auto& [id, level] : players[which]["levels"].items())
        if (level.is_number_integer()) u.levels[std::atoi(id.c_str())] = level.get<int>();
    return u;
}

int levelOf(const UserResearch& u, int id) {
    const auto it = u.levels.find(id);
    return it == u.levels.end() ? 0 : it->second;
}

int libraryLevel(Context& ctx) {
    int level = -1;
    for (const Building& b : buildingsOf(ctx).buildings)
        if (b.type == kLibrary && b.status != kBuildingBuild) level = std::max(level, b.level);
    return level;
}

// The client's stepped price: the highest row at or below the amount decides, equal giving that
// row's price and smaller the next row's; below every row, the first row's.
int64_t researchSteppedPrice(const char* file, const char* amountColumn, double amount) {
    if (amount <= 0) return 0;
    const auto amounts = sampleTableColumn(file, amountColumn, false);
    const auto prices = sampleTableColumn(file, "INT_CostDiamond", false);
    if (amounts.empty() || prices.empty()) return 0;
    auto priceOf = [&](std::pair<int, int> key) {
        const auto it = prices.find(key);
        return it == prices.end() ? int64_t{0} : it->second;
    };
    const std::pair<int, int> last = amounts.rbegin()->first;
    for (auto it = amounts.rbegin(); it != amounts.rend(); ++it) {
        const double step = static_cast<double>(it->second);
        if (step > amount) continue;
        if (step == amount || it->first == last) return priceOf(it->first);
        return priceOf({it->first.first + 1, 0});
    }
    return priceOf(amounts.begin()->first);
}

protocol::ResearchBaseInfo baseInfo(int id, int level) {
    protocol::ResearchBaseInfo info;
    info.set_type(id);
    info.set_curlevel(level);
    info.set_maxlevel(static_cast<int>(researchColumn("INT_MaxLevel", id, 1)));
    info.set_status(0);
    return info;
}

protocol::UpgradeResearchNtfInfo progress(const UserResearch& u) {
    protocol::UpgradeResearchNtfInfo ntf;
    if (u.running) {
        protocol::ResearchProgInfo* p = ntf.add_progs();
        p->set_type(u.running->id);
        p->set_currentlevel(u.running->level);
        p->set_progstart(u.running->start);
        p->set_progend(u.running->end);
        p->set_joinedas(false);
        p->set_status(0);
    }
    return ntf;
}

// What the research levels open, as SYNC_RESEARCH_SWITCH carries it: scouting with research 201,
// and the elite forms of tiers 3 and 4 of each attacker type with the research of their
// WarriorData row (INT_ProResearchType) at the level seed/research.json's "eliteLevels" names
// for the tier (no elite form opens for a tier it does not name).
protocol::ResearchSwith researchSwitchesOf(Context& ctx, const UserResearch& u) {
    protocol::ResearchSwith sw;
    sw.set_scoutflag(levelOf(u, kResearchScouting) >= 1);
    const nlohmann::json& elite = ctx.world().doc("research")["eliteLevels"];
    const auto needed = [&](int tier) {
        const auto it = elite.is_object() ? elite.find(std::to_string(tier)) : elite.end();
        return elite.is_object() && it != elite.end() && it->is_number_integer() ? it->get<int>()
                                                                                 : -1;
    };
    std::map<int, std::pair<bool, bool>> byAttacker;
    for (const SampleRow& row : researchWarriorRows()) {
        const int attacker = cellInt(row, "INT_AtkType"), tier = cellInt(row, "INT_Level");
        const int research = cellInt(row, "INT_ProResearchType");
        if (attacker <= 0 || (tier != 3 && tier != 4) || research <= 0) continue;
        const int need = needed(tier);
        const bool open = need > 0 && levelOf(u, research) >= need;
        auto& flags = byAttacker[attacker];
        (tier == 3 ? flags.first : flags.second) = open;
    }
    for (const auto& [attacker, flags] : byAttacker) {
        protocol::ArmyEnhance* e = sw.add_list();
        e->set_atktype(attacker);
        e->set_isenhance3(flags.first);
        e->set_isenhance4(flags.second);
    }
    return sw;
}

// The power a level awards (its INT_PowerAward) added to the player's and told to the player.
void researchAwardPower(Context& ctx, int id, int level) {
    const int64_t award = researchColumn("INT_PowerAward", id, level);
    nlohmann::json* p = ctx.world().player(ctx.session().userId);
    if (award <= 0 || !p) return;
    const int64_t before = p->value("Power", int64_t{0});
    const int64_t power =
        before > std::numeric_limits<int64_t>::max() - award ? before : before + award;
    (*p)["Power"] = power;
    protocol::PowerUpdateInfo update;
    update.set_power(power);
    update.set_powerrank(p->value("PowerRank", 0));
    ctx.push(ctx.session().userId, POWER_UPDATE_NTF, update);
}

// The experience a level awards (its INT_ExpAward), paid once for the level through the grant.
void researchAwardExp(Context& ctx, int id, int level) {
    const int64_t award = researchColumn("INT_ExpAward", id, level);
    if (award > 0)
        grant(ctx, "research/" + std::to_string(id) + "/" + std::to_string(level),
              Reward{{{kExp, award}}, {}});
}

void completeResearch(Context& ctx, UserResearch& u, int id, int level) {
    u.levels[id] = level;
    const int64_t user = ctx.session().userId;
    ctx.push(user, RESEARCH_COMPLETE_NTF, baseInfo(id, level));
    researchAwardPower(ctx, id, level);
    researchAwardExp(ctx, id, level);
    ctx.push(user, SYNC_RESEARCH_SWITCH, researchSwitchesOf(ctx, u));
    questsOnResearchLevel(ctx, id, level);
}

void finishRunning(Context& ctx, UserResearch& u) {
    if (!u.running) return;
    const Running r = *u.running;
    u.running.reset();
    allianceHelpEnded(ctx, kProgResearch, r.id);
    ctx.push(ctx.session().userId, UPGRADE_RESEARCH_NTF, progress(u));
    completeResearch(ctx, u, r.id, r.level);
}

void scheduleResearch(Context& ctx, UserResearch& u) {
    const int round = u.running->round;
    ctx.at(u.running->end, [round](Context& later) {
        UserResearch& again = researchOf(later);
        if (again.running && again.running->round == round && again.running->end <= later.nowMs())
            finishRunning(later, again);
    });
}

void onListResearch(Context& ctx, const std::string& body) {
    protocol::GetResearchListReqInfo req;
    if (!parseBody(req, body, "GET_RESEARCH_LIST_REQ") || ctx.session().userId == 0) return;
    protocol::GetResearchListAckInfo ack;
    for (const auto& [id, level] : researchOf(ctx).levels)
        if (level > 0) *ack.add_listinfo() = baseInfo(id, level);
    ctx.reply(GET_RESEARCH_LIST_ACK, ack);
}

void onUpgradeResearch(Context& ctx, const std::string& body) {
    protocol::UpgradeResearchReqInfo req;
    if (!parseBody(req, body, "UPGRADE_RESEARCH_REQ") || ctx.session().userId == 0) return;
    UserResearch& u = researchOf(ctx);
    const int id = req.type();
    const int next = levelOf(u, id) + 1;
    // Each refusal says what was refused: no such research, its last level, this one already
    // running, or the one research slot taken by another (an instant research needs no slot).
    std::optional<TextKey> refusal;
    if (!hasRow(id, 1))
        refusal = TextKey("LC_ALERT_research_unknown");
    else if (!hasRow(id, next))
        refusal = TextKey("LC_ALERT_research_max_level");
    else if (u.running && u.running->id == id)
        refusal = TextKey("LC_ALERT_research_running");
    else if (u.running && !req.instant())
        refusal = TextKey("LC_BUILD_Main_queueFull2");
    if (refusal) {
        ctx.refuse(UPGRADE_RESEARCH_REQ, kCodeRefused, *refusal);
        return;
    }
    bool met =
        libraryLevel(ctx) >= std::max<int64_t>(researchColumn("INT_BuildLevelReq", id, next), 0);
    for (const char* pre : {"INT_PreTech1ID", "INT_PreTech2ID", "INT_PreTech3ID"}) {
        const int64_t code = researchColumn(pre, id, next);
        if (code > 0 && hasRow(static_cast<int>(code / 100), static_cast<int>(code % 100)) &&
            levelOf(u, static_cast<int>(code / 100)) < code % 100)
            met = false;
    }
    if (!met) {
        ctx.refuse(UPGRADE_RESEARCH_REQ, kCodeRefused, "LC_ALERT_research_requirements");
        return;
    }
    // The time and its price after the player's research factor, by the page's own rule.
    const double seconds =
        ResearchTime_RealSeconds(std::max<int64_t>(researchColumn("INT_TechTime", id, next), 0),
                                 factorsOf(ctx).researchTime);
    const std::pair<int, const char*> costs[] = {{kFood, "INT_FoodReq"},
                                                 {kWood, "INT_WoodReq"},
                                                 {kIron, "INT_IronReq"},
                                                 {kCoin, "INT_CoinReq"}};
    const std::map<int, const char*> priceColumns = {
        {kFood, "INT_Food"}, {kWood, "INT_Wood"}, {kIron, "INT_Iron"}, {kCoin, "INT_Coin"}};
    std::map<int, int64_t> take;
    int64_t diamonds =
        req.instant() ? researchSteppedPrice("SuexchgData.bin", "INT_SpeedUp", seconds) : 0;
    for (const auto& [type, name] : costs) {
        const int64_t cost = std::max<int64_t>(researchColumn(name, id, next), 0);
        const int64_t held = resourceOf(ctx, type);
        if (cost <= 0) continue;
        if (held < cost && !req.instant()) {
            refuseShortage(ctx, UPGRADE_RESEARCH_REQ, type);
            return;
        }
        if (held < cost)
            diamonds += researchSteppedPrice("ResexchgData.bin", priceColumns.at(type),
                                             static_cast<double>(cost - held));
        take[type] = std::min(cost, held);
    }
    if (diamonds > resourceOf(ctx, kDiamond)) {
        ctx.refuse(UPGRADE_RESEARCH_REQ, kCodeNotEnoughDiamonds, "LC_ALERT_diamond_limit");
        return;
    }
    for (const auto& [type, amount] : take) addResource(ctx, type, -amount);
    addResource(ctx, kDiamond, -diamonds);
    sendResources(ctx);
    ctx.accept(UPGRADE_RESEARCH_REQ);
    protocol::UpgradeResearchAckInfo ack;
    *ack.mutable_baseinfo() = baseInfo(id, levelOf(u, id));
    ctx.reply(UPGRADE_RESEARCH_ACK, ack);
    if (req.instant()) {
        completeResearch(ctx, u, id, next);
        return;
    }
    const int64_t ms = std::llround(seconds * 1000);
    u.running = Running{id, next, ctx.nowMs(), ctx.nowMs() + ms, ++u.rounds, take};
    ctx.reply(UPGRADE_RESEARCH_NTF, progress(u));
    scheduleResearch(ctx, u);
}

void onCancelResearch(Context& ctx, const std::string& body) {
    protocol::ResearchCancelInfo req;
    if (!parseBody(req, body, "RESEARCH_CANCEL_REQ") || ctx.session().userId == 0) return;
    UserResearch& u = researchOf(ctx);
    if (!u.running || u.running->id != req.type()) {
        ctx.refuse(RESEARCH_CANCEL_REQ, kCodeRefused, "LC_ALERT_research_not_running");
        return;
    }
    for (const auto& [type, amount] : u.running->paid) addResource(ctx, type, amount);
    allianceHelpEnded(ctx, kProgResearch, u.running->id);
    u.running.reset();
    sendResources(ctx);
    protocol::ResearchCancelAckInfo ack;
    ack.set_type(req.type());
    ctx.reply(RESEARCH_CANCEL_ACK, ack);
    ctx.reply(UPGRADE_RESEARCH_NTF, progress(u));
}

AreaRegistrar researchArea("research", {{GET_RESEARCH_LIST_REQ, onListResearch},
                                        {UPGRADE_RESEARCH_REQ, onUpgradeResearch},
                                        {RESEARCH_CANCEL_REQ, onCancelResearch}});

// A login learns the running research, if any, with the other progress records.
// A login learns the running research, if any, with the other progress records, and what its
// research has opened.
LoginPushRegistrar researchPushes("research", 120, [](Context& ctx) {
    UserResearch& u = researchOf(ctx);
    ctx.reply(UPGRADE_RESEARCH_NTF, progress(u));
    ctx.reply(SYNC_RESEARCH_SWITCH, researchSwitchesOf(ctx, u));
});

}  // namespace

bool speedUpResearchProgress(Context& ctx, int progType, int researchId, int64_t ms, int ack) {
    if (progType != kProgResearch) return false;
    UserResearch& u = researchOf(ctx);
    if (!u.running || u.running->id != researchId) return false;
    if (ms < 0) {
        if (ack != 0) ctx.reply(ack);
        finishRunning(ctx, u);
        return true;
    }
    if (ack != 0) ctx.reply(ack);
    u.running->end -= ms;
    if (u.running->end <= ctx.nowMs()) {
        finishRunning(ctx, u);
        return true;
    }
    u.running->round = ++u.rounds;
    ctx.reply(UPGRADE_RESEARCH_NTF, progress(u));
    scheduleResearch(ctx, u);
    return true;
}

int researchLevelOf(Context& ctx, int researchId) {
    return ctx.session().userId == 0 ? 0 : levelOf(researchOf(ctx), researchId);
}

std::optional<int64_t> researchProgressEnd(Context& ctx, int progType, int researchId) {
    if (progType != kProgResearch) return std::nullopt;
    const UserResearch& u = researchOf(ctx);
    if (!u.running || u.running->id != researchId) return std::nullopt;
    return u.running->end;
}

}  // namespace devserver
