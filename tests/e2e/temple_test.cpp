// The temple and the trading post against the development server over loopback sockets: talent
// points spent on a page are kept by the server and fetched again once the cache is emptied; a
// reset takes its item and gives the points back; the commander's experience item raises the god's
// record; the trading post's view opens with the server's figures.
#include "CProto.pb.h"
#include "devserver/Server.h"
#include "devserver/World.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "game/ui/temple/Temple_Believe/Temple_Believe.h"
#include "game/ui/temple/Temple_ChooseGod.h"
#include "game/ui/temple/Temple_GodExp.h"
#include "game/ui/trade/Trade_View.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

qorex::CAccountData* accountData() {
    return qorex::CAccountData::GetInstance();
}

int level(int page, int talent) {
    return Temple_Believe_GetTalentLevel(page, talent);
}

// The login goes on into the city, whose loading closes the pages of the UI layer: a page opened
// before the city is in may be closed under the test.
constexpr int kTradeViewHeader = 12, kTradeViewBack = 30;  // the post page's back button

bool inCity(EndToEnd& e2e) {
    return e2e.runUntil([] {
        return qorex::CGameLogic::GetInstance()->GetCurrentStateType() ==
               qorex::enGameState_MainCity;
    });
}

TEST(TempleEndToEnd, TheTradingPostOpensWithTheServersFigures) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    // Whichever seeded player the guest gets has a trading post and four tiles.
    for (auto& p : e2e.server().world().doc("players")["players"]) {
        p["OwnTiles"] = 4;
        p["AllianceID"] = 0;
        p["buildings"].push_back({{"id", 17}, {"type", 17}, {"slot", 17}, {"level", 2}});
    }
    ASSERT_TRUE(e2e.logInDirect("trade"));
    ASSERT_TRUE(inCity(e2e));
    ASSERT_TRUE(e2e.runUntil([] { return accountData()->GetBuildingInfoByType(17) != nullptr; }));
    ASSERT_TRUE(e2e.tapBuildingMenu(MainCity_Type_Trade, kBuildingMenuPairSecond));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kTradeViewPage); }));
    const qorex::QXProperty* figures = accountData()->GetTradingPostInfo()->GetSubParam();
    EXPECT_EQ(figures->GetInt("PersonLandNum"), 4);
    // The seeded income: 600 food a base and 50 a land.
    EXPECT_EQ(figures->GetInt64("FoodNum"), 800);
    // Every opening asks again: closed by its back button, opened again from the ring.
    ASSERT_TRUE(PageProbe::press(kTradeViewPage, {kTradeViewHeader, kTradeViewBack}));
    EXPECT_FALSE(PageProbe::isOpen(kTradeViewPage));
    ASSERT_TRUE(e2e.tapBuildingMenu(MainCity_Type_Trade, kBuildingMenuPairSecond));
    ASSERT_TRUE(
        e2e.runUntil([&] { return e2e.server().receivedCount(TRADING_POST_VIEW_REQ) == 2; }));
}

