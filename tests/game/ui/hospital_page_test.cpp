// The hospital page: its three states, a row per wounded stack with its maximum or its lack
// text, heal all, the throttled sliders with their rebalancing, the edit boxes, the heal request
// and its answers, the progress panel and the row cache.
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/ProgManager/ProgManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/troops/Hospital_Repair/HospitalPage.h"
#include "qorex/CAccountData.h"
#include "qorex/CProgManager.h"
#include "tests/support/PageProbe.h"
#include "tests/support/TroopsFixture.h"

#include "CProto.pb.h"

#include <gtest/gtest.h>

namespace {

using polis::test::PageProbe;

class HospitalPage : public polis::test::TroopsFixture {
  protected:
    static engine::ListView* list() {
        return static_cast<engine::ListView*>(
            PageProbe::widget(kHospitalRepairPage, kHospitalList));
    }
    static engine::Widget* row(int position) { return list()->getItem(position - 1); }
    static engine::Slider* slider(int position) { return UI_GetSlider(row(position), 203); }
    static engine::EditBox* edit(int position) { return UI_GetTextField(row(position), 134); }
    static bool enabled(int tag) {
        return static_cast<engine::Widget*>(PageProbe::widget(kHospitalRepairPage, tag))
            ->isEnabled();
    }
    // A number of a soldier's row of the shipped soldier table.
    static int64_t soldier(int troopId, const char* column) {
        return cell(DataFileWarriorData, troopId, column);
    }
    void open() {
        Hospital_Repair_OpenRepairPage();
        ASSERT_TRUE(PageProbe::isOpen(kHospitalRepairPage));
    }
};

TEST_F(HospitalPage, NoWoundedShowsTheEmptyTextAndNoBottomArea) {
    addBuilding(MainCity_Type_Hospital, 1);
    ASSERT_EQ(cell(DataFileHospital, 1, "INT_ArmyCnt"), 200);
    qorex::CAccountData::GetInstance()->SetFloatParam("HospitalMaxPercent", 1.125);
    open();
    // The factor in whole hundredths, halves up: 200 x 1.13.
    EXPECT_EQ(PageProbe::text(kHospitalRepairPage, 10001), "226");
    EXPECT_EQ(PageProbe::text(kHospitalRepairPage, 390), "/226");
    EXPECT_TRUE(PageProbe::visible(kHospitalRepairPage, 21199));
    EXPECT_EQ(list()->getItems().size(), 0u);
    EXPECT_FALSE(enabled(kHospitalHealAll));
    for (int tag : {210, 211, 20999, 382, 387, 206, 207})
        EXPECT_FALSE(PageProbe::visible(kHospitalRepairPage, tag)) << tag;
}

TEST_F(HospitalPage, RowsShowTheirMaximumOrLackAndHealAllFillsThem) {
    // A soldier heals for 0.4 of its training cost, in its own time (soldier rows 3, 7 and 11).
    struct Row {
        int troopId;
        int64_t food, seconds;
    };
    for (const Row& r : {Row{3, 50, 6}, Row{7, 100, 9}, Row{11, 200, 14}}) {
        ASSERT_EQ(soldier(r.troopId, "INT_FoodReq"), r.food) << r.troopId;
        ASSERT_EQ(soldier(r.troopId, "INT_RepairTime"), r.seconds) << r.troopId;
    }
    setResources(500, 1e6, 1e6, 1e6);
    addWounded(3, 10);  // tier 1: 20 food a soldier, 6 s
    addWounded(7, 5);   // tier 2: 40 food a soldier, 9 s
    addWounded(11, 3);  // tier 3: 80 food a soldier, 14 s
    open();
    ASSERT_EQ(list()->getItems().size(), 3u);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(row(1), 199)), "10");
    EXPECT_TRUE(UI_GetNode(row(2), 112)->isVisible());  // the tier-2 star only
    EXPECT_FALSE(UI_GetNode(row(2), 45)->isVisible());
    EXPECT_EQ(slider(1)->getMaxPercent(), 10);
    EXPECT_EQ(slider(2)->getMaxPercent(), 5);
    EXPECT_EQ(slider(3)->getMaxPercent(), 3);
    EXPECT_FALSE(enabled(kHospitalHeal));

    // Heal all in row order: 10 x 20 = 200 food, then 5 x 40 = 200, then 100 left: one of 80.
    PageProbe::press(kHospitalRepairPage, kHospitalHealAll);
    EXPECT_EQ(slider(1)->getPercent(), 10);
    EXPECT_EQ(slider(2)->getPercent(), 5);
    EXPECT_EQ(slider(3)->getPercent(), 1);
    EXPECT_EQ(edit(3)->getText(), "1");
    EXPECT_EQ(PageProbe::text(kHospitalRepairPage, 391), "16");
    EXPECT_EQ(PageProbe::text(kHospitalRepairPage, 382), GetFormatTimeString(10 * 6 + 5 * 9 + 14));
    EXPECT_EQ(PageProbe::text(kHospitalRepairPage, 108), "20");  // 500 - 480 food
    // 119 s: the speed-up price row 2 (120 s) costs 2.
    EXPECT_EQ(PageProbe::text(kHospitalRepairPage, 387), "2");
    EXPECT_TRUE(enabled(kHospitalHeal));

    setResources(50, 1e6, 1e6, 1e6);  // food for 1.25 tier-2 soldiers, none of tier 3
    Hospital_Repair_RepairNtfRefresh();
    EXPECT_EQ(slider(2)->getMaxPercent(), 1);
    EXPECT_EQ(slider(1)->getPercent(), 0);
    EXPECT_FALSE(UI_GetNode(row(3), 203)->isVisible());
    EXPECT_TRUE(UI_GetNode(row(3), 354)->isVisible());
    EXPECT_TRUE(UI_GetNode(row(3), 153)->isVisible());  // the dismiss button stays
}

