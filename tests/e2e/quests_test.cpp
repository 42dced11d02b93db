// Quests and prizes against the development server over loopback sockets: an upgraded building
// completes its quest, which is claimed once while the recommended quest moves on; a heal completes
// the heal quest; a daily quest runs on the server's clock and is claimed, another ends at once
// with a speed-up item; a granted prize is claimed once.
#include "devserver/areas/quests.h"
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/MessageBox/MessageBoxItem.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/event/prize.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "game/ui/city/BuildingLvup.h"
#include "game/ui/city/SpeedUpPage.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/tasks/Task_Detail.h"
#include "game/ui/tasks/Task_List.h"
#include "game/ui/troops/Hospital_Repair/HospitalPage.h"
#include "qorex/CAccountData.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace polis::test {
namespace {

qorex::CAccountData* account() {
    return qorex::CAccountData::GetInstance();
}

int mainStatus(int id) {
    const qorex::CQXBaseData* q = account()->GetQuestListInfo()->GetQuestByID(id);
    return q ? q->GetSubParam()->GetInt("Status") : -1;
}

engine::Widget* detailRow(size_t i) {
    auto* list = dynamic_cast<engine::ListView*>(PageProbe::widget(kTaskDetailPage, kDetailList));
    return list && i < list->getItems().size()
               ? dynamic_cast<engine::Widget*>(list->getItems()[i].get())
               : nullptr;
}

// Both clocks move on together, so the client's own timers fire.
void passBoth(EndToEnd& e2e, int64_t ms) {
    e2e.server().advanceClock(ms);
    e2e.client().clock().advance(ms);
}

// Replaces the layer's handler of `command` by one that records what came.
void listen(int command, const char* name, std::function<void(const std::string&)> fn) {
    script::Registry::instance().define<qorex::calls::PacketHandler>(name, std::move(fn));
    qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(command, name);
}

TEST(QuestsEndToEnd, AnUpgradeCompletesItsQuestWhichIsClaimedOnceAndTheRecommendationMovesOn) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    // The seeded training quest is finished: recommended and claimable.
    ASSERT_TRUE(e2e.runUntil([] { return mainStatus(3) == QSTATUS_FINISH; }, 300));
    EXPECT_EQ(Task_List_GetCurrRecommendTaskID(), std::make_pair(3, QSTATUS_FINISH));
    EXPECT_EQ(Task_List_GetCanGettingCount(1), 1);
    EXPECT_EQ(mainStatus(4), QSTATUS_NORMAL);

    // The barracks to level 3 completes quest 4.
    ASSERT_TRUE(e2e.tapBuildingMenu(MainCity_Type_Barracks, kBuildingMenuPairFirst));
    PageProbe::press(PageProbe::widget(kBuildingLvupPage, EUIBuildingLvup_InstantButton));
    // Two main quests and the upgrade activity, told by two notices.
    ASSERT_TRUE(e2e.runUntil(
        [] { return mainStatus(4) == QSTATUS_FINISH && Task_List_GetCanGettingCount(2) == 1; },
        300));
    EXPECT_EQ(Task_List_GetCanGettingCount(1), 2);
    EXPECT_EQ(Task_List_GetTotalCanGettingCount(), 3);

    // The menu bar's claim of the recommended quest; the recommendation moves to quest 4.
    ASSERT_TRUE(PageProbe::press(kMainMenuBarPage, {59, 193}));
    ASSERT_TRUE(e2e.runUntil([] { return mainStatus(3) == -1; }, 300));
    EXPECT_EQ(MainMenuBar_GetRecommandTaskID(), 4);
    EXPECT_EQ(MainMenuBar_GetRecommandTaskStatus(), QSTATUS_FINISH);

