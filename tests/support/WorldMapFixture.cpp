// World-map fixtures.
#include "tests/support/WorldMapFixture.h"

#include "engine/Director.h"
#include "engine/Lookup.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/SceneMap/worldmap/worldmap_state.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CGameMapLevel.h"
#include "qorex/CMapManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/WildMapDecoder.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

// The numbers written as a tile's type by the helpers below. `royalTile` uses the monument's and
// `allianceBuildingTile` the forest's.
constexpr int kTileCity = 3, kTileLand = 4, kTileFort = 5, kTileTemple = 6, kTileMonument = 7,
              kTileRebel = 8, kTileForest = 1;

protocol::ProTile base(int x, int y, int tileType, int64_t owner = 0, int alliance = 0) {
    protocol::ProTile tile;
    // Both coordinates share one number: tile (5, 3) is 3 * 1024 + 5 = 3077. x must stay below
    // 1024, or it spills into y: x = 1024 with y = 0 would read back as (0, 1).
    // `WorldMapTest::add` unpacks it the same way.
    tile.mutable_common()->set_misc(y * 1024 + x);
    // Zero stands for nobody, and the field is then left unset instead of being written as 0.
    if (owner) tile.mutable_common()->set_owner(owner);
    if (alliance) tile.mutable_common()->set_allianceid(alliance);
    tile.set_tiletype(tileType);
    return tile;
}

}  // namespace

protocol::ProTile cityTile(int x, int y, int64_t owner, int alliance, const std::string& name,
                           const std::string& abbr) {
    // Owner and alliance are held twice, in the common part and in the city's own record, and both
    // are filled from the same arguments so that they agree. Unlike the common part, the city's
    // record is written even when they are 0.
    protocol::ProTile tile = base(x, y, kTileCity, owner, alliance);
    protocol::ProCityTile* city = tile.mutable_city();
    city->set_owner(owner);
    city->set_allianceid(alliance);
    city->set_ownername(name);
    city->set_allianceabbr(abbr);
    city->set_level(5);
    city->set_power(12345);
    city->set_godid(1);
    city->set_cityendure(1000);
    return tile;
}

protocol::ProTile resTile(int x, int y, int tileType, int amount, int capacity, int64_t gatherer,
                          int gathererAlliance) {
    // The common part gets no owner here: whoever gathers is named only in the resource record.
    // With `gatherer` 0 the tile is free.
    protocol::ProTile tile = base(x, y, tileType);
    protocol::ProResTile* res = tile.mutable_res();
    res->set_level(1);
    res->set_cnt(amount);
    res->set_maxcnt(capacity);
    if (gatherer) res->set_owner(gatherer);
    if (gathererAlliance) res->set_ownerallianceid(gathererAlliance);
    return tile;
}

protocol::ProTile rebelTile(int x, int y, int cfgId, int level, int stat, int64_t hp,
                            int64_t maxHp) {
    protocol::ProTile tile = base(x, y, kTileRebel);
    protocol::ProRebelTile* rebel = tile.mutable_rebel();
    rebel->set_cfgid(cfgId);
    rebel->set_level(level);
    rebel->set_stat(stat);
    // Current and full health are taken as given, so a wounded monster is simply hp 40 of maxHp
    // 100.
    rebel->set_curhp(hp);
    rebel->set_maxhp(maxHp);
    return tile;
}

protocol::ProTile templeTile(int x, int y, int64_t owner, int alliance, int templeId) {
    protocol::ProTile tile = base(x, y, kTileTemple, owner, alliance);
    tile.mutable_temple()->set_miscdata(templeId);
    // A default that `withPartyGod` can replace, as it writes the same field.
    tile.mutable_basetile()->set_character(2);
    return tile;
}

