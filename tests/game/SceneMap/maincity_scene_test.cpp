// The city scene from the account's buildings: actors only where slot and touch shape exist,
// the display following each record's status, walls, touch areas, the follow camera; the
// prerequisite check, ghosts and level signs.
#include "engine/ImageView.h"
#include "engine/Node.h"
#include "engine/ScrollView.h"
#include "game/AccountData.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/gamelevel_common.h"
#include "game/SceneMap/maincity/maincity.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/ui/options/UserOption_language/UserOption_language.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"
#include "qorex/CQXUtils.h"
#include "tests/support/CityFixture.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace {

using polis::test::PageProbe;

class CityScene : public polis::test::CityFixture {
  protected:
    qorex::CGameMapLevel* scene() const {
        return qorex::CGameLogic::GetInstance()->GetCurGameMapLevel();
    }
    void setStatus(int64_t id, int type, int level, int pos, int status) {
        addBuilding(id, type, level, pos, status);
    }
};

TEST_F(CityScene, ActorsOnlyWhereTheLayoutHasSlotAndTouchShape) {
    addBuilding(100, MainCity_Type_Senate, 5, kSenateSlot);
    addBuilding(101, MainCity_Type_Market, 1, 40);
    addBuilding(102, MainCity_Type_Granary, 1, 777);   // no slot at all
    addBuilding(103, MainCity_Type_Library, 2, 9, 7);  // a status the city does not show
    addBuilding(104, MainCity_Type_Dock, 1, 6);
    enterCity();
    ASSERT_NE(actorById(100), nullptr);
    EXPECT_NE(actorById(101), nullptr);
    EXPECT_EQ(actorById(102), nullptr);
    EXPECT_EQ(actorById(103), nullptr);
    EXPECT_EQ(actorById(100)->GetPosition().x, 2500);  // the shipped slot 11
    EXPECT_EQ(actorById(100)->GetBuildingEffectScale(), 1.0f);
    EXPECT_TRUE(actorById(100)->GetTouchShape().has_value());
    EXPECT_EQ(actorById(104)->GetZOrder(), enMapZorder_NormalUI);
    EXPECT_GE(scene()->GetSortCount(), 1);
    EXPECT_EQ(qorex::CActorManger::GetInstance()->GetMainCityTouchAreaCount(), 4);

    // A slot without touch shape, which no shipped slot is: the market's slot 40 of this test's
    // own layout gets no actor.
    qorex::CActorManger::GetInstance()->Reset();
    qorex::CMapManager::GetInstance()->SetCityLayoutFile(
        polis::test::fixturePath("city/SlotWithoutTouch.json"));
    enterCity();
    EXPECT_NE(actorById(100), nullptr);
    EXPECT_EQ(actorById(101), nullptr);
}

TEST_F(CityScene, ChoosingTheOwnFlagRedrawsTheCitysFlag) {
    addBuilding(100, MainCity_Type_Senate, 5, kSenateSlot);
    enterCity();
    auto* flag = dynamic_cast<engine::ImageView*>(
        scene()->GetNodeFromContainerByTag(enMapZorder_Bottom, kMainCityFlagTag));
    ASSERT_NE(flag, nullptr);
    UserOption_Flag_OpenPage();
    auto* rows = dynamic_cast<engine::ListView*>(PageProbe::widget(kUserOptionFlagPage, 575));
    ASSERT_NE(rows, nullptr);
    engine::Widget* cell = nullptr;  // the cell of flag 12
    for (int r = 0; !cell && r < static_cast<int>(rows->getItems().size()); ++r)
        for (int c = 1; !cell && c <= 4; ++c)
            if (auto* b =
                    dynamic_cast<engine::Widget*>(UI_GetNode(UI_GetNode(rows->getItem(r), c), 4));
                b && b->getUserInt() == 12)
                cell = b;
    ASSERT_NE(cell, nullptr);
    PageProbe::scrollIntoView(cell);
    PageProbe::press(cell);
    EXPECT_FALSE(PageProbe::isOpen(kUserOptionFlagPage));
    EXPECT_EQ(flag->getTextureFile(), "icon_flag_12.png");
}

