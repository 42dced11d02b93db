// The tutorial's side of the development server: the guides saved as done in the player's done
// word (sent whole at login) when they exist and are due, and the guide monster placed on a free
// tile near the player's city as a real rebel, which goes once it is beaten. A newcomer is made by
// the world from the seed's template; the opening's naming is the rename of the options area, its
// end the first god choice of the faith area.
#include "devserver/areas/tutorial.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Area.h"
#include "devserver/Buildings.h"
#include "devserver/Costs.h"
#include "devserver/SampleTables.h"
#include "devserver/World.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "script/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <map>

namespace devserver {
namespace {

// The guide table's trigger kinds.
constexpr int kTutorialByBuilding = 1, kTutorialByTask = 2, kTutorialAfter = 3,
              kTutorialBySenate = 4, kTutorialForNewPlayer = 5;
constexpr int kTutorialSenate = 11;
// The guide monsters this server knows how to place: their rebel level.
const std::map<int, int> kTutorialMonsterLevels = {{1, 1}, {10003, 1}};
// A monster of the sample PVEEnemyData, whose page the client shows.
constexpr int kTutorialMonsterConfig = 901;
constexpr int kMapEdge = 1023;

// One row of the guide table: how its guide becomes due.
struct TutorialGuideTrigger {
    int kind = 0;
    int buildingType = 0, buildingLevel = 0;
    int before = 0;       // the guide that must be done first
    int senateLevel = 0;  // the senate level from which it is due
};

const std::map<int, TutorialGuideTrigger>& tutorialGuideTriggers() {
    static const std::map<int, TutorialGuideTrigger> table = [] {
        std::map<int, TutorialGuideTrigger> out;
        for (const SampleRow& r : readSampleTable("GuideData.bin")) {
            const int guide = cellInt(r, "INT_ScriptID");
            if (guide <= 0 || cellInt(r, "INT_Type") <= 0) continue;
            out[guide] = {cellInt(r, "INT_Type"), cellInt(r, "INT_BulidingType"),
                          cellInt(r, "INT_BulidingLv"), cellInt(r, "INT_NextID"),
                          cellInt(r, "INT_CityLv")};
        }
        return out;
    }();
    return table;
}

bool tutorialGuideDone(uint64_t word, int guide) {
    return guide > 0 && guide < 64 && (word >> guide) & 1;
}

// Whether the guide is due for the session's player by its trigger (a done guide is not).
bool tutorialGuideDue(Context& ctx, uint64_t word, const TutorialGuideTrigger& t) {
    switch (t.kind) {
        case kTutorialForNewPlayer:
            return true;
        case kTutorialAfter:
            return tutorialGuideDone(word, t.before);
        case kTutorialBySenate:
            return buildingLevelOf(buildingsOf(ctx), kTutorialSenate) >= t.senateLevel;
        case kTutorialByBuilding:
            return buildingLevelOf(buildingsOf(ctx), t.buildingType) >= t.buildingLevel;
        case kTutorialByTask:
            // Started from the recommended task, which the client alone shows.
            return true;
        default:
            return false;
    }
}

void onSaveGuide(Context& ctx, const std::string& body) {
    protocol::PlayerGuide req;
    if (!parseBody(req, body, "SAVE_PLAYER_GUIDE_REQ") || ctx.session().userId == 0) return;
    nlohmann::json* player = ctx.world().player(ctx.session().userId);
    if (!player) return;
    const int guide = req.guideid();
    const uint64_t word = static_cast<uint64_t>(player->value("PlayerGuide", int64_t{0}));
    const auto& triggers = tutorialGuideTriggers();
    const auto trigger = triggers.find(guide);
    // A guide saved again (a break-off, or a resend after a reconnect) is confirmed again.
    if (!tutorialGuideDone(word, guide) &&
        (trigger == triggers.end() || !tutorialGuideDue(ctx, word, trigger->second))) {
        script::log().info("devserver: guide {} of user {} is no guide or not due; refused", guide,
                           ctx.session().userId);
        ctx.refuse(SAVE_PLAYER_GUIDE_REQ, kCodeRefused, "LC_ALERT_guide_not_due");
        return;
    }
    (*player)["PlayerGuide"] = static_cast<int64_t>(word | (uint64_t{1} << guide));
    script::log().info("devserver: user {} finished guide {}", ctx.session().userId, guide);
    protocol::PlayerGuide ack;
    ack.set_guideid(guide);
    ctx.reply(SAVE_PLAYER_GUIDE_ACK, ack);
}

nlohmann::json& tutorialRebels(World& world) {
    nlohmann::json& list = world.doc("rebels")["rebels"];
    if (!list.is_array()) list = nlohmann::json::array();
    return list;
}

// The guide monster of that number the player already has, or the one placed now on the first
// free tile from two east and one north of the city; nullptr when no tile near is free.
const nlohmann::json* tutorialPlaceMonster(World& world, int64_t userId,
                                           const nlohmann::json& player, int monster, int level) {
    nlohmann::json& rebels = tutorialRebels(world);
    for (const nlohmann::json& r : rebels)
        if (r.value("guideFor", int64_t{0}) == userId && r.value("guideMonster", 0) == monster)
            return &r;
    const int cx = player.value("XPos", 0), cy = player.value("YPos", 0);
    int top = 0;
    for (const nlohmann::json& r : rebels) top = std::max(top, r.value("id", 0));
    for (int ring = 0; ring < 4; ++ring) {
        for (int dx = 2 - ring; dx <= 2 + ring; ++dx) {
            const int x = std::clamp(cx + dx, 0, kMapEdge),
                      y = std::clamp(cy + 1 + ring, 0, kMapEdge);
            if (world.tileTaken(x, y)) continue;
            rebels.push_back({{"id", top + 1},
                              {"x", x},
                              {"y", y},
                              {"level", level},
                              {"cfgId", kTutorialMonsterConfig},
                              {"guideFor", userId},
                              {"guideMonster", monster}});
            return &rebels.back();
        }
    }
    return nullptr;
}

void onGuideMonster(Context& ctx, const std::string& body) {
    protocol::SingleInt32 req;
    if (!parseBody(req, body, "REQUEST_ONE_REBEL_POS_REQ") || ctx.session().userId == 0) return;
    const int64_t user = ctx.session().userId;
    const nlohmann::json* player = ctx.world().player(user);
    if (!player) return;
    protocol::TilePos at;
    at.set_xpos(0);
    at.set_ypos(0);
    const auto known = kTutorialMonsterLevels.find(req.id());
    const nlohmann::json* monster =
        known == kTutorialMonsterLevels.end()
            ? nullptr
            : tutorialPlaceMonster(ctx.world(), user, *player, req.id(), known->second);
    if (monster) {
        at.set_xpos(monster->value("x", 0));
        at.set_ypos(monster->value("y", 0));
        script::log().info("devserver: guide monster {} of user {} stands at ({}, {})", req.id(),
                           user, at.xpos(), at.ypos());
    } else {
        script::log().info("devserver: guide monster {} not placed", req.id());
    }
    ctx.reply(REQUEST_ONE_REBEL_POS_ACK, at);
}

AreaRegistrar tutorialArea("tutorial", {{SAVE_PLAYER_GUIDE_REQ, onSaveGuide},
                                        {REQUEST_ONE_REBEL_POS_REQ, onGuideMonster}});

}  // namespace

void RemoveBeatenGuideMonster(Context& ctx, int x, int y) {
    nlohmann::json& rebels = tutorialRebels(ctx.world());
    const auto beaten = std::find_if(rebels.begin(), rebels.end(), [&](const nlohmann::json& r) {
        return r.contains("guideMonster") && r.value("x", -1) == x && r.value("y", -1) == y;
    });
    if (beaten == rebels.end()) return;
    rebels.erase(beaten);
    // The map shows land there again.
    protocol::TileUpdateInfo gone;
    gone.mutable_tile()->mutable_common()->set_misc(y * 1024 + x);
    gone.mutable_tile()->set_tiletype(TILE_LAND);
    ctx.reply(TILE_UPDATE_NTF, gone);
    script::log().info("devserver: the guide monster at ({}, {}) is beaten and gone", x, y);
}

}  // namespace devserver
