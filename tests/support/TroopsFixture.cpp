// The troops' test fixture.
#include "tests/support/TroopsFixture.h"

#include "game/AccountData.h"
#include "game/Enum/const.h"
#include "game/ProgManager/ProgManager.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CProgManager.h"
#include "tests/support/PageProbe.h"

namespace polis::test {

void TroopsFixture::SetUp() {
    PageProbe::freshScreen();
    loadShippedTables();
    // The clock stands at kNow, so the start and end times given to `addTraining` are absolute: an
    // end of kNow + 60 is still to come, one of kNow - 1 is past.
    harness.clock().set(kNow);
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    account->SetFloatParam("MunitionsFactoryCapacity", 1.0);
    account->SetFloatParam("TrainTimePercent", 1.0);
    account->SetFloatParam("HospitalMaxPercent", 1.0);
}

void TroopsFixture::TearDown() {
    PageProbe::freshScreen();
}

int64_t TroopsFixture::cell(int table, int64_t key, const char* column, int64_t key2) {
    const qorex::CDataRow* row = qorex::CDataManager::GetInstance()->GetGameData(table, key, key2);
    // EXPECT rather than ASSERT, since gtest's fatal checks cannot stand in a function that
    // returns a value. The test goes on after a missing row, so the return below has to handle
    // null.
    EXPECT_NE(row, nullptr) << "table " << table << " row " << key << "/" << key2;
    return row ? row->GetInt64(column) : 0;
}

void TroopsFixture::addBuilding(int type, int level) {
    // The counter lives as long as the process, not the test: the first building ever added gets
    // id 101 and later tests count on from there. Ids never clash, but a test must not expect a
    // fixed one.
    static int64_t nextId = 100;
    qorex::CAccountData::GetInstance()->AddBuildingInfoScript(++nextId, type, 0, level, 1, 0, 0, 0);
}

void TroopsFixture::setResources(double food, double wood, double iron, double coin) {
    AccountData_SetResNumByType(RES_FOOD, food);
    AccountData_SetResNumByType(RES_WOOD, wood);
    AccountData_SetResNumByType(RES_IRON, iron);
    AccountData_SetResNumByType(RES_COIN, coin);
}

void TroopsFixture::ownTroops(int troopId, int64_t count) {
    qorex::CTroopInfo* troops = qorex::CAccountData::GetInstance()->GetTroopInfo();
    troops->AddTotalTroopsScript(troopId, count);
    troops->AddCityTroopsScript(troopId, count);
}

void TroopsFixture::addWounded(int troopId, int count) {
    qorex::CAccountData::GetInstance()->AddRepairInfoScript(troopId, count);
}

void TroopsFixture::addTraining(int attackerType, int progId, int troopId, int count, int64_t start,
                                int64_t end) {
    // With no record returned no troops are added and nothing is reported.
    if (qorex::CProgData* record = AddTroopProg(progId, start, end, false, attackerType))
        record->AddTroops(troopId, count);
}

const MessageBoxRecord* TroopsFixture::lastBox() {
    // Records are numbered from 1, so the length is also the index of the last one: with three
    // boxes shown it asks for record 3.
    return MessageBox_GetRecord(MessageBox_GetMessagesLen());
}

}  // namespace polis::test