    // Quest 4 claimed from the detail page: its food and experience are paid, the
    // recommendation moves on.
    const double food = CommUIFunc_GetResNumByResType(RES_FOOD);
    const double exp = CommUIFunc_GetResNumByResType(RES_EXP);
    ASSERT_TRUE(e2e.openTaskDetail(1));
    ASSERT_NE(detailRow(1), nullptr);
    PageProbe::press(UI_GetNode(detailRow(1), kMainClaim));
    ASSERT_TRUE(e2e.runUntil([] { return mainStatus(4) == -1; }, 300));
    ASSERT_TRUE(
        e2e.runUntil([&] { return CommUIFunc_GetResNumByResType(RES_FOOD) == food + 500; }, 300));
    EXPECT_EQ(CommUIFunc_GetResNumByResType(RES_EXP), exp + 20);
    EXPECT_EQ(MainMenuBar_GetRecommandTaskID(), 5);
    EXPECT_EQ(Task_List_GetCanGettingCount(1), 0);

    // A second claim of quest 4 is refused.
    std::optional<bool> second;
    listen(QUEST_GET_REWARD_ACK, "Test_OnReward", [&](const std::string& b) {
        protocol::QuestGetRewardAckInfo ack;
        if (ack.ParsePartialFromString(b)) second = ack.result();
    });
    protocol::QuestGetRewardReqInfo again;
    again.set_id(4);
    // A forged order: the claimed quest's row is gone from the page.
    Packet_Full(QUEST_GET_REWARD_REQ, again);
    ASSERT_TRUE(e2e.runUntil([&] { return second.has_value(); }, 300));
    EXPECT_FALSE(*second);
    EXPECT_EQ(CommUIFunc_GetResNumByResType(RES_FOOD), food + 500);
    EXPECT_EQ(CommUIFunc_GetResNumByResType(RES_EXP), exp + 20);
}

// The heal quest (43: ten soldiers healed) completes when a heal of the wounded the hospital holds
// ends; an instant heal ends at once.
TEST(QuestsEndToEnd, AHealOfTheWoundedCompletesTheHealQuest) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    e2e.server().run([&] {
        e2e.server().world().doc("quests")["users"][std::to_string(kSeededPlayer)] = {
            {"main", {43}}};
    });
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.runUntil([] { return mainStatus(43) == QSTATUS_NORMAL; }, 300));
    ASSERT_TRUE(
        e2e.runUntil([] { return qorex::CAccountData::GetInstance()->GetRepairLen() > 0; }, 300));
    ASSERT_TRUE(e2e.tapBuildingMenu(MainCity_Type_Hospital, kBuildingMenuPairSecond));
    ASSERT_TRUE(PageProbe::press(kHospitalRepairPage, kHospitalHealAll));
    ASSERT_TRUE(PageProbe::press(kHospitalRepairPage, kHospitalInstantHeal));
    ASSERT_TRUE(e2e.runUntil([] { return mainStatus(43) == QSTATUS_FINISH; }, 300));
    EXPECT_EQ(Hospital_Repair_GetTotalRepairNum(), 0);
    EXPECT_EQ(MainMenuBar_GetRecommandTaskStatus(), QSTATUS_FINISH);
}

