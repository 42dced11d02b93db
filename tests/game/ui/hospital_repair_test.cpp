// Hospital rules: capacity, row maxima, heal time, rebalancing (and its end with a negative
// stock), heal all, the heal request and the answers that keep the wounded container.
#include "engine/Button.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/enumdata.h"
#include "game/Util/Util.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/troops/Hospital_Repair/HospitalPage.h"
#include "qorex/CAccountData.h"
#include "qorex/CProgManager.h"
#include "tests/support/Harness.h"

#include "CProto.pb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

HospitalRow row(int type, int64_t food, int64_t max, int64_t count = 0) {
    HospitalRow r;
    r.armyType = type;
    r.unit.food = food;
    r.wounded = max;
    r.max = max;
    r.count = count;
    return r;
}

TEST(HospitalRules, CapacityRowMaxAndHealTime) {
    EXPECT_EQ(Hospital_Repair_CapacityOf(1000, 1.125), 1130);
    EXPECT_EQ(Hospital_Repair_CapacityOf(200, 1.13), 226);
    // A bonus that is no number, or beyond any bonus, leaves the capacity as the tables give it.
    EXPECT_EQ(Hospital_Repair_CapacityOf(1000, std::nan("")), 1000);
    EXPECT_EQ(Hospital_Repair_CapacityOf(1000, HUGE_VAL), 1000);
    EXPECT_EQ(Hospital_Repair_CapacityOf(1000, 1e12), 1000);
    EXPECT_EQ(Hospital_Repair_CapacityOf(int64_t{1} << 62, 100.0),
              std::numeric_limits<int64_t>::max());
    struct Case {
        TroopUnitCost unit;
        HospitalStock stock;
        int64_t wounded, want;
    };
    const Case cases[] = {
        {{5, 0, 0, 0}, {6, 0, 0, 0}, 10, 3},    // 6 / (5 x 0.4) = 3 exactly
        {{5, 0, 0, 0}, {60, 0, 0, 0}, 10, 10},  // capped by the wounded
        {{0, 0, 0, 0}, {0, 0, 0, 0}, 7, 7},     // costs nothing
        {{5, 0, 0, 0}, {-50, 0, 0, 0}, 10, 0},  // negative stock
        {{5, 5, 0, 0}, {100, 3, 0, 0}, 10, 1},  // wood binds
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hospital_Repair_RowMax(c.unit, c.stock, c.wounded), c.want) << c.stock.food;
    EXPECT_EQ(Hospital_Repair_HealSeconds(180, 25), 144);
    EXPECT_EQ(Hospital_Repair_HealSeconds(535, 7), 500);
    EXPECT_EQ(Hospital_Repair_HealSeconds(180, 0), 180);
    // exact below a tenth of a percent, and a bonus that is no number is ignored
    EXPECT_EQ(Hospital_Repair_HealSeconds(10'020, 12.34), 8'919);
    EXPECT_EQ(Hospital_Repair_HealSeconds(10'020, static_cast<double>(12.34f)), 8'919);
    EXPECT_EQ(Hospital_Repair_HealSeconds(10'020, std::nan("")), 10'020);
    EXPECT_EQ(Hospital_Repair_HealSeconds(10'020, -100), 10'020);
}

TEST(HospitalRules, RebalancingLowersTheOtherRowsAndEnds) {
    // Two rows sharing food (unit 10, heal cost 4 each), stock 40: ten soldiers in all.
    std::vector<HospitalRow> rows = {row(1, 10, 10, 10), row(2, 10, 10, 4)};
    Hospital_Repair_Rebalance(rows, 1, {40, 0, 0, 0});
    EXPECT_EQ(rows[0].count, 6);
    EXPECT_EQ(rows[1].count, 4);
    // A negative stock can never be covered: the loop ends once nothing can be lowered.
    rows = {row(1, 10, 10, 3), row(2, 10, 10, 2)};
    Hospital_Repair_Rebalance(rows, 1, {-100, 0, 0, 0});
    EXPECT_EQ(rows[0].count, 0);
    EXPECT_EQ(rows[1].count, 2);
}

TEST(HospitalRules, HealAllKeepsThePartSoldiersResources) {
    // Food for 3.5 soldiers of the first row (unit 10 -> 4 each, stock 14): 3 taken, and the 2
    // left (half a soldier's worth) stay to heal one soldier of the second row.
    std::vector<HospitalRow> rows = {row(1, 10, 10), row(2, 5, 10)};
    Hospital_Repair_HealAll(rows, {14, 0, 0, 0});
    EXPECT_EQ(rows[0].count, 3);
    EXPECT_EQ(rows[1].count, 1);  // 2 food left heal one soldier at 2 food
    rows = {row(1, 10, 2), row(2, 0, 5)};
    Hospital_Repair_HealAll(rows, {1000, 0, 0, 0});
    EXPECT_EQ(rows[0].count, 2);
    EXPECT_EQ(rows[1].count, 5);
}

class Hospital : public ::testing::Test {
  protected:
    qorex::CAccountData* account() { return qorex::CAccountData::GetInstance(); }
    polis::test::Harness harness;
};

TEST_F(Hospital, RequestCarriesRowsAboveZeroThenAnswersReplaceTheWounded) {
    account()->AddRepairInfoScript(3, 5);
    account()->AddRepairInfoScript(7, 2);
    Hospital_Repair_RepairNtfRefresh();
    ASSERT_EQ(Hospital_Repair_GetRows().size(), 2u);
    Hospital_Repair_SetRowCount(1, 2);
    auto heal = std::make_shared<engine::Button>();
    heal->setTag(211);
    Hospital_Repair_EventRepair(heal.get(), engine::TouchEventType::Ended);
    ASSERT_EQ(harness.sentPackets().size(), 1u);
    protocol::RepairReqInfo sent;
    ASSERT_TRUE(game::proto::Parse(sent, harness.sentPackets()[0].body));
    ASSERT_EQ(sent.repairlist_size(), 1);
    EXPECT_EQ(sent.repairlist(0).armytype(), 7);
    EXPECT_FALSE(sent.instant());
    EXPECT_EQ(Hospital_Repair_GetCurrTotalRepairNum(), 0);

    protocol::RepairFactoryInfo ack;
    auto* pending = ack.add_pendinglist();
    pending->set_armytype(3);
    pending->set_armycount(5);
    auto* healing = ack.add_repairinglist();
    healing->set_armytype(7);
    healing->set_armycount(2);
    ack.set_progid(4);
    ack.set_progstart(1000);
    ack.set_progend(90000);
    harness.injectPacket(REPAIR_ACK, ack.SerializeAsString());
    EXPECT_EQ(Hospital_Repair_GetTotalRepairNum(), 5);
    auto* progs = qorex::CProgManager::GetInstance();
    EXPECT_EQ(progs->GetProgDataCount(enProgType_Treat), 1);

    ack.clear_repairinglist();
    harness.injectPacket(REPAIR_NTF, ack.SerializeAsString());
    EXPECT_EQ(progs->GetProgDataCount(enProgType_Treat), 0);
    EXPECT_EQ(account()->GetRepairLen(), 1);
    harness.injectPacket(REPAIR_NTF, "\xff");  // dropped
    EXPECT_EQ(account()->GetRepairLen(), 1);
}

TEST_F(Hospital, RepeatedWoundedLinesMergeIntoOneLinePerType) {
    protocol::RepairFactoryInfo ntf;
    const std::pair<int, int> lines[] = {
        {7, 2}, {3, 5}, {7, 4}, {3, 1}, {7, 2'000'000'000}, {7, 2'000'000'000}};
    for (auto [type, count] : lines) {
        auto* line = ntf.add_pendinglist();
        line->set_armytype(type);
        line->set_armycount(count);
    }
    harness.injectPacket(REPAIR_NTF, ntf.SerializeAsString());
    ASSERT_EQ(account()->GetRepairLen(), 2);  // by type: 3, then 7
    EXPECT_EQ(account()->GetRepairInfo(0)->GetSubParam()->GetInt("ArmyType"), 3);
    EXPECT_EQ(account()->GetRepairInfo(0)->GetSubParam()->GetInt("ArmyCount"), 6);
    EXPECT_EQ(account()->GetRepairInfo(1)->GetSubParam()->GetInt("ArmyType"), 7);
    EXPECT_EQ(account()->GetRepairInfo(1)->GetSubParam()->GetInt64("ArmyCount"),
              std::numeric_limits<int>::max());  // the sum stops at the container's top

    // Rows are one per type even when the container was filled with repeats by hand.
    account()->ClearRepairInfo();
    for (auto [type, count] : {std::pair{3, 5}, {3, 2}, {9, 1}})
        account()->AddRepairInfoScript(type, count);
    Hospital_Repair_RepairNtfRefresh();
    const auto& rows = Hospital_Repair_GetRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].armyType, 3);
    EXPECT_EQ(rows[0].wounded, 7);
    EXPECT_EQ(rows[1].armyType, 9);
    EXPECT_EQ(Hospital_Repair_GetTotalRepairNum(), 8);
}

TEST_F(Hospital, LinesOfKindsTheTablesDoNotKnowMakeNoRows) {
    protocol::RepairFactoryInfo ntf;
    for (int type : {3, 0, 17, -1, 8000, 7, 99'999}) {
        auto* line = ntf.add_pendinglist();
        line->set_armytype(type);
        line->set_armycount(4);
    }
    for (int type = 100; type < 8100; ++type) {  // a notice of 8,000 made-up kinds
        auto* line = ntf.add_pendinglist();
        line->set_armytype(type);
        line->set_armycount(1);
    }
    harness.injectPacket(REPAIR_NTF, ntf.SerializeAsString());
    ASSERT_EQ(account()->GetRepairLen(), 2);
    EXPECT_EQ(account()->GetRepairInfo(0)->GetSubParam()->GetInt("ArmyType"), 3);
    EXPECT_EQ(account()->GetRepairInfo(1)->GetSubParam()->GetInt("ArmyType"), 7);

    account()->AddRepairInfoScript(17, 5);  // an unknown kind in the container itself
    Hospital_Repair_RepairNtfRefresh();
    ASSERT_EQ(Hospital_Repair_GetRows().size(), 2u);
    EXPECT_EQ(Hospital_Repair_GetTotalRepairNum(), 8);
}

}  // namespace