TEST_F(CityScene, RefreshFollowsTheStatus) {
    addBuilding(100, MainCity_Type_Senate, 5, kSenateSlot);
    addBuilding(200, MainCity_Type_Library, 1, 9, BSTATUS_UPGRADE);
    enterCity();
    qorex::CMainCityBuilding* library = actorById(200);
    ASSERT_NE(library, nullptr);

    setStatus(200, MainCity_Type_Library, 2, 9, BSTATUS_NORMAL);
    maincity_refreshCityDisplay(200, 9);
    EXPECT_FALSE(library->IsInBuildingEffectPlaying());
    EXPECT_EQ(library->GetFinishEffectCount(), 1);

    // Under the speed-up page the finish effect waits for the page to close.
    setStatus(200, MainCity_Type_Library, 2, 9, BSTATUS_UPGRADE);
    maincity_refreshCityDisplay(200, 9);
    EXPECT_TRUE(library->IsInBuildingEffectPlaying());
    ASSERT_NE(UI_CreatePageLayerByFileName("UI/ui_SpeedUpList"), nullptr);
    setStatus(200, MainCity_Type_Library, 3, 9, BSTATUS_NORMAL);
    maincity_refreshCityDisplay(200, 9);
    EXPECT_EQ(library->GetFinishEffectCount(), 1);
    maincity_delayPlayBuildingFinishEffect(200);
    EXPECT_EQ(library->GetFinishEffectCount(), 2);
}

TEST_F(CityScene, AFinishWithoutActorCreatesItAndRevealsTheWallsOnlyAtLevelOne) {
    enterCity();
    qorex::CActorManger::GetInstance()->Reset();  // not even the wall's ghost stands there
    setStatus(300, MainCity_Type_Walls, 2, kMainCityWallSlot, BSTATUS_NORMAL);
    maincity_refreshCityDisplay(300, kMainCityWallSlot);
    ASSERT_NE(actorById(300), nullptr);
    EXPECT_FALSE(scene()->IsMainCityWallsShown());
    EXPECT_EQ(actorById(300)->GetFinishEffectCount(), 0);

    qorex::CActorManger::GetInstance()->Reset();
    setStatus(300, MainCity_Type_Walls, 1, kMainCityWallSlot, BSTATUS_NORMAL);
    maincity_refreshCityDisplay(300, kMainCityWallSlot);
    EXPECT_TRUE(scene()->IsMainCityWallsShown());
    EXPECT_FALSE(actorById(300)->IsInBuildingEffectPlaying());
}

TEST_F(CityScene, TouchAreasOneToFourOpenTheTroopsOverview) {
    enterCity();
    for (int id : {1, 2, 3, 4, 5, 0}) maincity_clickTouchAreaObj(id);
    EXPECT_EQ(calls("Soldier_Overview_EventOpen").size(), 4u);
}

TEST_F(CityScene, TheCameraFollowsAnArmyOnlyOnTheWorldMapWhileItExists) {
    qorex::CGameLogic::GetInstance()->CreateLevelMap(qorex::GameMapLevelType_Wild);
    GameLevel_RunScript(GameMapLevelType_Wild);
    EXPECT_FALSE(scene()->GetCameraFocus().has_value());
    GameLevel_SetWildLevelCameraFollowArmyID(55);
    GameLevel_RunScript(GameMapLevelType_Wild);
    EXPECT_FALSE(scene()->GetCameraFocus().has_value());
    qorex::CActorManger::GetInstance()->CreateArmy(55)->SetPosition({40, 50});
    GameLevel_RunScript(GameMapLevelType_City);
    EXPECT_FALSE(scene()->GetCameraFocus().has_value());
    GameLevel_RunScript(GameMapLevelType_Wild);
    ASSERT_TRUE(scene()->GetCameraFocus().has_value());
    EXPECT_EQ(scene()->GetCameraFocus()->position.x, 40);
    EXPECT_EQ(calls("Cinematic_Run").size(), 4u);
}

