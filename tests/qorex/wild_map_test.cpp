// The world map of the core: tile <-> map-point conversions, actors found by tile and sequence
// id and released before they go, the camera model, and the decoding of the map notices.
#include "CProto.pb.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/WildMapDecoder.h"
#include "script/Registry.h"
#include "tests/support/Harness.h"
#include "tests/support/WorldMapFixture.h"

#include <gtest/gtest.h>

#include <zlib.h>
#include <climits>

#include <cmath>
#include <vector>

namespace {

using qorex::CActorManger;
using qorex::CMapManager;
using qorex::CWildMapBuilding;

// Tile coordinates are small whole numbers, which float holds exactly, so the tests can compare
// converted tiles with plain equality.
engine::Vec2 tile(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

// The round trip must return the tile itself, not something near it: a result of 9.9999 would
// truncate to the neighbouring tile. Corners, edges and inner tiles are tried on both sizes, since
// the conversion may depend on the map size.
TEST(WildMap, TileAndMapPointAreExactInversesOnBothSizes) {
    polis::test::Harness harness({.boot = false});
    CMapManager* map = CMapManager::GetInstance();
    for (int size : {512, 1024}) {
        map->SetWildMapSize(size);
        EXPECT_EQ(map->GetWildMapWidth(), size);
        for (int x : {0, 1, 255, size / 2, size - 1}) {
            for (int y : {0, 3, 400 % size, size - 1}) {
                const engine::Vec2 back =
                    map->GetTilePosFromMapPos(map->GetMapPosByTilePos(tile(x, y)));
                EXPECT_EQ(back.x, x);
                EXPECT_EQ(back.y, y);
            }
        }
        // A point inside a tile's diamond gives the tile plus a fraction.
        const engine::Vec2 p = map->GetMapPosByTilePos({10.25f, 20.5f});
        EXPECT_EQ(std::trunc(map->GetTilePosFromMapPos(p).x), 10);
        EXPECT_EQ(std::trunc(map->GetTilePosFromMapPos(p).y), 20);
    }
    map->SetWildMapSize(700);  // no such map
    // An unknown size is ignored and the map keeps the last valid one, 1024 from the loop above.
    EXPECT_EQ(map->GetWildMapWidth(), 1024);
}

TEST(WildMap, GraphicIdsAndTemplesByTile) {
    polis::test::Harness harness({.boot = false});
    CMapManager* map = CMapManager::GetInstance();
    // Ids are stored by (x, y) in that order, so the swapped pair (6, 5) finds nothing. Zero is
    // the answer for a tile without an id as well as for coordinates below or beyond the map, so
    // lookups need no bounds check by the caller.
    map->SetGIDOfTile(5, 6, 1002);
    EXPECT_EQ(map->GetGIDFromTile(5, 6), 1002);
    EXPECT_EQ(map->GetGIDFromTile(6, 5), 0);
    EXPECT_EQ(map->GetGIDFromTile(-1, 5), 0);
    EXPECT_EQ(map->GetGIDFromTile(512, 5), 0);
    map->SetTempleIdOfPos(40, 41, 3);
    EXPECT_EQ(map->GetTempleIdFromPos(40, 41), 3);
    EXPECT_EQ(map->GetTempleIdFromPos(41, 40), 0);
}

// A city and a land actor can share one tile, and each has its own lookup. Removal first calls the
// script's release function, while the actor can still be found, and then drops the actor from
// both the tile and the sequence id lookups.
TEST(WildMap, ActorsAreFoundByTileAndSequenceAndReleasedBeforeRemoval) {
    polis::test::Harness harness({.boot = false});
    CActorManger* actors = CActorManger::GetInstance();
    qorex::WildTileRecord city;
    city.actorType = qorex::enActorType_WildCityBuilding;
    city.tileX = 12;
    city.tileY = 30;
    CWildMapBuilding* a = actors->AddWildMapBuilding(city);
    qorex::WildTileRecord land = city;
    land.actorType = qorex::enActorType_WildLandBuilding;
    CWildMapBuilding* l = actors->AddWildMapBuilding(land);
    ASSERT_NE(a, l);
    EXPECT_EQ(actors->FindWildMapBuildingByTilePos(12, 30), a);
    EXPECT_EQ(actors->FindWildMapLandingByTilePos(12, 30), l);
    EXPECT_EQ(actors->GetWildMapBuildingBySequnceId(a->GetWildMapBuildingSequnceId()), a);
    // The manager places the actor from its tile record; the caller sets no position.
    EXPECT_EQ(a->GetPosition(), CMapManager::GetInstance()->GetMapPosByTilePos(tile(12, 30)));

    std::vector<std::pair<int, int>> released;
    bool foundDuringRelease = false;
    // The registered function stands in for the script side. It looks the actor up from inside the
    // call, which shows that release comes before removal; with the reverse order the lookup would
    // give nullptr.
    script::Registry::instance().define<void(int, int)>(
        "WildMap_ReleaseBuildingActor", [&](int x, int y) {
            released.emplace_back(x, y);
            foundDuringRelease = actors->FindWildMapBuildingByTilePos(x, y) != nullptr;
        });
    // The id is read while the actor still exists, because the pointer is not to be used after the
    // removal.
    const int seq = a->GetWildMapBuildingSequnceId();
    actors->RemoveWildMapBuildingByTilePos(12, 30);
    EXPECT_EQ(released, (std::vector<std::pair<int, int>>{{12, 30}}));
    EXPECT_TRUE(foundDuringRelease);
    EXPECT_EQ(actors->FindWildMapBuildingByTilePos(12, 30), nullptr);
    EXPECT_EQ(actors->GetWildMapBuildingBySequnceId(seq), nullptr);
    // Removing the building leaves the land on the same tile in place, with its pointer unchanged.
    EXPECT_EQ(actors->FindWildMapLandingByTilePos(12, 30), l);
    // With no building left on the tile, the land's removal releases the tile too.
    actors->RemoveWildMapLandingByTilePos(12, 30);
    EXPECT_EQ(released.size(), 2u);
}

TEST(WildMap, CoordinatesOffTheMapNeverStandForAnotherTile) {
    polis::test::Harness harness({.boot = false});
    CActorManger* actors = CActorManger::GetInstance();
    qorex::WildTileRecord city;
    city.actorType = qorex::enActorType_WildCityBuilding;
    city.tileX = 1;
    city.tileY = 1;
    CWildMapBuilding* a = actors->AddWildMapBuilding(city);
    const struct {
        int x, y;
    } misses[] = {{1025, 0}, {1, 1 + (1 << 22)}, {-1023, 2}, {INT_MAX, INT_MAX}, {INT_MIN, -1}};
    for (const auto& m : misses) {
        EXPECT_EQ(actors->FindWildMapBuildingByTilePos(m.x, m.y), nullptr) << m.x << "," << m.y;
    }
    EXPECT_EQ(actors->FindWildMapBuildingByTilePos(1, 1), a);
}

// The camera is a centre point and a zoom. A screen position is the screen centre, here (320,
// 568), plus the map distance from the camera centre times the zoom. No frames run until the glide
// at the end, so the first checks see the model change at once.
TEST(WildMap, CameraModelMapsThroughCentreAndZoom) {
    polis::test::Harness harness({.boot = false});
    polis::test::enterWorldMap(harness);
    qorex::CGameMapLevel* level = qorex::CGameLogic::GetInstance()->GetCurGameMapLevel();
    const engine::Vec2 home = CMapManager::GetInstance()->GetMapPosByTilePos(tile(100, 100));
    EXPECT_EQ(qorex::CQXUtils::GetScreenPosition(home), (engine::Vec2{320, 568}));
    EXPECT_EQ(qorex::CQXUtils::GetCurCenterTilePos(), tile(100, 100));
    level->SetLevelScale(0.5f);
    // At zoom 0.5 a point 100 map units to the right lies 50 pixels right of the centre, 320 + 50
    // = 370. ScreenToMap must undo exactly this, or a touch would land on another tile.
    EXPECT_EQ(qorex::CQXUtils::GetScreenPosition({home.x + 100, home.y}), (engine::Vec2{370, 568}));
    EXPECT_EQ(level->ScreenToMap({370, 568}), (engine::Vec2{home.x + 100, home.y}));
    EXPECT_TRUE(qorex::CQXUtils::CheckTileInCurrentScreen(100, 100, 0));
    EXPECT_FALSE(qorex::CQXUtils::CheckTileInCurrentScreen(140, 100, 0));
    // The offset is in screen pixels whatever the zoom: home goes from (320, 568) to (340, 558).
    // Taken as map units at zoom 0.5, it would have moved by only 10 and 5. The move is also
    // recorded on the level, though its effect on the model does not wait for the duration.
    qorex::CQXUtils::MoveCameraByOffset(20, -10, 0.2, false, "");
    ASSERT_EQ(level->GetOffsetMoves().size(), 1u);
    EXPECT_EQ(level->GetOffsetMoves()[0].dx, 20);
    EXPECT_EQ(qorex::CQXUtils::GetScreenPosition(home), (engine::Vec2{340, 558}));

    // A glide ends on its point and zoom, and then calls its callback.
    int ended = 0;
    script::Registry::instance().define<void()>("WildMapTest_MoveEnd", [&] { ++ended; });
    // The callback is passed by its registered name. The glide starts from the shifted camera at
    // zoom 0.5, so it has to bring back the centre and change the zoom together.
    qorex::CQXUtils::FocusDestinationToScreenCenter(home, 0.8f, 0.2, "WildMapTest_MoveEnd");
    harness.runFrames(10);
    // Exactly one call, even if frames go on after the glide has ended.
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(qorex::CQXUtils::GetCurrentLevelScale(), 0.8f);
    EXPECT_EQ(qorex::CQXUtils::GetScreenPosition(home), (engine::Vec2{320, 568}));
}

// One grid notice carries ten tiles, and the part that is filled in each tile decides the kind of
// actor made from it. The checks then read fields back through the getters, so a field decoded
// into the wrong place shows up as a wrong number.
TEST(WildMapDecoding, GridNoticesBecomeActorsOfEachKind) {
    polis::test::Harness harness({.boot = false});
    polis::test::enterWorldMap(harness);
    protocol::ProTile city = polis::test::cityTile(10, 11, 2002, 44, "Nike", "ABC");
    // Two heroes in a known order: the count must be 2, and index 1 must give 9, since indexes
    // start at 0.
    city.mutable_city()->add_herolist()->set_heroid(7);
    city.mutable_city()->add_herolist()->set_heroid(9);
    protocol::ProTile gathered = polis::test::resTile(20, 21, 12, 500, 800, 3003, 55);
    gathered.mutable_res()->set_myheroid(4);
    // This tile differs from the gathered one by having a rebel part. An assigned message counts
    // as present in protobuf even with no field set, and that presence alone puts the resource
    // tile in the rebel state.
    protocol::ProTile held = polis::test::resTile(22, 21, 10, 1, 1);
    *held.mutable_rebel() = protocol::ProRebelTile();
    polis::test::injectTiles(
        harness,
        {city, gathered, held, polis::test::rebelTile(30, 31, 101, 3, 2, 0, 50),
         polis::test::rebelTile(32, 31, 101, 3, 0), polis::test::templeTile(40, 41, 0, 0, 3),
         polis::test::landTile(50, 51, 2002, 44, 3003, 55), polis::test::fortTile(60, 61, 3003, 55),
         polis::test::royalTile(511, 511), polis::test::allianceBuildingTile(70, 71, 44)});
    // Ten tiles, ten actors: the land actor is counted too, though it is found through its own
    // lookup.
    EXPECT_EQ(CActorManger::GetInstance()->GetWildMapBuildingCount(), 10);

    CWildMapBuilding* c = polis::test::actorAt(10, 11);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetType(), qorex::enActorType_WildCityBuilding);
    EXPECT_EQ(c->GetOwnderUserId(), 2002);
    EXPECT_EQ(c->GetAllianceId(), 44);
    EXPECT_EQ(c->GetCityOwnerName(), "Nike");
    EXPECT_EQ(c->GetCityAllianceNameAbbr(), "ABC");
    EXPECT_EQ(c->GetCityHeroCount(), 2);
    EXPECT_EQ(c->GetCityHeroIDByIndex(1), 9);
    EXPECT_EQ(c->GetMaxWallEndure(), 1000);

    CWildMapBuilding* r = polis::test::actorAt(20, 21);
    EXPECT_EQ(r->GetType(), qorex::enActorType_WildResBuilding);
    EXPECT_EQ(r->GetResTileType(), 12);
    EXPECT_EQ(r->GetResCnt(), 500);
    EXPECT_EQ(r->GetResMaxCnt(), 800);
    EXPECT_EQ(r->GetResOwner(), 3003);
    // The owner and alliance of the one gathering are kept apart from the viewer's own hero id,
    // which is set separately on the notice.
    EXPECT_EQ(r->GetResOwnerAllianceID(), 55);
    EXPECT_EQ(r->GetResMyHeroID(), 4);
    EXPECT_FALSE(r->GetInRebelState());
    EXPECT_TRUE(polis::test::actorAt(22, 21)->GetInRebelState());

    EXPECT_EQ(polis::test::actorAt(30, 31)->GetType(), qorex::enActorType_WildSingleWarrior);
    // The rebel built with 0 and 50 as its last figures reads as dead, while the one that leaves
    // them at the helper's defaults does not.
    EXPECT_TRUE(polis::test::actorAt(30, 31)->IsArmyAllDie());
    EXPECT_EQ(polis::test::actorAt(30, 31)->GetRebelStat(), 2);
    EXPECT_FALSE(polis::test::actorAt(32, 31)->IsArmyAllDie());
    EXPECT_EQ(polis::test::actorAt(40, 41)->GetType(), qorex::enActorType_WildTempleBuilding);
    // A temple notice has two results: the actor, and the temple id stored in the map manager
    // under the same tile.
    EXPECT_EQ(CMapManager::GetInstance()->GetTempleIdFromPos(40, 41), 3);
    CWildMapBuilding* land = CActorManger::GetInstance()->FindWildMapLandingByTilePos(50, 51);
    ASSERT_NE(land, nullptr);
    // The land tile names two parties, 2002 of alliance 44 and 3003 of alliance 55; the troop
    // owner must be the second, not the land's owner.
    EXPECT_EQ(land->GetLandTroopOwner(), 3003);
    EXPECT_EQ(polis::test::actorAt(60, 61)->GetFortGarrisonAllianceID(), 55);
    // Tile (511, 511) is the last one of a 512 map, so the bounds check must still let it in.
    EXPECT_EQ(polis::test::actorAt(511, 511)->GetType(), qorex::enActorType_WildRoyalBuilding);
    EXPECT_EQ(polis::test::actorAt(70, 71)->GetType(), qorex::enActorType_WildAllianceBuilding);
}

TEST(WildMapDecoding, UpdatesReplaceAndEmptyTilesAndCompressedCopiesDecodeTheSame) {
    polis::test::Harness harness({.boot = false});
    polis::test::enterWorldMap(harness);
    polis::test::injectTiles(harness, {polis::test::resTile(20, 21, 12, 500, 800)});
    CWildMapBuilding* r = polis::test::actorAt(20, 21);
    const int seq = r->GetWildMapBuildingSequnceId();
    harness.injectPacket(qorex::kCmdTileUpdateNtf,
                         polis::test::updateBody(polis::test::resTile(20, 21, 12, 300, 800)));
    // An update writes into the existing actor. A new actor would break pointers and sequence ids
    // that others already hold for this tile.
    EXPECT_EQ(polis::test::actorAt(20, 21), r);  // the same actor, newer record
    EXPECT_EQ(r->GetResCnt(), 300);
    EXPECT_EQ(r->GetWildMapBuildingSequnceId(), seq);

    protocol::ProTile empty;
    // A tile with a position and no object part means the tile is now empty. The position is
    // packed as y * 1024 + x, here 21524, with a row length of 1024 even on a 512 map.
    empty.mutable_common()->set_misc(21 * 1024 + 20);
    harness.injectPacket(qorex::kCmdTileUpdateNtf, polis::test::updateBody(empty));
    EXPECT_EQ(polis::test::actorAt(20, 21), nullptr);

    const std::string grid = polis::test::gridBody({polis::test::cityTile(5, 6, 9, 0)});
    // compressBound gives the largest size the output can need. compress then reads packedLen as
    // the room available and overwrites it with the length used.
    std::string packed(compressBound(grid.size()), '\0');
    uLongf packedLen = packed.size();
    ASSERT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &packedLen,
                       reinterpret_cast<const Bytef*>(grid.data()), grid.size()),
              Z_OK);
    // Cut to the used length, or the unused zero bytes would travel as part of the compressed
    // data.
    packed.resize(packedLen);
    protocol::CompressedInfo compressed;
    // The wrapper carries the unpacked size and the command of the notice inside, so the decoder
    // knows how much room to make and which handler gets the result.
    compressed.set_origsize(static_cast<int>(grid.size()));
    compressed.set_api(qorex::kCmdGridInfoNtf);
    compressed.set_data(packed);
    // Partial serialization skips protobuf's check for required fields, so setting just the fields
    // the decoder needs is enough.
    harness.injectPacket(qorex::kCmdCompressedNtf, compressed.SerializePartialAsString());
    ASSERT_NE(polis::test::actorAt(5, 6), nullptr);
    EXPECT_EQ(polis::test::actorAt(5, 6)->GetOwnderUserId(), 9);

    protocol::SimpleMap size;
    size.set_simplemap(1024);
    // The size notice takes effect on the map manager directly, with no need to enter the map
    // again.
    harness.injectPacket(qorex::kCmdSimpleMapInfo, size.SerializePartialAsString());
    EXPECT_EQ(CMapManager::GetInstance()->GetWildMapWidth(), 1024);
}

