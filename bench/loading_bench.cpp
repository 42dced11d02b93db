// What the loading costs per frame: the slowest frame of a change of map behind the clouds (city
// to world map and back), and the loading page's refresh that runs after every step.
#include "game/Enum/enumdata.h"
#include "game/gamestate/loadstate/loadstate.h"
#include "game/ui/loading/Loading/Loading.h"
#include "qorex/CGameLogic.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

int state() {
    return qorex::CGameLogic::GetInstance()->GetCurrentStateType();
}

// Frames until the state is `target`, keeping the longest frame's time in microseconds.
double framesUntil(polis::test::Harness& harness, int target, double& longestUs) {
    int frames = 0;
    while (state() != target && frames++ < 400) {
        const auto start = std::chrono::steady_clock::now();
        harness.runFrames(1);
        const auto us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count();
        longestUs = std::max(longestUs, us);
    }
    harness.advance(1100);  // the clouds open
    return frames;
}

void BM_CityToWorldMapAndBack(benchmark::State& bench) {
    polis::test::PageProbe::useSourceLayouts();
    polis::test::Harness harness;
    gamestate_Start_load_MainCity(enLoadMainCity_FromLogin);
    double longest = 0;
    framesUntil(harness, enGameState_MainCity, longest);
    longest = 0;
    for (auto _ : bench) {
        Loading_MistClose(gamestate_Start_load_WorldMap, kCityMistCloseFrom, kCityMistCloseTo);
        framesUntil(harness, enGameState_WildMap, longest);
        Loading_MistClose([] { gamestate_Start_load_MainCity(0); }, kWorldMistCloseFrom,
                          kWorldMistCloseTo);
        framesUntil(harness, enGameState_MainCity, longest);
    }
    bench.counters["longest_frame_us"] = longest;
}
BENCHMARK(BM_CityToWorldMapAndBack)->Unit(benchmark::kMillisecond);

void BM_LoadingPageRefresh(benchmark::State& bench) {
    polis::test::PageProbe::useSourceLayouts();
    polis::test::Harness harness;
    gamestate_Start_logout();
    for (auto _ : bench) Loading_Refresh();
}
BENCHMARK(BM_LoadingPageRefresh);

}  // namespace
