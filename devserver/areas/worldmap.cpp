// The world map's area of the development server: the view of the seeded world around a tile,
// tile details, the player's relocation, and the user and alliance summaries that map pages ask
// for by id. The world holds the seeded cities (the players' own among them), resource tiles,
// rebels and temples, the royal city, and the land the players' groups hold. A resource tile
// names its gatherer while groups gather there (the first of them to have come), with the
// gatherer's alliance and god and, to each player, that player's own captain there; the troops
// on it are listed to the players on the gatherers' side.
#include "devserver/areas/worldmap.h"
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Area.h"
#include "devserver/Buildings.h"
#include "devserver/Costs.h"
#include "devserver/Items.h"
#include "devserver/Resources.h"
#include "devserver/World.h"
#include "devserver/areas/alliance.h"
#include "devserver/areas/marches.h"
#include "devserver/areas/royal.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace devserver {
namespace {

constexpr int kViewRadius = 40;
constexpr int kTeleportSenior = 109, kTeleportNew = 219, kTeleportLand = 347;
constexpr int kBeginnerSenateMax = 5;

const nlohmann::json& list(World& world, const char* doc) {
    static const nlohmann::json empty = nlohmann::json::array();
    const nlohmann::json& d = world.doc(doc);
    auto it = d.find(doc);
    return it != d.end() && it->is_array() ? *it : empty;
}

protocol::ProTile base(int x, int y, int tileType) {
    protocol::ProTile tile;
    tile.mutable_common()->set_misc(y * 1024 + x);
    tile.set_tiletype(tileType);
    return tile;
}

// Every city: the seeded others and each player's own, where the player record says.
struct City {
    int64_t userId;
    std::string name;
    int x, y, level, allianceId;
    int64_t power;
};
std::vector<City> cities(World& world) {
    std::vector<City> out;
    for (const auto& c : list(world, "cities")) {
        out.push_back({c.value("userId", int64_t{0}), c.value("name", ""), c.value("x", 0),
                       c.value("y", 0), c.value("level", 1), c.value("allianceId", 0),
                       c.value("power", int64_t{1000})});
    }
    for (const auto& p : list(world, "players")) {
        out.push_back({p.value("ID", int64_t{0}), p.value("Name", ""), p.value("XPos", 0),
                       p.value("YPos", 0), p.value("Level", 1), p.value("AllianceID", 0),
                       p.value("Power", int64_t{0})});
    }
    return out;
}

std::string abbrOf(World& world, int allianceId) {
    for (const auto& a : list(world, "alliances")) {
        if (a.value("AllianceID", 0) == allianceId) return a.value("Abbr", "");
    }
    return "";
}

protocol::ProTile cityTile(World& world, const City& c) {
    protocol::ProTile tile = base(c.x, c.y, TILE_CITY);
    tile.mutable_common()->set_owner(c.userId);
    tile.mutable_common()->set_allianceid(c.allianceId);
    protocol::ProCityTile* city = tile.mutable_city();
    city->set_owner(c.userId);
    city->set_ownername(c.name);
    city->set_allianceid(c.allianceId);
    city->set_allianceabbr(abbrOf(world, c.allianceId));
    city->set_level(c.level);
    city->set_power(c.power);
    city->set_godid(1);
    city->set_cityendure(1000);
    return tile;
}

// What is left on a seeded resource tile: its seeded amount less what groups have gathered.
int64_t leftOn(const nlohmann::json& t) {
    return t.value("left", t.value("amount", int64_t{0}));
}

// The groups standing on a tile, in the order they came.
std::vector<TileTroopsView> standingAt(Context& ctx, int x, int y) {
    std::vector<TileTroopsView> out = marchesTroopsAt(ctx, x, y);
    std::erase_if(out, [](const TileTroopsView& t) { return t.marchId != 0; });
    return out;
}

// A seeded resource tile as `viewer` sees it, with the groups gathering there: its level, what is
// left of its amount, and while groups gather the gatherer (the first to have come), the
// gatherer's alliance and god, and the viewer's own captain there.
protocol::ProTile resourceTile(Context& ctx, const nlohmann::json& t,
                               const std::vector<TileTroopsView>& groups, int64_t viewer) {
    const int x = t.value("x", 0), y = t.value("y", 0);
    protocol::ProTile tile = base(x, y, resourceTileType(t.value("type", "")));
    protocol::ProResTile* res = tile.mutable_res();
    res->set_level(t.value("level", 1));
    res->set_cnt(static_cast<int32_t>(std::clamp<int64_t>(leftOn(t), 0, INT32_MAX)));
    res->set_maxcnt(t.value("amount", 0));
    if (!groups.empty()) {
        const int64_t gatherer = groups.front().userId;
        res->set_owner(gatherer);
        // The first gatherer's time on the tile: from his coming to his load (or the tile) full.
        res->set_landbegintime(groups.front().since);
        res->set_landendtime(groups.front().gatheredAll);
        res->set_ownerallianceid(allianceOfUser(ctx.world(), gatherer));
        const nlohmann::json* p = ctx.world().player(gatherer);
        tile.mutable_basetile()->set_character(p ? p->value("GodID", 0) : 0);
    }
    for (const TileTroopsView& g : groups) {
        if (g.userId != viewer || g.heroId <= 0) continue;
        res->set_myheroid(g.heroId);
        break;
    }
    return tile;
}

nlohmann::json* seededTileAt(World& world, int x, int y) {
    nlohmann::json& d = world.doc("tiles");
    auto it = d.find("tiles");
    if (it == d.end() || !it->is_array()) return nullptr;
    for (auto& t : *it)
        if (t.value("x", -1) == x && t.value("y", -1) == y) return &t;
    return nullptr;
}

// A position a peer sends is any 32-bit pair: distances are taken in 64 bits so that no pair can
// overflow them.
bool near(int x, int y, const protocol::TilePos& at) {
    return std::abs(int64_t{x} - at.xpos()) <= kViewRadius &&
           std::abs(int64_t{y} - at.ypos()) <= kViewRadius;
}

void onGridView(Context& ctx, const std::string& body) {
    protocol::GridViewReq req;
    if (!parseBody(req, body, "GRID_VIEW_REQ")) return;
    World& world = ctx.world();
    protocol::GridInfo grid;
    for (const City& c : cities(world)) {
        if (near(c.x, c.y, req.pos())) *grid.add_tilelist() = cityTile(world, c);
    }
    // The groups on the map by tile, taken once for every resource tile of the view.
    std::map<std::pair<int, int>, std::vector<TileTroopsView>> standing;
    for (StandingGroupView& g : marchesStandingGroups(ctx))
        standing[{g.x, g.y}].push_back(std::move(g.group));
    static const std::vector<TileTroopsView> nobody;
    for (const auto& t : list(world, "tiles")) {
        const int x = t.value("x", 0), y = t.value("y", 0);
        if (!near(x, y, req.pos())) continue;
        const auto there = standing.find({x, y});
        *grid.add_tilelist() = resourceTile(
            ctx, t, there == standing.end() ? nobody : there->second, ctx.session().userId);
    }
    for (const auto& r : list(world, "rebels")) {
        const int x = r.value("x", 0), y = r.value("y", 0);
        if (!near(x, y, req.pos())) continue;
        protocol::ProTile tile = base(x, y, TILE_REBEL);
        tile.mutable_rebel()->set_cfgid(r.value("cfgId", kWorldmapDefaultMonster));
        tile.mutable_rebel()->set_level(r.value("level", 1));
        tile.mutable_rebel()->set_curhp(100);
        tile.mutable_rebel()->set_maxhp(100);
        *grid.add_tilelist() = tile;
    }
    for (const auto& t : list(world, "temples")) {
        const int x = t.value("x", 0), y = t.value("y", 0);
        if (!near(x, y, req.pos())) continue;
        protocol::ProTile tile = base(x, y, TILE_TEMPLE);
        tile.mutable_temple()->set_miscdata(t.value("templeId", 1));
        // A temple nobody owns is held by its monsters; an owned one names its owner, the
        // owner's alliance and god.
        const int64_t owner = t.value("owner", int64_t{0});
        if (owner <= 0) {
            tile.mutable_rebel()->set_cfgid(t.value("cfgId", kWorldmapDefaultMonster));
        } else {
            const int alliance = t.value("allianceId", 0);
            tile.mutable_common()->set_owner(owner);
            tile.mutable_common()->set_allianceid(alliance);
            tile.mutable_temple()->set_allianceabbr(abbrOf(world, alliance));
            if (const nlohmann::json* p = world.player(owner)) {
                tile.mutable_temple()->set_ownername(p->value("Name", ""));
                tile.mutable_basetile()->set_character(p->value("GodID", 0));
            }
            // A change of owner under way (server ms), or the protection until the temple opens
            // again and its length.
            tile.mutable_temple()->set_chgownbegintime(t.value("chgOwnBegin", int64_t{0}));
            tile.mutable_temple()->set_chgownendtime(t.value("chgOwnEnd", int64_t{0}));
            tile.mutable_temple()->set_nextopentime(t.value("nextOpenTime", int64_t{0}));
            tile.mutable_temple()->set_freeseconds(t.value("freeSeconds", 0));
        }
        *grid.add_tilelist() = tile;
    }
    if (near(kRoyalCityX, kRoyalCityY, req.pos())) {
        protocol::ProTile tile = base(kRoyalCityX, kRoyalCityY, TILE_MONUMENT);
        tile.mutable_common()->set_allianceid(royalHolderAlliance(ctx.server()));
        *grid.add_tilelist() = tile;
    }
    for (const HeldLand& land : marchesHeldLands(ctx)) {
        if (!near(land.x, land.y, req.pos())) continue;
        protocol::ProTile tile = base(land.x, land.y, TILE_LAND);
        const int alliance = allianceOfUser(world, land.userId);
        tile.mutable_common()->set_owner(land.userId);
        tile.mutable_common()->set_allianceid(alliance);
        protocol::ProLandTile* held = tile.mutable_land();
        held->set_relandtime(land.since);
        held->set_endtime(land.until);
        held->set_troopowner(land.userId);
        held->set_troopalliance(alliance);
        // The holder's god and power, which the land's ring and page show.
        if (const nlohmann::json* holder = world.player(land.userId)) {
            held->set_troopgod(holder->value("GodID", 0));
            held->set_troopownerpower(holder->value("Power", int64_t{0}));
        }
        *grid.add_tilelist() = tile;
    }
    ctx.reply(GRID_INFO_NTF, grid);
}

void onSimpleView(Context& ctx, const std::string& body) {
    protocol::TilePos req;
    if (!parseBody(req, body, "SIMPLE_GRID_VIEW_REQ")) return;
    protocol::SimpleGridInfo grid;
    for (const City& c : cities(ctx.world())) {
        protocol::SimpleTile* tile = grid.add_list();
        tile->set_misc(c.y * 1024 + c.x);
        tile->set_tiletype(TILE_CITY);
    }
    ctx.reply(SIMPLE_GRID_VIEW_NTF, grid);
}

void onTileInfo(Context& ctx, const std::string& body) {
    protocol::TilePos req;
    if (!parseBody(req, body, "TILE_INFO_REQ")) return;
    protocol::TileDetailInfo detail;
    *detail.mutable_pos() = req;
    const auto at = [&](const nlohmann::json& e) {
        return e.value("x", -1) == req.xpos() && e.value("y", -1) == req.ypos();
    };
    World& world = ctx.world();
    for (const auto& t : list(world, "tiles")) {
        if (!at(t)) continue;
        detail.set_tiletype(resourceTileType(t.value("type", "")));
        detail.mutable_res()->set_cnt(t.value("amount", 0));
    }
    for (const auto& r : list(world, "rebels")) {
        if (!at(r)) continue;
        detail.set_tiletype(TILE_REBEL);
        detail.mutable_rebel()->set_cfgid(r.value("cfgId", kWorldmapDefaultMonster));
        detail.mutable_rebel()->set_level(r.value("level", 1));
        detail.mutable_rebel()->set_firstkill(true);
    }
    for (const auto& t : list(world, "temples")) {
        if (!at(t) || t.value("owner", 0) != 0) continue;
        detail.set_tiletype(TILE_TEMPLE);
        detail.mutable_temple()->set_cfgid(t.value("cfgId", kWorldmapDefaultMonster));
        detail.mutable_temple()->set_level(t.value("level", 1));
    }
    ctx.reply(TILE_INFO_ACK, detail);
}

bool occupied(World& world, int x, int y) {
    for (const City& c : cities(world)) {
        if (c.x == x && c.y == y) return true;
    }
    for (const char* doc : {"tiles", "rebels", "temples"}) {
        for (const auto& e : list(world, doc)) {
            if (e.value("x", -1) == x && e.value("y", -1) == y) return true;
        }
    }
    return false;
}

// The teleport item the move spends, as the teleport page picks it: the beginner's while the
// senate is at level 5 or lower and the player holds one; into the alliance's territory the land
// teleport (or the ordinary one when that is all the player holds); elsewhere the ordinary one.
int teleportItemFor(Context& ctx, const nlohmann::json& player, int x, int y) {
    if (itemCountOf(ctx, kTeleportNew) > 0 &&
        buildingLevelOf(buildingsOf(ctx), MainCity_Type_Senate) <= kBeginnerSenateMax)
        return kTeleportNew;
    const std::string alliance = std::to_string(player.value("AllianceID", 0));
    const nlohmann::json& territory = ctx.world().doc("alliance_extras")["territory"];
    bool land = false;
    if (territory.is_object() && territory.contains(alliance))
        for (const auto& t : territory[alliance].value("tiles", nlohmann::json::array()))
            land = land || (t.value("X", -1) == x && t.value("Y", -1) == y);
    if (land && (itemCountOf(ctx, kTeleportLand) > 0 || itemCountOf(ctx, kTeleportSenior) == 0))
        return kTeleportLand;
    return kTeleportSenior;
}

// The city moves when the tile is on the map and free, for its teleport item, or the item's
// shop price in diamonds when the player holds none; the notice and the tile update go to the
// player.
// The player hears that his city moved from (sx, sy) to its record's tile.
void worldmapTellMoved(Context& ctx, const nlohmann::json& player, int sx, int sy) {
    const int x = player.value("XPos", 0), y = player.value("YPos", 0);
    protocol::RelocateNtfInfo notice;
    notice.mutable_srcpos()->mutable_pos()->set_xpos(sx);
    notice.mutable_srcpos()->mutable_pos()->set_ypos(sy);
    notice.mutable_dstpos()->mutable_pos()->set_xpos(x);
    notice.mutable_dstpos()->mutable_pos()->set_ypos(y);
    ctx.reply(RELOCATE_CITY_NTF, notice);
    protocol::TileUpdateInfo moved;
    *moved.mutable_tile() =
        cityTile(ctx.world(), {player.value("ID", int64_t{0}), player.value("Name", ""), x, y,
                               player.value("Level", 1), player.value("AllianceID", 0),
                               player.value("Power", int64_t{0})});
    ctx.reply(TILE_UPDATE_NTF, moved);
}

void onRelocate(Context& ctx, const std::string& body) {
    protocol::TilePos req;
    if (!parseBody(req, body, "RELOCATE_CITY_REQ")) return;
    World& world = ctx.world();
    nlohmann::json* player = world.player(ctx.session().userId);
    const int x = req.xpos(), y = req.ypos();
    if (!player || !worldMapHolds(x, y) || occupied(world, x, y)) {
        ctx.refuse(RELOCATE_CITY_REQ, kCodeRefused, "LC_ALERT_Teleport_failed");
        return;
    }
    const int item = teleportItemFor(ctx, *player, x, y);
    Price price;
    if (itemCountOf(ctx, item) > 0) {
        price.items[item] = 1;
    } else if (shopPriceOf(item) > 0) {
        price.resources[kDiamond] = shopPriceOf(item);
    } else {
        ctx.refuse(RELOCATE_CITY_REQ, kCodeRefused, "LC_ALERT_Teleport_failed");
        return;
    }
    if (!charge(ctx, RELOCATE_CITY_REQ, price, "LC_ALERT_Teleport_failed")) return;
    const int sx = player->value("XPos", 0), sy = player->value("YPos", 0);
    (*player)["XPos"] = x;
    (*player)["YPos"] = y;
    worldmapTellMoved(ctx, *player, sx, sy);
}

void onSimpleUsers(Context& ctx, const std::string& body) {
    protocol::GetSimpleUserList req;
    if (!parseBody(req, body, "REQUEST_SIMPLEUSER_LIST_REQ")) return;
    World& world = ctx.world();
    std::unordered_map<int64_t, City> byId;
    for (City& c : cities(world)) byId.try_emplace(c.userId, std::move(c));
    protocol::SimpleUserList answer;
    for (int64_t id : req.users()) {
        const auto found = byId.find(id);
        if (found == byId.end()) continue;
        const City& c = found->second;
        protocol::SimpleUserInfo* u = answer.add_list();
        u->set_userid(c.userId);
        u->set_name(c.name);
        u->set_abbr(abbrOf(world, c.allianceId));
        u->set_power(c.power);
        u->set_icon(1);
        // The portrait the player keeps; "0" is none.
        if (const nlohmann::json* p = world.player(id)) u->set_avatar(pictureOf(*p));
    }
    ctx.reply(REQUEST_SIMPLEUSER_LIST_ACK, answer);
}

void onSimpleAlliances(Context& ctx, const std::string& body) {
    protocol::GetSimpleAllianceList req;
    if (!parseBody(req, body, "REQUEST_SIMPLE_ALLIANCE_LIST_REQ")) return;
    protocol::SimpleAllianceList answer;
    for (int id : req.list()) {
        for (const auto& a : list(ctx.world(), "alliances")) {
            if (a.value("AllianceID", 0) != id) continue;
            protocol::SimpleAlliance* s = answer.add_list();
            s->set_allianceid(id);
            s->set_name(a.value("Name", ""));
            s->set_abbr(a.value("Abbr", ""));
            s->set_color(a.value("Color", 0));
            s->set_logo(a.value("logo", 0));
            s->set_glory(a.value("glory", 0));
        }
    }
    ctx.reply(REQUEST_SIMPLE_ALLIANCE_LIST_ACK, answer);
}

// The troops standing on a tile, a row per group with its owner's name, to a player on the side of
// those who stand there (the same player, or one of the same alliance); to anyone else the list
// is empty, as the page of a tile of others shows none.
void onResTroops(Context& ctx, const std::string& body) {
    protocol::TilePos req;
    if (!parseBody(req, body, "GET_RES_TROOPS_REQ")) return;
    protocol::ResTroopsList answer;
    *answer.mutable_pos() = req;
    World& world = ctx.world();
    const int64_t me = ctx.session().userId;
    const int myAlliance = allianceOfUser(world, me);
    const std::vector<TileTroopsView> groups = standingAt(ctx, req.xpos(), req.ypos());
    const bool mySide =
        !groups.empty() && me != 0 &&
        (groups.front().userId == me ||
         (myAlliance > 0 && allianceOfUser(world, groups.front().userId) == myAlliance));
    for (const TileTroopsView& g : mySide ? groups : std::vector<TileTroopsView>{}) {
        protocol::ResTroop* row = answer.add_troops();
        row->set_maptroopid(g.groupId);
        row->set_userid(g.userId);
        if (const nlohmann::json* p = world.player(g.userId)) row->set_name(p->value("Name", ""));
        int64_t soldiers = 0;
        for (const auto& [type, count] : g.troops) soldiers += count;
        row->set_trooptotalcnt(static_cast<int32_t>(std::min<int64_t>(soldiers, INT32_MAX)));
    }
    ctx.reply(GET_RES_TROOPS_ACK, answer);
}

AreaRegistrar worldmapArea("worldmap", {{GRID_VIEW_REQ, onGridView},
                                        {SIMPLE_GRID_VIEW_REQ, onSimpleView},
                                        {TILE_INFO_REQ, onTileInfo},
                                        {RELOCATE_CITY_REQ, onRelocate},
                                        {REQUEST_SIMPLEUSER_LIST_REQ, onSimpleUsers},
                                        {REQUEST_SIMPLE_ALLIANCE_LIST_REQ, onSimpleAlliances},
                                        {GET_RES_TROOPS_REQ, onResTroops}});

}  // namespace

