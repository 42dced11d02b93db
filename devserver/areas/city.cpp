// The city's area of the development server: the player's buildings at login, builds (timed by
// the sample CityBuildingData's build time, or at once when asked instant), their completion, the
// free finish inside the free window, and alliance help for a running build with its list and the
// help-all answer.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Area.h"
#include "devserver/World.h"
#include "game/Enum/Cmd.h"
#include "script/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace devserver {
namespace {

constexpr int kStatusNormal = 0;
constexpr int kStatusBuild = 1;
constexpr int kProgBuild = 1;
constexpr int64_t kFreeTimeMs = 5 * 60 * 1000;  // the client's BASE_FREE_TIME
constexpr int kHelpMaxTimes = 5;
constexpr int kRefusedCode = 1;  // a plain refusal with its text key

struct Building {
    int id = 0, type = 0, status = kStatusNormal, level = 0, pos = 0;
};
struct Build {
    int id = 0;
    int64_t start = 0, end = 0;
    int round = 0;  // which build of this id the scheduled completion belongs to
};
struct UserCity {
    std::vector<Building> buildings;
    std::optional<Build> running;
    int rounds = 0;
    std::vector<protocol::AllianceHelpInfo> helps;  // the user's open help requests
    int helpAllToday = 0;
};
struct CityState {
    std::map<int64_t, UserCity> users;
};

// Build times in seconds by (type, level), read once from the sample data table.
const std::map<std::pair<int, int>, int64_t>& buildTimes() {
    static const std::map<std::pair<int, int>, int64_t> times = [] {
        std::map<std::pair<int, int>, int64_t> out;
        std::ifstream in(std::string(POLIS_DEVSERVER_SEED_DIR) +
                         "/../../assets/data/CityBuildingData.bin");
        std::string line;
        std::vector<std::string> header;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::vector<std::string> cells;
            std::stringstream row(line);
            for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
            if (header.empty()) {
                header = cells;
                continue;
            }
            const auto column = std::find(header.begin(), header.end(), "INT_BuildTime");
            const size_t at = static_cast<size_t>(column - header.begin());
            if (column == header.end() || cells.size() <= at || cells.size() < 2) continue;
            out[{std::atoi(cells[0].c_str()), std::atoi(cells[1].c_str())}] =
                std::atoll(cells[at].c_str());
        }
        if (out.empty()) script::log().warn("devserver city: no build times read");
        return out;
    }();
    return times;
}

