// Marches against the development server over loopback sockets: from the world map the player
// sends soldiers of the city to a resource tile and sees the march in the march list; once it has
// arrived the group gathers there, its progress comes from the server, and a recall brings it home.
#include "CProto.pb.h"
#include "engine/EditBox.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger.h"
#include "game/Util.h"
#include "game/hero/hero.h"
#include "game/other/CommonUIFunc.h"
#include "game/ui/MainMenuBar.h"
#include "game/ui/Soldier_Send.h"
#include "game/ui/TroopProgList_Info.h"
#include "qorex/AccountNotices.h"
#include "qorex/CAccountData.h"
#include "qorex/CGameLogic.h"
#include "qorex/CProgManager.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

class MarchesEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(e2e.started());
        ASSERT_TRUE(e2e.playToCity());
    }

    engine::Widget* listRow(int i) {
        auto* list = UI_GetListView(PageProbe::page(kMarchListPage), EUIMarchList_List);
        return list ? list->getItem(i) : nullptr;
    }
    int listRows() {
        auto* list = UI_GetListView(PageProbe::page(kMarchListPage), EUIMarchList_List);
        return list ? static_cast<int>(list->getItems().size()) : 0;
    }
    std::string rowText(int i, int tag) { return PageProbe::textOf(UI_GetNode(listRow(i), tag)); }

    // The login's user bonus leaves the march factors unset (0); the player's are the base ones.
    // The player's own captain and soldiers, set as the city's.
    void readyCaptainAndSoldiers() {
        GetAccountData()->SetMarchSpeed(100);
        GetAccountData()->SetFloatParam("MaxArmyCountPercent", 1);
        protocol::BaseHero captain;
        captain.set_id(1);
        captain.set_advlevel(0);
        captain.set_status(HERO_IN_CITY);
        Hero_SetHeroList({captain});
        qorex::CTroopInfo* troops = GetAccountData()->GetTroopInfo();
        troops->ClearTroopInfoDataScript();
        troops->AddCityTroopsScript(1, 200);
        troops->AddTotalTroopsScript(1, 200);
    }
    void sendFromTheFirstRow(const char* count) {
        ASSERT_TRUE(PageProbe::isOpen(kSoldierSendPage));
        auto* list = UI_GetListView(PageProbe::page(kSoldierSendPage), EUISoldierSend_List);
        ASSERT_NE(list, nullptr);
        UI_GetTextField(list->getItem(0), EUISoldierSend_RowEdit)->typeText(count);
        ASSERT_TRUE(PageProbe::press(kSoldierSendPage, EUISoldierSend_SendButton));
        EXPECT_FALSE(PageProbe::isOpen(kSoldierSendPage));
    }

    EndToEnd e2e;
};

