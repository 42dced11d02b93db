// The building pages' test fixture.
#include "tests/support/BuildPagesFixture.h"

#include "game/Enum/DataFileType.h"
#include "game/UISystem/MessageBox.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CProgManager.h"
#include "tests/support/PageProbe.h"

namespace polis::test {

void BuildPagesFixture::SetUp() {
    PageProbe::freshScreen();
    ASSERT_TRUE(loadFixtureTables(
        "buildpages", {{DataFileGdConst, "GdConstData.bin", qorex::enDateKeyType_strKey},
                       {DataFileItem, "ItemData.bin", qorex::enDateKeyType_oneKey},
                       {DataFileShop, "ShopData.bin", qorex::enDateKeyType_strKey},
                       {DataFileSuexchg, "SuexchgData.bin", qorex::enDateKeyType_oneKey},
                       {DataFileText, "text_en.bin", qorex::enDataKeyType_text}}));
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
    return progs->GetProgData(type, id);
}

void BuildPagesFixture::own(int itemId, int count) {
    qorex::CAccountData::GetInstance()->AddProItemDataScript(itemId, count);
}

const MessageBoxRecord* BuildPagesFixture::lastBox() {
    return MessageBox_GetRecord(MessageBox_GetMessagesLen());
}

}  // namespace polis::test