TEST_F(HospitalPage, SlidersRebalanceAtMostEvery20msAndEditBoxesClamp) {
    // Ten soldiers at 20 food each (soldier rows 3 and 4: 50 to train), shared by both rows.
    ASSERT_EQ(soldier(3, "INT_FoodReq"), 50);
    ASSERT_EQ(soldier(4, "INT_FoodReq"), 50);
    setResources(200, 1e6, 1e6, 1e6);
    addWounded(3, 10);
    addWounded(4, 10);
    open();
    slider(1)->dragTo(10);
    slider(1)->releaseBall();
    EXPECT_EQ(PageProbe::text(kHospitalRepairPage, 108), "0");
    harness.clock().set(kNow + 100);
    slider(2)->dragTo(4);  // the throttle lets this one through
    EXPECT_EQ(slider(1)->getPercent(), 6);
    EXPECT_EQ(edit(1)->getText(), "6");
    EXPECT_EQ(edit(2)->getText(), "4");
    harness.clock().set(kNow + 110);
    slider(2)->dragTo(6);  // within 20 ms: no rebalancing yet
    EXPECT_EQ(slider(1)->getPercent(), 6);
    EXPECT_EQ(edit(2)->getText(), "6");
    slider(2)->releaseBall();
    EXPECT_EQ(slider(1)->getPercent(), 4);
    EXPECT_EQ(PageProbe::text(kHospitalRepairPage, 391), "10");

    struct Case {
        const char* typed;
        int count, other;
    };
    // 3 and 6 fit the 200 food; 10 takes it all from the other row.
    for (const Case& c : {Case{"", 0, 6}, Case{"3", 3, 6}, Case{"99999", 10, 0}}) {
        edit(1)->typeText(c.typed);
        EXPECT_EQ(slider(1)->getPercent(), c.count) << c.typed;
        EXPECT_EQ(edit(1)->getText(), std::to_string(c.count));
        EXPECT_EQ(slider(2)->getPercent(), c.other) << c.typed;
    }
}

