// The royal city on the development server: its holder alliance and president, the peace and war
// windows on the server clock, the titles (appointed by rank 1 and 2 holders by the rank rule),
// donations (charged and credited once, counted per day and mode, paying the items the donation
// page shows) with their member and alliance rankings, the president's skills (peace only, paid
// from the donation points, charged, cast and cooled down on the clock; a strike sends home the
// groups holding land around its target, the holder alliance's spared), the announcement, and the
// garrison (the holder alliance's groups the marches' area keeps on the royal tile) with its
// groups. A rally of another alliance that reaches the city in the war window takes it (the
// marches' area brings it).
#include "devserver/areas/royal.h"
#include "devserver/Costs.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Area.h"
#include "devserver/Buildings.h"
#include "devserver/Grants.h"
#include "devserver/JsonMessage.h"
#include "devserver/Resources.h"
#include "devserver/SampleTables.h"
#include "devserver/Server.h"
#include "devserver/World.h"
#include "devserver/areas/alliance.h"
#include "devserver/areas/mail.h"
#include "devserver/areas/marches.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Rezerur/Rezerur_SkillEffect.h"
#include "script/Log.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace devserver {
namespace {

// Titles are numbered 1 to kTitles. Title 1 is the president's and comes with the seed or a
// capture; 2 to 10 are the ones that can be appointed.
constexpr int kTitles = 10;

// The state of one president's skill. A default one reads as never cast: status normal, target 0,0
// and readyAt 0, so the cooldown test passes at once. The login push relies on this for skills
// that have no entry yet.
struct Skill {
    int status = MOUNUMENT_SKILL_STATUS_NORMAL;
    int x = 0, y = 0;
    int targetAlliance = 0;
    // Copied from the alliance's record at the cast, so pushes of later status changes need no new
    // lookup.
    std::string targetAbbr;
    // Server ms at which the charge ends; the status timers of a strike are reckoned from it, and
    // it is sent to the clients, while readyAt stays on the server.
    int64_t takeEffectAt = 0;
    int64_t readyAt = 0;  // end of the cooldown
};

// The whole state of the royal city, held as the world's area state. Reach it through royal(),
// which seeds it once and moves the war windows on; a Royal read any other way may hold windows
// already past.
struct Royal {
    bool seeded = false;
    int alliance = 0;
    int64_t president = 0;
    int64_t openTime = 0;           // next war window
    int64_t occupyEnd = 0;          // end of that window
    // A title is vacant when it has no entry or when its holder is 0, and readers must accept
    // both: appointing and vacating leave zeros behind instead of erasing.
    std::map<int, int64_t> titles;  // title id -> holder
    // One pool shared by the whole city: donations of any player raise it and the president's
    // skills spend it.
    int points = 0;
    std::string note;
    std::map<int, Skill> skills;
    // Donations: (user, day) -> per mode count; scores by user and by alliance, per day and week.
    std::map<std::pair<int64_t, int64_t>, std::map<int, int>> donated;
    // Keyed by (user, period number), the period being a day or a week number. A new period starts
    // under a new key, so no score has to be reset at midnight.
    std::map<std::pair<int64_t, int64_t>, int> userDaily, userWeekly;
    // Keyed by the alliance the donor was in when donating, so these scores stay with that
    // alliance if the donor leaves it.
    std::map<std::pair<int, int64_t>, int> allianceDaily, allianceWeekly;
};

const nlohmann::json& seed(World& world) {
    return world.doc("royal");
}

// A member object of the seed, or an empty one.
const nlohmann::json& section(World& world, const char* name) {
    // Static, because a reference to it is returned and must outlive the call. It is an object,
    // not null, so callers can use find, value and iteration on it without a test.
    static const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json& s = seed(world);
    auto it = s.find(name);
    return it != s.end() && it->is_object() ? *it : empty;
}

// Gives the city's state as of `now`. The first call fills it from the seed; later calls change
// nothing but the windows. Handlers call it before they test for war, since atWar() compares
// against whatever windows are stored.
Royal& royal(World& world, int64_t now) {
    Royal& r = world.areaState<Royal>();
    if (!r.seeded) {
        const nlohmann::json& s = seed(world);
        // Set once and kept, so a capture or an appointment made later is not overwritten by the
        // seed on the next call.
        r.seeded = true;
        r.alliance = s.value("holderAlliance", 0);
        r.president = s.value("presidentID", int64_t{0});
        // The city starts in peace, counted from the first call. With the defaults and now =
        // 1,000,000, war opens at 4,600,000 and ends at 6,400,000.
        r.openTime = now + s.value("peaceMs", int64_t{3'600'000});
        r.occupyEnd = r.openTime + s.value("warMs", int64_t{1'800'000});
        r.note = s.value("note", "");
        r.points = s.value("donatePoint", 0);
        // Title 1 mirrors the president, because ranks are looked up through the titles alone;
        // without this entry a seeded president would have no rank and could appoint nobody.
        if (r.president > 0) r.titles[1] = r.president;
        // The lower titles held as the seed's "titles" (title id -> holder) has them.
        const nlohmann::json& held = section(world, "titles");
        // JSON keys are text, hence atoi. A key "1" is passed over, as the president comes from
        // "presidentID", and so are keys outside 2 to 10 and holders that are not integers.
        for (auto it = held.begin(); it != held.end(); ++it) {
            const int title = std::atoi(it.key().c_str());
            if (title >= 2 && title <= kTitles && it->is_number_integer())
                r.titles[title] = it->get<int64_t>();
        }
    }
    // The windows follow the clock: a war that has ended opens the next peace.
    while (now >= r.occupyEnd) {
        // The next peace is counted from the end of the last war, not from `now`, so the rhythm
        // does not drift when nobody asks for a while; the loop steps through as many rounds as
        // were missed. Each turn advances by peaceMs + warMs, so their sum must be above zero for
        // the loop to end.
        const nlohmann::json& s = seed(world);
        r.openTime = r.occupyEnd + s.value("peaceMs", int64_t{3'600'000});
        r.occupyEnd = r.openTime + s.value("warMs", int64_t{1'800'000});
    }
    return r;
}

// The window is half open: at openTime it is war, at occupyEnd it is peace again. This matches the
// loop in royal(), which moves to the next round as soon as now reaches occupyEnd.
bool atWar(const Royal& r, int64_t now) {
    return now >= r.openTime && now < r.occupyEnd;
}

// Searches the alliances' document from the front and returns a pointer into it, or null when no
// record has the id. The pointer belongs to the document; don't keep it beyond the current
// handling.
const nlohmann::json* allianceDoc(World& world, int id) {
    const nlohmann::json& doc = world.doc("alliances");
    if (auto list = doc.find("alliances"); list != doc.end() && list->is_array())
        for (const auto& a : *list)
            if (a.value("AllianceID", 0) == id) return &a;
    return nullptr;
}

// Writes the id even when it is 0 or has no record; name, abbreviation and logo then stay at the
// message's defaults, which is how "no alliance" goes out.
void fillAlliance(World& world, int id, protocol::SimpleAlliance& out) {
    out.set_allianceid(id);
    if (const nlohmann::json* a = id ? allianceDoc(world, id) : nullptr) {
        out.set_name(a->value("Name", ""));
        out.set_abbr(a->value("Abbr", ""));
        out.set_logo(a->value("logo", 0));
    }
}

// The seed may name a president who is not among the world's players; presidentName stands in for
// that one id. Other unknown users get an empty name.
std::string nameOf(World& world, int64_t user) {
    if (const nlohmann::json* p = world.player(user)) return p->value("Name", "");
    return user == seed(world).value("presidentID", int64_t{0})
               ? seed(world).value("presidentName", "")
               : "";
}

// Used by the city's page and by the notices. It reads r as it stands, so change the president,
// alliance or note before calling it.
void fillSimple(World& world, const Royal& r, protocol::SimpleMonument& out) {
    out.mutable_pos()->set_xpos(kRoyalCityX);
    out.mutable_pos()->set_ypos(kRoyalCityY);
    out.set_presidentid(r.president);
    out.set_name(r.president > 0 ? nameOf(world, r.president) : "");
    const nlohmann::json* p = world.player(r.president);
    out.set_icon(p ? p->value("Icon", 0) : seed(world).value("presidentIcon", 0));
    if (p) out.set_avatar(pictureOf(*p));
    fillAlliance(world, r.alliance, *out.mutable_alliance());
}

// The kingdom a player stands in (0 for a player the world lacks).
int royalKingdomOf(World& world, int64_t user) {
    const nlohmann::json* p = world.player(user);
    return p ? p->value("LocationServerID", 0) : 0;
}

// A lower number is a higher rank. A title the seed gives no rank gets 99999, below any real one,
// so its holder fails the "rank 1 or 2" test for appointing.
int titleRank(World& world, int title) {
    const nlohmann::json& ranks = section(world, "titleRanks");
    return ranks.value(std::to_string(title), 99999);
}

// The best rank among the titles a user holds, 99999 when there is none. The user > 0 test keeps
// user 0 from matching vacant titles, whose holder is 0 as well.
int royalRankOf(World& world, const Royal& r, int64_t user) {
    int best = 99999;
    for (const auto& [title, holder] : r.titles)
        if (holder == user && user > 0) best = std::min(best, titleRank(world, title));
    return best;
}

// A vacant title still yields an entry, with its id and user 0, so the list of titles keeps its
// length. The alliance shown is the holder's own present one, which need not be the alliance
// holding the city.
void fillTitle(World& world, const Royal& r, int title, protocol::TitleInfo& out) {
    out.set_titleid(title);
    auto it = r.titles.find(title);
    const int64_t holder = it == r.titles.end() ? 0 : it->second;
    out.set_userid(holder);
    if (holder <= 0) return;
    out.set_name(nameOf(world, holder));
    if (const nlohmann::json* p = world.player(holder)) {
        out.set_icon(p->value("Icon", 0));
        out.set_avatar(pictureOf(*p));
    }
    fillAlliance(world, allianceOfUser(world, holder), *out.mutable_alliance());
}

// Every player the world knows hears it (a push to one not connected goes nowhere).
void royalBroadcast(Server& server, int command, const google::protobuf::MessageLite& body) {
    const nlohmann::json& players = server.world().doc("players")["players"];
    if (!players.is_array()) return;
    for (const auto& p : players) server.push(p.value("ID", int64_t{0}), command, body);
}

// Whole days by integer division, on the server clock. Weeks are this number divided by 7, so days
// 14 to 20 are all week 2; they do not follow a calendar's weeks.
int64_t dayOf(int64_t now) {
    return now / kDayMs;
}

// Null means the seed has no such mode: a donation of it is refused and its remaining count shows
// as 0.
const nlohmann::json* modeOf(World& world, int mode) {
    const nlohmann::json& modes = section(world, "donateModes");
    auto it = modes.find(std::to_string(mode));
    return it == modes.end() ? nullptr : &*it;
}

// Fills what both the city's page and the donation answer show about donations. `made` and
// `points` are overwritten, but `left` is appended to, so pass a list that is still empty.
void fillCounters(Context& ctx, Royal& r, int64_t user, int& made, int& points,
                  google::protobuf::RepeatedField<int32_t>& left) {
    const auto& today = r.donated[{user, dayOf(ctx.nowMs())}];
    made = 0;
    // The day's donations summed over the modes: two of mode 1 and one of mode 3 give 3.
    for (const auto& [mode, count] : today) made += count;
    points = r.points;
    // Adds exactly three entries, also for a mode the seed lacks, because the list carries no mode
    // numbers: the entry at index 0 is mode 1's. With perDay 5 and 2 used, it holds 3; max keeps
    // it from going negative if perDay is below the count.
    for (int mode = 1; mode <= 3; ++mode) {
        const nlohmann::json* m = modeOf(ctx.world(), mode);
        auto it = today.find(mode);
        const int used = it == today.end() ? 0 : it->second;
        left.Add(m ? std::max(0, m->value("perDay", 0) - used) : 0);
    }
}

void onMonument(Context& ctx, const std::string& body) {
    protocol::MonumentReqInfo req;
    if (!parseBody(req, body, "MONUMENT_REQ") || ctx.session().userId == 0) return;
    Royal& r = royal(ctx.world(), ctx.nowMs());
    protocol::MonumentDetailInfo detail;
    fillSimple(ctx.world(), r, *detail.mutable_simple());
    protocol::MonumentStatus* status = detail.mutable_status();
    // royal() has just been given the same clock, so the window tested here is the current or the
    // coming one, and opentime sent below never belongs to a war already over.
    const bool war = atWar(r, ctx.nowMs());
    status->set_status(war ? MONUMENT_STAT_OPEN : MONUMENT_STAT_CLOSE);
    status->set_opentime(r.openTime);
    status->set_occupystart(r.openTime);
    status->set_occupyend(r.occupyEnd);
    int made = 0, points = 0;
    fillCounters(ctx, r, ctx.session().userId, made, points, *detail.mutable_mydonatetimesbymode());
    detail.set_mydonatetimes(made);
    detail.set_donatepoint(points);
    detail.set_language(seed(ctx.world()).value("language", ""));
    detail.set_god(seed(ctx.world()).value("god", 0));
    ctx.reply(MONUMENT_ACK, detail);
}

void onGovernment(Context& ctx, const std::string& body) {
    protocol::SingleInt32 req;
    if (!parseBody(req, body, "GOVERNMENT_REQ") || ctx.session().userId == 0) return;
    Royal& r = royal(ctx.world(), ctx.nowMs());
    protocol::GovernmentInfo info;
    info.set_serverid(req.id());
    // Goes over the title numbers, not the map, so vacant titles are listed too and the order is
    // fixed.
    for (int t = 1; t <= kTitles; ++t) fillTitle(ctx.world(), r, t, *info.add_list());
    ctx.reply(GOVERNMENT_ACK, info);
}

// Gives a title to `targetid`, or vacates it when that is 0. The tests go from the title to the
// appointer, the kingdom and the target, and the titles are not touched until they have passed. A
// refusal logs its precise reason, while the player gets one common text.
void onTitleChange(Context& ctx, const std::string& body) {
    protocol::TitleChangeInfo req;
    if (!parseBody(req, body, "TITLE_CHANGE_REQ") || ctx.session().userId == 0) return;
    World& world = ctx.world();
    Royal& r = royal(world, ctx.nowMs());
    const int64_t me = ctx.session().userId;
    const int title = req.titleid();
    const int own = royalRankOf(world, r, me);
    const int wanted = titleRank(world, title);
    const auto refuse = [&](const char* why) {
        script::log().info("devserver: title {} change by {} refused: {}", title, me, why);
        ctx.refuse(TITLE_CHANGE_REQ, kCodeRefused, "LC_ALERT_Need_Title1");
    };
    // Only the holders of rank 1 and 2 appoint, and only to titles below their own rank; title 1
    // goes with the royal city, never by appointment.
    if (title < 2 || title > kTitles) return refuse("no such title");
    // Both numbers are ranks, lower being higher. An appointer of rank 1 may give a title of rank
    // 2; one of rank 2 may not, since 2 <= 2, but may give rank 3. A user without a title has
    // 99999 and stops at the first half.
    if (own > 2 || wanted <= own) return refuse("rank");
    // The titles are those of the appointer's own kingdom, given to its players.
    const int kingdom = royalKingdomOf(world, me);
    if (req.serverid() != kingdom) return refuse("another kingdom");
    const int64_t target = req.targetid();
    if (target == me) return refuse("own title");
    if (target > 0) {
        if (!world.player(target)) return refuse("no such player");
        if (royalKingdomOf(world, target) != kingdom) return refuse("player of another kingdom");
        // Holders of rank 2 can't move one another to a lesser title; rank 1 can.
        if (own == 2 && royalRankOf(world, r, target) == 2) return refuse("rank-2 holder");
        // The target's former title is emptied before the new one is set. Doing this after the
        // assignment would wipe the new title as well.
        for (auto& [t, holder] : r.titles)
            if (holder == target && t != 1) holder = 0;  // one title below the president's
    } else if (r.titles[title] <= 0) {
        // The [] in the test above may add an entry with holder 0, which reads as vacant just like
        // a missing one.
        return refuse("vacant");
    }
    // Whoever held this title before loses it by being overwritten; a target of 0 leaves it
    // vacant.
    r.titles[title] = target;
    protocol::CommonNoticeInfo notice;
    notice.set_type(MONUMENT_NOTICE_TITLE_CHANGE);
    fillTitle(world, r, title, *notice.mutable_title());
    royalBroadcast(ctx.server(), MAP_NOTICE, notice);
}

// The items a donation of `mode` pays: the entries after the points and the price of the
// game constant "MonumentDonateMode_<mode>" ("0#10;1#1000;201#1"), as the donation page shows
// them.
Reward royalDonationReward(int mode) {
    // Parsed on the first call and kept for the life of the process. A mode that is not in the
    // table gets an empty Reward, not an error.
    static const std::map<int, Reward> rewards = [] {
        std::map<int, Reward> out;
        for (size_t m = 0; m < gameconst::MonumentDonateModes.size(); ++m) {
            // The constants' array counts from 0 and the modes from 1, so index 0 fills mode 1.
            Reward& reward = out[static_cast<int>(m) + 1];
            std::stringstream entries(gameConstantList(gameconst::MonumentDonateModes[m]));
            int index = 0;
            for (std::string e; std::getline(entries, e, ';'); ++index) {
                const size_t hash = e.find('#');
                // With "0#10;1#1000;201#1", entries 0 and 1 are skipped and "201#1" adds one of
                // item 201: atoi stops at the '#', and atoll reads what follows it. An item listed
                // twice adds up, and an entry without '#' is passed over.
                if (index >= 2 && hash != std::string::npos)
                    reward.items[std::atoi(e.c_str())] += std::atoll(e.c_str() + hash + 1);
            }
        }
        return out;
    }();
    const auto it = rewards.find(mode);
    return it == rewards.end() ? Reward{} : it->second;
}

// Mode 0 donates nothing and is answered with the present counters. Any other mode runs through
// limit, cost, charge, reward and scores in that order, so a refusal comes before anything is
// taken or counted.
void onMonumentDonate(Context& ctx, const std::string& body) {
    protocol::SingleInt32 req;
    if (!parseBody(req, body, "MONUMENT_DONATE_REQ") || ctx.session().userId == 0) return;
    World& world = ctx.world();
    Royal& r = royal(world, ctx.nowMs());
    const int64_t me = ctx.session().userId;
    const int mode = req.id();
    if (mode != 0) {
        const nlohmann::json* m = modeOf(world, mode);
        if (!m) {
            ctx.refuse(MONUMENT_DONATE_REQ, kCodeRefused, "LC_ALERT_donate_unknown");
            return;
        }
        const int64_t day = dayOf(ctx.nowMs());
        // A reference into the map, which std::map keeps valid while other entries are added;
        // raising it below is what counts the donation. A first look creates the entry with 0.
        int& used = r.donated[{me, day}][mode];
        if (used >= m->value("perDay", 0)) {
            ctx.refuse(MONUMENT_DONATE_REQ, kCodeRefused, "LC_ALERT_Donate_times_limit");
            return;
        }
        const int type = m->value("resType", 0);
        const int64_t amount = m->value("amount", int64_t{0});
        // A mode whose amount is 0 costs nothing and skips both the shortage test and the charge,
        // but still counts against its daily limit.
        if (amount > 0 && resourceOf(ctx, type) < amount) {
            refuseShortage(ctx, MONUMENT_DONATE_REQ, type);
            return;
        }
        if (amount > 0) {
            addResource(ctx, type, -amount);
            sendResources(ctx);
        }
        // Counted before the grant because the count is part of the grant's key: the second
        // donation of mode 1 on day 20000 has the key "donate/20000/1/2", different from the first
        // one's "donate/20000/1/1".
        ++used;
        grant(ctx,
              "donate/" + std::to_string(day) + "/" + std::to_string(mode) + "/" +
                  std::to_string(used),
              royalDonationReward(mode));
        const int gained = m->value("points", 0);
        const int cap = seed(world).value("maxDonatePoint", 0);
        // The cap holds for the city's pool alone. With a cap of 100, 95 points and 10 gained, the
        // pool stops at 100 while the scores below still rise by 10. A cap of 0 or less means no
        // limit.
        r.points = cap > 0 ? std::min(cap, r.points + gained) : r.points + gained;
        const int64_t week = day / 7;
        r.userDaily[{me, day}] += gained;
        r.userWeekly[{me, week}] += gained;
        // Donors without an alliance score for themselves only; skipping 0 keeps a false "alliance
        // 0" out of the alliance ranking.
        if (const int a = allianceOfUser(world, me)) {
            r.allianceDaily[{a, day}] += gained;
            r.allianceWeekly[{a, week}] += gained;
        }
    }
    protocol::MonumentDonatAck ack;
    int made = 0, points = 0;
    fillCounters(ctx, r, me, made, points, *ack.mutable_mydonatetimesbymode());
    ack.set_mydonatetimes(made);
    ack.set_donatepoint(points);
    ctx.reply(MONUMENT_DONATE_ACK, ack);
}

// Builds one of four rankings, of the asker's fellow members or of the alliances, by day or by
// week. Both kinds collect the scores of the current period and sort them from the highest.
void onDonateRank(Context& ctx, const std::string& body) {
    protocol::MonumentDonateListReq req;
    if (!parseBody(req, body, "MONUMENT_DONATE_RANK_REQ") || ctx.session().userId == 0) return;
    World& world = ctx.world();
    Royal& r = royal(world, ctx.nowMs());
    const int64_t me = ctx.session().userId;
    const int type = req.type();
    const int64_t day = dayOf(ctx.nowMs());
    const bool weekly =
        type == MONUMENT_DONATE_MEMBER_WEEKLY || type == MONUMENT_DONATE_ALLIANCE_WEEKLY;
    const int64_t period = weekly ? day / 7 : day;
    protocol::MonumentDonateList out;
    out.set_type(type);
    if (type == MONUMENT_DONATE_MEMBER_DAILY || type == MONUMENT_DONATE_MEMBER_WEEKLY) {
        const auto& scores = weekly ? r.userWeekly : r.userDaily;
        // Members are chosen by the alliance they are in now, so someone who has moved appears
        // with the full score among the new fellows. An asker without an alliance gets an empty
        // list.
        const int mine = allianceOfUser(world, me);
        std::vector<std::pair<int, int64_t>> ranked;  // score, user
        for (const auto& [key, score] : scores)
            if (key.second == period && mine != 0 && allianceOfUser(world, key.first) == mine)
                ranked.emplace_back(score, key.first);
        // The scores come out of the map in order of user id and the sort is stable, so equal
        // scores rank the lower id first and the order does not jump between requests.
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        protocol::AsMemMDonateList* list = out.mutable_memlist();
        for (size_t i = 0; i < ranked.size(); ++i) {
            protocol::UserMDonate* e = list->add_list();
            e->set_userid(ranked[i].second);
            e->set_name(nameOf(world, ranked[i].second));
            if (const nlohmann::json* p = world.player(ranked[i].second))
                e->set_icon(p->value("Icon", 0));
            e->set_score(ranked[i].first);
            // Ranks count from 1 and ties get different ones. The field stays unset when the asker
            // has no score in the period.
            if (ranked[i].second == me) list->set_myrank(static_cast<int>(i) + 1);
        }
    } else if (type == MONUMENT_DONATE_ALLIANCE_DAILY || type == MONUMENT_DONATE_ALLIANCE_WEEKLY) {
        const auto& scores = weekly ? r.allianceWeekly : r.allianceDaily;
        std::vector<std::pair<int, int>> ranked;  // score, alliance
        for (const auto& [key, score] : scores)
            if (key.second == period) ranked.emplace_back(score, key.first);
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        protocol::AsMDonateList* list = out.mutable_alliancelist();
        const int mine = allianceOfUser(world, me);
        for (size_t i = 0; i < ranked.size(); ++i) {
            protocol::AsMDonate* e = list->add_list();
            protocol::SimpleAlliance a;
            fillAlliance(world, ranked[i].second, a);
            e->set_allianceid(ranked[i].second);
            e->set_abbr(a.abbr());
            e->set_name(a.name());
            if (const nlohmann::json* doc = allianceDoc(world, ranked[i].second)) {
                e->set_god(doc->value("God", 1));  // as the alliances' area names it
                const auto members = doc->find("members");
                e->set_memcnt(members != doc->end() && members->is_array()
                                  ? static_cast<int>(members->size())
                                  : 0);
            }
            e->set_score(ranked[i].first);
            // An asker without an alliance has mine = 0, which matches no row, since donations
            // never score for alliance 0.
            if (ranked[i].second == mine) list->set_myrank(static_cast<int>(i) + 1);
        }
    } else {
        ctx.refuse(MONUMENT_DONATE_RANK_REQ, kCodeRefused, "LC_ALERT_rank_unknown");
        return;
    }
    ctx.reply(MONUMENT_DONATE_RANK_ACK, out);
}

// Fills one skill for the notices and for the login list, so both show the same fields.
void fillSkill(int id, const Skill& s, protocol::PresidentSkill& out) {
    out.set_skillid(id);
    out.set_status(s.status);
    out.mutable_pos()->mutable_pos()->set_xpos(s.x);
    out.mutable_pos()->mutable_pos()->set_ypos(s.y);
    out.set_targetalliance(s.targetAlliance);
    out.set_targetallianceabr(s.targetAbbr);
    out.set_willtakeeffecttime(s.takeEffectAt);
    out.set_releaseserverid(1);
}

void pushSkill(Server& server, int id, const Skill& s) {
    protocol::CommonNoticeInfo notice;
    notice.set_type(MONUMNET_NOTICE_SKILL_CHANGE);
    fillSkill(id, s, *notice.mutable_skill());
    royalBroadcast(server, MAP_NOTICE, notice);
}

// Looks the skill up again by its id instead of taking a reference, because it is also called from
// timers, which run later under another Context; their callbacks capture nothing but the id.
void setStatus(Context& ctx, int id, int status) {
    Royal& r = royal(ctx.world(), ctx.nowMs());
    Skill& s = r.skills[id];
    s.status = status;
    pushSkill(ctx.server(), id, s);
}

// The strike falls: the groups holding land on the square around its target go home, but for
// the holder alliance's; every other city on it gets the strike's report.
void strikeLands(Context& ctx, int id) {
    World& world = ctx.world();
    Royal& r = royal(world, ctx.nowMs());
    // The target is still that of the cast which set the timer: the status leaves normal at the
    // cast and returns to it 60 s after the strike, and no new cast is accepted in between.
    const Skill& s = r.skills[id];
    // The holder at the moment the strike falls, not at the cast, so a capture during the charge
    // changes whose groups are spared.
    const int holder = r.alliance;
    const int range = seed(world).value("strikeRange", 3);
    marchesClearLands(ctx, s.x, s.y, range, [&](int64_t user) {
        // Without the holder != 0 test, a city with no holder would spare the players who have no
        // alliance, as both ids would be 0.
        return holder != 0 && allianceOfUser(world, user) == holder;
    });
    mailDivineStrike(ctx.server(), s.x, s.y, range, holder);
}

// Checks a cast in full, then takes the points, stores the target and either starts a strike's
// timed course or sets the effect at once. Clients hear of it through setStatus(); there is no
// separate acknowledgement.
void onReleaseSkill(Context& ctx, const std::string& body) {
    protocol::MonumentSkillRelease req;
    if (!parseBody(req, body, "MONUMENT_RELEASE_SKILL_REQ") || ctx.session().userId == 0) return;
    World& world = ctx.world();
    const int64_t now = ctx.nowMs();
    Royal& r = royal(world, now);
    const int id = req.skillid();
    const nlohmann::json& skills = section(world, "skills");
    auto conf = skills.find(std::to_string(id));
    const auto refuse = [&](TextKey key) {
        ctx.refuse(MONUMENT_RELEASE_SKILL_REQ, kCodeRefused, key);
    };
    if (conf == skills.end()) return refuse("LC_ALERT_Rezerur_skill_unknown");
    if (ctx.session().userId != r.president || r.president <= 0)
        return refuse("LC_ALERT_Rezerur_not_president");
    if (atWar(r, now)) return refuse("LC_ALERT_Rezerur_in_war");
    // The id is known to the seed by now, so this can't fill the map with skills that don't exist.
    Skill& s = r.skills[id];
    // Both conditions must clear, so the later one decides: with a cooldown of one hour and an
    // effect shown for two, the next cast has to wait two hours.
    if (s.status != MOUNUMENT_SKILL_STATUS_NORMAL || now < s.readyAt)
        return refuse("LC_ALERT_Rezerur_skill_cooldown");
    const int cost = conf->value("cost", 0);
    if (r.points < cost) return refuse("LC_ALERT_Rezerur_not_enough_point");
    const int x = req.target().pos().xpos();
    const int y = req.target().pos().ypos();
    // The map's tiles run from 0 to 1023 both ways. Ruling out negatives also matters for the
    // searches below, whose default of -1 for a missing coordinate must not match the target.
    if (x < 0 || y < 0 || x >= 1024 || y >= 1024) return refuse("LC_ALERT_Rezerur_target_off_map");
    // A skill aimed at a city reaches the city's alliance; on land only the penalty and the
    // enemy's summons may be cast, as the skill page offers them.
    bool city = false;
    int targetAlliance = 0;
    const nlohmann::json& players = world.doc("players")["players"];
    if (players.is_array())
        for (const auto& p : players)
            if (p.value("XPos", -1) == x && p.value("YPos", -1) == y) {
                city = true;
                targetAlliance = p.value("AllianceID", 0);
            }
    // Searched after the players, so if both documents have something on the tile, the alliance
    // from this one is kept.
    const nlohmann::json& cities = world.doc("cities")["cities"];
    if (cities.is_array())
        for (const auto& c : cities)
            if (c.value("x", -1) == x && c.value("y", -1) == y) {
                city = true;
                targetAlliance = c.value("allianceId", 0);
            }
    // Wider than `strike` below: the summons may be aimed at empty land too, but does not strike.
    const bool landSkill =
        id == PRESIDENT_SKILL_GOD_PENALTY || id == PRESIDENT_SKILL_CREATE_ENEMY ||
        id == PRESIDENT_SKILL_GOD_PENALTY_1 || id == PRESIDENT_SKILL_GOD_PENALTY_2;
    if (!city && !landSkill) return refuse("LC_ALERT_Rezerur_skill_needs_city");
    // The points are taken after the last refusal, so a refused cast costs nothing.
    r.points -= cost;
    s.x = x;
    s.y = y;
    s.targetAlliance = targetAlliance;
    // Emptied first, or a cast on land or on a city without an alliance would still show the
    // previous target's abbreviation.
    s.targetAbbr.clear();
    if (s.targetAlliance) {
        protocol::SimpleAlliance a;
        fillAlliance(world, s.targetAlliance, a);
        s.targetAbbr = a.abbr();
    }
    const int64_t charge = conf->value("chargeMs", int64_t{0});
    s.takeEffectAt = now + charge;
    // The cooldown runs from the cast, not from the moment the skill takes effect.
    s.readyAt = now + conf->value("cooldownMs", int64_t{0});
    const bool strike = id == PRESIDENT_SKILL_GOD_PENALTY || id == PRESIDENT_SKILL_GOD_PENALTY_1 ||
                        id == PRESIDENT_SKILL_GOD_PENALTY_2;
    if (strike && charge > 0) {
        setStatus(ctx, id, MOUNUMENT_SKILL_STATUS_RELEASE);
        // The animation starts 10 s before the strike, or at once for a shorter charge. A charge
        // of 30,000 ms gives release at 0 s, animation at 20 s, effect at 30 s and normal at 90 s;
        // min keeps the start from falling before the cast.
        ctx.at(s.takeEffectAt - std::min<int64_t>(charge, 10'000),
               [id](Context& c) { setStatus(c, id, MOUNUMENT_SKILL_STATUS_ANIMATION); });
        ctx.at(s.takeEffectAt, [id](Context& c) {
            setStatus(c, id, MOUNUMENT_SKILL_STATUS_TAKEEFFECT);
            strikeLands(c, id);
        });
        ctx.at(s.takeEffectAt + 60'000,
               [id](Context& c) { setStatus(c, id, MOUNUMENT_SKILL_STATUS_NORMAL); });
    } else {
        setStatus(ctx, id, MOUNUMENT_SKILL_STATUS_TAKEEFFECT);
        // These skills show as in effect from the cast on and return to normal after buffMs, two
        // hours when the seed gives none.
        const int64_t lasts = seed(world).value("buffMs", int64_t{7'200'000});
        ctx.at(now + lasts, [id](Context& c) { setStatus(c, id, MOUNUMENT_SKILL_STATUS_NORMAL); });
    }
}

// At most `bytes` of `text`, cut before a character that would not fit whole (never inside a
// UTF-8 sequence).
std::string royalUtf8Prefix(const std::string& text, size_t bytes) {
    if (text.size() <= bytes) return text;
    // text[end] is the first byte to be dropped, in range because the text is longer than `bytes`.
    // While it is a continuation byte (10xxxxxx), the cut would split a character, so it moves
    // back. "aé" is the bytes 61 C3 A9: cut at 2 it sees A9, steps to C3 and keeps "a".
    size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

void onNoteReq(Context& ctx, const std::string&) {
    if (ctx.session().userId == 0) return;
    protocol::MonumentNote note;
    note.set_note(royal(ctx.world(), ctx.nowMs()).note);
    // The type tells how the note came to be sent: 2 here on request, 1 at the login, 0 after an
    // edit.
    note.set_type(2);
    ctx.reply(MONUMENT_NOTE_NTF, note);
}

// The president alone may change the note, and in peace. The editor gets the stored text back,
// which may be shorter than the one sent; the others get a notice with the city's summary, which
// does not hold the text.
void onNoteModify(Context& ctx, const std::string& body) {
    protocol::ChangeMonumentNoteInfo req;
    if (!parseBody(req, body, "MONUMENT_NOTE_MODIFY_REQ") || ctx.session().userId == 0) return;
    Royal& r = royal(ctx.world(), ctx.nowMs());
    if (ctx.session().userId != r.president || r.president <= 0) {
        ctx.refuse(MONUMENT_NOTE_MODIFY_REQ, kCodeRefused, "LC_ALERT_Rezerur_not_president");
        return;
    }
    if (atWar(r, ctx.nowMs())) {
        ctx.refuse(MONUMENT_NOTE_MODIFY_REQ, kCodeRefused, "LC_ALERT_Rezerur_in_war");
        return;
    }
    constexpr size_t kNoteMax = 2000;  // bytes kept of a note
    r.note = royalUtf8Prefix(req.note(), kNoteMax);
    protocol::MonumentNote note;
    note.set_note(r.note);
    note.set_type(0);
    ctx.reply(MONUMENT_NOTE_NTF, note);
    protocol::CommonNoticeInfo notice;
    notice.set_type(MONUMENT_NOTICE_UPDATE_NOTE);
    fillSimple(ctx.world(), r, *notice.mutable_simplemonument());
    royalBroadcast(ctx.server(), MAP_NOTICE, notice);
}

// Reads the groups at the royal tile once and adds them up three ways: by soldier type, by player,
// and the asker's own groups. A marchId of 0 marks a stationed group, any other one still on its
// way.
void onTroop(Context& ctx, const std::string& body) {
    protocol::MonumentReqInfo req;
    if (!parseBody(req, body, "MONUMENT_TROOP_REQ") || ctx.session().userId == 0) return;
    Royal& r = royal(ctx.world(), ctx.nowMs());
    // The test for 0 is needed, since a player without an alliance would otherwise equal a city
    // without a holder.
    if (r.alliance == 0 || allianceOfUser(ctx.world(), ctx.session().userId) != r.alliance) {
        ctx.refuse(MONUMENT_TROOP_REQ, kCodeRefused, "LC_ALERT_not_in_alliance");
        return;
    }
    // The garrison as a whole, the asker's own groups stationed and on their way, and each
    // garrisoning player's share.
    static const auto power = sampleTableColumn("WarriorData.bin", "INT_Power", false);
    // Sums are kept in 64 bits and cut to the largest 32-bit value on the way into the message, so
    // a huge garrison shows as the maximum instead of wrapping to a negative number.
    const auto clamped = [](int64_t n) {
        return static_cast<int32_t>(std::min<int64_t>(n, INT32_MAX));
    };
    const int64_t me = ctx.session().userId;
    protocol::MonumentTroopInfo info;
    std::map<int, int64_t> whole;
    std::map<int64_t, std::pair<int64_t, int64_t>> players;  // soldiers and power, by player
    int64_t stationed = 0;
    for (const TileTroopsView& t : marchesTroopsAt(ctx, kRoyalCityX, kRoyalCityY)) {
        int64_t soldiers = 0;
        for (const auto& [type, count] : t.troops) {
            soldiers += count;
            // Soldiers on their way count towards their group's size, but not towards the
            // garrison's total, the player's share or its power.
            if (t.marchId != 0) continue;
            whole[type] += count;
            const auto p = power.find({type, 0});
            // Power is the type's INT_Power times the count: 100 soldiers of power 7 add 700. A
            // type without a row adds 0.
            players[t.userId].second += p == power.end() ? 0 : p->second * count;
        }
        if (t.marchId == 0) {
            stationed += soldiers;
            players[t.userId].first += soldiers;
        }
        // Other players' groups enter the sums above but are not listed one by one.
        if (t.userId != me) continue;
        if (t.marchId == 0) {
            protocol::UserSimpleGroup* g = info.add_usergrouplist();
            g->set_groupid(t.groupId);
            g->set_heroid(t.heroId);
            g->set_totalcount(clamped(soldiers));
        } else {
            protocol::UserSimpleMarch* m = info.add_userreinlist();
            m->set_marchid(t.marchId);
            m->set_endtime(t.arrival);
            m->set_groupid(t.groupId);
            m->set_heroid(t.heroId);
            m->set_totalcount(clamped(soldiers));
        }
    }
    for (const auto& [type, count] : whole) {
        protocol::ProArmyInfo* a = info.add_totalarmylist();
        a->set_armytype(type);
        a->set_armycount(clamped(count));
    }
    for (const auto& [id, share] : players) {
        // Passes over players whose stationed groups hold no soldiers.
        if (share.first == 0) continue;
        protocol::UserTroopSimpleStatics* row = info.add_list();
        row->set_userid(id);
        if (const nlohmann::json* p = ctx.world().player(id)) {
            row->set_name(p->value("Name", ""));
            row->set_icon(p->value("Icon", 0));
        }
        row->set_totalcount(clamped(share.first));
        row->set_power(clamped(share.second));
    }
    // The holder's bonuses to the garrison by soldier kind (seed/royal.json), 0 % where none.
    const World& world = ctx.world();
    const nlohmann::json& bonuses = memberOf(world.doc("royal"), "garrisonBonus");
    for (int type : {TROOP_INFANTRY, TROOP_CAVALRY, TROOP_ARCHER, TROOP_CATAPULT}) {
        const nlohmann::json& b = memberOf(bonuses, std::to_string(type).c_str());
        // The entry is added before the seed is looked at, so the four kinds are present even when
        // no bonus is given for them.
        protocol::ArmyFightBonus* entry = info.mutable_armybuf()->add_list();
        entry->set_armytype(type);
        if (!b.is_object()) continue;
        entry->set_attbonus(b.value("attack", 0.0f));
        entry->set_defbonus(b.value("defence", 0.0f));
        entry->set_healthbnous(b.value("health", 0.0f));
    }
    info.set_maxcnt(clamped(royalGarrisonRoom(ctx.server())));
    info.set_curcnt(clamped(stationed));
    ctx.reply(MONUMENT_TROOP_ACK, info);
}

// One group of the royal garrison (stationed or on its way), for a member of the holder alliance.
void royalOnGroup(Context& ctx, const std::string& body) {
    protocol::SingleInt32 ask;
    if (!parseBody(ask, body, "GET_GROUP_REQ") || ctx.session().userId == 0) return;
    Royal& r = royal(ctx.world(), ctx.nowMs());
    // Kept in a local because `found` points into it and is read until the answer is built.
    const std::vector<TileTroopsView> there = marchesTroopsAt(ctx, kRoyalCityX, kRoyalCityY);
    const auto found = std::find_if(there.begin(), there.end(),
                                    [&](const TileTroopsView& t) { return t.groupId == ask.id(); });
    // Membership is tested together with the search and refused with the same text, so an outsider
    // can't tell from the answer whether a group exists.
    if (r.alliance == 0 || allianceOfUser(ctx.world(), ctx.session().userId) != r.alliance ||
        found == there.end()) {
        ctx.refuse(GET_GROUP_REQ, kCodeRefused, "LC_ALERT_not_in_alliance");
        return;
    }
    protocol::TroopGroup group;
    group.set_id(found->groupId);
    group.set_owner(found->userId);
    if (const nlohmann::json* p = ctx.world().player(found->userId)) {
        group.set_ownername(p->value("Name", ""));
        group.set_icon(p->value("Icon", 0));
    }
    if (found->heroId > 0) group.add_hero()->set_heroid(found->heroId);
    for (const auto& [type, count] : found->troops) {
        protocol::ProArmyInfo* a = group.add_troops();
        a->set_armytype(type);
        a->set_armycount(static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX)));
    }
    ctx.reply(GET_GROUP_ACK, group);
}

void onLoginPushRoyal(Context& ctx) {
    Royal& r = royal(ctx.world(), ctx.nowMs());
    protocol::MonumentNote note;
    note.set_note(r.note);
    note.set_type(1);
    ctx.reply(MONUMENT_NOTE_NTF, note);
    // Every skill of the royal city, each in its state (one never cast is ready): the client
    // casts the strike's first ready charge by it.
    protocol::MonumentSkillList list;
    const nlohmann::json& skills = section(ctx.world(), "skills");
    for (auto it = skills.begin(); it != skills.end(); ++it) {
        const int id = std::atoi(it.key().c_str());
        // find, not [], so that a login does not create entries for skills never cast; those go
        // out as a default Skill, which is ready.
        const auto cast = r.skills.find(id);
        fillSkill(id, cast == r.skills.end() ? Skill{} : cast->second, *list.add_list());
    }
    ctx.reply(MONUMENT_SKILL_LIST_ACK, list);
}

// Binds the commands to their handlers when the program starts. A new request handler has no
// effect until it is listed here.
AreaRegistrar royalArea("royal", {{MONUMENT_REQ, onMonument},
                                  {GOVERNMENT_REQ, onGovernment},
                                  {TITLE_CHANGE_REQ, onTitleChange},
                                  {MONUMENT_DONATE_REQ, onMonumentDonate},
                                  {MONUMENT_DONATE_RANK_REQ, onDonateRank},
                                  {MONUMENT_RELEASE_SKILL_REQ, onReleaseSkill},
                                  {MONUMENT_NOTE_REQ, onNoteReq},
                                  {MONUMENT_NOTE_MODIFY_REQ, onNoteModify},
                                  {MONUMENT_TROOP_REQ, onTroop},
                                  {GET_GROUP_REQ, royalOnGroup}});
LoginPushRegistrar royalPushes("royal", 600, onLoginPushRoyal);

}  // namespace