TEST(TempleEndToEnd, TalentPointsSpentAreKeptByTheServerAndAResetTakesItsItem) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    e2e.server().world().doc("items")["players"][std::to_string(kSeededPlayer)]["items"]["105"] = 1;
    ASSERT_TRUE(e2e.logInDirect("temple"));
    ASSERT_TRUE(inCity(e2e));
    // The talent table of the base loading, which a direct login skips.
    ASSERT_TRUE(qorex::CDataManager::GetInstance()->LoadDataFile(DataFileTalent, "TalentData.bin",
                                                                 qorex::enDateKeyType_twoKey));
    ASSERT_TRUE(
        e2e.runUntil([] { return accountData()->GetTalentInfo()->GetTalentNameLen() == 3; }));
    EXPECT_EQ(Temple_Believe_GetCurrTalentPageLeftPoint(), 12);

    Temple_Believe_OpenTalentPage();
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kTempleBelievePage); }));
    Temple_Believe_SelectTalent(201);
    Temple_Believe_EventAddTalent();
    Temple_Believe_EventAddTalent();
    Temple_Believe_EventSaveTalent();
    ASSERT_TRUE(e2e.runUntil([] { return level(0, 201) == 2; }));
    EXPECT_EQ(Temple_Believe_GetCurrTalentPageLeftPoint(), 10);
    // A talent whose prerequisite is short is refused and changes nothing.
    // 205 needs 202 at level 1, which is at 0.
    protocol::UpgradeRunePageReq locked;
    locked.set_page(0);
    locked.set_type(205);
    locked.set_level(1);
    Packet_Full(UPGRADE_RUNE_PAGE_SKILL_REQ, locked);
    ASSERT_TRUE(
        e2e.runUntil([&] { return e2e.server().receivedCount(UPGRADE_RUNE_PAGE_SKILL_REQ) == 2; }));
    e2e.runFrames(10);
    EXPECT_EQ(level(0, 205), 0);
    EXPECT_EQ(Temple_Believe_GetCurrTalentPageLeftPoint(), 10);

    // The cache emptied as a logout empties it: the page comes back from the server as left.
    Temple_ClearTalentsInfo();
    ASSERT_EQ(level(0, 201), 0);
    Temple_Believe_OpenTalentPage();
    ASSERT_TRUE(e2e.runUntil([] { return level(0, 201) == 2; }));
    EXPECT_EQ(Temple_Believe_GetCurrTalentPageLeftPoint(), 10);

    // The reset takes the one item 105 and gives the two points back.
    Temple_Believe_ResetTalentConfirm();
    ASSERT_TRUE(e2e.runUntil([] { return level(0, 201) == 0; }));
    EXPECT_EQ(Temple_Believe_GetCurrTalentPageLeftPoint(), 12);
    e2e.runFrames(10);
    EXPECT_EQ(accountData()->GetProItemById(105), nullptr);
    // A second reset has no item and 500 diamonds, enough for its 200.
    Temple_Believe_ResetTalentConfirm();
    nlohmann::json* seeded = e2e.server().world().player(kSeededPlayer);
    ASSERT_TRUE(e2e.runUntil([&] { return (*seeded)["resources"]["6"].get<int64_t>() == 300; }));
}

TEST(TempleEndToEnd, ActivationNeedsTheVipLevelAndExperienceItemsRaiseTheGod) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    nlohmann::json& items =
        e2e.server().world().doc("items")["players"][std::to_string(kSeededPlayer)];
    items["items"]["39"] = 1;
    items["vip"]["points"] = 0;
    ASSERT_TRUE(e2e.logInDirect("temple"));
    ASSERT_TRUE(inCity(e2e));
    ASSERT_TRUE(
        e2e.runUntil([] { return accountData()->GetTalentInfo()->GetTalentNameLen() == 3; }));
    Temple_Believe_OpenTalentPage();
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kTempleBelievePage); }));
    // VIP 0 opens no second page: the activation is refused and the page in use stays.
    Temple_Believe_ChangeTalentPage(1);
    ASSERT_TRUE(e2e.runUntil([] { return Temple_Believe_GetSelection().page == 1; }));
    Temple_Believe_UseTalentConfirm();
    ASSERT_TRUE(
        e2e.runUntil([&] { return e2e.server().receivedCount(SELECT_RUNE_PAGE_REQ) == 1; }));
    e2e.runFrames(10);
    EXPECT_EQ(accountData()->GetIntParam("TalentPageID"), 0);

    Temple_GodExp_OpenPage();
    ASSERT_TRUE(PageProbe::isOpen(kTempleGodExpPage));
    const int64_t before = accountData()->GetMyGodInfo()->GetSubParam()->GetInt64("Exp");
    Temple_GodExp_UseItem(39);
    ASSERT_TRUE(e2e.runUntil([&] {
        return accountData()->GetMyGodInfo()->GetSubParam()->GetInt64("Exp") == before + 1000;
    }));
}

}  // namespace
}  // namespace polis::test
