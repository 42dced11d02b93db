// The building pages against the development server over loopback sockets, which charges as a
// real server: a guest upgrades the barracks at once for the page's diamond price, then upgrades
// it on time for its resources and speeds that up with the item it holds until the bar ends; a
// player without diamonds is refused the instant upgrade and the missing item, with the shortage
// box and nothing changed; the trading post harvests once per interval.
#include "CProto.pb.h"
#include "engine/Button.h"
#include "engine/Lookup.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/gamestate/logostate.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "game/ui/city/BuildingLvup.h"
#include "game/ui/city/Harvest_Res/Harvest_Res.h"
#include "game/ui/city/SpeedUpPage.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"
#include "qorex/CProgManager.h"
#include "qorex/Host.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

constexpr int kRowBuyButton = 3002;               // a speed-up row's buy-and-use button
constexpr int kLvupFrame = 117, kLvupClose = 30;  // the upgrade page's close, in its frame

int barracksLevel() {
    return qorex::CAccountData::GetInstance()
        ->GetBuildingInfoById(kBarracksId)
        ->GetSubParam()
        ->GetInt("Level");
}
int64_t heldResource(int type) {
    return CommUIFunc_GetResNumByResType(type);
}

// The newest message box's text, or "" when no box was shown since `before` boxes.
std::string newBox(int before) {
    if (MessageBox_GetMessagesLen() == before) return "";
    const MessageBoxRecord* box = MessageBox_GetRecord(MessageBox_GetMessagesLen());
    return box ? box->info : "";
}

TEST(BuildPagesEndToEnd, UpgradeThenSpeedUpWithAnItemUntilTheBarEnds) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.runUntil([] { return Util_GetItemCount(kHourItem) == 1; }, 300));

    ASSERT_TRUE(e2e.tapBuildingMenu(MainCity_Type_Barracks, kBuildingMenuPairFirst));
    ASSERT_TRUE(PageProbe::isOpen(kBuildingLvupPage));
    const int before = barracksLevel();
    const int64_t diamonds = heldResource(RES_DIAMOND), food = heldResource(RES_FOOD);
    // The login's factors: the page prices the table's 135 s, within the free time: 1 diamond.
    const int price = BuildingLvup_GetInstantPrice();
    EXPECT_EQ(price, 1);
    // Instant upgrade: the server finishes it at once and takes the page's price and the
    // level's resources, once.
    PageProbe::press(PageProbe::widget(kBuildingLvupPage, EUIBuildingLvup_InstantButton));
    ASSERT_TRUE(e2e.runUntil([&] { return barracksLevel() == before + 1; }, 300));
    EXPECT_FALSE(PageProbe::isOpen(kBuildingLvupPage));
    ASSERT_TRUE(e2e.runUntil([&] { return heldResource(RES_DIAMOND) == diamonds - price; }, 300));
    EXPECT_EQ(heldResource(RES_FOOD), food - 900);

    // A timed upgrade: the build record comes with the progress notice, the resources go.
    ASSERT_TRUE(e2e.tapBuildingMenu(MainCity_Type_Barracks, kBuildingMenuPairFirst));
    PageProbe::press(PageProbe::widget(kBuildingLvupPage, EUIBuildingLvup_UpgradeButton));
    qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    ASSERT_TRUE(
        e2e.runUntil([&] { return progs->GetProgData(enProgType_Build, kBarracksId); }, 300));
    ASSERT_TRUE(e2e.runUntil([&] { return heldResource(RES_FOOD) == food - 900 - 1600; }, 300));

    // The speed-up page: the one-hour item ends the upgrade, after the overrun box, and is used.
    ASSERT_TRUE(e2e.tapBuildingMenu(MainCity_Type_Barracks, kBuildingMenuPairFirst));
    ASSERT_TRUE(PageProbe::isOpen(kSpeedUpPage));
    ASSERT_TRUE(e2e.useSpeedUpItem());
    // The record may go (the item's answer) a frame before the level comes (the completion).
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            return !progs->GetProgData(enProgType_Build, kBarracksId) &&
                   barracksLevel() == before + 2;
        },
        600));
    EXPECT_FALSE(PageProbe::isOpen(kSpeedUpPage));
    EXPECT_EQ(Util_GetItemCount(kHourItem), 0);
}