// ---- Prerequisites

TEST_F(CityScene, CheckCodesInTheirOrder) {
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    // Library 21 needs the Senate at 21, the four resources and item 301.
    const qorex::CDataRow* row = qorex::CDataManager::GetInstance()->GetGameData(
        DataFileCityBuildingData, MainCity_Type_Library, 21);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->GetInt("INT_PreBuild1Type"), MainCity_Type_Senate);
    const int item = row->GetInt("INT_Item1Req");
    ASSERT_NE(item, 0);
    addBuilding(100, MainCity_Type_Senate, row->GetInt("INT_PreBuild1Level"), kSenateSlot);
    account->AddProItemDataScript(item, row->GetInt("INT_Item1ReqCnt"));
    // Each resource at the row's need, minus `less`.
    auto hold = [&](double less) {
        AccountData_SetResNumByType(RES_FOOD,
                                    static_cast<double>(row->GetInt64("INT_FoodReq")) - less);
        AccountData_SetResNumByType(RES_WOOD,
                                    static_cast<double>(row->GetInt64("INT_WoodReq")) - less);
        AccountData_SetResNumByType(RES_IRON,
                                    static_cast<double>(row->GetInt64("INT_IronReq")) - less);
        AccountData_SetResNumByType(RES_COIN,
                                    static_cast<double>(row->GetInt64("INT_CoinReq")) - less);
    };
    setResources(1e6);
    EXPECT_EQ(maincity_checkBuildingCanBuildOrLvUp(MainCity_Type_Senate, 40),
              MainCity_LvUpConditionOtherReason);  // no row
    hold(0);
    EXPECT_EQ(maincity_checkBuildingCanBuildOrLvUp(MainCity_Type_Library, 21),
              MainCity_LvUpConditionOK);  // exactly met
    hold(1);
    EXPECT_EQ(maincity_checkBuildingCanBuildOrLvUp(MainCity_Type_Library, 21),
              MainCity_LvUpConditionLackFood);  // all short: food first
    setResources(0);
    EXPECT_EQ(maincity_checkBuildingCanBuildOrLvUp(MainCity_Type_Granary, 1),
              MainCity_LvUpConditionLackFood);  // no prerequisite
    setResources(1e6);
    EXPECT_EQ(maincity_checkBuildingCanBuildOrLvUp(MainCity_Type_Barracks, 2),
              MainCity_LvUpConditionOK);  // Senate 2 stands
    account->ClearBuildingInfoScript();
    EXPECT_EQ(maincity_checkBuildingCanBuildOrLvUp(MainCity_Type_Barracks, 2),
              MainCity_LvUpConditionLackBuild1);  // missing first building
    addBuilding(100, MainCity_Type_Senate, row->GetInt("INT_PreBuild1Level"), kSenateSlot);
    // Iron before coin.
    hold(0);
    AccountData_SetResNumByType(RES_COIN, 10);
    EXPECT_EQ(maincity_checkBuildingCanBuildOrLvUp(MainCity_Type_Library, 21),
              MainCity_LvUpConditionLackCoin);
    AccountData_SetResNumByType(RES_IRON, 10);
    EXPECT_EQ(maincity_checkBuildingCanBuildOrLvUp(MainCity_Type_Library, 21),
              MainCity_LvUpConditionLackIron);
    hold(0);
    account->UpdateProItemData(item, row->GetInt("INT_Item1ReqCnt") - 1);
    EXPECT_EQ(maincity_checkBuildingCanBuildOrLvUp(MainCity_Type_Library, 21),
              MainCity_LvUpConditionLackItem1);

    // No shipped building needs a second item: that case is a row of this test's own.
    ASSERT_TRUE(qorex::CDataManager::GetInstance()->LoadDataText(
        DataFileCityBuildingData,
        "ID\tID1\tINT_FoodReq\tINT_Item1Req\tINT_Item1ReqCnt\tINT_Item2Req\tINT_Item2ReqCnt\n"
        "11\t3\t0\t301\t1\t110\t1\n",
        qorex::enDateKeyType_twoKey, "a second item"));
    account->UpdateProItemData(301, 1);
    account->UpdateProItemData(110, 1);
    EXPECT_EQ(maincity_checkBuildingCanBuildOrLvUp(MainCity_Type_Senate, 3),
              MainCity_LvUpConditionOK);
    account->UpdateProItemData(110, 0);
    EXPECT_EQ(maincity_checkBuildingCanBuildOrLvUp(MainCity_Type_Senate, 3),
              MainCity_LvUpConditionLackItem2);
}

