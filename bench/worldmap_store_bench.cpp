// The world map's tile store: the heap a tile record costs (bare, and a city with its overlays
// drawn by the layer), a walk of the camera across the big map with a view answered at each
// step (the store's peak stays within the kept blocks), and the tile page's troop list filled
// from an answer of 16,000 troops.
#include "CProto.pb.h"
#include "game/Enum/Cmd.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/SceneMap/worldmap/worldmap_state.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"
#include "qorex/CWildMapBuilding.h"
#include "tests/support/Harness.h"
#include "tests/support/WorldMapFixture.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <vector>

namespace {

size_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

constexpr int kTiles = 2'000;

// Bytes of heap per tile: bare records straight into the store.
void BM_TileRecordBytes(benchmark::State& state) {
    polis::test::Harness harness({.boot = false});
    qorex::CMapManager::GetInstance()->SetWildMapSize(1024);
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    double bytes = 0;
    for (auto _ : state) {
        actors->ClearWildMapActors();
        const size_t before = heapInUse();
        for (int i = 0; i < kTiles; ++i) {
            qorex::WildTileRecord r;
            r.actorType = qorex::enActorType_WildResBuilding;
            r.tileX = i % 1000;
            r.tileY = i / 1000;
            actors->AddWildMapBuilding(r);
        }
        bytes = static_cast<double>(heapInUse() - before) / kTiles;
    }
    state.counters["bytes_per_tile"] = bytes;
}
BENCHMARK(BM_TileRecordBytes)->Iterations(3)->Unit(benchmark::kMillisecond);

// Bytes of heap per city tile as the map notice brings it, the layer drawing its overlays.
void BM_CityTileWithOverlaysBytes(benchmark::State& state) {
    polis::test::Harness harness;
    polis::test::enterWorldMap(harness, {.mapSize = 1024});
    std::vector<protocol::ProTile> tiles;
    for (int i = 0; i < kTiles; ++i)
        tiles.push_back(
            polis::test::cityTile(60 + i % 80, 60 + i / 80, 3000 + i, i % 3, "City", "ABC"));
    double bytes = 0;
    for (auto _ : state) {
        qorex::CActorManger::GetInstance()->ClearWildMapActors();
        const size_t before = heapInUse();
        polis::test::injectTiles(harness, tiles);
        bytes = static_cast<double>(heapInUse() - before) / kTiles;
    }
    state.counters["bytes_per_tile"] = bytes;
}
BENCHMARK(BM_CityTileWithOverlaysBytes)->Iterations(3)->Unit(benchmark::kMillisecond);

// The camera across the 1024 map and back, 12 tiles a step, a 41 x 41 view answered at each
// step: the peak of tiles held and of heap the store took over the walk.
void BM_BrowseTheBigMap(benchmark::State& state) {
    polis::test::Harness harness({.boot = false});
    polis::test::enterWorldMap(harness, {.mapSize = 1024});
    qorex::CGameMapLevel* level = qorex::CGameLogic::GetInstance()->GetCurGameMapLevel();
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    int most = 0;
    size_t peak = 0;
    int steps = 0;
    for (auto _ : state) {
        actors->ClearWildMapActors();
        const size_t before = heapInUse();
        for (int t = 20; t < 1004; t += 12) {
            level->SetToCamera({static_cast<float>(t), static_cast<float>(t)}, true);
            for (int y = t - 20; y <= t + 20; ++y)
                for (int x = t - 20; x <= t + 20; ++x) {
                    qorex::WildTileRecord r;
                    r.actorType = qorex::enActorType_WildResBuilding;
                    r.tileX = x;
                    r.tileY = y;
                    actors->AddWildMapBuilding(r);
                }
            most = std::max(most, actors->GetWildMapBuildingCount());
            peak = std::max(peak, heapInUse() - before);
            ++steps;
        }
    }
    state.counters["peak_tiles"] = most;
    state.counters["peak_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
    state.counters["steps"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BrowseTheBigMap)->Iterations(2)->Unit(benchmark::kMillisecond);

// The tile page's troop list from one answer of 16,000 troops, the page open.
void BM_TroopListOf16000Troops(benchmark::State& state) {
    polis::test::Harness harness;
    polis::test::enterWorldMap(harness);
    qorex::CAccountData::GetInstance()->SetInt64Param("AllianceID", 9);
    polis::test::injectTiles(harness, {polis::test::resTile(100, 101, 10, 5, 10, 2002, 9)});
    qorex::CWildMapBuilding* tile = polis::test::actorAt(100, 101);
    WorldMapState& s = worldmap_State();
    s.m_isClickEmpty = false;
    s.m_currSelMapBuildingSequnceId = tile->GetWildMapBuildingSequnceId();
    s.m_currSelBuildingPosX = 100;
    s.m_currSelBuildingPosY = 101;
    protocol::ResTroopsList list;
    for (int i = 0; i < 16'000; ++i) {
        protocol::ResTroop* t = list.add_troops();
        t->set_maptroopid(i);
        t->set_userid(3000 + i);
        t->set_name("P" + std::to_string(i));
        t->set_trooptotalcnt(10);
    }
    const std::string body = list.SerializePartialAsString();
    for (auto _ : state) harness.injectPacket(GET_RES_TROOPS_ACK, body);
    UI_ClosePageLayerByName(kWorldMapBuildingInfoPage);
}
BENCHMARK(BM_TroopListOf16000Troops)->Unit(benchmark::kMillisecond);

}  // namespace
