// The troop pages' drag costs: one event of the training page's amount slider as the player drags
// it (a millisecond apart, so the throttle lets one refresh in twenty through) against every
// event refreshing; one drag event of a hospital row among sixteen, rebalancing the others; and
// the opening of the training page; a heal notification of thousands of wounded lines with the
// hospital page open.
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/ui/troops/Hospital_Repair/HospitalPage.h"
#include "game/ui/troops/SoldierCamp_Train/SoldierCamp_Train.h"
#include "tests/support/PageProbe.h"
#include "tests/support/TroopsFixture.h"

#include "CProto.pb.h"

#include <benchmark/benchmark.h>

namespace {

// The troops' fixture as a benchmark's set-up: tables, a range at level 20, resources.
struct TroopsBench : polis::test::TroopsFixture {
    TroopsBench() {
        SetUp();
        addBuilding(MainCity_Type_ArcheryRange, 20);
        setResources(1e7, 1e7, 1e7, 1e7);
    }
    ~TroopsBench() override { TearDown(); }
    void TestBody() override {}
    void tick(int64_t ms) { harness.clock().advance(ms); }
    void inject(int command, const std::string& body) { harness.injectPacket(command, body); }
    // Wounded of every troop kind and the resources to heal part of them.
    void woundEveryKind() {
        setResources(5000, 5000, 5000, 5000);
        for (int troop = 1; troop <= 16; ++troop) addWounded(troop, 200);
    }
};

engine::Slider* trainSlider() {
    return UI_GetSlider(UI_GetNode(UI_GetPageLayerByName(kSoldierCampTrainPage), kTrainAmountPanel),
                        kTrainSlider);
}

void dragTraining(benchmark::State& state, int64_t msPerEvent) {
    TroopsBench bench;
    SoldierCamp_Train_OpenTrainPage(MainCity_Type_ArcheryRange);
    engine::Slider* slider = trainSlider();
    int percent = 0;
    for (auto _ : state) {
        bench.tick(msPerEvent);
        percent = (percent + 7) % slider->getMaxPercent();
        slider->dragTo(percent + 1);
    }
}

void BM_TrainSliderDragThrottled(benchmark::State& state) {
    dragTraining(state, 1);
}
BENCHMARK(BM_TrainSliderDragThrottled)->Unit(benchmark::kMicrosecond);

void BM_TrainSliderDragEveryEventRefreshing(benchmark::State& state) {
    dragTraining(state, 20);
}
BENCHMARK(BM_TrainSliderDragEveryEventRefreshing)->Unit(benchmark::kMicrosecond);

void BM_HospitalRowDragAmongSixteen(benchmark::State& state) {
    TroopsBench bench;
    bench.woundEveryKind();
    Hospital_Repair_OpenRepairPage();
    engine::Widget* page = UI_GetPageLayerByName(kHospitalRepairPage);
    Hospital_Repair_HealAllRows();
    engine::Widget* row = UI_GetListView(page, kHospitalList)->getItem(0);
    engine::Slider* slider = UI_GetSlider(row, 203);
    int percent = 0;
    for (auto _ : state) {
        bench.tick(20);
        percent = (percent + 7) % std::max(slider->getMaxPercent(), 1);
        slider->dragTo(percent + 1);
    }
}
BENCHMARK(BM_HospitalRowDragAmongSixteen)->Unit(benchmark::kMicrosecond);

void BM_OpenTheTrainingPage(benchmark::State& state) {
    TroopsBench bench;
    for (auto _ : state) {
        SoldierCamp_Train_OpenTrainPage(MainCity_Type_ArcheryRange);
        polis::test::PageProbe::frame(0.5);  // the close of the page before it ends
    }
}
BENCHMARK(BM_OpenTheTrainingPage)->Unit(benchmark::kMicrosecond);

// A heal notification of `lines` wounded lines (the sixteen kinds over and over, or as many kinds
// as lines) taken while the hospital page is open, which rebuilds its rows.
void hospitalLines(benchmark::State& state, bool distinctKinds) {
    TroopsBench bench;
    bench.woundEveryKind();
    protocol::RepairFactoryInfo ntf;
    for (int64_t i = 0; i < state.range(0); ++i) {
        protocol::ProArmyInfo* line = ntf.add_pendinglist();
        line->set_armytype(distinctKinds ? static_cast<int>(i + 1) : static_cast<int>(i % 16 + 1));
        line->set_armycount(20);
    }
    const std::string body = ntf.SerializeAsString();
    Hospital_Repair_OpenRepairPage();
    for (auto _ : state) {
        bench.inject(REPAIR_NTF, body);
        Hospital_Repair_RepairNtfRefresh();
    }
    state.counters["rows"] = static_cast<double>(Hospital_Repair_GetRows().size());
}

void BM_HospitalNotificationOfRepeatedKinds(benchmark::State& state) {
    hospitalLines(state, false);
}
BENCHMARK(BM_HospitalNotificationOfRepeatedKinds)
    ->Arg(2000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond);

void BM_HospitalNotificationOfDistinctKinds(benchmark::State& state) {
    hospitalLines(state, true);
}
BENCHMARK(BM_HospitalNotificationOfDistinctKinds)
    ->Arg(2000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
