// The world map's lookups on a full big map, and one host frame on the world map.
#include "game/SceneMap/worldmap_view/worldmap_view.h"
#include "qorex/CActorManger.h"
#include "qorex/CMapManager.h"
#include "qorex/CWildMapBuilding.h"
#include "tests/support/Harness.h"
#include "tests/support/WorldMapFixture.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// 50,000 actors spread over a 1024 x 1024 map (every 20th tile), looked up at random tiles,
// about one in twenty a hit.
void fill(std::vector<std::pair<int, int>>& probes) {
    // The size is set before the actors are added, and it matches the 1024 used below to split an
    // index into column and row.
    qorex::CMapManager::GetInstance()->SetWildMapSize(1024);
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    for (int i = 0; i < 50'000; ++i) {
        qorex::WildTileRecord r;
        r.actorType =
            i % 2 ? qorex::enActorType_WildCityBuilding : qorex::enActorType_WildResBuilding;
        // i * 20 is a running tile index, cut into a column and a row. For i = 52 it is 1040,
        // which gives tile (16, 1). The last actor lands on (556, 976), so all of them fit on the
        // map and no two share a tile.
        r.tileX = (i * 20) % 1024;
        r.tileY = (i * 20) / 1024;
        actors->AddWildMapBuilding(r);
    }
    // The fixed seed repeats the same probes on each run with the same standard library, which
    // keeps results comparable.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> tile(0, 1023);
    for (int i = 0; i < 4096; ++i) probes.emplace_back(tile(rng), tile(rng));
}

void BM_FindWildMapBuildingByTilePos(benchmark::State& state) {
    polis::test::Harness harness({.boot = false});
    std::vector<std::pair<int, int>> probes;
    fill(probes);
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index at the 4096 probes that fill made. Drawing them beforehand
        // keeps the random generator out of the timing.
        const auto& [x, y] = probes[i++ & 4095];
        benchmark::DoNotOptimize(actors->FindWildMapBuildingByTilePos(x, y));
    }
}
BENCHMARK(BM_FindWildMapBuildingByTilePos);

void BM_GetWildMapBuildingBySequnceId(benchmark::State& state) {
    polis::test::Harness harness({.boot = false});
    std::vector<std::pair<int, int>> probes;
    fill(probes);
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    // Tile (0, 0) holds the first actor fill added, so its number is the base of the range. The
    // loop counts on the numbers being consecutive from there: it asks for first to first +
    // 49,999, then starts again.
    const int first = actors->FindWildMapBuildingByTilePos(0, 0)->GetWildMapBuildingSequnceId();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(actors->GetWildMapBuildingBySequnceId(first + (i++ % 50'000)));
    }
}
BENCHMARK(BM_GetWildMapBuildingBySequnceId);

void BM_TileAndMapPointRoundTrip(benchmark::State& state) {
    polis::test::Harness harness({.boot = false});
    qorex::CMapManager* map = qorex::CMapManager::GetInstance();
    map->SetWildMapSize(1024);
    int i = 0;
    for (auto _ : state) {
        // The low ten bits of i are the column and the next ten the row, so i = 1025 gives tile
        // (1, 1). The walk covers all 1,048,576 tiles before it repeats.
        const engine::Vec2 p = map->GetMapPosByTilePos(
            {static_cast<float>(i & 1023), static_cast<float>((i >> 10) & 1023)});
        benchmark::DoNotOptimize(map->GetTilePosFromMapPos(p));
        ++i;
    }
}
BENCHMARK(BM_TileAndMapPointRoundTrip);

// One host frame on the world map with 50 armies and 50 buildings with their overlays on
// screen around the home tile, and the layer loaded.
void BM_WorldMapFrameWith50ArmiesOnScreen(benchmark::State& state) {
    polis::test::Harness harness;
    polis::test::enterWorldMap(harness);
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    std::vector<protocol::ProTile> tiles;
    // The cities form a block ten wide and five high, columns 95 to 104 and rows 95 to 99. City
    // 37, for example, stands on (102, 98).
    for (int i = 0; i < 50; ++i) {
        tiles.push_back(
            polis::test::cityTile(95 + i % 10, 95 + i / 10, 3000 + i, i % 3, "City", "ABC"));
        actors->CreateArmy(1000 + i);
    }
    // The tiles go in before the overlays are set, because the next loop looks up each city's
    // actor by its tile.
    polis::test::injectTiles(harness, tiles);
    for (int i = 0; i < 50; ++i)
        WoldMapMsg_SetCityCommUI(polis::test::actorAt(95 + i % 10, 95 + i / 10));
    // Untimed frames let the work that follows the set-up happen before measuring.
    harness.runFrames(10);
    for (auto _ : state) harness.runFrames(1);
}
BENCHMARK(BM_WorldMapFrameWith50ArmiesOnScreen);

}  // namespace
