// A burst of the hottest notifications (resources and build timers) handled in the main city with
// the menu bar open (parsed, stored and marked; the marked refreshes run in the next frame),
// against parsing the same bodies alone; and the burst with the frame that refreshes it.
#include "CProto.pb.h"
#include "game/AccountData.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/maincity/maincity.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CQXUtils.h"
#include "script/Registry.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The burst: ten incremental resource changes, two snapshots and four build-timer lists.
std::vector<std::pair<int, std::string>> burst(int64_t now) {
    std::vector<std::pair<int, std::string>> packets;
    for (int i = 0; i < 10; ++i) {
        protocol::SyncResourceInfo sync;
        for (int type : {RES_FOOD, RES_WOOD, RES_IRON}) {
            protocol::SimpleRes* r = sync.add_list();
            r->set_type(type);
            r->set_amount(10'000 + 37 * i + type);
        }
        packets.emplace_back(SYNC_RES_NTF, sync.SerializeAsString());
    }
    for (int i = 0; i < 2; ++i) {
        protocol::ResourceInfo res;
        res.set_food(20'000 + i);
        res.set_energy(20'000 + i);
        res.set_steel(9'000 + i);
        res.set_cash(5'000 + i);
        res.set_diamond(400 + i);
        packets.emplace_back(RES_NTF, res.SerializeAsString());
    }
    for (int i = 0; i < 4; ++i) {
        protocol::BuildProgNtfInfo progs;
        for (int id = 1; id <= 2; ++id) {
            protocol::BuildingProgInfo* p = progs.add_progs();
            p->set_id(id);
            p->set_progstart(now - 1000);
            p->set_progend(now + 60'000 * (id + i));
        }
        packets.emplace_back(BUILD_PROG_NTF, progs.SerializeAsString());
    }
    return packets;
}

struct City {
    // With `buildings` the city scene stands with its building actors, so the build timers get
    // their bars over the buildings as well as the menu bar's refresh.
    explicit City(bool withMenuBar = true, bool buildings = false) {
        polis::test::PageProbe::freshScreen();
        qorex::CAccountData* account = qorex::CAccountData::GetInstance();
        account->SetInt64Param("ID", 1001);
        for (int i = 1; i <= 12; ++i) account->AddBuildingInfoScript(i, i, 0, 3, i, 0, 0, 0);
        if (buildings) {
            qorex::CGameLogic::GetInstance()->CreateLevelMap(GameMapLevelType_City);
            maincity_setCityBuildings();
        }
        qorex::CGameLogic::GetInstance()->SetNextState(qorex::enGameState_MainCity);
        qorex::CGameLogic::GetInstance()->UpdateState();
        if (withMenuBar) {
            script::Registry::instance().call<void(int)>("MainMenuBar_OpenMainMenuBarForState",
                                                         qorex::enGameState_MainCity);
        }
        harness.runFrames(2);
        packets = burst(qorex::CQXUtils::GetCurrentServerTime());
    }
    polis::test::Harness harness;
    std::vector<std::pair<int, std::string>> packets;
};

void BM_NotificationBurstHandledInTheCity(benchmark::State& state) {
    City city;
    for (auto _ : state) {
        for (const auto& [command, body] : city.packets) city.harness.injectPacket(command, body);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(city.packets.size()));
}
BENCHMARK(BM_NotificationBurstHandledInTheCity);

// The same burst with the building actors standing, each burst followed by the frame it arrived
// in (which refreshes what the burst marked, once, and moves the timers, rolls and bars it
// started), against that frame alone.
void BM_NotificationBurstAndItsFrameInTheCityWithBuildings(benchmark::State& state) {
    City city(true, true);
    for (auto _ : state) {
        for (const auto& [command, body] : city.packets) city.harness.injectPacket(command, body);
        city.harness.runFrames(1);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(city.packets.size()));
    state.counters["buildings"] = qorex::CActorManger::GetInstance()->GetMainCityBuildingLen();
}
BENCHMARK(BM_NotificationBurstAndItsFrameInTheCityWithBuildings);

void BM_FrameAloneInTheCityWithBuildings(benchmark::State& state) {
    City city(true, true);
    for (auto _ : state) city.harness.runFrames(1);
}
BENCHMARK(BM_FrameAloneInTheCityWithBuildings);

// The handlers' own share with no page open (nothing is refreshed in either case until a frame).
void BM_NotificationBurstHandledWithNoPageOpen(benchmark::State& state) {
    City city(false);
    for (auto _ : state) {
        for (const auto& [command, body] : city.packets) city.harness.injectPacket(command, body);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(city.packets.size()));
}
BENCHMARK(BM_NotificationBurstHandledWithNoPageOpen);

void BM_NotificationBurstParsedOnly(benchmark::State& state) {
    City city;
    protocol::SyncResourceInfo sync;
    protocol::ResourceInfo res;
    protocol::BuildProgNtfInfo progs;
    for (auto _ : state) {
        for (const auto& [command, body] : city.packets) {
            bool ok = false;
            if (command == SYNC_RES_NTF) ok = sync.ParsePartialFromString(body);
            if (command == RES_NTF) ok = res.ParsePartialFromString(body);
            if (command == BUILD_PROG_NTF) ok = progs.ParsePartialFromString(body);
            benchmark::DoNotOptimize(ok);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(city.packets.size()));
}
BENCHMARK(BM_NotificationBurstParsedOnly);

}  // namespace
