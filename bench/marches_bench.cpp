// The marches' pages: a rebuild of the march list with ten marches and ten stationed groups (rows
// cloned, texts, countdowns, one progress request), the send page's opening with 16 troop lines
// and six captains once its rows are cached, and one typed count (clamp and refreshes).
#include "CProto.pb.h"
#include "engine/EditBox.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/hero/hero/hero.h"
#include "game/ui/marches/Soldier_Send/Soldier_Send.h"
#include "game/ui/marches/TroopProgList_Info/TroopProgList_Info.h"
#include "qorex/AccountNotices.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"
#include "tests/support/WorldMapFixture.h"

#include <benchmark/benchmark.h>

namespace {

// Times the march pages on a fixture world map, with setup kept out of the measured loops. Each
// benchmark builds its own harness, passes it through the shared boot step, fills the account with
// marches or with heroes and troops, and only then starts timing. Boot loads the data tables
// before it enters the map, then sets the army limit and march speed on the account. State passes
// between the steps through the global account data and the UI's page layers, not through return
// values, so the order of the calls matters.
void boot(polis::test::Harness& harness) {
    polis::test::PageProbe::freshScreen();
    polis::test::loadFixtureTables(
        "marches", {{DataFileWarriorData, "WarriorData.bin", qorex::enDateKeyType_oneKey},
                    {DataFileHero, "HeroData.bin", qorex::enDateKeyType_twoKey},
                    {DataFileHeroAdvance, "HeroAdvanceData.bin", qorex::enDateKeyType_oneKey},
                    {qorex::kDataFileText, "text_en.bin", qorex::enDataKeyType_text}});
    polis::test::enterWorldMap(harness);
    polis::test::PageProbe::useSourceLayouts();
    GetAccountData()->SetFloatParam("MaxArmyCountPercent", 1.0);
    GetAccountData()->SetMarchSpeed(100);
}

void BM_MarchListRebuild(benchmark::State& st) {
    polis::test::Harness harness;
    boot(harness);
    // Read once, so the ten marches share one start and one end.
    const int64_t now = GetCurrServerTime();
    // Each pass adds one march and one stationed group with distinct keys: i = 0 gives march 1 to
    // (10, 20) and a group at (40, 41) with id 500, i = 9 gives march 10 to (19, 20) and a group
    // at (49, 41) with id 509.
    for (int i = 0; i < 10; ++i) {
        protocol::MarchNtfInfo notice;
        protocol::SimpleMarch* march = notice.mutable_simplemarch();
        march->set_marchid(i + 1);
        march->set_userid(GetAccountData()->GetPlayerUserID());
        march->set_marchtype(MARCH_OCCUPY);
        march->set_progstart(now);
        march->set_progend(now + 60000);
        notice.set_dstx(10 + i);
        notice.set_dsty(20);
        notice.set_dsttiletype(TILE_FARM);
        notice.add_herolist()->set_heroid(1);
        protocol::ProFightTroop* troop = notice.add_troops();
        troop->set_warriorresid(2);
        troop->set_totalcount(100);
        harness.injectPacket(MARCH_NTF, notice.SerializeAsString());
        GetAccountData()->AddMapGroupInfoScript(TILE_FARM, 40 + i, 41, 500 + i, 50, 1, 0);
    }
    TroopProgList_OpenInfoPage();
    // An error raised before the loop makes the loop run zero times, so no early return is needed.
    if (!UI_HasPageLayer(kMarchListPage)) st.SkipWithError("the march list did not open");
    for (auto _ : st) TroopProgList_RefreshInfoPage();
}
BENCHMARK(BM_MarchListRebuild);

void cityWithCaptains() {
    std::vector<protocol::BaseHero> heroes;
    for (int id = 1; id <= 7; ++id) {
        protocol::BaseHero h;
        h.set_id(id);
        h.set_status(HERO_IN_CITY);
        heroes.push_back(h);
    }
    Hero_SetHeroList(heroes);
    qorex::CTroopInfo* troops = GetAccountData()->GetTroopInfo();
    for (int type = 1; type <= 16; ++type) troops->AddCityTroopsScript(type, 1000);
}

void BM_SendPageOpen(benchmark::State& st) {
    polis::test::Harness harness;
    boot(harness);
    cityWithCaptains();
    for (auto _ : st) {
        Soldier_Send_OpenSendPage(100, 100, 110, 105, MARCH_OCCUPY, 0);
        if (!UI_HasPageLayer(kSoldierSendPage)) {
            // Inside a range-for the library does not stop the loop by itself after an error,
            // hence the explicit break.
            st.SkipWithError("the send page did not open");
            break;
        }
        // Closing and the following frame are timed too, so the result covers a whole open and
        // close cycle.
        UI_ClosePageLayerByName(kSoldierSendPage);
        polis::test::PageProbe::frame(0.5);
    }
}
BENCHMARK(BM_SendPageOpen);

void BM_SendPageTypedCount(benchmark::State& st) {
    polis::test::Harness harness;
    boot(harness);
    cityWithCaptains();
    Soldier_Send_OpenSendPage(100, 100, 110, 105, MARCH_OCCUPY, 0);
    // Page, list and edit box are looked up once, outside the timing; the pointer stays valid only
    // while the page is open and row 3 keeps its widget.
    auto* list = UI_GetListView(UI_GetPageLayerByName(kSoldierSendPage), EUISoldierSend_List);
    engine::EditBox* edit = UI_GetTextField(list->getItem(3), EUISoldierSend_RowEdit);
    int n = 0;
    // The count runs 1 to 299, then 0, and repeats, so consecutive iterations never type the same
    // text.
    for (auto _ : st) edit->typeText(std::to_string(++n % 300));
}
BENCHMARK(BM_SendPageTypedCount);

}  // namespace