// Makes an alliance the holder and tells the players. The windows are left alone, so another
// alliance can still take the city before the same war ends; the points, the note and the skills
// pass to the new holder as they are.
void royalCapture(Server& server, int allianceId, int64_t president) {
    Royal& r = royal(server.world(), server.nowMs());
    r.alliance = allianceId;
    r.president = president;
    // The former holder's appointments end with its rule. Title 1 must be set again after the
    // clear, or the new president would have no rank.
    r.titles.clear();
    if (president > 0) r.titles[1] = president;
    protocol::CommonNoticeInfo notice;
    notice.set_type(MONUMENT_NOTICE_CHANGE_PRESIDENT);
    fillSimple(server.world(), r, *notice.mutable_simplemonument());
    royalBroadcast(server, MAP_NOTICE, notice);
    protocol::MonumentTileInfo tile;
    fillAlliance(server.world(), allianceId, *tile.mutable_alliance());
    royalBroadcast(server, MONUMENT_TILE_NTF, tile);
}

// Called when a rally reaches the city. It changes nothing in peace, for a leader without an
// alliance, or when the leader's alliance already holds the city.
void royalRallyArrives(Server& server, int64_t leader) {
    World& world = server.world();
    const int64_t now = server.nowMs();
    Royal& r = royal(world, now);
    const int alliance = allianceOfUser(world, leader);
    if (!atWar(r, now) || alliance == 0 || alliance == r.alliance) {
        script::log().info("devserver: rally of {} on the royal city takes nothing", leader);
        return;
    }
    const nlohmann::json* a = allianceDoc(world, alliance);
    // The president is the leader of the alliance, who need not be the one who led the rally; the
    // rally's leader is taken only when the alliance has no record. A record without a leader
    // gives 0, a city with no president.
    royalCapture(server, alliance, a ? a->value("leader", int64_t{0}) : leader);
}

int royalHolderAlliance(Server& server) {
    return royal(server.world(), server.nowMs()).alliance;
}

int64_t royalGarrisonRoom(Server& server) {
    // The most soldiers the garrison may hold, straight from the seed; 0 when it is not given
    // there.
    return seed(server.world()).value("garrisonMax", int64_t{0});
}

bool royalMayWriteToKingdom(Server& server, int64_t user) {
    const int64_t now = server.nowMs();
    const Royal& r = royal(server.world(), now);
    // Goes by rank, not by title number, so any title the seed ranks 1 would do, and only outside
    // the war window.
    return user > 0 && royalRankOf(server.world(), r, user) == 1 && !atWar(r, now);
}

}  // namespace devserver
