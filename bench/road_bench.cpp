// The road from start to the main city against the development server in this process, over
// loopback sockets and HTTP: the client thread's CPU time for the whole road (the server's
// threads are not counted), and the resident memory of the process once logged in.
#include "engine/Button.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/gamestate/logostate.h"
#include "qorex/CGameLogic.h"
#include "qorex/Host.h"
#include "script/Log.h"
#include "tests/support/EndToEnd.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

// VmRSS of this process in kilobytes, 0 when unknown.
long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

bool playToMainCity(polis::test::EndToEnd& e2e) {
    qorex::Host::instance().start();
    auto* logic = qorex::CGameLogic::GetInstance();
    return e2e.runUntil(
        [&] {
            if (logic->GetCurrentStateType() == qorex::enGameState_Logo) {
                engine::Widget* splash = UI_GetPageLayerByName(kSplashPage);
                if (engine::Button* enter = splash ? UI_GetButton(splash, kSplashEnter) : nullptr;
                    enter && enter->isVisible()) {
                    enter->fireTouchEvent(engine::TouchEventType::Began);
                    enter->fireTouchEvent(engine::TouchEventType::Ended);
                }
            }
            return logic->GetCurrentStateType() == qorex::enGameState_MainCity;
        },
        5000);
}

void BM_RoadToMainCity(benchmark::State& state) {
    script::log().set_level(spdlog::level::warn);
    long rss = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto e2e = std::make_unique<polis::test::EndToEnd>();
        state.ResumeTiming();
        if (!playToMainCity(*e2e)) {
            state.SkipWithError("the road did not reach the main city");
            break;
        }
        state.PauseTiming();
        rss = residentKb();
        e2e.reset();
        state.ResumeTiming();
    }
    state.counters["rss_after_login_MB"] = static_cast<double>(rss) / 1024.0;
    script::log().set_level(spdlog::level::info);
}
BENCHMARK(BM_RoadToMainCity)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