protocol::ProTile landTile(int x, int y, int64_t owner, int alliance, int64_t troopOwner,
                           int troopAlliance) {
    // Two parties can be on one land tile: its owner goes into the common part and the owner of
    // the troops standing there into the land record. They may differ, as for land of alliance 7
    // held by troops of alliance 9.
    protocol::ProTile tile = base(x, y, kTileLand, owner, alliance);
    // Taking the mutable record marks it present, so the tile carries a land record even when no
    // troops are named.
    protocol::ProLandTile* land = tile.mutable_land();
    if (troopOwner) land->set_troopowner(troopOwner);
    if (troopAlliance) land->set_troopalliance(troopAlliance);
    return tile;
}

protocol::ProTile fortTile(int x, int y, int64_t garrison, int garrisonAlliance) {
    // The tile itself has no owner; a fort's holder is given only as its garrison.
    protocol::ProTile tile = base(x, y, kTileFort);
    protocol::ProFortTile* fort = tile.mutable_fort();
    if (garrison) fort->set_garrisonuserid(garrison);
    if (garrisonAlliance) fort->set_garrisonallianceid(garrisonAlliance);
    return tile;
}

protocol::ProTile royalTile(int x, int y) {
    return base(x, y, kTileMonument);
}

protocol::ProTile allianceBuildingTile(int x, int y, int alliance) {
    protocol::ProTile tile = base(x, y, kTileForest, 0, alliance);
    // The alliance building's record, rather than the tile type, sets this apart from a plain
    // forest tile.
    tile.mutable_ab()->set_level(1);
    return tile;
}

// The tile is taken by value, so the caller's own stays as it was and the call can wrap any of the
// builders above.
protocol::ProTile withPartyGod(protocol::ProTile tile, int god) {
    tile.mutable_basetile()->set_character(god);
    return tile;
}

std::string gridBody(const std::vector<protocol::ProTile>& tiles) {
    protocol::GridInfo grid;
    for (const protocol::ProTile& tile : tiles) *grid.add_tilelist() = tile;
    // The partial form skips protobuf's check for required fields, so tiles with only a few fields
    // set can still be sent.
    return grid.SerializePartialAsString();
}

std::string updateBody(const protocol::ProTile& tile) {
    protocol::TileUpdateInfo update;
    update.set_serverid(7);
    *update.mutable_tile() = tile;
    return update.SerializePartialAsString();
}

void injectTiles(Harness& harness, const std::vector<protocol::ProTile>& tiles) {
    // All the tiles travel in one packet, as one grid answer.
    harness.injectPacket(qorex::kCmdGridInfoNtf, gridBody(tiles));
}

qorex::CWildMapBuilding* actorAt(int x, int y) {
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    // A building comes before a landing when the tile has both; the result is null when neither is
    // found.
    if (qorex::CWildMapBuilding* b = actors->FindWildMapBuildingByTilePos(x, y)) return b;
    return actors->FindWildMapLandingByTilePos(x, y);
}

bool tapTile(int x, int y, const std::function<void(int)>& runFrames) {
    qorex::CGameMapLevel* level = qorex::CGameLogic::GetInstance()->GetCurGameMapLevel();
    if (!level || level->GetMapLevelType() != qorex::GameMapLevelType_Wild) return false;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    // Half a tile is added to hit the middle: tile (5, 3) is tapped at (5.5, 3.5), not at its
    // corner, which neighbouring tiles share.
    const engine::Vec2 middle = level->GetMapPosByTilePos({fx + 0.5f, fy + 0.5f});
    const engine::Vec2 shown = level->MapToScreen(middle);
    const engine::Size screen = engine::Director::instance().getVisibleSize();
    // The tile must lie clear of the screen's edges, by 100 at the sides and 200 at top and
    // bottom. On the 640 by 1136 screen of `enterWorldMap`, x from 100 to 540 and y from 200 to
    // 936 need no camera move.
    if (shown.x < 100 || shown.x > screen.width - 100 || shown.y < 200 ||
        shown.y > screen.height - 200) {
        level->SetToCamera({fx, fy}, true);
        runFrames(30);  // the view around it asked for (and, with a server, answered)
    }
    // The tap takes the map position and not `shown`, which no longer holds once the camera has
    // moved.
    return PageProbe::tapMap(middle);
}

