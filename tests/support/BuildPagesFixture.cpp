// The building pages' test fixture.
#include "tests/support/BuildPagesFixture.h"

#include "engine/Lookup.h"
#include "engine/ScrollView.h"
#include "game/Enum/DataFileType.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/ui/city/BuildingLvup.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CProgManager.h"
#include "script/Registry.h"
#include "tests/support/PageProbe.h"

namespace polis::test {

void BuildPagesFixture::SetUp() {
    PageProbe::freshScreen();
    // A failed load makes ASSERT_TRUE return from here, and GoogleTest then skips the test body,
    // so no test runs on missing tables.
    ASSERT_TRUE(loadShippedTable(DataFileItem));
    ASSERT_TRUE(loadShippedTable(DataFileShop));
    ASSERT_TRUE(loadShippedTable(DataFileSuexchg));
    ASSERT_TRUE(loadShippedTable(DataFileText, "text_en.bin", qorex::enDataKeyType_text));
    ASSERT_TRUE(loadShippedTable(DataFileGdConst, "GdConstData.bin", qorex::enDateKeyType_strKey));
    // With the clock fixed, tests can place progress records around kNow: one from kNow - 1000 to
    // kNow + 3000 is a quarter through.
    harness.clock().set(kNow);
}

void BuildPagesFixture::TearDown() {
    PageProbe::freshScreen();
}

qorex::CProgData* BuildPagesFixture::addProg(int type, int id, int64_t start, int64_t end) {
    auto record = qorex::CProgData::create();
    qorex::QXProperty* bag = record->GetSubParam();
    bag->SetInt("ProgType", type);
    bag->SetInt("ProgID", id);
    bag->SetInt64("ProgStart", start);
    bag->SetInt64("ProgEnd", end);
    qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    progs->AddProgData(std::move(record));
    // The local pointer was given away by the move, so the record is fetched back from the manager
    // by its type and id.
    return progs->GetProgData(type, id);
}

void BuildPagesFixture::own(int itemId, int count) {
    qorex::CAccountData::GetInstance()->AddProItemDataScript(itemId, count);
}

const MessageBoxRecord* BuildPagesFixture::lastBox() {
    // The number of records doubles as the index of the last one: after three boxes, record 3 is
    // asked for.
    return MessageBox_GetRecord(MessageBox_GetMessagesLen());
}

void BuildingLvupFixture::SetUp() {
    // The city fixture goes first because it sets up the scene and the recorders that the
    // definitions at the end replace.
    CityFixture::SetUp();
    ASSERT_TRUE(loadShippedTable(DataFileItem));
    ASSERT_TRUE(loadShippedTable(DataFileShop));
    for (const FixtureTable& t :
         {FixtureTable{DataFileCityBuildingData, "CityBuildingData.bin",
                       qorex::enDateKeyType_twoKey},
          FixtureTable{DataFileSuexchg, "SuexchgData.bin", qorex::enDateKeyType_oneKey},
          FixtureTable{DataFileResexchg, "ResexchgData.bin", qorex::enDateKeyType_oneKey},
          FixtureTable{DataFileBarracks, "BarrackData.bin", qorex::enDateKeyType_oneKey},
          FixtureTable{DataFileMarket, "MarketData.bin", qorex::enDateKeyType_oneKey},
          FixtureTable{DataFileArena, "ArenaData.bin", qorex::enDateKeyType_oneKey},
          FixtureTable{DataFileWarriorData, "WarriorData.bin", qorex::enDateKeyType_oneKey},
          FixtureTable{DataFileText, "text_en.bin", qorex::enDataKeyType_text}})
        ASSERT_TRUE(loadShippedTable(t.id, t.file, t.keyKind)) << t.file;
    ASSERT_TRUE(loadShippedTable(DataFileGdConst, "GdConstData.bin", qorex::enDateKeyType_strKey));
    script::Registry& r = script::Registry::instance();
    // These two names must be defined after the base set-up; in the other order its recorders
    // would take the calls and the page would not react.
    r.define<void()>("BuildingLvup_ClosePage", BuildingLvup_ClosePage);
    r.define<void(int)>("BuildingLvup_OpenLvupPage", BuildingLvup_OpenLvupPage);
}

std::vector<int> BuildingLvupFixture::rowKinds() {
    std::vector<int> kinds;
    // The cast is unchecked, so the widget under this tag has to be a ListView; a null result
    // passes through to the test below.
    auto* list =
        static_cast<engine::ListView*>(PageProbe::widget(kBuildingLvupPage, EUIBuildingLvup_List));
    if (!list) return kinds;
    for (int i = 0; i < static_cast<int>(list->getItems().size()); ++i) {
        const engine::Widget* row = list->getItem(i);
        const engine::Node* go = engine::findByTag(row, 44);
        // The marks are tried in order and the first visible one decides, so a row showing both
        // 106 and 107 is kind 1. With neither, a visible button is sorted by its user number: 11
        // gives 3, 50 or more gives 4, and another number such as 12 gives 5. A row with nothing
        // visible stays 0.
        int kind = 0;
        if (engine::findByTag(row, 106)->isVisible())
            kind = 1;
        else if (engine::findByTag(row, 107)->isVisible())
            kind = 2;
        else if (go->isVisible())
            kind = go->getUserInt() >= 50 ? 4 : (go->getUserInt() == 11 ? 3 : 5);
        kinds.push_back(kind);
    }
    return kinds;
}

}  // namespace polis::test
