// The armies' area of the development server: a march it has announced plays through to its end
// (fight report, arrival, the march back and its end), on the server clock.
#include "devserver/areas/armies.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Area.h"
#include "devserver/SampleTables.h"
#include "devserver/Troops.h"
#include "devserver/World.h"
#include "devserver/areas/mail.h"
#include "devserver/areas/quests.h"
#include "devserver/areas/tutorial.h"
#include "devserver/areas/worldmap.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {
namespace {

// The client draws a tile 256 x 128 map units on its diamond grid; its armies call a fight's
// defenders out 300 units before the target, so the report comes a little before that.
constexpr double kTileHalfWidth = 128, kTileHalfHeight = 64;
constexpr double kReportLeadUnits = 400;
constexpr int kAttackerWins = 1;
// A fight's rounds are a second each; its captain releases one skill a round from the first on.
constexpr int64_t kFightRoundMs = 1000;

const nlohmann::json* rebelDocAt(World& world, int x, int y) {
    const nlohmann::json& doc = world.doc("rebels");
    auto list = doc.find("rebels");
    if (list == doc.end() || !list->is_array()) return nullptr;
    for (const nlohmann::json& r : *list)
        if (r.value("x", -1) == x && r.value("y", -1) == y) return &r;
    return nullptr;
}

// A rebel's warriors as a scout counts them: each warrior its monster names (the sample
// PVEEnemyData's "WarriorList", "#" between them) is a hundred strong for each of its levels.
std::vector<std::pair<int, int64_t>> rebelWarriors(int cfgId, int level) {
    static const std::vector<SampleRow> monsters = readSampleTable("PVEEnemyData.bin");
    std::vector<std::pair<int, int64_t>> out;
    for (const SampleRow& row : monsters) {
        if (cellInt(row, "ID") != cfgId) continue;
        const auto list = row.find("WarriorList");
        std::string_view rest = list == row.end() ? std::string_view{} : list->second;
        while (!rest.empty()) {
            const size_t cut = rest.find('#');
            const int warrior = std::atoi(std::string(rest.substr(0, cut)).c_str());
            rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
            if (warrior <= 0) continue;
            auto same = std::find_if(out.begin(), out.end(),
                                     [&](const auto& w) { return w.first == warrior; });
            if (same == out.end()) same = out.insert(out.end(), {warrior, 0});
            same->second += int64_t{100} * std::max(1, level);
        }
        break;
    }
    return out;
}

bool isBack(int type) {
    return type == MARCH_OCCUPY_BACK || type == MARCH_REINFORCE_BACK || type == MARCH_SCOUT_BACK ||
           type == MARCH_SEND_RES_BACK;
}

protocol::MarchComplete arrival(const protocol::MarchNtfInfo& notice, bool fight, bool enter) {
    protocol::MarchComplete done;
    done.set_marchid(notice.simplemarch().marchid());
    done.set_needfight(fight);
    done.set_maptroopid(notice.mapgroupid());
    done.set_canenter(enter);
    return done;
}

// The march home from the target, leaving at `leaveMs` and as long as the way out.
protocol::MarchNtfInfo marchBack(const protocol::MarchNtfInfo& out, int type, int64_t leaveMs) {
    const protocol::SimpleMarch& m = out.simplemarch();
    protocol::MarchNtfInfo back = out;
    protocol::SimpleMarch* b = back.mutable_simplemarch();
    b->set_marchtype(type);
    b->set_progstart(leaveMs);
    b->set_progend(leaveMs + (m.progend() - m.progstart()));
    b->mutable_srcpos()->set_xpos(out.dstx());
    b->mutable_srcpos()->set_ypos(out.dsty());
    back.set_dstx(m.srcpos().xpos());
    back.set_dsty(m.srcpos().ypos());
    back.set_dsttiletype(TILE_CITY);
    back.set_canenter(true);
    return back;
}

protocol::FightReport rebelFight(World& world, const protocol::MarchNtfInfo& notice,
                                 const nlohmann::json& rebel, const std::vector<int>& skills) {
    const protocol::SimpleMarch& m = notice.simplemarch();
    protocol::FightReport report;
    report.set_fightid(m.marchid());
    report.set_fighttime(m.progend());
    report.set_totallast(kDevFightMs);
    report.set_result(kAttackerWins);
    report.mutable_pos()->set_xpos(notice.dstx());
    report.mutable_pos()->set_ypos(notice.dsty());
    *report.mutable_attackerpos() = m.srcpos();
    report.set_skipdefender(true);
    report.set_cfgid(rebel.value("cfgId", kWorldmapDefaultMonster));
    report.set_needreturn(true);
    protocol::FightUser* attacker = report.mutable_attacker();
    attacker->set_userid(m.userid());
    attacker->set_maptroopid(notice.mapgroupid());
    if (const nlohmann::json* player = world.player(m.userid()))
        attacker->set_name(player->value("Name", ""));
    int64_t troops = 0;
    for (const protocol::ProFightTroop& t : notice.troops()) troops += t.totalcount();
    for (const protocol::ProArmyInfo& a : notice.armylist()) troops += a.armycount();
    attacker->mutable_stat()->set_troopcnt(troops);
    *attacker->mutable_troop() = notice.troops();
    *attacker->mutable_herolist() = notice.herolist();
    const size_t rounds = static_cast<size_t>(kDevFightMs / kFightRoundMs);
    for (size_t i = 0; i < skills.size() && i < rounds; ++i) {
        protocol::SkillRelease* release = attacker->add_skills();
        release->set_skillid(skills[i]);
        release->set_round(static_cast<int>(i) + 1);
    }
    report.mutable_defender()->set_name("Rebel");
    return report;
}

// The time the army, walking on server time, is `lead` map units from its target.
int64_t timeAtLead(const protocol::MarchNtfInfo& notice, double lead) {
    const protocol::SimpleMarch& m = notice.simplemarch();
    const double dx = notice.dstx() - m.srcpos().xpos(), dy = notice.dsty() - m.srcpos().ypos();
    const double units = std::hypot((dx - dy) * kTileHalfWidth, (dx + dy) * kTileHalfHeight);
    const int64_t duration = m.progend() - m.progstart();
    if (units <= lead) return m.progstart();
    return m.progend() - static_cast<int64_t>(static_cast<double>(duration) * lead / units);
}

void scheduleBack(Context& ctx, const protocol::MarchNtfInfo& back,
                  std::function<void(Context&)> home) {
    ctx.at(back.simplemarch().progend(), [back, home](Context& later) {
        if (home) home(later);
        later.reply(MARCH_COMPLETE_NTF, arrival(back, false, false));
    });
}

}  // namespace