TEST(BuildPagesEndToEnd, WithoutDiamondsTheInstantUpgradeAndAMissingItemAreRefused) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    e2e.server().run([&] { (*e2e.server().world().player(kSeededPlayer))["resources"]["6"] = 0; });
    ASSERT_TRUE(e2e.playToCity());
    const int before = barracksLevel();
    const int64_t food = heldResource(RES_FOOD);

    // The instant upgrade: the not-enough-diamonds box, and nothing changes.
    ASSERT_TRUE(e2e.tapBuildingMenu(MainCity_Type_Barracks, kBuildingMenuPairFirst));
    int boxes = MessageBox_GetMessagesLen();
    PageProbe::press(PageProbe::widget(kBuildingLvupPage, EUIBuildingLvup_InstantButton));
    ASSERT_TRUE(e2e.runUntil([&] { return !newBox(boxes).empty(); }, 300));
    EXPECT_EQ(newBox(boxes), GetGameTextChar("LC_ALERT_not_enough_diamond"));
    ASSERT_TRUE(PageProbe::dismissBox());
    e2e.runFrames(5);
    EXPECT_EQ(barracksLevel(), before);
    EXPECT_EQ(heldResource(RES_FOOD), food);
    EXPECT_EQ(qorex::CProgManager::GetInstance()->GetProgDataCount(enProgType_Build), 0);

    // A timed upgrade runs; a speed-up the player does not hold cannot be bought without
    // diamonds: the box again, and the build ends when it did.
    ASSERT_TRUE(PageProbe::press(kBuildingLvupPage, {kLvupFrame, kLvupClose}));
    ASSERT_TRUE(e2e.tapBuildingMenu(MainCity_Type_Barracks, kBuildingMenuPairFirst));
    PageProbe::press(PageProbe::widget(kBuildingLvupPage, EUIBuildingLvup_UpgradeButton));
    qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    ASSERT_TRUE(
        e2e.runUntil([&] { return progs->GetProgData(enProgType_Build, kBarracksId); }, 300));
    const int64_t end = progs->GetProgData(enProgType_Build, kBarracksId)->GetProgEnd();
    // Within the free time the ring offers the free finish and no speed-up, so the speed-up
    // page opens by call.
    SpeedUp_OpenSpeedUpPage(enProgType_Build, kBarracksId);
    ASSERT_TRUE(PageProbe::isOpen(kSpeedUpPage));
    auto* list =
        dynamic_cast<engine::ListView*>(PageProbe::widget(kSpeedUpPage, EUISpeedUpPage_List));
    ASSERT_NE(list, nullptr);
    engine::Widget* buy = nullptr;
    for (int i = 0; i < static_cast<int>(list->getItems().size()) && !buy; ++i) {
        auto* button =
            dynamic_cast<engine::Widget*>(engine::findByTag(list->getItem(i), kRowBuyButton));
        if (button && button->isVisible()) buy = button;
    }
    ASSERT_NE(buy, nullptr);
    boxes = MessageBox_GetMessagesLen();
    PageProbe::press(buy);
    if (const MessageBoxRecord* warn = MessageBox_GetRecord(MessageBox_GetMessagesLen());
        MessageBox_GetMessagesLen() != boxes && warn && warn->rightFun) {
        ASSERT_TRUE(PageProbe::pressBox(PageProbe::BoxButton::Right));  // a long item's overrun
        boxes = MessageBox_GetMessagesLen();
    }
    ASSERT_TRUE(e2e.runUntil([&] { return !newBox(boxes).empty(); }, 300));
    EXPECT_EQ(newBox(boxes), GetGameTextChar("LC_ALERT_not_enough_diamond"));
    e2e.runFrames(5);
    ASSERT_NE(progs->GetProgData(enProgType_Build, kBarracksId), nullptr);
    EXPECT_EQ(progs->GetProgData(enProgType_Build, kBarracksId)->GetProgEnd(), end);
    EXPECT_EQ(heldResource(RES_DIAMOND), 0);
}

TEST(BuildPagesEndToEnd, TheTradingPostHarvestsOncePerInterval) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    const int64_t food = heldResource(RES_FOOD), wood = heldResource(RES_WOOD);
    // The seeded income of an interval: 600 food and 400 wood, harvested by the post's bubble.
    ASSERT_TRUE(e2e.tapHarvestBubble());
    ASSERT_TRUE(e2e.runUntil([&] { return heldResource(RES_FOOD) == food + 600; }, 300));
    EXPECT_EQ(heldResource(RES_WOOD), wood + 400);

    // Again at once: refused with its box, nothing moves. A forged order: the bubble is gone.
    const int boxes = MessageBox_GetMessagesLen();
    Packet_Cmd(HARVEST_RES_REQ);
    ASSERT_TRUE(e2e.runUntil([&] { return !newBox(boxes).empty(); }, 300));
    e2e.runFrames(5);
    EXPECT_EQ(heldResource(RES_FOOD), food + 600);

    // After the interval the next harvest comes.
    // The server's interval alone: the bubble returns by the client's clock, which stays still.
    e2e.server().advanceClock(300 * 1000);
    Packet_Cmd(HARVEST_RES_REQ);
    ASSERT_TRUE(e2e.runUntil([&] { return heldResource(RES_FOOD) == food + 1200; }, 300));
    EXPECT_EQ(e2e.server().receivedCount(HARVEST_RES_REQ), 3);
}

}  // namespace
}  // namespace polis::test
