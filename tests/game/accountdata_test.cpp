// The script-side account data: amounts by resource kind, the VIP level in force, rank lists by
// type, the training-cost factor, the power of all soldiers and the elite unlocks; all empty
// again after a logout.
#include "game/AccountData.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/reload.h"
#include "tests/support/Harness.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "qorex/AccountNotices.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "script/Registry.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Feeds the script-side account store through its free functions, the native account singletons
// and protocol messages, then reads the result back through the matching getters. Some calls go
// through the script registry by name, so the registered names and signatures are checked along
// with the values. The store is global and the first reads expect zero or null, so each test
// counts on starting from empty data. The two tests of soldier power must also load the fixture
// table first, because the power per soldier comes from there.
class AccountDataStore : public ::testing::Test {
  protected:
    // Held as a member because gtest builds a new fixture for every test, so setup runs before
    // each body and teardown after it.
    polis::test::Harness harness;
};

TEST_F(AccountDataStore, AmountsByKindAndPowerFromTheNativeData) {
    EXPECT_EQ(AccountData_GetResNumByType(RES_FOOD), 0);
    AccountData_SetResNumByType(RES_FOOD, 1200);
    AccountData_SetResNumByType(42, 7);  // a kind outside the six is kept like any other
    // A second write replaces the amount: the result is 1500, not the sum 2700.
    AccountData_SetResNumByType(RES_FOOD, 1500);
    EXPECT_EQ(AccountData_GetResNumByType(RES_FOOD), 1500);
    EXPECT_EQ(AccountData_GetResNumByType(42), 7);

    qorex::CAccountData::GetInstance()->SetInt64Param("Power", 98765);
    // Power is the exception among the kinds: the 5 written here must not hide the native value,
    // so the read below still gives 98765.
    AccountData_SetResNumByType(RES_POWER, 5);
    EXPECT_EQ(CommUIFunc_GetResNumByResType(RES_POWER), 98765);
}

// The free level counts only beside a current level: 3 with free 5 gives 5, 3 with free 2 stays 3,
// but free 4 alone gives 0. Before any message arrives the level is 0 and the data pointer is
// null.
TEST_F(AccountDataStore, TheVipLevelInForceTakesTheHigherFreeLevel) {
    EXPECT_EQ(AccountData_GetVipLv(), 0);
    EXPECT_EQ(AccountData_GetVipData(), nullptr);
    const struct {
        std::optional<int> current, free;
        int expected;
    } cases[] = {{3, 5, 5}, {3, 2, 3}, {3, std::nullopt, 3}, {std::nullopt, 4, 0}};
    for (const auto& c : cases) {
        protocol::VIPNtfInfo vip;
        // Set only when the case has a value, so that a missing level reaches the code as an unset
        // field and not as an explicit 0.
        if (c.current) vip.set_curlevel(*c.current);
        if (c.free) vip.mutable_freevip()->set_level(*c.free);
        AccountData_SetVipData(vip);
        EXPECT_EQ(AccountData_GetVipLv(), c.expected);
        EXPECT_EQ(script::Registry::instance().call<int()>("AccountData_GetVipLv"), c.expected);
    }
}

TEST_F(AccountDataStore, ARankListReplacesOnlyItsOwnType) {
    protocol::OneRankList power, kills, power2;
    power.set_type(1);
    kills.set_type(2);
    power2.set_type(1);
    // The single entry tells the two lists of type 1 apart: a size of 1 later proves that the
    // second replaced the empty first.
    power2.add_list();
    AccountData_SetUserRankInfo(power, 1);
    AccountData_SetUserRankInfo(kills, 2);
    AccountData_SetUserRankInfo(power2, 1);
    ASSERT_NE(AccountData_GetUserRankInfo(1), nullptr);
    EXPECT_EQ(AccountData_GetUserRankInfo(1)->list_size(), 1);
    ASSERT_NE(AccountData_GetUserRankInfo(2), nullptr);
    EXPECT_EQ(AccountData_GetUserRankInfo(3), nullptr);
}

TEST_F(AccountDataStore, TheTrainingCostFactorUsesTheFirstBonusOfTheType) {
    protocol::UserBonus bonus;
    bonus.set_traincostpercent(0.9f);
    // Type 1 appears twice on purpose. Only its first bonus may count: 0.9 - 0.1 = 0.8, where the
    // second would give 0.6 and the sum of both 0.5.
    for (auto [type, value] : {std::pair{1, 0.1f}, {1, 0.3f}, {2, 0.2f}}) {
        protocol::TrainCostBonus* b = bonus.add_costbonuslist();
        b->set_armytype(type);
        b->set_costresbonus(value);
    }
    // As the user-bonus notification hands them over, by name.
    auto& registry = script::Registry::instance();
    registry.call<void(double)>("AccountData_SetTrainCostPercent", 0.9);
    registry.call<void(const protocol::UserBonus&)>("AccountData_SetResReducePercent", bonus);
    // Compared with a tolerance because the bonuses start as floats, and 0.1f widened to double is
    // not exactly 0.1.
    EXPECT_NEAR(AccountData_GetResReducePercent(1), 0.8, 1e-6);
    EXPECT_NEAR(AccountData_GetResReducePercent(2), 0.7, 1e-6);
    EXPECT_EQ(AccountData_GetResReducePercent(3), 1.0);  // no bonus: 1.0, not the percent
    EXPECT_EQ(AccountData_GetResReducePercent(std::nullopt), 1.0);
}