TEST(QuestsEndToEnd, ADailyQuestRunsOnTheServersClockAndIsClaimed) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    qorex::stDailyQuestListInfo* timed = account()->GetDailyQuestListInfo();
    ASSERT_TRUE(e2e.runUntil([&] { return timed->GetDailyQuestByID(1) != nullptr; }, 300));
    ASSERT_TRUE(e2e.openTaskDetail(3));
    ASSERT_NE(detailRow(0), nullptr);
    PageProbe::press(UI_GetNode(detailRow(0), kTimedStart));
    auto status = [&] { return timed->GetDailyQuestByID(1)->GetSubParam()->GetInt("Status"); };
    ASSERT_TRUE(e2e.runUntil([&] { return status() == DAQUEST_OPENED; }, 300));
    // A second start while one runs is refused.
    protocol::BeginDailyQuestReqInfo other;
    other.set_id(2);
    other.set_dailyoralliance(1);
    // A forged order: the page disables the other rows' start while one runs.
    Packet_Full(BEGIN_DAILY_QUEST_REQ, other);
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMessageBoxPage); }, 300));
    ASSERT_TRUE(PageProbe::dismissBox());

    // Its half hour passes on both clocks; the client's end timer asks, and the list comes back
    // with it finished.
    const int asked = e2e.server().receivedCount(GET_DAILY_QUEST_LIST_REQ);
    passBoth(e2e, 1800 * 1000);
    ASSERT_TRUE(e2e.runUntil([&] { return Task_List_GetCanGettingCount(3) == 1; }, 300));
    EXPECT_EQ(e2e.server().receivedCount(GET_DAILY_QUEST_LIST_REQ), asked + 1);
    const double food = CommUIFunc_GetResNumByResType(RES_FOOD);
    const double exp = CommUIFunc_GetResNumByResType(RES_EXP);
    ASSERT_NE(detailRow(0), nullptr);
    PageProbe::press(UI_GetNode(detailRow(0), kTimedClaim));
    ASSERT_TRUE(e2e.runUntil([&] { return timed->GetDailyQuestByID(1) == nullptr; }, 300));
    ASSERT_TRUE(
        e2e.runUntil([&] { return CommUIFunc_GetResNumByResType(RES_FOOD) == food + 1000; }, 300));
    EXPECT_EQ(CommUIFunc_GetResNumByResType(RES_EXP), exp + 50);  // as its row promised

    // The other daily quest, run out and claimed: the list is empty and offers its reset.
    ASSERT_NE(detailRow(0), nullptr);
    PageProbe::press(UI_GetNode(detailRow(0), kTimedStart));
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            const qorex::CQXBaseData* q = timed->GetDailyQuestByID(2);
            return q && q->GetSubParam()->GetInt("Status") == DAQUEST_OPENED;
        },
        300));
    passBoth(e2e, 3600 * 1000);
    ASSERT_TRUE(e2e.runUntil([&] { return Task_List_GetCanGettingCount(3) == 1; }, 300));
    PageProbe::press(UI_GetNode(detailRow(0), kTimedClaim));
    ASSERT_TRUE(e2e.runUntil([&] { return timed->GetDailyQuestByID(2) == nullptr; }, 300));
    ASSERT_TRUE(e2e.openTaskDetail(3));
    ASSERT_TRUE(PageProbe::visible(kTaskDetailPage, kDetailReset));

    // The reset item is bought and used from its box: its price taken, the list renewed.
    ASSERT_EQ(Util_GetItemCount(106), 0);
    const double diamonds = CommUIFunc_GetResNumByResType(RES_DIAMOND);
    ASSERT_TRUE(PageProbe::press(kTaskDetailPage, {kDetailReset, kDetailResetButton}));
    ASSERT_TRUE(PageProbe::isOpen(kMessageBoxItemPage));
    EXPECT_EQ(PageProbe::text(kMessageBoxItemPage, {kItemBoxGetUseTag, kItemBoxPriceTag}), "50");
    ASSERT_TRUE(PageProbe::press(kMessageBoxItemPage, kItemBoxGetUseTag));
    ASSERT_TRUE(e2e.runUntil(
        [&] { return timed->GetDailyQuestByID(1) && timed->GetDailyQuestByID(2); }, 300));
    ASSERT_TRUE(e2e.runUntil(
        [&] { return CommUIFunc_GetResNumByResType(RES_DIAMOND) == diamonds - 50; }, 300));
    ASSERT_TRUE(
        e2e.runUntil([] { return !PageProbe::visible(kTaskDetailPage, kDetailReset); }, 300));
    // A renewed quest is claimed again after its run.
    ASSERT_NE(detailRow(0), nullptr);
    PageProbe::press(UI_GetNode(detailRow(0), kTimedStart));
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            return timed->GetDailyQuestByID(1)->GetSubParam()->GetInt("Status") == DAQUEST_OPENED;
        },
        300));
    passBoth(e2e, 1800 * 1000);
    ASSERT_TRUE(e2e.runUntil([&] { return Task_List_GetCanGettingCount(3) == 1; }, 300));
    const double fed = CommUIFunc_GetResNumByResType(RES_FOOD);
    PageProbe::press(UI_GetNode(detailRow(0), kTimedClaim));
    ASSERT_TRUE(
        e2e.runUntil([&] { return CommUIFunc_GetResNumByResType(RES_FOOD) == fed + 1000; }, 300));
}

