// The city's costs on a phone's budget: one host frame of a loaded city (every slot built, 200
// progress records with their bars, the menu bar open), and the ring menu's open.
#include "engine/ScrollView.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/actor/MainCityBuilding.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"
#include "qorex/CProgManager.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"
#include "tests/support/SourceDir.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The first records, as many as the layout has slots, are build records; the rest are shared among
// research, treatment and troop training. The total therefore stays at 200 whatever the layout
// holds.
constexpr int kRecords = 200;
// Records pick from this list with `i % 4`, so the divisor and the number of entries must change
// together.
constexpr int kAttackers[] = {TROOP_INFANTRY, TROOP_CAVALRY, TROOP_ARCHER, TROOP_CATAPULT};

// The demo city's layout with a building on every slot, and 200 running records with bars.
class LoadedCity {
  public:
    // Fills the shared managers rather than members of its own, so a Harness must already be
    // running, and both benchmarks declare theirs first. The order matters: the layout gives the
    // slots, the slots give the account its buildings, and these are in place before the scene is
    // built. Records come next and their bars last.
    LoadedCity() {
        polis::test::PageProbe::freshScreen();
        polis::test::loadFixtureTables(
            "city",
            {{DataFileCityBuildingData, "CityBuildingData.bin", qorex::enDateKeyType_twoKey},
             {DataFileGdConst, "GdConstData.bin", qorex::enDateKeyType_strKey},
             {qorex::kDataFileText, "text_en.bin", qorex::enDataKeyType_text}});
        qorex::CMapManager* map = qorex::CMapManager::GetInstance();
        map->SetCityLayoutFile(polis::test::sourceDir() + "/assets/maps/MainCityLayout.json");
        map->LoadCityLayout();
        qorex::CAccountData* account = qorex::CAccountData::GetInstance();
        for (int i = 0; i < map->GetBuildingPosInfoCount(); ++i) {
            const qorex::CMapPosInfo* slot = map->GetBuildingPosInfoByIndex(i);
            // Building ids run from 1000 in slot order; the build records below use the same
            // numbers to point at their buildings.
            account->AddBuildingInfoScript(1000 + i, slot->GetBuildingType(), 0, 5,
                                           slot->GetPosId(), 0, 0, 0);
        }
        qorex::CGameLogic::GetInstance()
            ->CreateLevelMap(qorex::GameMapLevelType_City)
            ->SetCityBuildings();
        UI_CreatePageLayerByFileName("ui_mainmenubar", EUIOpenAction_None, enZorderMainMenuBar,
                                     true);
        const int64_t now = GetCurrServerTime();
        qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
        for (int i = 0; i < kRecords; ++i) {
            auto record = qorex::CProgData::create();
            qorex::QXProperty* bag = record->GetSubParam();
            // Past the slots the remainder by three decides: record 150 is research, 151 treatment
            // and 152 troops, provided the layout has no more than 150 slots.
            const int kind = i < map->GetBuildingPosInfoCount() ? enProgType_Build
                             : i % 3 == 0                       ? enProgType_Research
                             : i % 3 == 1                       ? enProgType_Treat
                                                                : enProgType_Troops;
            bag->SetInt("ProgType", kind);
            // A build record carries its building's id, so record 7 belongs to building 1007. The
            // other kinds just use their index.
            bag->SetInt("ProgID", kind == enProgType_Build ? 1000 + i : i);
            bag->SetInt64("ProgStart", now);
            // Ends are one second apart, from 3,600 s for record 0 to 3,799 s for record 199. The
            // long long factor keeps the product in 64 bits.
            bag->SetInt64("ProgEnd", now + (3600 + i) * 1000LL);
            bag->SetInt("AttackerType", kAttackers[i % 4]);
            bag->SetInt("Times", 1);
            bag->SetInt("MaxTimes", 5);
            // The manager takes the record over, so neither `record` nor `bag` is used after this.
            progs->AddProgData(std::move(record));
        }
        // Bars are attached only once all the records are stored, because the loop below finds
        // them through the manager, by kind and by index within that kind.
        MainCityBuilding_ClearAllBuildingProgress();
        MainCityBuilding_AddEmptyEffectToSpecialBuilding();
        for (int kind :
             {enProgType_Build, enProgType_Troops, enProgType_Research, enProgType_Treat})
            for (int i = 0; i < progs->GetProgDataCount(kind); ++i)
                MainCityBuilding_AddMainCityBuildingProgress(
                    progs->GetProgDataByTypeIndex(kind, i));
    }
};

void BM_LoadedCityFrame(benchmark::State& state) {
    polis::test::Harness harness;
    LoadedCity city;
    harness.runFrames(30);  // past the first frames' one-off work
    for (auto _ : state) harness.runFrames(1);
    const qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    int bars = 0;
    // Counts the bars after the timed loop. A building without a progress layer, or whose layer
    // has no list, adds nothing.
    for (int i = 0; i < actors->GetMainCityBuildingLen(); ++i) {
        engine::Node* layer = actors->GetMainCityBuildingByIndex(i)->GetProgressLayer();
        if (engine::ListView* list = layer ? UI_GetListView(layer, kBuildingProgressList) : nullptr)
            bars += static_cast<int>(list->getItems().size());
    }
    state.counters["actors"] = actors->GetMainCityBuildingLen();
    state.counters["bars"] = bars;
}
// Each repetition runs the whole function again and so builds a new city; only the aggregates over
// the five are printed.
BENCHMARK(BM_LoadedCityFrame)->Repetitions(5)->ReportAggregatesOnly(true);

// Opens the menu for the two buildings in turn, so each open is for a different type from the one
// before. No frame runs between opens, so work left to a frame is not in the figure.
void BM_RingMenuOpen(benchmark::State& state) {
    polis::test::Harness harness;
    LoadedCity city;
    const int types[] = {MainCity_Type_Library, MainCity_Type_Senate};
    int i = 0;
    for (auto _ : state) BuildingFuncMenu_OpenFuncMenu(types[i++ & 1]);
}
BENCHMARK(BM_RingMenuOpen)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
