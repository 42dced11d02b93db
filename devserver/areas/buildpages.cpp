// The building pages' area of the development server: building upgrades (timed by the sample
// CityBuildingData's build time, or at once when asked instant) and their cancel, speed-ups of a
// running upgrade by items (their INT_OpValue seconds from the sample ItemsData) or at once by
// the auto speed-up, and the trading post's harvest. Upgrades run in this area's own queue.
#include "CProto.pb.h"
#include "devserver/Area.h"
#include "devserver/World.h"
#include "game/Enum/Cmd.h"
#include "script/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace devserver {
namespace {

constexpr int kStatusNormal = 0;
constexpr int kStatusUpgrade = 2;
constexpr int kProgBuild = 1;
constexpr int kRefusedCode = 1;
constexpr int kHarvestAmount = 500;  // food and wood collected by one harvest

struct Building {
    int id = 0, type = 0, status = kStatusNormal, level = 0, pos = 0;
};
struct Upgrade {
    int id = 0;
    int64_t start = 0, end = 0;
    int round = 0;
};
struct UserBuildings {
    std::vector<Building> buildings;
    std::optional<Upgrade> running;
    int rounds = 0;
};
struct PagesState {
    std::map<int64_t, UserBuildings> users;
};

// One integer column of a sample data table by its first one or two columns.
std::map<std::pair<int, int>, int64_t> readColumn(const char* file, const char* column,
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
    if (out.empty()) script::log().warn("devserver buildpages: nothing read from {}", file);
    return out;
}

int64_t buildSeconds(int type, int level) {
    static const auto times = readColumn("CityBuildingData.bin", "INT_BuildTime", true);
    const auto it = times.find({type, level});
    return it == times.end() ? -1 : it->second;
}

int64_t itemSeconds(int itemId) {
    static const auto values = readColumn("ItemsData.bin", "INT_OpValue", false);
    const auto it = values.find({itemId, 0});
    return it == values.end() ? 0 : it->second;
}

UserBuildings& mine(Context& ctx) {
    const int64_t user = ctx.session().userId;
    auto [it, fresh] = ctx.world().areaState<PagesState>().users.try_emplace(user);
    if (fresh) {
        if (const nlohmann::json* player = ctx.world().player(user)) {
            for (const auto& b : player->value("buildings", nlohmann::json::array()))
                it->second.buildings.push_back({b.value("id", 0), b.value("type", 0), kStatusNormal,
                                                b.value("level", 1), b.value("slot", 0)});
        }
    }
    return it->second;
}

Building* byId(UserBuildings& u, int id) {
    for (Building& b : u.buildings)
        if (b.id == id) return &b;
    return nullptr;
}

protocol::BuildingInfo infoOf(const Building& b) {
    protocol::BuildingInfo info;
    info.set_id(b.id);
    info.set_type(b.type);
    info.set_status(b.status);
    info.set_level(b.level);
    info.set_pos(b.pos);
    return info;
}

protocol::BuildProgNtfInfo progsOf(const UserBuildings& u) {
    protocol::BuildProgNtfInfo ntf;
    if (u.running) {
        protocol::BuildingProgInfo* p = ntf.add_progs();
        p->set_id(u.running->id);
        p->set_progstart(u.running->start);
        p->set_progend(u.running->end);
    }
    return ntf;
}

void finish(Context& ctx, UserBuildings& u) {
    if (!u.running) return;
    Building* b = byId(u, u.running->id);
    u.running.reset();
    const int64_t user = ctx.session().userId;
    ctx.push(user, BUILD_PROG_NTF, progsOf(u));
    if (!b) return;
    b->status = kStatusNormal;
    b->level += 1;
    ctx.push(user, BUILD_COMPLETE_NTF, infoOf(*b));
}

// The completion of the running upgrade at its end, unless it changed by then.
void scheduleEnd(Context& ctx, UserBuildings& u) {
    const int round = ++u.rounds;
    u.running->round = round;
    ctx.at(u.running->end, [round](Context& later) {
        UserBuildings& v = mine(later);
        if (v.running && v.running->round == round) finish(later, v);
    });
}

void onUpgrade(Context& ctx, const std::string& body) {
    protocol::BuildingUpgradeInfo req;
    if (!parseBody(req, body, "BUILDING_UPGRADE_REQ") || ctx.session().userId == 0) return;
    UserBuildings& u = mine(ctx);
    Building* b = byId(u, req.id());
    const int64_t seconds = b ? buildSeconds(b->type, b->level + 1) : -1;
    if (!b || seconds < 0 || (u.running && !req.instant()) ||
        (u.running && u.running->id == b->id)) {
        ctx.commonAck(BUILDING_UPGRADE_REQ, kRefusedCode, "LC_BUILD_Main_queuefull");
        return;
    }
    if (req.instant()) {
        b->level += 1;
        b->status = kStatusNormal;
        ctx.reply(BUILDING_UPGRADE_ACK, infoOf(*b));
        return;
    }
    b->status = kStatusUpgrade;
    const int64_t now = ctx.nowMs();
    u.running = Upgrade{b->id, now, now + seconds * 1000, 0};
    ctx.reply(BUILDING_UPGRADE_ACK, infoOf(*b));
    ctx.reply(BUILD_PROG_NTF, progsOf(u));
    scheduleEnd(ctx, u);
}

void onCancel(Context& ctx, const std::string& body) {
    protocol::BuildingCancelInfo req;
    if (!parseBody(req, body, "BUILDING_CANCEL_REQ") || ctx.session().userId == 0) return;
    UserBuildings& u = mine(ctx);
    if (!u.running || u.running->id != req.id()) {
        ctx.commonAck(BUILDING_CANCEL_REQ, kRefusedCode, "LC_POPBOX_Confirm_Cancel");
        return;
    }
    u.running.reset();
    if (Building* b = byId(u, req.id())) b->status = kStatusNormal;
    protocol::BuildingInfo ack;
    ack.set_id(req.id());
    ctx.reply(BUILDING_CANCEL_ACK, ack);
    ctx.reply(BUILD_PROG_NTF, progsOf(u));
}

// Shortens the running upgrade; past its end it finishes.
void shorten(Context& ctx, UserBuildings& u, int64_t ms) {
    u.running->end -= ms;
    if (u.running->end <= ctx.nowMs()) {
        finish(ctx, u);
        return;
    }
    ctx.reply(BUILD_PROG_NTF, progsOf(u));
    scheduleEnd(ctx, u);
}

void onSpeedUp(Context& ctx, const std::string& body) {
    protocol::SpeedUpInfo req;
    if (!parseBody(req, body, "SPEEDUP_REQ") || ctx.session().userId == 0) return;
    UserBuildings& u = mine(ctx);
    const int64_t seconds = itemSeconds(req.speedupitemtype());
    if (req.speeduptype() != kProgBuild || !u.running || u.running->id != req.target() ||
        seconds <= 0 || req.itemcnt() <= 0) {
        ctx.commonAck(SPEEDUP_REQ, kRefusedCode, "LC_STORE_SpeedUp_Title1");
        return;
    }
    ctx.reply(SPEEDUP_ACK);
    shorten(ctx, u, seconds * 1000 * req.itemcnt());
}

void onAutoSpeedUp(Context& ctx, const std::string& body) {
    protocol::AutoSpeedUp req;
    if (!parseBody(req, body, "AUTO_SPEEDUP_REQ") || ctx.session().userId == 0) return;
    UserBuildings& u = mine(ctx);
    if (req.speeduptype() != kProgBuild || !u.running || u.running->id != req.id()) {
        ctx.commonAck(AUTO_SPEEDUP_REQ, kRefusedCode, "LC_TUT_Speedup_Auto");
        return;
    }
    ctx.reply(AUTO_SPEEDUP_ACK);
    finish(ctx, u);
}

void onHarvest(Context& ctx, const std::string&) {
    if (ctx.session().userId == 0) return;
    protocol::HarvestResAckInfo ack;
    ack.set_foodnum(kHarvestAmount);
    ack.set_woodnum(kHarvestAmount);
    ack.set_crit(0);
    ctx.reply(HARVEST_RES_ACK, ack);
}

AreaRegistrar area("buildpages", {{BUILDING_UPGRADE_REQ, onUpgrade},
                                  {BUILDING_CANCEL_REQ, onCancel},
                                  {SPEEDUP_REQ, onSpeedUp},
                                  {AUTO_SPEEDUP_REQ, onAutoSpeedUp},
                                  {HARVEST_RES_REQ, onHarvest}});

}  // namespace
}  // namespace devserver