void playMarchThrough(Context& ctx, const protocol::MarchNtfInfo& notice,
                      std::function<void(Context&)> home) {
    const protocol::SimpleMarch& m = notice.simplemarch();
    const int64_t end = m.progend();
    if (isBack(m.marchtype())) {
        scheduleBack(ctx, notice, home);
        return;
    }
    // A scout only looks, rebels or not.
    const nlohmann::json* rebel = m.marchtype() == MARCH_SCOUT
                                      ? nullptr
                                      : rebelDocAt(ctx.world(), notice.dstx(), notice.dsty());
    if (rebel) {
        const int captain = notice.herolist_size() > 0 ? notice.herolist(0).heroid() : 0;
        const protocol::FightReport report =
            rebelFight(ctx.world(), notice, *rebel, troopsCaptainSkills(ctx, captain));
        ctx.at(timeAtLead(notice, kReportLeadUnits),
               [report](Context& later) { later.reply(FIGHT_REPORT_NTF, report); });
        const protocol::MarchNtfInfo back = marchBack(notice, MARCH_OCCUPY_BACK, end + kDevFightMs);
        const int level = rebel->value("level", 1);
        const int cfgId = rebel->value("cfgId", kWorldmapDefaultMonster);
        ctx.at(end, [notice, back, level, cfgId, home](Context& later) {
            later.reply(MARCH_COMPLETE_NTF, arrival(notice, true, false));
            questsOnRebelBeaten(later);
            RemoveBeatenGuideMonster(later, notice.dstx(), notice.dsty());
            mailRebelFight(later.server(), notice.simplemarch().userid(), notice.dstx(),
                           notice.dsty(), level, true, cfgId);
            later.reply(MARCH_NTF, back);
            scheduleBack(later, back, home);
        });
        return;
    }
    if (m.marchtype() == MARCH_SCOUT) {
        const protocol::MarchNtfInfo back = marchBack(notice, MARCH_SCOUT_BACK, end);
        ctx.at(end, [notice, back, home](Context& later) {
            // The scout's look is its fight: it stays on the target until its march back.
            later.reply(MARCH_COMPLETE_NTF, arrival(notice, true, false));
            // A scouted city: the scout's report and its owner's being-scouted report; a
            // scouted rebel: the report of its warriors.
            const int64_t owner = mailCityOwnerAt(later.server(), notice.dstx(), notice.dsty());
            const int64_t scout = notice.simplemarch().userid();
            if (owner != 0 && owner != scout)
                mailScout(later.server(), scout, owner, notice.dstx(), notice.dsty());
            if (const nlohmann::json* r = rebelDocAt(later.world(), notice.dstx(), notice.dsty())) {
                const int level = r->value("level", 1);
                const int cfgId = r->value("cfgId", kWorldmapDefaultMonster);
                mailRebelScout(later.server(), scout, notice.dstx(), notice.dsty(), level, cfgId,
                               rebelWarriors(cfgId, level));
            }
            later.reply(MARCH_NTF, back);
            scheduleBack(later, back, home);
        });
        return;
    }
    ctx.at(end, [notice](Context& later) {
        later.reply(MARCH_COMPLETE_NTF, arrival(notice, false, true));
    });
}

}  // namespace devserver