TEST_F(MarchesEndToEnd, SendTroopsToAResourceTileSeeTheMarchThenTheGatheringGroup) {
    ASSERT_TRUE(e2e.enterWorldMap());
    readyCaptainAndSoldiers();
    // The seeded food tile next to the city (200, 180).
    Soldier_Send_OpenSendPage(g_MainMenuBar_HomePosX, g_MainMenuBar_HomePosY, 202, 181,
                              MARCH_OCCUPY, 0);
    sendFromTheFirstRow("150");

    qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    ASSERT_TRUE(e2e.runUntil([&] { return progs->GetProgDataCount(enProgType_March) == 1; }, 300));
    TroopProgList_OpenInfoPage();
    ASSERT_TRUE(PageProbe::isOpen(kMarchListPage));
    ASSERT_EQ(listRows(), 1);
    EXPECT_EQ(rowText(0, EUIMarchList_RowActivity), GetGameTextChar("LC_COMMON_Marching1"));
    EXPECT_EQ(rowText(0, EUIMarchList_RowTarget), GetGameTextChar("LC_MAP_Map_tile_11"));
    EXPECT_EQ(rowText(0, EUIMarchList_RowCount), "150");
    EXPECT_TRUE(UI_GetNode(listRow(0), EUIMarchList_RowSpeedUp)->isVisible());

    // Arrived: the march completes and the group gathers on the tile; the list asks its progress.
    e2e.server().advanceClock(60 * 1000);
    e2e.client().clock().advance(60 * 1000);  // both sides keep one time
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            return GetAccountData()->GetMapGroupInfoLen() == 1 &&
                   progs->GetProgDataCount(enProgType_March) == 0;
        },
        300));
    ASSERT_TRUE(PageProbe::isOpen(kMarchListPage));
    ASSERT_EQ(listRows(), 1);
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            return rowText(0, EUIMarchList_RowActivity) == GetGameTextChar("LC_COMMON_Gathering");
        },
        300));
    EXPECT_TRUE(UI_GetNode(listRow(0), EUIMarchList_RowBar)->isVisible());

    // The recall sends the group home: the list closes, a march back is on its way.
    auto* recall = dynamic_cast<engine::Widget*>(UI_GetNode(listRow(0), EUIMarchList_RowRecall));
    ASSERT_NE(recall, nullptr);
    const auto keep = recall->shared_from_this();  // held while the page closes under it
    recall->fireTouchEvent(engine::TouchEventType::Began);
    recall->fireTouchEvent(engine::TouchEventType::Ended);
    EXPECT_FALSE(PageProbe::isOpen(kMarchListPage));
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            return GetAccountData()->GetMapGroupInfoLen() == 0 &&
                   progs->GetProgDataCount(enProgType_March) == 1;
        },
        300));
    TroopProgList_OpenInfoPage();
    ASSERT_EQ(listRows(), 1);
    EXPECT_EQ(rowText(0, EUIMarchList_RowActivity), GetGameTextChar("LC_COMMON_Returning"));
    EXPECT_EQ(rowText(0, EUIMarchList_RowTarget), GetGameTextChar("LC_COMMON_Go_Home"));
}

TEST_F(MarchesEndToEnd, AStartedRallyWaitsInTheListUntilItsLeaderCancelsIt) {
    ASSERT_TRUE(e2e.enterWorldMap());
    readyCaptainAndSoldiers();
    // Ione's city (190, 190).
    Soldier_Send_OpenSendPage_ReqRally(g_MainMenuBar_HomePosX, g_MainMenuBar_HomePosY, 190, 190,
                                       300, RALLY_TYPE_CITY);
    sendFromTheFirstRow("120");
    ASSERT_TRUE(e2e.runUntil([] { return GetAccountData()->GetMapGroupInfoLen() == 1; }, 300));
    TroopProgList_OpenInfoPage();
    ASSERT_EQ(listRows(), 1);
    EXPECT_EQ(rowText(0, EUIMarchList_RowActivity), GetGameTextChar("LC_MAP_Ui_button7"));
    EXPECT_EQ(rowText(0, EUIMarchList_RowCount), "120");
    EXPECT_EQ(UI_GetNode(listRow(0), EUIMarchList_RowActivity)->getUserInt64(),
              GetAccountData()->GetPlayerUserID());
    // The row asked for its rally; the answer shows the time until the rally marches.
    ASSERT_TRUE(e2e.runUntil(
        [&] { return UI_GetNode(listRow(0), EUIMarchList_RowBarCaption)->isVisible(); }, 300));
    EXPECT_EQ(rowText(0, EUIMarchList_RowCount), "120");

    // The leader's own group asks first, then cancels the whole rally.
    auto* recall = dynamic_cast<engine::Widget*>(UI_GetNode(listRow(0), EUIMarchList_RowRecall));
    ASSERT_NE(recall, nullptr);
    recall->fireTouchEvent(engine::TouchEventType::Began);
    recall->fireTouchEvent(engine::TouchEventType::Ended);
    e2e.runFrames(10);
    ASSERT_TRUE(PageProbe::press("ui_messageBox", {1486, 1487}));
    EXPECT_FALSE(PageProbe::isOpen(kMarchListPage));
    ASSERT_TRUE(e2e.runUntil([] { return GetAccountData()->GetMapGroupInfoLen() == 0; }, 300));
}

}  // namespace
}  // namespace polis::test