// A monster kept for a march outlives a notice of its tile as empty until the keep is lifted;
// another kind of object on an emptied tile goes at once.
TEST(WildMapDecoding, AKeptMonsterStaysOnAnEmptiedTileUntilReleased) {
    polis::test::Harness harness({.boot = false});
    polis::test::enterWorldMap(harness);
    polis::test::injectTiles(harness, {polis::test::rebelTile(30, 31, 101, 3, 0),
                                       polis::test::resTile(20, 21, 12, 500, 800)});
    ASSERT_NE(polis::test::actorAt(30, 31), nullptr);
    ASSERT_NE(polis::test::actorAt(20, 21), nullptr);
    // The keep is a flag on the actor, checked when an empty notice arrives. The resource tile has
    // it explicitly off, so the two identical notices below must end differently.
    polis::test::actorAt(30, 31)->SetWillNotRemove(true);
    polis::test::actorAt(20, 21)->SetWillNotRemove(false);
    auto empty = [&](int x, int y) {
        protocol::ProTile tile;
        tile.mutable_common()->set_misc(y * 1024 + x);
        harness.injectPacket(qorex::kCmdTileUpdateNtf, polis::test::updateBody(tile));
    };
    empty(30, 31);
    empty(20, 21);
    ASSERT_NE(polis::test::actorAt(30, 31), nullptr);
    EXPECT_EQ(polis::test::actorAt(20, 21), nullptr);
    polis::test::actorAt(30, 31)->SetWillNotRemove(false);
    // The first empty notice was passed over while the keep stood, so the tile is reported empty
    // once more before the actor is expected to be gone.
    empty(30, 31);
    EXPECT_EQ(polis::test::actorAt(30, 31), nullptr);
}

