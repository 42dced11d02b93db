// The development server's shared building store and the timing of its builds.
#include "devserver/Buildings.h"

#include "devserver/Resources.h"
#include "devserver/SampleTables.h"
#include "devserver/SeedDir.h"
#include "devserver/World.h"
#include "devserver/areas/alliance_help.h"
#include "devserver/areas/quests.h"
#include "game/Enum/Cmd.h"
#include "script/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace devserver {
namespace {

// Keeps each user's buildings and the one build that may run for them, and looks up in the sample
// data what a level needs and how long it takes. A user's entry is filled from the world's player
// data at first use, and the build functions work on that copy afterwards. startBuild sets the
// running build and schedules its end; shortenBuild moves that end or goes straight to
// finishBuild, which clears the build, raises the level and tells client and quests. The lookups
// of times, needs and city slots read their files once and keep the result in function statics.
struct BuildingsState {
    std::map<int64_t, UserBuildings> users;
};

// The completion of the running build at its end, unless it changed by then.
void scheduleEnd(Context& ctx, UserBuildings& u) {
    // Scheduled work is not cancelled here, so each schedule gets a new number and only the latest
    // one counts. If a build scheduled as round 4 is shortened, it becomes round 5, and the work
    // for round 4 finds no match and does nothing.
    const int round = ++u.rounds;
    u.running->round = round;
    ctx.at(u.running->end, [round](Context& later) {
        // Looked up again by the later context's user, so the work carries nothing but its round
        // number.
        UserBuildings& v = buildingsOf(later);
        if (v.running && v.running->round == round) finishBuild(later, v);
    });
}

}  // namespace

UserBuildings& buildingsOf(Context& ctx) {
    return buildingsOfUser(ctx.world(), ctx.session().userId);
}

UserBuildings& buildingsOfUser(World& world, int64_t user) {
    // try_emplace makes the entry on the first call only, so player data is read once. A user the
    // world does not know keeps an empty entry. Map nodes do not move, so the returned reference
    // survives the adding of other users.
    auto [it, fresh] = world.areaState<BuildingsState>().users.try_emplace(user);
    if (fresh) {
        if (const nlohmann::json* player = world.player(user)) {
            for (const auto& b : player->value("buildings", nlohmann::json::array()))
                it->second.buildings.push_back({b.value("id", 0), b.value("type", 0),
                                                kBuildingNormal, b.value("level", 1),
                                                b.value("slot", 0), 0});
        }
    }
    return it->second;
}

Building* buildingById(UserBuildings& u, int id) {
    for (Building& b : u.buildings)
        if (b.id == id) return &b;
    return nullptr;
}

protocol::BuildingInfo buildingInfo(const Building& b) {
    protocol::BuildingInfo info;
    info.set_id(b.id);
    info.set_type(b.type);
    info.set_status(b.status);
    info.set_level(b.level);
    info.set_pos(b.pos);
    // A zero time leaves the field unset in the message.
    if (b.cdTime != 0) info.set_cdtime(b.cdTime);
    return info;
}

protocol::BuildProgNtfInfo buildProgress(const UserBuildings& u) {
    protocol::BuildProgNtfInfo ntf;
    // With nothing running the message has no entries, which is what finishBuild sends once the
    // build is cleared.
    if (u.running) {
        protocol::BuildingProgInfo* p = ntf.add_progs();
        p->set_id(u.running->id);
        p->set_progstart(u.running->start);
        p->set_progend(u.running->end);
    }
    return ntf;
}

void startBuild(Context& ctx, UserBuildings& u, Building& b, int64_t seconds) {
    const int64_t now = ctx.nowMs();
    // Times are in ms: 90 seconds end at now + 90000. The round of 0 is a placeholder until
    // scheduleEnd numbers it.
    u.running = RunningBuild{b.id, now, now + seconds * 1000, 0};
    ctx.reply(BUILD_PROG_NTF, buildProgress(u));
    scheduleEnd(ctx, u);
}

void shortenBuild(Context& ctx, UserBuildings& u, int64_t ms) {
    // A build must be running here. With the end at 100000 and the clock at 40000, taking off
    // 60000 gives 40000, which counts as reached and finishes the build at once.
    u.running->end -= ms;
    if (u.running->end <= ctx.nowMs()) {
        finishBuild(ctx, u);
        return;
    }
    ctx.reply(BUILD_PROG_NTF, buildProgress(u));
    scheduleEnd(ctx, u);
}

void finishBuild(Context& ctx, UserBuildings& u) {
    if (!u.running) return;
    Building* b = buildingById(u, u.running->id);
    // Must come before the reset, since the id is read from the running build.
    allianceHelpEnded(ctx, kProgBuild, u.running->id);
    u.running.reset();
    const int64_t user = ctx.session().userId;
    ctx.push(user, BUILD_PROG_NTF, buildProgress(u));
    // A building no longer in the list gets no level, but its progress has been cleared above all
    // the same.
    if (!b) return;
    b->status = kBuildingNormal;
    b->level += 1;
    ctx.push(user, BUILD_COMPLETE_NTF, buildingInfo(*b));
    questsOnBuildingLevel(ctx, b->type, b->level);
}