namespace {

// The ring menu opened by the player's tap on the tile, once its bloom has ended, or nullptr.
engine::Node* bloomedTileMenu(int x, int y, const std::function<void(int)>& runFrames) {
    // Null covers both a tap that was not made and, below, a tile that opened no menu.
    if (!tapTile(x, y, runFrames)) return nullptr;
    engine::Node* menu = qorex::CQXUtils::GetCurrentControlPanel();
    if (menu) runFrames(15);  // the bloom the player sees end
    return menu;
}

}  // namespace

std::vector<std::string> tileMenuActions() {
    std::vector<std::string> out;
    engine::Node* menu = qorex::CQXUtils::GetCurrentControlPanel();
    // Testing `menu` in the condition ends the loop at once when no menu is open, which gives an
    // empty list. Labels come out in the order of the slots' tags.
    for (int tag = kMenuSlotFirst; menu && tag <= kMenuSlotLast; ++tag) {
        engine::Node* slot = engine::findByTag(menu, tag);
        if (slot && slot->isVisibleInTree())
            out.push_back(PageProbe::textOf(engine::findByTag(slot, kMenuSlotLabel)));
    }
    return out;
}

namespace {

bool pressMenuAction(engine::Node* menu, int x, int y, const std::string& label) {
    std::string shown;
    for (int tag = kMenuSlotFirst; tag <= kMenuSlotLast; ++tag) {
        engine::Node* slot = engine::findByTag(menu, tag);
        // Hidden slots are passed over, so an action the player cannot see is neither pressed nor
        // listed in the failure.
        if (!slot || !slot->isVisibleInTree()) continue;
        const std::string text = PageProbe::textOf(engine::findByTag(slot, kMenuSlotLabel));
        // The label must match in full, and the first slot that has it is pressed.
        if (text == label) return PageProbe::press(slot);
        shown += " \"" + text + "\"";
    }
    // The failure lists what the menu did offer, for example: offers no "Attack", only "Info"
    // "Scout". It is not fatal, so the caller still gets false and can stop by itself.
    ADD_FAILURE() << "the ring menu of (" << x << ", " << y << ") offers no \"" << label
                  << "\", only" << (shown.empty() ? " nothing" : shown);
    return false;
}

}  // namespace

bool tapTileMenu(int x, int y, const std::string& label,
                 const std::function<void(int)>& runFrames) {
    engine::Node* menu = bloomedTileMenu(x, y, runFrames);
    // The two ways to fail differ: without a menu this returns false and records nothing here,
    // while a menu that lacks the label also fails the test.
    return menu && pressMenuAction(menu, x, y, label);
}

bool pressTileMenuAction(const std::string& label, const std::function<void(int)>& runFrames) {
    engine::Node* menu = qorex::CQXUtils::GetCurrentControlPanel();
    if (!menu) return false;
    runFrames(15);  // the bloom the player sees end
    // The selected tile's position serves only the failure text; the press works on the menu that
    // is already open.
    const WorldMapState& s = worldmap_State();
    return pressMenuAction(menu, s.m_currSelBuildingPosX, s.m_currSelBuildingPosY, label);
}

bool tapTileMenuPart(int x, int y, int tag, const std::function<void(int)>& runFrames) {
    engine::Node* menu = bloomedTileMenu(x, y, runFrames);
    // The part is found by its tag alone, which reaches controls of the menu that carry no slot
    // label.
    return menu && PageProbe::press(engine::findByTag(menu, tag));
}

