// Marches and their armies: one MARCH_NTF fan-out while the client holds 1,000 march records,
// and one host frame on the world map with 50 armies marching.
#include "CProto.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Util/Util.h"
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "tests/support/Harness.h"
#include "tests/support/WorldMapFixture.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The player's own march `id` (army `id`) from the home tile (100, 100) to a tile around it,
// leaving now and arriving `lengthMs` later.
std::string marchNotice(int id, int64_t lengthMs) {
    protocol::MarchNtfInfo notice;
    protocol::SimpleMarch* march = notice.mutable_simplemarch();
    march->set_marchid(id);
    march->set_userid(1001);
    march->set_marchtype(MARCH_OCCUPY);
    const int64_t now = GetCurrServerTime();
    march->set_progstart(now);
    march->set_progend(now + lengthMs);
    march->mutable_srcpos()->set_xpos(100);
    march->mutable_srcpos()->set_ypos(100);
    notice.set_mapgroupid(id);
    notice.set_dstx(60 + id % 80);
    notice.set_dsty(60 + (id / 80) % 80);
    protocol::ProFightTroop* troop = notice.add_troops();
    troop->set_warriorresid(1);
    troop->set_totalcount(1000);
    return notice.SerializeAsString();
}

constexpr int64_t kLongMarchMs = 1'000'000'000;  // the armies never arrive while measured

void BM_MarchNtfFanOutOver1000Records(benchmark::State& state) {
    polis::test::Harness harness;
    polis::test::enterWorldMap(harness);
    for (int id = 1; id <= 1000; ++id)
        harness.injectPacket(MARCH_NTF, marchNotice(id, kLongMarchMs));
    // One march re-timed back and forth: its record, its army and every page the notice reaches.
    const std::string retimes[] = {marchNotice(500, kLongMarchMs - 1000),
                                   marchNotice(500, kLongMarchMs)};
    int i = 0;
    for (auto _ : state) harness.injectPacket(MARCH_NTF, retimes[i++ & 1]);
    state.counters["armies"] = qorex::CActorManger::GetInstance()->GetArmyCount();
}
BENCHMARK(BM_MarchNtfFanOutOver1000Records)->Unit(benchmark::kMicrosecond);

void BM_WorldMapFrameWith50MarchingArmies(benchmark::State& state) {
    polis::test::Harness harness;
    polis::test::enterWorldMap(harness);
    for (int id = 1; id <= 50; ++id) harness.injectPacket(MARCH_NTF, marchNotice(id, kLongMarchMs));
    harness.runFrames(10);
    for (auto _ : state) harness.runFrames(1);
    state.counters["armies"] = qorex::CActorManger::GetInstance()->GetArmyCount();
}
BENCHMARK(BM_WorldMapFrameWith50MarchingArmies)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
