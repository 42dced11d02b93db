// What the development server grants reaches the player once, as the client shows it: a prize
// claimed in the prize centre and a daily activity's reward (no critical hit, no badge) land in the
// bag, a second claim of either is refused with the refusal box and changes nothing.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/RewardShowManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/event/prize.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "game/ui/city/BuildingLvup.h"
#include "game/ui/tasks/Task_Detail.h"
#include "game/ui/tasks/Task_List.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

constexpr int kGrantedItem =
    101;  // the seed's prize (3) and activity reward (1); the guest holds 3

class GrantsEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(e2e.started());
        ASSERT_TRUE(e2e.playToCity());
        ASSERT_TRUE(e2e.runUntil([] { return Util_GetItemCount(kGrantedItem) == 3; }, 300));
    }
    // Sends `request` again and waits for the refusal box; the bag must not move. A forged
    // order: a claimed row offers no second claim.
    template <class Message>
    void refusedAgain(int command, const Message& request) {
        const int items = Util_GetItemCount(kGrantedItem);
        ASSERT_FALSE(PageProbe::isOpen(kMessageBoxPage));
        Packet_Full(command, request);
        ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMessageBoxPage); }, 300));
        e2e.runFrames(5);
        EXPECT_EQ(Util_GetItemCount(kGrantedItem), items);
    }
    EndToEnd e2e;
};

TEST_F(GrantsEndToEnd, AClaimedPrizeReachesTheBagOnce) {
    ASSERT_TRUE(e2e.runUntil([] { return Prize_GetList().size() == 1; }, 300));
    const int64_t id = Prize_GetList()[0].id();
    Prize_Open();
    auto* rows = dynamic_cast<engine::ListView*>(PageProbe::widget(kAwardCenterPage, kPrizeList));
    ASSERT_NE(rows, nullptr);
    PageProbe::press(UI_GetNode(rows->getItems().at(0).get(), kPrizeRowClaim));
    ASSERT_TRUE(e2e.runUntil([] { return Prize_GetList().empty(); }, 300));
    ASSERT_TRUE(e2e.runUntil([] { return Util_GetItemCount(kGrantedItem) == 6; }, 300));

    protocol::SingleInt64 again;
    again.set_id(id);
    refusedAgain(GET_PRIZE_REQ, again);
    EXPECT_EQ(Util_GetItemCount(kGrantedItem), 6);
}

TEST_F(GrantsEndToEnd, AnActivitysRewardReachesTheBagOnce) {
    // An upgrade reaches the building activity (one step), claimed from its row.
    ASSERT_TRUE(e2e.tapBuildingMenu(MainCity_Type_Barracks, kBuildingMenuPairFirst));
    PageProbe::press(PageProbe::widget(kBuildingLvupPage, EUIBuildingLvup_InstantButton));
    ASSERT_TRUE(e2e.runUntil([] { return Task_List_GetCanGettingCount(2) == 1; }, 300));
    ASSERT_TRUE(e2e.openTaskDetail(2));
    auto* list = dynamic_cast<engine::ListView*>(PageProbe::widget(kTaskDetailPage, kDetailList));
    ASSERT_TRUE(list && !list->getItems().empty());
    engine::Node* claim = UI_GetNode(list->getItems()[0].get(), kEventClaim);
    ASSERT_NE(claim, nullptr);
    const int activity = std::stoi(claim->getName());
    PageProbe::press(claim);
    // A claim that is no critical hit pops up without the multiplier's badge.
    bool shown = false, badge = false;
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            shown = shown || PageProbe::isOpen(kRewardItemPage);
            badge = badge || PageProbe::visible(kRewardItemPage, kRewardCritPanelTag);
            return shown && !PageProbe::isOpen(kRewardItemPage);
        },
        600));
    EXPECT_FALSE(badge);
    ASSERT_TRUE(e2e.runUntil([] { return Util_GetItemCount(kGrantedItem) == 4; }, 300));
    ASSERT_TRUE(e2e.runUntil([] { return Task_List_GetCanGettingCount(2) == 0; }, 300));

    protocol::GetDailyEventRewardReq again;
    again.set_id(activity);
    refusedAgain(GET_DAILY_EVENT_REWARD_REQ, again);
    EXPECT_EQ(Util_GetItemCount(kGrantedItem), 4);
}

}  // namespace
}  // namespace polis::test
