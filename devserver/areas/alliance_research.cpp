// Alliance research of the development server: each alliance's technologies with their points,
// levels and the one running upgrade on the server clock; each member's donation offers with the
// normal donations left and their refill; the daily and history donation rankings. Donations are
// paid once and credit once; starting and cancelling an upgrade need the research permission;
// a technology takes donations and upgrades only once the prerequisites of its next level stand
// (the client's AsResearchData).
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Area.h"
#include "devserver/Costs.h"
#include "devserver/JsonMessage.h"
#include "devserver/Resources.h"
#include "devserver/SampleTables.h"
#include "devserver/World.h"
#include "devserver/areas/alliance.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace devserver {
namespace {

// Request handlers work on one ResearchWorld held as area state of the World, with research kept
// per alliance and normal donations kept per player. A handler parses its body where it uses one,
// passes askerResearch for membership and permission, checks its own conditions, and only then
// changes state and answers. Donations fill a technology's points, full points allow an upgrade,
// and a callback on the server clock raises the level and empties the points for the next round.
// State is created on first use from the alliance_extras document, so handlers reach it through
// allianceResearchOf and donationsOf.
constexpr int kDailyRank = 2;
constexpr int kHistoryRank = 3;

// One member's donations to one alliance. The day starts at -1, which matches no server day, so
// the first donation goes through the same daily reset as a later day's first one.
struct Donor {
    std::string name;
    int daily = 0;  // on server day `day`
    int64_t day = -1;
    int history = 0;
    int64_t lastTime = 0;
};

// One alliance's research. The prog field means something only while running is true; completion
// and cancelling clear both together. Starting and cancelling each raise the generation.
struct Research {
    std::map<int, protocol::AllianceResearchBase> techs;
    protocol::AllianceResearchProgInfo prog;
    bool running = false;
    int generation = 0;  // a completion scheduled for an upgrade since cancelled does nothing
    std::map<int64_t, Donor> donors;
};

// A player's normal donations, kept by user id and not by alliance, so changing alliance does not
// bring new ones. The refill time is set when the last one is spent, not after each.
struct Donations {
    int count = 0;
    int64_t refillAt = 0;  // 0: full
};

// Both maps are std::map, so references and pointers to their entries stay valid while other
// alliances or players are added; the handlers rely on this.
struct ResearchWorld {
    std::map<int, Research> alliances;
    std::map<int64_t, Donations> players;
};

const nlohmann::json& researchSettings(World& world) {
    return world.doc("alliance_extras")["research"];
}

// The fallback serves both a research section that is not an object and a section without that
// name. Callers repeat the same fallback for the same name, so a changed default must be changed
// at each call.
int researchSetting(World& world, const char* name, int fallback) {
    const nlohmann::json& s = researchSettings(world);
    return s.is_object() ? s.value(name, fallback) : fallback;
}

// A technology at level 0. Its required points equal one pointsPerLevel, which agrees with the
// (level + 1) x pointsPerLevel rule used when seeding and completing.
protocol::AllianceResearchBase fresh(World& world, int type) {
    protocol::AllianceResearchBase b;
    b.set_type(type);
    b.set_curlevel(0);
    b.set_maxlevel(researchSetting(world, "levels", 3));
    b.set_status(0);
    b.set_point(0);
    b.set_pointreq(researchSetting(world, "pointsPerLevel", 100));
    return b;
}

// The prerequisites of each (technology, level), packed as technology x 100 + level.
const std::map<std::pair<int, int>, std::vector<int>>& prerequisites() {
    // The table is read once, on the first call, and kept for the life of the process; later
    // changes to the file are not seen.
    static const auto table = [] {
        std::map<std::pair<int, int>, std::vector<int>> out;
        for (const SampleRow& row : readSampleTable("AsResearchData.bin")) {
            // The entry is created even when neither column holds a positive value, which leaves
            // an empty list and so no condition.
            std::vector<int>& needs = out[{cellInt(row, "ID"), cellInt(row, "Level")}];
            for (const char* column : {"PreTech1", "PreTech2"})
                if (const int packed = cellInt(row, column); packed > 0) needs.push_back(packed);
        }
        return out;
    }();
    return table;
}

// Looks at the level after the current one: a technology at level 1 is checked against the row for
// level 2. A level without a row is open. All listed prerequisites must hold, and one naming a
// technology the alliance does not have keeps the level locked.
bool nextLevelUnlocked(const Research& r, const protocol::AllianceResearchBase& tech) {
    const auto found = prerequisites().find({tech.type(), tech.curlevel() + 1});
    if (found == prerequisites().end()) return true;
    for (const int packed : found->second) {
        // Unpacks the pair: 130102 gives technology 1301 and level 2, so 1301 must stand at level
        // 2 or higher.
        const auto need = r.techs.find(packed / 100);
        if (need == r.techs.end() || need->second.curlevel() < packed % 100) return false;
    }
    return true;
}

// The technologies an alliance's seed has begun ("technologies": {"7": [{"ID", "Level",
// "Point"}]}), over fresh ones: a level up to the top, its points up to what the next one needs.
void seedTechnologies(World& world, int allianceId, Research& r) {
    const nlohmann::json& seeded = memberOf(memberOf(researchSettings(world), "technologies"),
                                            std::to_string(allianceId).c_str());
    if (!seeded.is_array()) return;
    for (const nlohmann::json& j : seeded) {
        // An entry that is not an object, or whose ID is missing or unknown, is skipped and the
        // rest are still read.
        const auto tech = j.is_object() ? r.techs.find(j.value("ID", 0)) : r.techs.end();
        if (tech == r.techs.end()) continue;
        protocol::AllianceResearchBase& base = tech->second;
        // The order matters: the level sets the required points, and these cap the points. With 3
        // levels and 100 points per level, Level 1 and Point 500 give level 1, 200 required and
        // 200 points, ready to upgrade.
        base.set_curlevel(std::clamp(j.value("Level", 0), 0, base.maxlevel()));
        base.set_pointreq((base.curlevel() + 1) * researchSetting(world, "pointsPerLevel", 100));
        base.set_point(std::clamp(j.value("Point", 0), 0, base.pointreq()));
    }
}

// Builds the alliance's technologies on first access only; later calls return the same entry, so
// the seed never overwrites progress. The ids made here are the full set, and handlers refuse
// others by failing to find them.
Research& allianceResearchOf(World& world, int allianceId) {
    ResearchWorld& all = world.areaState<ResearchWorld>();
    auto [it, made] = all.alliances.try_emplace(allianceId);
    if (made) {
        for (int id = 1301; id <= 1314; ++id) it->second.techs[id] = fresh(world, id);
        for (int id = 1201; id <= 1229; ++id) it->second.techs[id] = fresh(world, id);
        // Seeding comes after both loops because it only alters technologies already in the map.
        seedTechnologies(world, allianceId, it->second);
    }
    return it->second;
}

// The refill happens here, when the count is next looked at, and not by a timer. Code that reads
// or spends donations must come through this method, or it may see an old zero after the refill
// time has passed.
Donations& donationsOf(Context& ctx) {
    World& world = ctx.world();
    auto [it, made] = world.areaState<ResearchWorld>().players.try_emplace(ctx.session().userId);
    Donations& d = it->second;
    if (made) d.count = researchSetting(world, "donations", 3);
    if (d.refillAt != 0 && ctx.nowMs() >= d.refillAt) {
        d.count = researchSetting(world, "donations", 3);
        d.refillAt = 0;
    }
    return d;
}

// An offer that is not an object comes back empty, with id 0 and no price. A nonzero id therefore
// implies that the price entry exists, which onDonate relies on when it reads res(0).
protocol::ExchangeInfo offer(World& world, const char* which) {
    protocol::ExchangeInfo o;
    const nlohmann::json& j = researchSettings(world)[which];
    if (!j.is_object()) return o;
    o.set_id(j.value("ID", 0));
    o.set_point(j.value("Point", 0));
    o.set_domino(j.value("Domino", 0));
    protocol::SimpleRes* price = o.add_res();
    price->set_type(j.value("ResType", 1));
    price->set_amount(j.value("Amount", 0));
    return o;
}

// Takes the count through donationsOf first, so a refill that has fallen due is already in the
// answer.
protocol::AllianceExchangeInfo offersOf(Context& ctx) {
    World& world = ctx.world();
    const Donations& d = donationsOf(ctx);
    protocol::AllianceExchangeInfo info;
    info.set_count(d.count);
    info.set_updatetime(d.refillAt);
    info.set_diamond(researchSetting(world, "refillDiamonds", 500));
    *info.mutable_common() = offer(world, "common");
    if (researchSettings(world).contains("special")) *info.add_special() = offer(world, "special");
    return info;
}

// The asker's alliance research; nullptr (and the refusal sent) for one outside any alliance or
// without the permission asked.
Research* askerResearch(Context& ctx, int api, int permission) {
    World& world = ctx.world();
    const int64_t me = ctx.session().userId;
    const int alliance = allianceOfUser(world, me);
    // Membership is tested first, and the same test picks the text of the refusal. Upgrade and
    // cancel ask for PERM_ALLIANCE_REASEARCH, the other handlers pass 0.
    if (alliance == 0 || !alliancePermits(world, me, permission)) {
        ctx.refuse(api, kCodeRefused,
                   alliance == 0 ? TextKey("LC_ALERT_not_in_alliance")
                                 : TextKey("LC_HINT_manage_access_text"));
        return nullptr;
    }
    return &allianceResearchOf(world, alliance);
}

// Goes to the whole alliance of the session user, that user included, so a caller needs no
// separate notice to the asker.
void pushMembers(Context& ctx, int command, const google::protobuf::MessageLite& body) {
    const int alliance = allianceOfUser(ctx.world(), ctx.session().userId);
    for (const int64_t member : allianceMemberIds(ctx.world(), alliance))
        ctx.push(member, command, body);
}

// Sends the balance as it stands, not the change, so it must follow the addResource calls.
void sendDomino(Context& ctx) {
    protocol::SyncResourceInfo sync;
    protocol::SimpleRes* r = sync.add_list();
    r->set_type(RES_DOMINO);
    r->set_amount(resourceOf(ctx, RES_DOMINO));
    ctx.reply(SYNC_RES_NTF, sync);
}

// ---------------------------------------------------------------------------------------------

void onListAllianceResearch(Context& ctx, const std::string& body) {
    protocol::SpecAllianceResearchReq ask;
    if (!parseBody(ask, body, "GET_ALLIANCE_RESEARCH_LIST_REQ")) return;
    Research* r = askerResearch(ctx, GET_ALLIANCE_RESEARCH_LIST_REQ, 0);
    if (!r) return;
    protocol::GetAllianceResearchAckInfo ack;
    // Type 0 asks for the whole list; another value picks the technology with that id, and an
    // unknown id gives an empty list.
    for (const auto& [id, tech] : r->techs)
        if (ask.type() == 0 || ask.type() == id) *ack.add_baselist() = tech;
    if (r->running) *ack.mutable_prog() = r->prog;
    const Donor* top = nullptr;
    // The name sent is that of the donor with the highest history score. The comparison is strict,
    // so on a tie the lower user id, met first in the map, stays.
    for (const auto& [id, d] : r->donors)
        if (!top || d.history > top->history) top = &d;
    if (top) ack.set_name(top->name);
    ctx.reply(GET_ALLIANCE_RESEARCH_LIST_ACK, ack);
}

void onExchange(Context& ctx, const std::string&) {
    if (!askerResearch(ctx, ALLIANCE_EXCHANGE_REQ, 0)) return;
    ctx.reply(ALLIANCE_EXCHANGE_NTF, offersOf(ctx));
}

// Makes all its checks before the first change, so a refused donation costs nothing and credits
// nothing.
void onDonate(Context& ctx, const std::string& body) {
    protocol::ExchangeResearchPointInfo ask;
    if (!parseBody(ask, body, "EXCHANGE_RESEARCH_POINT_REQ")) return;
    Research* r = askerResearch(ctx, EXCHANGE_RESEARCH_POINT_REQ, 0);
    if (!r) return;
    World& world = ctx.world();
    const auto tech = r->techs.find(ask.type());
    // Closed to donations are a technology at its top level, one being upgraded, one whose points
    // are full and one whose next level is locked; all share one refusal.
    if (tech == r->techs.end() || tech->second.curlevel() >= tech->second.maxlevel() ||
        tech->second.status() == RSTATUS_UPGRADE ||
        tech->second.point() >= tech->second.pointreq() || !nextLevelUnlocked(*r, tech->second)) {
        ctx.refuse(EXCHANGE_RESEARCH_POINT_REQ, kCodeRefused, "LC_ALLIANCE_guild_Sacrifice_end");
        return;
    }
    const protocol::ExchangeInfo common = offer(world, "common");
    const protocol::ExchangeInfo special = offer(world, "special");
    // The id 0 test keeps a request without an offer id from matching an offer that is absent and
    // so has id 0 too.
    const bool normal = ask.exchangeid() == common.id() && common.id() != 0;
    const protocol::ExchangeInfo* chosen =
        normal ? &common
               : (ask.exchangeid() == special.id() && special.id() != 0 ? &special : nullptr);
    Donations& d = donationsOf(ctx);
    // Only the normal offer is bound by the count; the special one stays open at zero.
    if (!chosen || (normal && d.count <= 0)) {
        ctx.refuse(EXCHANGE_RESEARCH_POINT_REQ, kCodeRefused, "LC_POPBOX_GuildRC_toofast");
        return;
    }
    const protocol::SimpleRes& price = chosen->res(0);
    if (resourceOf(ctx, price.type()) < price.amount()) {
        refuseShortage(ctx, EXCHANGE_RESEARCH_POINT_REQ, price.type());
        return;
    }
    addResource(ctx, price.type(), -price.amount());
    addResource(ctx, RES_DOMINO, chosen->domino());
    // The short circuit keeps a special donation from using up the count. From 3, the third normal
    // donation reaches 0 and starts the wait, by default 3600 x 1000 ms. The LL makes the product
    // 64-bit, so a long wait does not overflow int.
    if (normal && --d.count == 0)
        d.refillAt = ctx.nowMs() + researchSetting(world, "refillSeconds", 3600) * 1000LL;
    protocol::AllianceResearchBase& base = tech->second;
    // Points stop at the requirement: 95 of 100 plus 10 gives 100. The donor's scores below still
    // rise by the full 10.
    base.set_point(std::min(base.pointreq(), base.point() + chosen->point()));
    Donor& donor = r->donors[ctx.session().userId];
    if (const nlohmann::json* p = world.player(ctx.session().userId))
        donor.name = p->value("Name", "");
    // The daily score starts again on each server day.
    if (const int64_t today = ctx.nowMs() / kDayMs; donor.day != today) {
        donor.day = today;
        donor.daily = 0;
    }
    donor.daily += chosen->point();
    donor.history += chosen->point();
    donor.lastTime = ctx.nowMs();

    sendResources(ctx);
    sendDomino(ctx);
    protocol::ExchangeResearchPointAck ack;
    *ack.mutable_base() = base;
    ack.set_point(chosen->point());
    ctx.reply(EXCHANGE_RESEARCH_POINT_ACK, ack);
    ctx.reply(ALLIANCE_EXCHANGE_NTF, offersOf(ctx));
    // Full points close the technology to donations, so this notice goes out once for each
    // filling, with the donation that completes it.
    if (base.point() >= base.pointreq()) pushMembers(ctx, ALLIANCE_EXCHANGE_FULL_NTF, base);
}

// Buys the refill early with diamonds, only when no normal donation is left.
void onRefill(Context& ctx, const std::string&) {
    if (!askerResearch(ctx, RESET_EXCHANGE_CNT_REQ, 0)) return;
    const int price = researchSetting(ctx.world(), "refillDiamonds", 500);
    Donations& d = donationsOf(ctx);
    if (d.count > 0) {
        ctx.refuse(RESET_EXCHANGE_CNT_REQ, kCodeRefused, "LC_POPBOX_GuildRC_donations_left");
        return;
    }
    if (resourceOf(ctx, RES_DIAMOND) < price) {
        refuseShortage(ctx, RESET_EXCHANGE_CNT_REQ, RES_DIAMOND);
        return;
    }
    addResource(ctx, RES_DIAMOND, -price);
    d.count = researchSetting(ctx.world(), "donations", 3);
    // Clearing the time drops the pending free refill, and the next wait starts when the new
    // donations are spent.
    d.refillAt = 0;
    sendResources(ctx);
    ctx.reply(RESET_EXCHANGE_CNT_ACK, offersOf(ctx));
}

// Runs from the clock with the alliance id captured at the start, and so does not depend on which
// alliance the starter belongs to by then.
void completeAllianceResearch(Context& ctx, int allianceId, int generation) {
    Research& r = allianceResearchOf(ctx.world(), allianceId);
    // Example: a start makes generation 1, a cancel 2 and a new start 3. When the first callback
    // fires with 1 it finds 3 and returns; without the comparison it would finish the second
    // upgrade early.
    if (!r.running || r.generation != generation) return;
    protocol::AllianceResearchBase& base = r.techs[r.prog.type()];
    base.set_curlevel(base.curlevel() + 1);
    base.set_status(0);
    base.set_point(0);
    // Uses the level just raised: going from 1 to 2 sets the requirement to 3 x 100 = 300 by
    // default.
    base.set_pointreq((base.curlevel() + 1) * researchSetting(ctx.world(), "pointsPerLevel", 100));
    r.running = false;
    r.prog.Clear();
    for (const int64_t member : allianceMemberIds(ctx.world(), allianceId))
        ctx.push(member, ALLIANCE_RESEARCH_COMPLETE_NTF, base);
}

void onUpgradeAllianceResearch(Context& ctx, const std::string& body) {
    protocol::SpecAllianceResearchReq ask;
    if (!parseBody(ask, body, "UPGRADE_ALLIANCE_RESEARCH_REQ")) return;
    Research* r = askerResearch(ctx, UPGRADE_ALLIANCE_RESEARCH_REQ, PERM_ALLIANCE_REASEARCH);
    if (!r) return;
    const auto tech = r->techs.find(ask.type());
    // One upgrade runs per alliance at a time, and the points must be full. Prerequisites are
    // checked here as well as for donations, since seeded points can be full without any donation.
    if (r->running || tech == r->techs.end() ||
        tech->second.curlevel() >= tech->second.maxlevel() ||
        tech->second.point() < tech->second.pointreq() || !nextLevelUnlocked(*r, tech->second)) {
        ctx.refuse(UPGRADE_ALLIANCE_RESEARCH_REQ, kCodeRefused,
                   "LC_ALLIANCE_GuildRC_research_tips");
        return;
    }
    const int allianceId = allianceOfUser(ctx.world(), ctx.session().userId);
    protocol::AllianceResearchBase& base = tech->second;
    base.set_status(RSTATUS_UPGRADE);
    // Time grows with the level aimed at: from level 0 it is 600 seconds by default, from level 2
    // it is 1800.
    const int64_t seconds = static_cast<int64_t>(base.curlevel() + 1) *
                            researchSetting(ctx.world(), "secondsPerLevel", 600);
    r->prog.set_type(base.type());
    r->prog.set_progstart(ctx.nowMs());
    r->prog.set_progend(ctx.nowMs() + seconds * 1000);
    r->running = true;
    const int generation = ++r->generation;
    protocol::UpgradeAllianceResearchNtf ntf;
    *ntf.mutable_prog() = r->prog;
    *ntf.mutable_base() = base;
    ctx.reply(UPGRADE_ALLIANCE_RESEARCH_ACK, ntf);
    // The asker already has the same body in the ACK and is left out here.
    for (const int64_t member : allianceMemberIds(ctx.world(), allianceId))
        if (member != ctx.session().userId) ctx.push(member, UPGRADE_ALLIANCE_RESEARCH_NTF, ntf);
    // Captures the id and number by value and looks the research up again when it fires, so no
    // reference outlives this call.
    ctx.at(r->prog.progend(), [allianceId, generation](Context& later) {
        completeAllianceResearch(later, allianceId, generation);
    });
}

void onCancelAllianceResearch(Context& ctx, const std::string& body) {
    protocol::SpecAllianceResearchReq ask;
    if (!parseBody(ask, body, "CANCEL_UPGRADE_ALLIANCE_RESEARCH_REQ")) return;
    Research* r = askerResearch(ctx, CANCEL_UPGRADE_ALLIANCE_RESEARCH_REQ, PERM_ALLIANCE_REASEARCH);
    if (!r) return;
    // The type must match the running upgrade, so a request about another technology cannot stop
    // it.
    if (!r->running || r->prog.type() != ask.type()) {
        ctx.refuse(CANCEL_UPGRADE_ALLIANCE_RESEARCH_REQ, kCodeRefused,
                   "LC_ALERT_research_not_running");
        return;
    }
    protocol::AllianceResearchBase& base = r->techs[ask.type()];
    // The points are left as they are, still full, so the upgrade can be started again without new
    // donations.
    base.set_status(0);
    r->running = false;
    r->prog.Clear();
    ++r->generation;
    protocol::UpgradeAllianceResearchNtf ntf;
    *ntf.mutable_base() = base;
    pushMembers(ctx, CANCEL_UPGRADE_ALLIANCE_RESEARCH_NTF, ntf);
}

void onRank(Context& ctx, const std::string& body) {
    protocol::AllianceResearchDonateRankListReq ask;
    if (!parseBody(ask, body, "ALLIANCE_RESEARCH_DONATE_RANK_LIST_REQ")) return;
    Research* r = askerResearch(ctx, ALLIANCE_RESEARCH_DONATE_RANK_LIST_REQ, 0);
    if (!r) return;
    if (ask.type() != kDailyRank && ask.type() != kHistoryRank) {
        ctx.refuse(ALLIANCE_RESEARCH_DONATE_RANK_LIST_REQ, kCodeRefused, "LC_ALERT_rank_unknown");
        return;
    }
    World& world = ctx.world();
    protocol::AllianceResearchDonateRankList ack;
    ack.set_ranktype(ask.type());
    ack.set_secondtype(ask.secondtype());
    ack.set_minscore(researchSetting(world, "dailyMinScore", 0));
    // Rounds up to the start of the next server day, when the daily scores stop counting.
    ack.set_endtime((ctx.nowMs() / kDayMs + 1) * kDayMs);
    if (ask.secondtype() == 1 && ask.type() == kDailyRank) {
        protocol::CommonRankAward* award = ack.add_rankrewards();
        award->set_rank(1);
        for (const auto& j : researchSettings(world)["dailyAward"]) {
            protocol::ProItemInfo* item = award->add_rewards();
            item->set_id(j.value("ID", 0));
            item->set_amount(j.value("Amount", 0));
        }
    }
    // Today's scores of the alliance's members (a donor who has left is not ranked).
    const int64_t today = ctx.nowMs() / kDayMs;
    const int alliance = allianceOfUser(world, ctx.session().userId);
    for (const auto& [id, d] : r->donors) {
        // A daily score from an earlier day stays stored until that donor gives again, so it is
        // read as 0 here and the row is dropped.
        const int score = ask.type() == kDailyRank ? (d.day == today ? d.daily : 0) : d.history;
        if (score <= 0 || allianceOfUser(world, id) != alliance) continue;
        protocol::AllianceResearchDonateRankInfo* row = ack.add_donates();
        row->set_userid(id);
        row->set_name(d.name);
        row->set_score(score);
        row->set_lasttime(d.lastTime);
    }
    ctx.reply(ALLIANCE_RESEARCH_DONATE_RANK_LIST_ACK, ack);
}

AreaRegistrar allianceResearchArea("alliance_research",
                                   {
                                       {GET_ALLIANCE_RESEARCH_LIST_REQ, onListAllianceResearch},
                                       {ALLIANCE_EXCHANGE_REQ, onExchange},
                                       {EXCHANGE_RESEARCH_POINT_REQ, onDonate},
                                       {RESET_EXCHANGE_CNT_REQ, onRefill},
                                       {UPGRADE_ALLIANCE_RESEARCH_REQ, onUpgradeAllianceResearch},
                                       {CANCEL_UPGRADE_ALLIANCE_RESEARCH_REQ,
                                        onCancelAllianceResearch},
                                       {ALLIANCE_RESEARCH_DONATE_RANK_LIST_REQ, onRank},
                                   });

}  // namespace
}  // namespace devserver