TEST_F(CityScene, AnUpgradingPrerequisiteFails) {
    // Barracks 20 needs the Senate at 20 and the walls at 19.
    setResources(1e6);
    addBuilding(100, MainCity_Type_Senate, 20, kSenateSlot, BSTATUS_UPGRADE);
    addBuilding(200, MainCity_Type_Walls, 19, kMainCityWallSlot);
    EXPECT_EQ(maincity_checkBuildingCanBuildOrLvUp(MainCity_Type_Barracks, 2),
              MainCity_LvUpConditionLackBuild1);
    EXPECT_EQ(maincity_checkBuildingCanBuildOrLvUp(MainCity_Type_Barracks, 20),
              MainCity_LvUpConditionLackBuild1);
    addBuilding(100, MainCity_Type_Senate, 20, kSenateSlot, BSTATUS_NORMAL);
    EXPECT_EQ(maincity_checkBuildingCanBuildOrLvUp(MainCity_Type_Barracks, 20),
              MainCity_LvUpConditionOK);
    addBuilding(200, MainCity_Type_Walls, 19, kMainCityWallSlot, BSTATUS_UPGRADE);
    EXPECT_EQ(maincity_checkBuildingCanBuildOrLvUp(MainCity_Type_Barracks, 20),
              MainCity_LvUpConditionLackBuild2);
}

TEST_F(CityScene, OneGhostPerTypeOnItsFirstFreeSlotAndNoStacking) {
    setResources(0);  // the granary's food is short: a ghost all the same
    addBuilding(100, MainCity_Type_Senate, 1, kSenateSlot);
    enterCity();
    qorex::CMainCityBuilding* first = actorAt(kFirstGranarySlot);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetBuildShowState(), enMainCityBuildingCanBuild);
    EXPECT_EQ(first->GetUniID(), 0);
    EXPECT_EQ(first->GetCanBuiltEffect(), kCanBuildEffectValue);
    EXPECT_EQ(actorAt(kSecondGranarySlot), nullptr);
    EXPECT_NE(actorAt(4), nullptr);  // the barracks' ghost: its level 1 needs no building
    const int count = qorex::CActorManger::GetInstance()->GetMainCityBuildingCount();
    maincity_refreshBuildingCanBuild();
    EXPECT_EQ(qorex::CActorManger::GetInstance()->GetMainCityBuildingCount(), count);

    // Construction starts on the ghost's slot: the ghost becomes the building.
    addBuilding(500, MainCity_Type_Granary, 0, kFirstGranarySlot, BSTATUS_BUILD);
    maincity_refreshCityDisplay(500, kFirstGranarySlot);
    EXPECT_EQ(actorById(500), first);
    EXPECT_FALSE(first->GetCanBuiltEffect().has_value());
    EXPECT_TRUE(first->IsInBuildingEffectPlaying());
    maincity_refreshBuildingCanBuild();
    EXPECT_NE(actorAt(kSecondGranarySlot), nullptr);
}

