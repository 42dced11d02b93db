// A loaded main city with the real menu bar open and 200 running progress records: what one host
// frame costs, and what one rebuild of the progress rows costs (the rebuild runs on every
// progress notification).
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/maincity/maincity.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CProgManager.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int64_t kNow = 1'800'000'000'000;
constexpr int kRecords = 200;

// The city entered, the bar open, and 200 records: builds, training, research, healing, wall
// defenders and marches in turn, ending over the next hours.
void loadCity(polis::test::Harness& harness) {
    polis::test::PageProbe::freshScreen();
    polis::test::loadFixtureTables(
        "menubar", {{DataFileGdConst, "GdConstData.bin", qorex::enDateKeyType_strKey},
                    {DataFileQuest, "QuestData.bin", qorex::enDateKeyType_oneKey},
                    {DataFileText, "text_en.bin", qorex::enDataKeyType_text}});
    harness.clock().set(kNow);
    qorex::CAccountData::GetInstance()->SetInt64Param("ID", 1001);
    static constexpr int kKinds[] = {qorex::enProgType_Build,    qorex::enProgType_Troops,
                                     qorex::enProgType_Research, qorex::enProgType_Treat,
                                     qorex::enProgType_Wall,     qorex::enProgType_March};
    for (int i = 0; i < kRecords; ++i) {
        auto record = qorex::CProgData::create();
        qorex::QXProperty* bag = record->GetSubParam();
        const int kind = kKinds[i % 6];
        bag->SetInt("ProgType", kind);
        bag->SetInt("ProgID", i + 1);
        bag->SetInt64("ProgStart", kNow - 1000);
        bag->SetInt64("ProgEnd", kNow + 60'000 * (i + 1));
        if (kind == qorex::enProgType_March) {
            bag->SetInt("MarchType", i % 2 == 0 ? MARCH_SCOUT : MARCH_RALLY);
            bag->SetInt64("UserID", 1001);
        }
        qorex::CProgManager::GetInstance()->AddProgData(std::move(record));
    }
    // Nineteen buildings, one of each kind, standing in the city scene.
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    for (int type = 1; type <= 19; ++type)
        account->AddBuildingInfoScript(type, type, 0, 5, type, 0, 0, 0);
    qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    logic->CreateLevelMap(GameMapLevelType_City);
    maincity_setCityBuildings();
    logic->SetNextState(enGameState_MainCity);
    logic->UpdateState();
    MainMenuBar_OpenMainMenuBarForState(enGameState_MainCity);
}

void BM_CityFrameWithMenuBarAnd200Progress(benchmark::State& state) {
    polis::test::Harness harness;
    loadCity(harness);
    for (auto _ : state) harness.runFrames(1);
    state.counters["rows"] = MainMenuBar_GetCachedRowCount();
    state.counters["buildings"] = qorex::CActorManger::GetInstance()->GetMainCityBuildingLen();
}
BENCHMARK(BM_CityFrameWithMenuBarAnd200Progress);

void BM_ProgressRowRebuildWith200Records(benchmark::State& state) {
    polis::test::Harness harness;
    loadCity(harness);
    for (auto _ : state) MainMenu_RefreshBuildProgressBar();
    state.counters["rows"] = MainMenuBar_GetCachedRowCount();
}
BENCHMARK(BM_ProgressRowRebuildWith200Records);

// One rebuild a frame: what a lone progress notice costs (a rebuild asked again within the same
// frame rewrites only what changed), less the frame itself (BM_CityFrameWithMenuBarAnd200Progress).
void BM_ProgressRowRebuildOncePerFrameWith200Records(benchmark::State& state) {
    polis::test::Harness harness;
    loadCity(harness);
    for (auto _ : state) {
        MainMenu_RefreshBuildProgressBar();
        harness.runFrames(1);
    }
    state.counters["rows"] = MainMenuBar_GetCachedRowCount();
}
BENCHMARK(BM_ProgressRowRebuildOncePerFrameWith200Records);

}  // namespace