bool worldmapForceRelocate(Context& ctx) {
    World& world = ctx.world();
    nlohmann::json* player = world.player(ctx.session().userId);
    if (!player) return false;
    const int sx = player->value("XPos", 0), sy = player->value("YPos", 0);
    // Ring by ring around the old tile, each ring from its top row down: the nearest free tile.
    for (int r = 1; r < kWorldMapSize; ++r) {
        for (int y = sy - r; y <= sy + r; ++y) {
            const bool edgeRow = y == sy - r || y == sy + r;
            for (int x = sx - r; x <= sx + r; x += edgeRow ? 1 : 2 * r) {
                if (!worldMapHolds(x, y) || world.tileTaken(x, y)) continue;
                (*player)["XPos"] = x;
                (*player)["YPos"] = y;
                worldmapTellMoved(ctx, *player, sx, sy);
                protocol::NtfUserForceRelocate notice;
                notice.mutable_srcpos()->set_xpos(sx);
                notice.mutable_srcpos()->set_ypos(sy);
                notice.mutable_dstpos()->set_xpos(x);
                notice.mutable_dstpos()->set_ypos(y);
                ctx.reply(NTF_USER_FORCE_RELOCATE, notice);
                return true;
            }
        }
    }
    return false;
}

void worldmapResTileChanged(Context& ctx, int x, int y) {
    World& world = ctx.world();
    const nlohmann::json* t = seededTileAt(world, x, y);
    if (!t) return;
    const std::vector<TileTroopsView> groups = standingAt(ctx, x, y);
    for (const auto& p : list(world, "players")) {
        const int64_t viewer = p.value("ID", int64_t{0});
        protocol::TileUpdateInfo update;
        *update.mutable_tile() = resourceTile(ctx, *t, groups, viewer);
        ctx.push(viewer, TILE_UPDATE_NTF, update);
    }
}

int64_t worldmapResLeft(Context& ctx, int x, int y) {
    const nlohmann::json* t = seededTileAt(ctx.world(), x, y);
    return t ? std::max<int64_t>(0, leftOn(*t)) : 0;
}

void worldmapResGathered(Context& ctx, int x, int y, int64_t amount) {
    if (nlohmann::json* t = seededTileAt(ctx.world(), x, y))
        (*t)["left"] = std::max<int64_t>(0, leftOn(*t) - std::max<int64_t>(0, amount));
}

}  // namespace devserver