TEST_F(AccountDataStore, SoldierPowerSkipsTypesWithoutARow) {
    ASSERT_TRUE(polis::test::loadFixtureTables(
        "data", {{DataFileWarriorData, "WarriorData.bin", enDateKeyType_oneKey}}));
    EXPECT_EQ(AccountData_GetTotalSoldiersPower(), 0);
    qorex::CTroopInfo* troops = qorex::CAccountData::GetInstance()->GetTroopInfo();
    troops->AddTotalTroopsScript(1, 100);  // power 3
    troops->AddTotalTroopsScript(2, 10);   // power 4
    // The table has no row for type 999, so its 1000 soldiers add nothing: 100 * 3 + 10 * 4 = 340.
    troops->AddTotalTroopsScript(999, 1000);
    EXPECT_EQ(AccountData_GetTotalSoldiersPower(), 340);
}

// The total must saturate at the int64 maximum in both the multiplication and the addition, since
// signed overflow is undefined and could show up as a negative power.
TEST_F(AccountDataStore, SoldierPowerOfHostileCountsStopsAtTheTop) {
    ASSERT_TRUE(polis::test::loadFixtureTables(
        "data", {{DataFileWarriorData, "WarriorData.bin", enDateKeyType_oneKey}}));
    qorex::CTroopInfo* troops = qorex::CAccountData::GetInstance()->GetTroopInfo();
    const int64_t top = std::numeric_limits<int64_t>::max();
    // Three times this count is the maximum plus 2, the smallest overflow this power can produce.
    troops->AddTotalTroopsScript(1, top / 3 + 1);  // power 3: one product beyond the range
    EXPECT_EQ(AccountData_GetTotalSoldiersPower(), top);
    // Emptied so that the next case tests the sum on its own, without the count that already
    // reaches the cap.
    troops->ClearTroopInfoDataScript();
    // The products are about 0.75 and 1.0 times the maximum, so only adding them goes out of
    // range.
    troops->AddTotalTroopsScript(1, top / 4);  // each product fits, their sum does not
    troops->AddTotalTroopsScript(2, top / 4);
    EXPECT_EQ(AccountData_GetTotalSoldiersPower(), top);
}

TEST_F(AccountDataStore, EliteTiersOpenByTheUnlockList) {
    qorex::CHigherSoldierOpenInfo* open =
        qorex::CAccountData::GetInstance()->GetHigherSoldierOpenInfo();
    // Fill the entry before AddOpen, which takes over the pointer. Tiers are stored as separate
    // flags per attack type, so an open tier 3 says nothing about tier 4, and a type without an
    // entry, or a missing argument, counts as closed.
    auto entry = qorex::CQXBaseData::create();
    entry->GetSubParam()->SetInt("AtkType", TROOP_CAVALRY);
    entry->GetSubParam()->SetBoolean("IsEnhance3", true);
    entry->GetSubParam()->SetBoolean("IsEnhance4", false);
    open->AddOpen(std::move(entry));
    EXPECT_TRUE(AccountData_IsHeigherSoldierOpened(TROOP_CAVALRY, 3));
    EXPECT_FALSE(AccountData_IsHeigherSoldierOpened(TROOP_CAVALRY, 4));
    EXPECT_FALSE(AccountData_IsHeigherSoldierOpened(TROOP_INFANTRY, 3));
    EXPECT_FALSE(AccountData_IsHeigherSoldierOpened(std::nullopt, 3));
    EXPECT_FALSE(AccountData_IsHeigherSoldierOpened(TROOP_CAVALRY, std::nullopt));
}

TEST_F(AccountDataStore, ALogoutStartsEverythingAfresh) {
    AccountData_SetResNumByType(RES_WOOD, 50);
    protocol::VIPNtfInfo vip;
    vip.set_curlevel(4);
    AccountData_SetVipData(vip);
    // An empty message is enough, because the check after the reload is for a null pointer and not
    // for contents.
    AccountData_SetUserArmySimpleStatics(protocol::UserArmySimpleStatics());
    AccountData_SetTrainCostPercent(0.5);
    // Reloading the script files is what resets the store here; everything set above must be gone
    // afterwards.
    game::reload_script_files();
    EXPECT_EQ(AccountData_GetResNumByType(RES_WOOD), 0);
    EXPECT_EQ(AccountData_GetVipLv(), 0);
    EXPECT_EQ(AccountData_GetUserArmySimpleStatics(), nullptr);
    EXPECT_EQ(AccountData_GetResReducePercent(1), 1.0);
}

}  // namespace