std::map<std::pair<int, int>, int64_t> sampleTableColumn(const char* file, const char* column,
                                                         bool twoKeys) {
    // The first line that is neither empty nor a comment is the header, and the column is found by
    // its name there. With two keys, a row starting 3, 5 with 120 in the column gives {3, 5} ->
    // 120; with one key it gives {3, 0} -> 120.
    std::map<std::pair<int, int>, int64_t> out;
    std::ifstream in(builtInSeedDir() + "/../../assets/data/" + file);
    std::vector<std::string> header;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        std::stringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
        if (header.empty()) {
            header = cells;
            continue;
        }
        const auto at = std::find(header.begin(), header.end(), column);
        const size_t i = static_cast<size_t>(at - header.begin());
        // Rows too short for the column are skipped; a column the header lacks skips them all,
        // which ends in the warning below.
        if (at == header.end() || cells.size() <= i || cells.size() < 2) continue;
        const int k2 = twoKeys ? std::atoi(cells[1].c_str()) : 0;
        out[{std::atoi(cells[0].c_str()), k2}] = std::atoll(cells[i].c_str());
    }
    if (out.empty()) script::log().warn("devserver: nothing read of {} from {}", column, file);
    return out;
}

int citySlotType(int pos) {
    static const std::map<int, int> slots = [] {
        std::map<int, int> out;
        std::ifstream in(builtInSeedDir() + "/../../assets/maps/MainCityLayout.json");
        // Parsing without exceptions turns a missing or broken file into a discarded value, which
        // fails is_object and leaves the map empty.
        const nlohmann::json layout = nlohmann::json::parse(in, nullptr, false);
        if (layout.is_object() && layout.contains("slots") && layout["slots"].is_array())
            for (const nlohmann::json& slot : layout["slots"])
                if (slot.is_object()) out[slot.value("pos", 0)] = slot.value("type", 0);
        if (out.empty()) script::log().warn("devserver: the city layout has no slots");
        return out;
    }();
    const auto it = slots.find(pos);
    return it == slots.end() ? 0 : it->second;
}

int64_t buildSeconds(int type, int level) {
    static const auto times = sampleTableColumn("CityBuildingData.bin", "INT_BuildTime", true);
    const auto it = times.find({type, level});
    // -1 means the table has no such row, which keeps it apart from a build time of 0.
    return it == times.end() ? -1 : it->second;
}

const LevelNeeds* levelNeeds(int type, int level) {
    static const std::map<std::pair<int, int>, LevelNeeds> table = [] {
        std::map<std::pair<int, int>, LevelNeeds> out;
        for (const SampleRow& r : readSampleTable("CityBuildingData.bin")) {
            LevelNeeds n;
            n.seconds = cellInt(r, "INT_BuildTime");
            for (const auto& [t, l] : {std::pair{"INT_PreBuild1Type", "INT_PreBuild1Level"},
                                       std::pair{"INT_PreBuild2Type", "INT_PreBuild2Level"}})
                if (cellInt(r, t) > 0 && cellInt(r, l) > 0)
                    n.buildings.emplace_back(cellInt(r, t), cellInt(r, l));
            for (const auto& [res, column] :
                 {std::pair{kFood, "INT_FoodReq"}, std::pair{kWood, "INT_WoodReq"},
                  std::pair{kIron, "INT_IronReq"}, std::pair{kCoin, "INT_CoinReq"}})
                if (cellInt(r, column) > 0) n.price.resources[res] = cellInt(r, column);
            for (const auto& [id, count] : {std::pair{"INT_Item1Req", "INT_Item1ReqCnt"},
                                            std::pair{"INT_Item2Req", "INT_Item2ReqCnt"}})
                if (cellInt(r, id) > 0 && cellInt(r, count) > 0)
                    n.price.items[cellInt(r, id)] += cellInt(r, count);
            // A prerequisite or item counts only when both its cells are above 0. An item named in
            // both columns is summed: 2 and 3 of it make 5.
            out[{cellInt(r, "ID"), cellInt(r, "ID1")}] = std::move(n);
        }
        return out;
    }();
    const auto it = table.find({type, level});
    // The pointer goes into the static table, so it stays valid while the server runs.
    return it == table.end() ? nullptr : &it->second;
}

int buildingLevelOf(const UserBuildings& u, int type) {
    int level = 0;
    for (const Building& b : u.buildings)
        if (b.type == type && b.status != kBuildingBuild) level = std::max(level, b.level);
    return level;
}

bool prerequisitesMet(const UserBuildings& u, const LevelNeeds& needs) {
    for (const auto& [type, level] : needs.buildings)
        if (buildingLevelOf(u, type) < level) return false;
    return true;
}

}  // namespace devserver
