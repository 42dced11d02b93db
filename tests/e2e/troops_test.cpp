// The troops against the development server over loopback sockets: a guest trains archers on the
// training page, speeds the training up with an item from the speed-up page and sees them in the
// troops overview; heals every wounded soldier in the hospital; repairs the wall for diamonds.
#include "CProto.pb.h"
#include "engine/EditBox.h"
#include "engine/Lookup.h"
#include "engine/ScrollView.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/Util/Util.h"
#include "game/hero/hero/hero.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "game/ui/city/SpeedUpPage.h"
#include "game/ui/troops/CityWall_Repair.h"
#include "game/ui/troops/Hospital_Repair/HospitalPage.h"
#include "game/ui/troops/SoldierCamp_Train/SoldierCamp_Train.h"
#include "game/ui/troops/Soldier_Overview.h"
#include "qorex/CAccountData.h"
#include "qorex/CProgManager.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

// Asks the singleton anew on each call, so no test holds the troop pointer across frames.
qorex::CTroopInfo* troops() {
    return qorex::CAccountData::GetInstance()->GetTroopInfo();
}

// Brings each test to the city with the login's data in place. A fatal failure in SetUp makes
// googletest skip the test body, so the tests may read troops and wounded without checking again
// that the login worked.
class TroopsEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(e2e.started());
        ASSERT_TRUE(e2e.playToCity());
        // The login's troops, wounded, captains and wall.
        ASSERT_TRUE(e2e.runUntil(
            [] {
                // Reaching the city does not end the wait: all three values must be above zero in
                // the same check. The wall's CityEndure is not among them, so the wall test waits
                // for it itself.
                return troops()->GetTotlalTroopsNumByType(1) > 0 &&
                       qorex::CAccountData::GetInstance()->GetRepairLen() > 0 &&
                       Hero_GetTotalCount() > 0;
            },
            300));
    }
    // googletest builds a new fixture for each test, so each one starts with an EndToEnd of its
    // own.
    EndToEnd e2e;
};

TEST_F(TroopsEndToEnd, TrainSpeedUpAndSeeThemInTheOverview) {
    ASSERT_EQ(Util_GetItemCount(kHourItem), 1);  // the seeded one-hour item
    // Read before the training is sent, as the cost is checked against it further down.
    const int64_t food = CommUIFunc_GetResNumByResType(RES_FOOD);
    ASSERT_TRUE(e2e.tapBuildingMenu(MainCity_Type_ArcheryRange, kBuildingMenuPairSecond));
    ASSERT_TRUE(PageProbe::isOpen(kSoldierCampTrainPage));
    ASSERT_EQ(SoldierCamp_Train_GetCurTroopId(), kArcher);
    auto* edit = static_cast<engine::EditBox*>(
        PageProbe::widget(kSoldierCampTrainPage, {kTrainAmountPanel, kTrainEdit}));
    edit->typeText("10");
    PageProbe::press(PageProbe::widget(kSoldierCampTrainPage, kSoldierCampTrainButton));
    qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    // The returned pointer serves as the condition: null keeps the frames running, and once the
    // wait succeeds the progress can be dereferenced for its id.
    ASSERT_TRUE(
        e2e.runUntil([&] { return progs->GetTroopProgDataByAttackerType(TROOP_ARCHER); }, 300));
    EXPECT_FALSE(PageProbe::isOpen(kSoldierCampTrainPage));  // a timed training closes it
    const int progId = progs->GetTroopProgDataByAttackerType(TROOP_ARCHER)->GetProgID();
    // Ten archers' food (50 each in the sample table), taken once.
    ASSERT_TRUE(e2e.runUntil([&] { return CommUIFunc_GetResNumByResType(RES_FOOD) < food; }, 300));
    // The wait above ends at the first drop in food, and this pins the amount: 10 archers at 50
    // each take 500, so a charge of 1000 would fail here.
    EXPECT_EQ(CommUIFunc_GetResNumByResType(RES_FOOD), food - 10 * 50);

    // The one-hour item ends the two-minute training, after the overrun box.
    ASSERT_TRUE(e2e.tapBuildingMenu(MainCity_Type_ArcheryRange, kBuildingMenuProgressButton));
    ASSERT_TRUE(PageProbe::isOpen(kSpeedUpPage));
    // The page must aim at the training just started, or the item would be spent on another
    // progress.
    ASSERT_EQ(SpeedUp_GetSpeedUpProgID(), progId);
    // The item gives 3600 seconds against at most 120 left, so at least 3480 are surplus.
    ASSERT_TRUE(e2e.useSpeedUpItem());
    // An exact 10 also means that the seeded city starts without archers.
    ASSERT_TRUE(
        e2e.runUntil([&] { return troops()->GetTotlalTroopsNumByType(kArcher) == 10; }, 600));
    EXPECT_EQ(progs->GetTroopProgDataByAttackerType(TROOP_ARCHER), nullptr);
    EXPECT_FALSE(PageProbe::isOpen(kSpeedUpPage));
    EXPECT_EQ(Util_GetItemCount(kHourItem), 0);

    Soldier_Overview_EventOpen();
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen("UI/Soldier_Overview"); }, 300));
    // Summed from the client's own troop list, 330 here, then used as the expected text of the
    // page's total.
    int64_t all = 0;
    for (const auto& e : troops()->GetTotalTroops()) all += e.count;
    EXPECT_EQ(all, 200 + 120 + 10);  // the seeded catapults and riders, and the new archers
    EXPECT_EQ(PageProbe::text("UI/Soldier_Overview", kOverviewTotal),
              GetFormatNumberString(static_cast<double>(all)));
    EXPECT_EQ(PageProbe::text("UI/Soldier_Overview", {kOverviewArcher, 10}), "12%");
    EXPECT_EQ(PageProbe::text("UI/Soldier_Overview", {kOverviewInfantry, 10}), "12.5%");
    EXPECT_EQ(PageProbe::text("UI/Soldier_Overview", kOverviewCaptains), "0/2");
}

