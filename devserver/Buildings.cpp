// The development server's shared building store and the timing of its builds.
#include "devserver/Buildings.h"

#include "devserver/World.h"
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

struct BuildingsState {
    std::map<int64_t, UserBuildings> users;
};

// The completion of the running build at its end, unless it changed by then.
void scheduleEnd(Context& ctx, UserBuildings& u) {
    const int round = ++u.rounds;
    u.running->round = round;
    ctx.at(u.running->end, [round](Context& later) {
        UserBuildings& v = buildingsOf(later);
        if (v.running && v.running->round == round) finishBuild(later, v);
    });
}

}  // namespace

UserBuildings& buildingsOf(Context& ctx) {
    const int64_t user = ctx.session().userId;
    auto [it, fresh] = ctx.world().areaState<BuildingsState>().users.try_emplace(user);
    if (fresh) {
        if (const nlohmann::json* player = ctx.world().player(user)) {
            for (const auto& b : player->value("buildings", nlohmann::json::array()))
                it->second.buildings.push_back({b.value("id", 0), b.value("type", 0),
                                                kBuildingNormal, b.value("level", 1),
                                                b.value("slot", 0)});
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
    return info;
}

protocol::BuildProgNtfInfo buildProgress(const UserBuildings& u) {
    protocol::BuildProgNtfInfo ntf;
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
    u.running = RunningBuild{b.id, now, now + seconds * 1000, 0};
    ctx.reply(BUILD_PROG_NTF, buildProgress(u));
    scheduleEnd(ctx, u);
}

void shortenBuild(Context& ctx, UserBuildings& u, int64_t ms) {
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
    u.running.reset();
    const int64_t user = ctx.session().userId;
    ctx.push(user, BUILD_PROG_NTF, buildProgress(u));
    if (!b) return;
    b->status = kBuildingNormal;
    b->level += 1;
    ctx.push(user, BUILD_COMPLETE_NTF, buildingInfo(*b));
    questsOnBuildingLevel(ctx, b->type, b->level);
}

std::map<std::pair<int, int>, int64_t> sampleTableColumn(const char* file, const char* column,
                                                         bool twoKeys) {
    std::map<std::pair<int, int>, int64_t> out;
    std::ifstream in(std::string(POLIS_DEVSERVER_SEED_DIR) + "/../../assets/data/" + file);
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
        if (at == header.end() || cells.size() <= i || cells.size() < 2) continue;
        const int k2 = twoKeys ? std::atoi(cells[1].c_str()) : 0;
        out[{std::atoi(cells[0].c_str()), k2}] = std::atoll(cells[i].c_str());
    }
    if (out.empty()) script::log().warn("devserver: nothing read of {} from {}", column, file);
    return out;
}

int64_t buildSeconds(int type, int level) {
    static const auto times = sampleTableColumn("CityBuildingData.bin", "INT_BuildTime", true);
    const auto it = times.find({type, level});
    return it == times.end() ? -1 : it->second;
}

}  // namespace devserver
