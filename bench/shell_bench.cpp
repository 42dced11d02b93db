// The shell's own costs: a map-state frame of the tick (heartbeat, watchtower and march steps on
// their periods), a frame with device commands to hand out, loading the 51 sample tables (one
// frame of the base loading) and saving the local record.
#include "game/Enum/enumdata.h"
#include "game/GameRecord.h"
#include "game/Gamelogic/Gamelogic.h"
#include "game/gamestate/loadresource.h"
#include "tests/support/Harness.h"

#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/Cjson.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"
#include "tests/support/SourceDir.h"

#include <benchmark/benchmark.h>

namespace {

// The map state with no world in it: only the tick's own work.
void enterEmptyWorldMap(polis::test::Harness& harness) {
    auto& r = script::Registry::instance();
    for (const char* entry : {"gamestate_worldmapstate_Enter", "gamestate_worldmapstate_Leave"})
        r.define<qorex::calls::Plain>(entry, [] {});
    qorex::CGameLogic::GetInstance()->SetNextState(enGameState_WildMap);
    harness.runFrames(1, 0);
}

void BM_WorldMapFrame(benchmark::State& state) {
    polis::test::Harness harness;
    enterEmptyWorldMap(harness);
    for (auto _ : state) harness.runFrames(1);
}
BENCHMARK(BM_WorldMapFrame);

void BM_FrameWithTenDeviceCommands(benchmark::State& state) {
    polis::test::Harness harness;
    script::Registry::instance().define<void(const qorex::Cjson&)>("MaiMenuBar_IAPListPrice",
                                                                   [](const qorex::Cjson&) {});
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i)
            Gamelogic_dealCmd(R"({"cmd":"skuDetails","gems_500":"$4.99"})");
        harness.runFrames(1);
    }
}
BENCHMARK(BM_FrameWithTenDeviceCommands);

void BM_LoadTheFiftyOneTables(benchmark::State& state) {
    polis::test::Harness harness;
    qorex::CDataManager::GetInstance()->SetDataPath(polis::test::sourceDir() + "/assets/data");
    for (auto _ : state) LoadDataFiles();
}
BENCHMARK(BM_LoadTheFiftyOneTables)->Unit(benchmark::kMillisecond);

void BM_SaveTheLocalRecord(benchmark::State& state) {
    polis::test::Harness harness;
    SetAccountInfo("anonymous", "guest-1", "pw", "quillorn_anonymouse:1", 900123);
    for (auto _ : state) SaveGameRecord();
}
BENCHMARK(BM_SaveTheLocalRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