TEST_F(TroopsEndToEnd, HealEveryWoundedSoldier) {
    const int64_t archersBefore = troops()->GetTotlalTroopsNumByType(kArcher);
    // Taken before healing, because the total falls to 0 once the treatment starts.
    const int64_t wounded = Hospital_Repair_GetTotalRepairNum();
    ASSERT_GT(wounded, 0);
    ASSERT_TRUE(e2e.tapBuildingMenu(MainCity_Type_Hospital, kBuildingMenuPairSecond));
    ASSERT_TRUE(PageProbe::isOpen(kHospitalRepairPage));
    PageProbe::press(PageProbe::widget(kHospitalRepairPage, kHospitalHealAll));
    ASSERT_EQ(Hospital_Repair_GetCurrTotalRepairNum(), wounded);
    // Read while the selection stands and the page is open; pressing heal closes the page.
    const int64_t seconds = Hospital_Repair_GetRepairTime();
    PageProbe::press(PageProbe::widget(kHospitalRepairPage, kHospitalHeal));
    qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    ASSERT_TRUE(e2e.runUntil([&] { return progs->GetProgDataCount(enProgType_Treat) > 0; }, 300));
    EXPECT_FALSE(PageProbe::isOpen(kHospitalRepairPage));
    // The wounded leave the count when the treatment begins, not when it ends.
    EXPECT_EQ(Hospital_Repair_GetTotalRepairNum(), 0);

    // Moves the server's clock past the treatment instead of waiting for it: 90 seconds would be
    // passed as 90000.
    e2e.server().advanceClock(seconds * 1000);
    ASSERT_TRUE(e2e.runUntil([&] { return progs->GetProgDataCount(enProgType_Treat) == 0; }, 300));
    // Of the wounded, 30 are archers, so a count of 0 before would end at 30.
    ASSERT_TRUE(e2e.runUntil(
        [&] { return troops()->GetTotlalTroopsNumByType(kArcher) == archersBefore + 30; }, 300));
}

TEST_F(TroopsEndToEnd, RepairTheWallForDiamonds) {
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    // The wall must start damaged, at 700 of the 1000 reached below, for the page to offer the
    // repair.
    ASSERT_TRUE(e2e.runUntil([&] { return account->GetIntParam("CityEndure") == 700; }, 300));
    // The seeded city has no walls building whose ring menu offers the repair.
    CityWall_Repair_OpenPage();
    ASSERT_TRUE(PageProbe::isOpen("UI/CityWall_Repair"));
    EXPECT_TRUE(PageProbe::visible("UI/CityWall_Repair", kWallDiamondRepair));
    EXPECT_FALSE(PageProbe::visible("UI/CityWall_Repair", kWallPerfect));
    PageProbe::press(PageProbe::widget("UI/CityWall_Repair", kWallDiamondRepair));
    ASSERT_TRUE(e2e.runUntil([&] { return account->GetIntParam("CityEndure") == 1000; }, 300));
    // Checked without another wait, so the page must have swapped its two widgets by the time
    // CityEndure reads 1000.
    EXPECT_TRUE(PageProbe::visible("UI/CityWall_Repair", kWallPerfect));
    EXPECT_FALSE(PageProbe::visible("UI/CityWall_Repair", kWallDiamondRepair));
    EXPECT_FALSE(PageProbe::isOpen("UI/Waiting_connect"));
}

}  // namespace
}  // namespace polis::test