void enterWorldMap(Harness& /*harness*/, const WorldPlayer& player) {
    // The size is set first because `tapTile` measures its margins against it.
    engine::Director::instance().setVisibleSize({640, 1136});
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    account->SetInt64Param("ID", player.id);
    account->SetInt64Param("AllianceID", player.alliance);
    // The home tile is stored both as account parameters and as the player's tile position; the
    // two must agree.
    account->SetIntParam("XPos", player.homeX);
    account->SetIntParam("YPos", player.homeY);
    account->SetIntParam("HomeServerID", player.serverId);
    account->SetPlayerTilePos(player.homeX, player.homeY);
    // Map size and game state are settled before the level is created, and the camera can be
    // placed only once the level exists.
    qorex::CMapManager::GetInstance()->SetWildMapSize(player.mapSize);
    qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    logic->SetNextState(5);
    logic->UpdateState();
    qorex::CGameMapLevel* level = logic->CreateLevelMap(qorex::GameMapLevelType_Wild);
    level->SetLevelScale(1);
    level->SetToCamera({static_cast<float>(player.homeX), static_cast<float>(player.homeY)}, true);
    // The map notices reach the core's decoding as they would on the world map.
    for (int command :
         {qorex::kCmdGridInfoNtf, qorex::kCmdTileUpdateNtf, qorex::kCmdSimpleGridViewNtf,
          qorex::kCmdSimpleMapInfo, qorex::kCmdCompressedNtf}) {
        qorex::CQXUtils::SetSecialProcessPacketValue(command, true);
    }
}

}  // namespace polis::test

#include "game/Enum/DataFileType.h"
#include "game/Util/Util.h"
#include "game/hero/hero/hero.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CDataManager.h"

namespace polis::test {

void WorldMapTest::SetUp() {
    for (int table :
         {DataFileMapTile, DataFileTypePVEEnemy, DataFileWarriorData, DataFileMapTemple})
        ASSERT_TRUE(loadShippedTable(table));
    ASSERT_TRUE(loadShippedTable(DataFileItem));
    ASSERT_TRUE(loadShippedTable(qorex::kDataFileText, "text_en.bin", qorex::enDataKeyType_text));
    enterWorldMap(harness, player);
    // The menu bar keeps the home position in globals of its own, so they are set to the same tile
    // as the account's.
    g_MainMenuBar_HomePosX = player.homeX;
    g_MainMenuBar_HomePosY = player.homeY;
    // Entering the map may send packets; dropping them leaves `sent` with those the test itself
    // causes.
    harness.clearSentPackets();
}

qorex::CWildMapBuilding* WorldMapTest::add(const protocol::ProTile& tile) {
    injectTiles(harness, {tile});
    // The position is unpacked from the tile, the reverse of the packing in `base`: 3077 % 1024 =
    // 5 and 3077 / 1024 = 3. The result is null when the map made no actor for it.
    return actorAt(static_cast<int>(tile.common().misc() % 1024),
                   static_cast<int>(tile.common().misc() / 1024));
}

std::vector<std::string> WorldMapTest::sent(int command) const {
    std::vector<std::string> out;
    for (const qorex::Packet& p : harness.sentPackets()) {
        // The bodies stay serialized, in the order sent, and the test parses them as the message
        // it expects.
        if (p.command == command) out.push_back(p.body);
    }
    return out;
}

bool WorldMapTest::tapTile(int x, int y) {
    // The full name is needed: inside the class, plain `tapTile` finds this member, which hides
    // the free function.
    return polis::test::tapTile(x, y, [this](int frames) { harness.runFrames(frames); });
}

bool WorldMapTest::tapTileMenu(int x, int y, const char* labelKey) {
    // The caller gives a text key, and the label is looked up in the loaded table, so it matches
    // what the menu shows without the English wording in the test.
    return polis::test::tapTileMenu(x, y, GetGameTextChar(labelKey),
                                    [this](int frames) { harness.runFrames(frames); });
}

bool WorldMapTest::tapTileMenuPart(int x, int y, int tag) {
    return polis::test::tapTileMenuPart(x, y, tag,
                                        [this](int frames) { harness.runFrames(frames); });
}

void WorldMapTest::setIdleCaptains(int count) {
    std::vector<protocol::BaseHero> heroes;
    for (int i = 0; i < count; ++i) {
        protocol::BaseHero h;
        // Ids start at 1, so a count of 3 gives heroes 1, 2 and 3. A count of 0 hands over an
        // empty list.
        h.set_id(i + 1);
        h.set_status(1);
        heroes.push_back(h);
    }
    Hero_SetHeroList(heroes);
}

}  // namespace polis::test
