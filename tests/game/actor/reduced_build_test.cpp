// The reduced build (store channel 101): bars below the level sign, ghosts keep their light, a
// touch on a shown ring menu only closes it, and the menu stands at the level sign.
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/Util/Util.h"
#include "game/actor/MainCityBuilding.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"
#include "qorex/CProgManager.h"
#include "tests/support/CityFixture.h"

#include <gtest/gtest.h>

namespace {

// Runs the shared city fixture with the reduced build's channel id, an upgrading senate and an
// idle library. Both tests compare positions with the level sign's entry in the map data, so they
// follow the map instead of fixed coordinates.
class ReducedCity : public polis::test::CityFixture {
  protected:
    void SetUp() override {
        CityFixture::SetUp();
        // Set before enterCity, so the city is already entered as the reduced build.
        qorex::CGameLogic::GetInstance()->SetGameChannelID(qorex::kReducedBuildChannelId);
        addBuilding(100, MainCity_Type_Senate, 5, kSenateSlot, BSTATUS_UPGRADE);
        addBuilding(200, MainCity_Type_Library, 4, 9);
        enterCity();
    }
    engine::Widget* panel() {
        return qorex::CGameLogic::GetInstance()->GetCurGameMapLevel()->GetMapActorPanel();
    }
};

TEST_F(ReducedCity, BarsStandBelowTheLevelSignAndGhostsKeepTheirLight) {
    const int64_t now = GetCurrServerTime();
    MainCityBuilding_AddMainCityBuildingProgress(
        addProg(enProgType_Build, 100, now, now + 3600000));
    const qorex::CMapPosInfo* sign =
        qorex::CMapManager::GetInstance()->GetBuildLvInfoByPosId(kSenateSlot);
    ASSERT_NE(sign, nullptr);
    engine::Node* layer = actorById(100)->GetProgressLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getPosition().x, sign->GetPosition().x);
    EXPECT_EQ(layer->getPosition().y, sign->GetPosition().y - 80);
    EXPECT_TRUE(actorById(100)->GetBuildingLightDisplay());

    // The fixture added no building on this slot, so the actor found there is a ghost. Its light
    // is switched on by hand to show whether the clear touches it: the senate loses its light, the
    // ghost does not.
    qorex::CMainCityBuilding* ghost = actorAt(kFirstGranarySlot);
    ASSERT_NE(ghost, nullptr);
    ghost->SetBuildingLightDisplay(true);
    MainCityBuilding_ClearAllBuildingProgress();
    EXPECT_FALSE(actorById(100)->GetBuildingLightDisplay());
    EXPECT_TRUE(ghost->GetBuildingLightDisplay());
}

TEST_F(ReducedCity, ATouchOnAShownMenuOnlyClosesItAndTheMenuStandsAtTheSign) {
    BuildingFuncMenu_OpenFuncMenu(MainCity_Type_Library);
    ASSERT_TRUE(panel()->isVisible());
    const qorex::CMapPosInfo* sign = qorex::CMapManager::GetInstance()->GetBuildLvInfoByPosId(9);
    EXPECT_EQ(panel()->getPosition().x, sign->GetPosition().x);
    EXPECT_EQ(panel()->getPosition().y, sign->GetPosition().y);
    // The library's menu is still shown, so this call for another building only hides it. The same
    // call again finds no menu open, shows it and makes the senate the selected type.
    BuildingFuncMenu_OpenFuncMenu(MainCity_Type_Senate);
    EXPECT_FALSE(panel()->isVisible());
    BuildingFuncMenu_OpenFuncMenu(MainCity_Type_Senate);
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(BuildingFuncMenu_GetSelectedType(), MainCity_Type_Senate);
}

}  // namespace