TEST_F(HospitalPage, HealRequestZeroesTheRowsAndTheAnswerClosesThePage) {
    setResources(1e6, 1e6, 1e6, 1e6);
    addWounded(3, 10);
    addWounded(7, 5);
    open();
    slider(2)->dragTo(4);
    slider(2)->releaseBall();
    PageProbe::press(kHospitalRepairPage, kHospitalInstantHeal);
    const auto sentHeals = sent<protocol::RepairReqInfo>(REPAIR_REQ);
    ASSERT_EQ(sentHeals.size(), 1u);
    ASSERT_EQ(sentHeals[0].repairlist_size(), 1);
    EXPECT_EQ(sentHeals[0].repairlist(0).armytype(), 7);
    EXPECT_EQ(sentHeals[0].repairlist(0).armycount(), 4);
    EXPECT_TRUE(sentHeals[0].instant());
    EXPECT_EQ(slider(2)->getPercent(), 0);
    EXPECT_EQ(PageProbe::text(kHospitalRepairPage, 391), "0");
    EXPECT_TRUE(PageProbe::isOpen(kHospitalRepairPage));

    protocol::RepairFactoryInfo ack;
    auto* p = ack.add_pendinglist();
    p->set_armytype(3);
    p->set_armycount(10);
    harness.injectPacket(REPAIR_ACK, ack.SerializeAsString());
    EXPECT_FALSE(PageProbe::isOpen(kHospitalRepairPage));
    EXPECT_FALSE(PageProbe::isOpen("UI/Waiting_connect"));
}

TEST_F(HospitalPage, RunningHealShowsItsPanelUntilTheNotificationEndsIt) {
    setResources(1e6, 1e6, 1e6, 1e6);
    addWounded(3, 10);
    if (qorex::CProgData* r = AddRepairProg(9, kNow - 1000, kNow + 60000, false))
        r->AddRepair(7, 7);
    open();
    EXPECT_TRUE(PageProbe::visible(kHospitalRepairPage, kHospitalProgPanel));
    EXPECT_EQ(PageProbe::text(kHospitalRepairPage, {kHospitalProgPanel, 271}), "Healing 7 troops");
    EXPECT_FALSE(PageProbe::visible(kHospitalRepairPage, kHospitalHeal));
    EXPECT_EQ(list()->getItems().size(), 1u);  // the rows stay adjustable

    protocol::RepairFactoryInfo ntf;
    auto* p = ntf.add_pendinglist();
    p->set_armytype(3);
    p->set_armycount(10);
    harness.injectPacket(REPAIR_NTF, ntf.SerializeAsString());
    EXPECT_FALSE(PageProbe::visible(kHospitalRepairPage, kHospitalProgPanel));
    EXPECT_FALSE(
        PageProbe::visible(kHospitalRepairPage, kHospitalHeal));  // until the next full refresh
    Hospital_Repair_RepairNtfRefresh();
    EXPECT_TRUE(PageProbe::visible(kHospitalRepairPage, kHospitalHeal));
}

TEST_F(HospitalPage, ADismissAnswerRefreshesAnOpenPageAndLeavesAClosedOneClosed) {
    setResources(1e6, 1e6, 1e6, 1e6);
    addWounded(3, 10);
    addWounded(7, 5);
    open();
    ASSERT_EQ(list()->getItems().size(), 2u);
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    account->ClearRepairInfo();  // the wounded tier-1 soldiers were dismissed
    account->AddRepairInfoScript(7, 5);
    harness.injectPacket(DISMISS_TROOP_ACK, "");
    ASSERT_EQ(list()->getItems().size(), 1u);
    EXPECT_EQ(PageProbe::text(kHospitalRepairPage, 3890), "5");

    Hospital_Repair_Close();
    harness.runFrames(20);
    account->ClearRepairInfo();
    harness.injectPacket(DISMISS_TROOP_ACK, "");
    EXPECT_FALSE(PageProbe::isOpen(kHospitalRepairPage));
    EXPECT_EQ(Hospital_Repair_GetRows().size(), 0u);
}

TEST_F(HospitalPage, RowWidgetsAreClonedOnceUntilTheLogoutClear) {
    addWounded(3, 10);
    open();
    engine::Widget* first = row(1);
    Hospital_Repair_Close();
    EXPECT_TRUE(Hospital_Repair_GetRows().empty());
    PageProbe::run(0.5);
    open();
    EXPECT_EQ(row(1), first);
    // A dismiss button of a row opens the dismiss page for the wounded of its type.
    PageProbe::press(kHospitalRepairPage, {kHospitalList, 1, 153});
    EXPECT_TRUE(PageProbe::isOpen("UI/SoldierCamp_Destory"));
}

}  // namespace
