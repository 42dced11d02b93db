// World-map fixtures: tile records as the server sends them, the bodies of the map notices, a
// harness set-up that stands on the world map (state 5, a world-map scene, a logged-in player),
// and the player's taps on a tile and its ring menu (shared with the end-to-end harness).
#pragma once

#include "CProto1.pb.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qorex {
class CWildMapBuilding;
}

namespace polis::test {

class Harness;

// Tile records by kind, at tile (x, y), filled with the fields each kind reads.
protocol::ProTile cityTile(int x, int y, int64_t owner, int alliance, const std::string& name = "",
                           const std::string& abbr = "");
protocol::ProTile resTile(int x, int y, int tileType, int amount, int capacity,
                          int64_t gatherer = 0, int gathererAlliance = 0);
protocol::ProTile rebelTile(int x, int y, int cfgId, int level, int stat, int64_t hp = 100,
                            int64_t maxHp = 100);
protocol::ProTile templeTile(int x, int y, int64_t owner, int alliance, int templeId = 1);
protocol::ProTile landTile(int x, int y, int64_t owner, int alliance, int64_t troopOwner = 0,
                           int troopAlliance = 0);
protocol::ProTile fortTile(int x, int y, int64_t garrison = 0, int garrisonAlliance = 0);
protocol::ProTile royalTile(int x, int y);
protocol::ProTile allianceBuildingTile(int x, int y, int alliance);
// The tile with the god of its party (a gatherer's, a temple's or land's owner), whose badge the
// ring menu shows.
protocol::ProTile withPartyGod(protocol::ProTile tile, int god = 1);

// The GRID_INFO_NTF body of the tiles, and the TILE_UPDATE_NTF body of one.
std::string gridBody(const std::vector<protocol::ProTile>& tiles);
std::string updateBody(const protocol::ProTile& tile);

// Hands the tiles to the core's map decoding, as a GRID_INFO_NTF packet would.
void injectTiles(Harness& harness, const std::vector<protocol::ProTile>& tiles);
// The actor of a tile (building first, then land), or nullptr.
qorex::CWildMapBuilding* actorAt(int x, int y);

// The player as the world map sees them.
struct WorldPlayer {
    int64_t id = 1001;
    int alliance = 0;
    int homeX = 100, homeY = 100;
    int serverId = 7;
    int mapSize = 512;
};
// The player's tap on the middle of tile (x, y) of the world map, through the touch dispatcher
// where the camera shows it: the camera is put on the tile first when it lies near the screen's
// edges (where the menu bar is). `runFrames` runs that many engine frames (the end-to-end
// fixture's serve the server too). False when the tap did not reach the map.
bool tapTile(int x, int y, const std::function<void(int)>& runFrames);
// tapTile, then, once the ring menu has bloomed, a press on its shown action button whose label
// reads `label`. False when no shown button has it or a tap or press did not reach its control.
bool tapTileMenu(int x, int y, const std::string& label, const std::function<void(int)>& runFrames);
// tapTile, then, once the ring menu has bloomed, a press on its widget of that tag (the god
// badge, the share button). False when a tap or press did not reach its control.
bool tapTileMenuPart(int x, int y, int tag, const std::function<void(int)>& runFrames);
// The labels of the action buttons the open ring menu shows, in slot order (none without a menu).
std::vector<std::string> tileMenuActions();
// On the open ring menu, once it has bloomed, a press on its shown action button whose label
// reads `label`. False when no shown button has it or the press did not reach it.
bool pressTileMenuAction(const std::string& label, const std::function<void(int)>& runFrames);

// Account data for the player, the world-map state with its scene, the camera on the home tile
// at zoom 1, and the screen at 640 x 1136.
void enterWorldMap(Harness& harness, const WorldPlayer& player = {});

}  // namespace polis::test

#include "qorex/PacketFramer.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace polis::test {

// A test standing on the world map with the world-map fixture tables and texts loaded.
class WorldMapTest : public ::testing::Test {
  protected:
    void SetUp() override;
    // The actor made from the tile record.
    qorex::CWildMapBuilding* add(const protocol::ProTile& tile);
    // Packets of one command sent so far.
    std::vector<std::string> sent(int command) const;
    void setIdleCaptains(int count);
    // tapTile and tapTileMenu with this harness's frames, the button found by its label's text
    // key.
    bool tapTile(int x, int y);
    bool tapTileMenu(int x, int y, const char* labelKey);
    bool tapTileMenuPart(int x, int y, int tag);

    Harness harness;
    WorldPlayer player;
};

}  // namespace polis::test