TEST(QuestsEndToEnd, ADailyQuestSpedUpWithAnItemEndsAtOnceAndIsClaimed) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    qorex::stDailyQuestListInfo* timed = account()->GetDailyQuestListInfo();
    ASSERT_TRUE(e2e.runUntil([&] { return timed->GetDailyQuestByID(1) != nullptr; }, 300));
    ASSERT_TRUE(e2e.runUntil([] { return Util_GetItemCount(kHourItem) == 1; }, 300));
    ASSERT_TRUE(e2e.openTaskDetail(3));
    ASSERT_NE(detailRow(0), nullptr);
    PageProbe::press(UI_GetNode(detailRow(0), kTimedStart));
    auto status = [&] { return timed->GetDailyQuestByID(1)->GetSubParam()->GetInt("Status"); };
    ASSERT_TRUE(e2e.runUntil([&] { return status() == DAQUEST_OPENED; }, 300));

    // The hour item ends its half hour on the server: the quest is finished, the item spent.
    ASSERT_NE(detailRow(0), nullptr);
    ASSERT_TRUE(PageProbe::press(UI_GetNode(detailRow(0), kTimedSpeed)));
    ASSERT_TRUE(PageProbe::isOpen(kSpeedUpPage));
    ASSERT_TRUE(e2e.useSpeedUpItem());
    ASSERT_TRUE(e2e.runUntil(
        [&] { return status() == DAQUEST_FINISH && Util_GetItemCount(kHourItem) == 0; }, 300));
    const double food = CommUIFunc_GetResNumByResType(RES_FOOD);
    ASSERT_TRUE(e2e.openTaskDetail(3));
    ASSERT_NE(detailRow(0), nullptr);
    PageProbe::press(UI_GetNode(detailRow(0), kTimedClaim));
    ASSERT_TRUE(
        e2e.runUntil([&] { return CommUIFunc_GetResNumByResType(RES_FOOD) == food + 1000; }, 300));
}

TEST(QuestsEndToEnd, APrizeIsGrantedAndClaimedOnce) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    // The seeded prize comes with the bar's list request and shows the award button.
    ASSERT_TRUE(e2e.runUntil([] { return Prize_GetList().size() == 1; }, 300));
    EXPECT_GT(Prize_GetList()[0].id(), int64_t{1} << 32);
    ASSERT_TRUE(e2e.runUntil(
        [] {
            return PageProbe::visible(kMainMenuBarPage, {148, 1949});
        },
        300));

    protocol::SimplePrize info;
    protocol::ProItemInfo* item = info.add_item();
    item->set_id(101);
    item->set_amount(4);
    const int64_t granted =
        devserver::grantPrize(e2e.server(), account()->GetPlayerUserID(), 445, info);
    ASSERT_TRUE(e2e.runUntil([] { return Prize_GetList().size() == 2; }, 300));

    Prize_Open();
    auto* rows = dynamic_cast<engine::ListView*>(PageProbe::widget(kAwardCenterPage, kPrizeList));
    ASSERT_NE(rows, nullptr);
    auto* top = dynamic_cast<engine::Widget*>(rows->getItems().at(0).get());
    EXPECT_EQ(top->getUserInt64(), granted);
    PageProbe::press(UI_GetNode(top, kPrizeRowClaim));
    ASSERT_TRUE(e2e.runUntil([] { return Prize_GetList().size() == 1; }, 300));
    EXPECT_FALSE(UI_HasPageLayer("UI/Waiting_connect"));

    // Claimed again: refused, and the other prize stays.
    Prize_Claim(granted);
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMessageBoxPage); }, 300));
    EXPECT_EQ(Prize_GetList().size(), 1u);
    EXPECT_EQ(e2e.server().receivedCount(GET_PRIZE_REQ), 2);
}

}  // namespace
}  // namespace polis::test