TEST_F(CityScene, NoGhostWhereAPrerequisiteIsUnmet) {
    // No shipped building needs another one at its level 1: the barracks' row that needs the
    // Senate at 2 is this test's own, next to the granary's that needs nothing.
    ASSERT_TRUE(qorex::CDataManager::GetInstance()->LoadDataText(
        DataFileCityBuildingData,
        "ID\tID1\tINT_PreBuild1Type\tINT_PreBuild1Level\n4\t1\t11\t2\n7\t1\t0\t0\n",
        qorex::enDateKeyType_twoKey, "a level 1 that needs the Senate at 2"));
    addBuilding(100, MainCity_Type_Senate, 1, kSenateSlot);
    enterCity();
    EXPECT_EQ(actorAt(4), nullptr);
    ASSERT_NE(actorAt(kFirstGranarySlot), nullptr);
    EXPECT_EQ(actorAt(kFirstGranarySlot)->GetBuildShowState(), enMainCityBuildingCanBuild);

    // The Senate reaches level 2: the barracks' ghost comes.
    addBuilding(100, MainCity_Type_Senate, 2, kSenateSlot);
    maincity_refreshBuildingCanBuild();
    ASSERT_NE(actorAt(4), nullptr);
    EXPECT_EQ(actorAt(4)->GetBuildShowState(), enMainCityBuildingCanBuild);
}

TEST_F(CityScene, LevelSignsGreenRedOrHidden) {
    addBuilding(100, MainCity_Type_Senate, 1, kSenateSlot);
    addBuilding(103, MainCity_Type_Walls, 1, kMainCityWallSlot);  // the Senate 2's need
    addBuilding(101, MainCity_Type_Library, 25, 9);               // highest level: no next row
    addBuilding(102, MainCity_Type_Treater, 3, 19);
    enterCity();
    auto sign = [](int pos) { return qorex::CQXUtils::GetBuildLvNode(pos); };
    ASSERT_NE(sign(kSenateSlot), nullptr);
    EXPECT_TRUE(sign(kSenateSlot)->isVisible());
    EXPECT_TRUE(UI_GetNode(sign(kSenateSlot), kLevelSignGreen)->isVisible());
    EXPECT_FALSE(UI_GetNode(sign(kSenateSlot), kLevelSignRed)->isVisible());
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(sign(kSenateSlot), kLevelSignGreenText)), "1");
    EXPECT_TRUE(UI_GetNode(sign(9), kLevelSignRed)->isVisible());
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(sign(9), kLevelSignRedText)), "25");
    EXPECT_FALSE(sign(19)->isVisible());
    EXPECT_FALSE(sign(kFirstGranarySlot)->isVisible());  // the granary's ghost
}

TEST_F(CityScene, LevelSignsFollowResourcesLevelsAndANewScene) {
    // The signs keep their parts between refreshes: what they show must still follow every
    // change of level and of what the next level needs, and a new scene's signs are their own.
    addBuilding(100, MainCity_Type_Senate, 1, kSenateSlot);
    addBuilding(103, MainCity_Type_Walls, 1, kMainCityWallSlot);  // the Senate 2's, not 3's
    enterCity();
    auto shows = [](bool green, const std::string& level) {
        engine::Node* s = qorex::CQXUtils::GetBuildLvNode(kSenateSlot);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(UI_GetNode(s, kLevelSignGreen)->isVisible(), green);
        EXPECT_EQ(UI_GetNode(s, kLevelSignRed)->isVisible(), !green);
        EXPECT_EQ(PageProbe::textOf(UI_GetNode(s, green ? kLevelSignGreenText : kLevelSignRedText)),
                  level);
    };
    shows(true, "1");
    addBuilding(100, MainCity_Type_Senate, 2, kSenateSlot);  // the next level needs the walls at 2
    maincity_refreshCityDisplay(100, kSenateSlot);
    maincity_refreshBuildingLvSignInfo();
    shows(false, "2");
    addBuilding(100, MainCity_Type_Senate, 1, kSenateSlot);
    maincity_refreshCityDisplay(100, kSenateSlot);
    maincity_refreshBuildingLvSignInfo();
    shows(true, "1");
    setResources(0);  // the next level's food short
    maincity_refreshBuildingLvSignInfo();
    shows(false, "1");
    setResources(1000);

    addBuilding(100, MainCity_Type_Senate, 2, kSenateSlot);
    enterCity();  // a new scene with signs of its own
    maincity_refreshBuildingLvSignInfo();
    shows(false, "2");
}

}  // namespace