UserCity& cityOf(Context& ctx) {
    const int64_t user = ctx.session().userId;
    auto& users = ctx.world().areaState<CityState>().users;
    auto [it, fresh] = users.try_emplace(user);
    if (fresh) {
        if (const nlohmann::json* player = ctx.world().player(user)) {
            for (const auto& b : player->value("buildings", nlohmann::json::array())) {
                it->second.buildings.push_back({b.value("id", 0), b.value("type", 0), kStatusNormal,
                                                b.value("level", 1), b.value("slot", 0)});
            }
        }
    }
    return it->second;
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

protocol::BuildProgNtfInfo progsOf(const UserCity& city) {
    protocol::BuildProgNtfInfo ntf;
    if (city.running) {
        protocol::BuildingProgInfo* p = ntf.add_progs();
        p->set_id(city.running->id);
        p->set_progstart(city.running->start);
        p->set_progend(city.running->end);
    }
    return ntf;
}

Building* buildingById(UserCity& city, int id) {
    for (Building& b : city.buildings)
        if (b.id == id) return &b;
    return nullptr;
}

// The running build ends: the building stands a level higher.
void finish(Context& ctx, UserCity& city) {
    if (!city.running) return;
    Building* b = buildingById(city, city.running->id);
    city.running.reset();
    const int64_t user = ctx.session().userId;
    ctx.push(user, BUILD_PROG_NTF, progsOf(city));
    if (!b) return;
    b->status = kStatusNormal;
    b->level += 1;
    ctx.push(user, BUILD_COMPLETE_NTF, infoOf(*b));
}

void onLoginPush(Context& ctx) {
    const UserCity& city = cityOf(ctx);
    protocol::BuildingNtfInfo ntf;
    for (const Building& b : city.buildings) *ntf.add_buildings() = infoOf(b);
    *ntf.mutable_progs() = progsOf(city).progs();
    ctx.reply(BUILDING_NTF, ntf);
}

void onBuild(Context& ctx, const std::string& body) {
    protocol::BuildReqInfo req;
    if (!parseBody(req, body, "BUILD_REQ") || ctx.session().userId == 0) return;
    UserCity& city = cityOf(ctx);
    const auto time = buildTimes().find({req.buildtype(), 1});
    const bool taken = std::any_of(city.buildings.begin(), city.buildings.end(),
                                   [&](const Building& b) { return b.pos == req.pos(); });
    if (taken || time == buildTimes().end()) {
        ctx.commonAck(BUILD_REQ, kRefusedCode, "LC_POPBOX_Build_No_queue");
        return;
    }
    if (city.running && !req.instant()) {
        ctx.commonAck(BUILD_REQ, kRefusedCode, "LC_POPBOX_Build_No_queue");
        return;
    }
    int id = 1;
    for (const Building& b : city.buildings) id = std::max(id, b.id + 1);
    Building built{id, req.buildtype(), kStatusBuild, 0, req.pos()};
    if (req.instant()) {
        built.status = kStatusNormal;
        built.level = 1;
        city.buildings.push_back(built);
        ctx.reply(BUILD_ACK, infoOf(built));
        return;
    }
    city.buildings.push_back(built);
    const int64_t now = ctx.nowMs();
    city.running = Build{id, now, now + time->second * 1000, ++city.rounds};
    ctx.reply(BUILD_ACK, infoOf(built));
    ctx.reply(BUILD_PROG_NTF, progsOf(city));
    const int round = city.running->round;
    ctx.at(city.running->end, [round](Context& later) {
        UserCity& c = cityOf(later);
        if (c.running && c.running->round == round) finish(later, c);
    });
}

void onFree(Context& ctx, const std::string& body) {
    protocol::BuildingFreeReq req;
    if (!parseBody(req, body, "BUILDING_FREE_REQ") || ctx.session().userId == 0) return;
    UserCity& city = cityOf(ctx);
    if (!city.running || city.running->id != req.progid() ||
        city.running->end - ctx.nowMs() >= kFreeTimeMs) {
        ctx.commonAck(BUILDING_FREE_REQ, kRefusedCode, "LC_COMMON_Speed_Up");
        return;
    }
    finish(ctx, city);
}

void onHelp(Context& ctx, const std::string& body) {
    protocol::AllianceHelpReq req;
    if (!parseBody(req, body, "ALLIANCE_HELP_REQ") || ctx.session().userId == 0) return;
    UserCity& city = cityOf(ctx);
    const Building* b = buildingById(city, req.progid());
    if (req.progtype() != kProgBuild || !city.running || city.running->id != req.progid() || !b) {
        ctx.commonAck(ALLIANCE_HELP_REQ, kRefusedCode, "LC_COMMON_Help");
        return;
    }
    protocol::AllianceHelpInfo help;
    help.set_userid(ctx.session().userId);
    help.set_helpid(kProgBuild * 65536 + req.progid());
    help.set_progtype(kProgBuild);
    help.set_bstatus(b->status);
    help.set_level(b->level);
    help.set_times(0);
    help.set_maxtimes(kHelpMaxTimes);
    city.helps.push_back(help);
    ctx.reply(ALLIANCE_HELP_NTF, help);
}

// The open requests of the user (the seeded world holds no other member's).
void onHelpList(Context& ctx, const std::string&) {
    if (ctx.session().userId == 0) return;
    UserCity& city = cityOf(ctx);
    std::erase_if(city.helps, [&](const protocol::AllianceHelpInfo& h) {
        return !city.running || (h.helpid() & 0xFFFF) != city.running->id;
    });
    protocol::AllianceListHelpInfo list;
    for (const auto& h : city.helps) *list.add_helps() = h;
    list.set_userid(ctx.session().userId);
    ctx.reply(ALLIANCE_LIST_HELP_ACK, list);
}

// Helping everybody: no other member asks in the seeded world, so nothing is earned; the count
// of today's presses goes up.
void onHelpAll(Context& ctx, const std::string&) {
    if (ctx.session().userId == 0) return;
    UserCity& city = cityOf(ctx);
    protocol::OfferHelpAllAck ack;
    ack.set_userid(ctx.session().userId);
    ack.set_todaycnt(++city.helpAllToday);
    ack.set_cnt(0);
    ack.set_dominocnt(0);
    ctx.reply(ALLIANCE_OFFER_HELPALL_ACK, ack);
}

AreaRegistrar area("city", {{BUILD_REQ, onBuild},
                            {BUILDING_FREE_REQ, onFree},
                            {ALLIANCE_HELP_REQ, onHelp},
                            {ALLIANCE_LIST_HELP_REQ, onHelpList},
                            {ALLIANCE_OFFER_HELPALL_REQ, onHelpAll}});
LoginPushRegistrar pushes("city", 100, onLoginPush);

}  // namespace
}  // namespace devserver