TEST(WildMapDecoding, BrokenBodiesAndOffMapTilesChangeNothing) {
    polis::test::Harness harness({.boot = false});
    polis::test::enterWorldMap(harness);
    // The length is given explicitly so that the string holds exactly these three bytes. The
    // second byte announces 127 bytes of content and only one follows.
    harness.injectPacket(qorex::kCmdGridInfoNtf, std::string("\x0a\x7f\x01", 3));  // cut short
    // Each byte has the varint continuation bit set, so the first field tag never ends and parsing
    // fails.
    harness.injectPacket(qorex::kCmdTileUpdateNtf, std::string("\xff\xff\xff", 3));
    // Column 600 fits the 1024 row length of a packed position, so it unpacks without trouble;
    // only a check against the current map width of 512 can turn it away.
    polis::test::injectTiles(harness, {polis::test::cityTile(600, 6, 9, 0)});  // 512 map
    protocol::CompressedInfo bomb;
    // The body claims to unpack to 64 MiB but holds a single byte that is no zlib stream. The
    // declared size must not be taken as proof of what the data contains.
    bomb.set_origsize(64 << 20);
    bomb.set_api(qorex::kCmdGridInfoNtf);
    bomb.set_data("x");
    harness.injectPacket(qorex::kCmdCompressedNtf, bomb.SerializePartialAsString());
    EXPECT_EQ(CActorManger::GetInstance()->GetWildMapBuildingCount(), 0);
}

TEST(WildMapDecoding, NoticesKeptBeforeTheWorldMapAreDecodedOnEntry) {
    polis::test::Harness harness({.boot = false});
    // Marks grid notices to be kept while the world map is not yet entered. Without the kept copy,
    // tiles sent during the change of scene would be missing from the map.
    qorex::CQXUtils::SetSecialProcessPacketValue(qorex::kCmdGridInfoNtf, true);
    polis::test::injectTiles(harness, {polis::test::cityTile(5, 6, 9, 0)});
    EXPECT_EQ(polis::test::actorAt(5, 6), nullptr);
    // The notice waits undecoded: no actor exists yet, and one packet is held. Entering the world
    // map then decodes it with no new notice from the server.
    EXPECT_EQ(qorex::ClientSinkCallbackMgr::GetInstance()->MapPacketCount(), 1u);
    polis::test::enterWorldMap(harness);
    EXPECT_NE(polis::test::actorAt(5, 6), nullptr);
}

}  // namespace
