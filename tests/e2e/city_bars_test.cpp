// The city's building bars against the development server: with an upgrade running, the bar over
// a building shows its timer and leaves the building's touch to the building, so a tap on its
// middle opens its ring menu, for every kind of building whose ring menu upgrades it.
#include "engine/ScrollView.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/maincity/maincity.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/actor/MainCityBuilding.h"
#include "game/names/BuildingFuncMenu_Names.h"
#include "game/ui/city/BuildingLvup.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"
#include "qorex/CProgManager.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"
#include "tests/support/TutorialRoad.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

struct UpgradeCase {
    int type;
    int upgradeButton;  // the ring menu's button that opens the upgrade page
};
// Every kind whose ring menu upgrades it (the dock's holds its shop alone), the senate first: the
// others' next levels want it a level above theirs.
constexpr UpgradeCase kUpgradeCases[] = {
    {MainCity_Type_Senate, kBuildingMenuSingleButton},
    {MainCity_Type_Agora, kBuildingMenuPairFirst},
    {MainCity_Type_ArcheryRange, kBuildingMenuPairFirst},
    {MainCity_Type_Arena, kBuildingMenuSingleButton},
    {MainCity_Type_Barracks, kBuildingMenuPairFirst},
    {MainCity_Type_BathHouse, kBuildingMenuPairFirst},
    {MainCity_Type_Granary, kBuildingMenuSingleButton},
    {MainCity_Type_Hospital, kBuildingMenuPairFirst},
    {MainCity_Type_Library, kBuildingMenuPairFirst},
    {MainCity_Type_Market, kBuildingMenuSingleButton},
    {MainCity_Type_SiegeWorkshop, kBuildingMenuPairFirst},
    {MainCity_Type_Stable, kBuildingMenuPairFirst},
    {MainCity_Type_Temple, kBuildingMenuPairFirst},
    {MainCity_Type_Tower, kBuildingMenuPairFirst},
    {MainCity_Type_Trade, kBuildingMenuPairFirst},
    {MainCity_Type_Walls, kBuildingMenuPairFirst},
};

engine::Widget* ringMenu() {
    return qorex::CGameLogic::GetInstance()->GetCurGameMapLevel()->GetMapActorPanel();
}

// The type the ring menu shows, 0 while it is closed.
int ringMenuType() {
    engine::Widget* panel = ringMenu();
    if (!panel || !panel->isVisible()) return 0;
    const engine::Node* background = UI_GetNode(panel, kBuildingMenuBackground);
    return background ? background->getUserInt() : 0;
}

size_t barsOver(const qorex::CMainCityBuilding* building) {
    engine::Node* layer = building->GetProgressLayer();
    engine::ListView* list = layer ? UI_GetListView(layer, kBuildingProgressList) : nullptr;
    return list ? list->getItems().size() : 0;
}

TEST(CityBarsEndToEnd, ATapOnABuildingWhoseUpgradeRunsOpensItsRingMenu) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    // Every kind stands at level 1.
    for (const UpgradeCase& c : kUpgradeCases) seedBuilding(e2e.server(), c.type, 1);
    ASSERT_TRUE(e2e.playToCity());

    qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    for (const UpgradeCase& c : kUpgradeCases) {
        SCOPED_TRACE(c.type);
        qorex::CMainCityBuilding* building =
            qorex::CActorManger::GetInstance()->FindMainCityBuildingByType(c.type);
        ASSERT_NE(building, nullptr);
        const int id = static_cast<int>(building->GetUniID());
        ASSERT_TRUE(e2e.tapBuildingMenu(c.type, c.upgradeButton));
        ASSERT_TRUE(PageProbe::isOpen(kBuildingLvupPage));
        ASSERT_TRUE(
            PageProbe::press(PageProbe::widget(kBuildingLvupPage, EUIBuildingLvup_UpgradeButton)));
        ASSERT_TRUE(e2e.runUntil(
            [&] {
                return progs->GetProgData(enProgType_Build, id) && barsOver(building) == 1 &&
                       !PageProbe::isOpen(kBuildingLvupPage);
            },
            300));

        // The player looks at another building first, then taps the middle of this one under its
        // bar: the tap reaches the map (nothing over it takes the touch) and this building's ring
        // menu takes the other's place.
        const int other =
            c.type == MainCity_Type_Senate ? MainCity_Type_Agora : MainCity_Type_Senate;
        ASSERT_TRUE(e2e.tapCityBuilding(other));
        ASSERT_EQ(ringMenuType(), other);
        EXPECT_TRUE(e2e.tapCityBuilding(building));
        EXPECT_EQ(ringMenuType(), c.type);

        // The upgrade ends; its completion closes the ring menu for the next building, and the
        // player closes the senate's level-up notice.
        const qorex::CProgData* record = progs->GetProgData(enProgType_Build, id);
        e2e.server().advanceClock(record->GetProgEnd() - record->GetProgStart());
        ASSERT_TRUE(e2e.runUntil(
            [&] {
                return !progs->GetProgData(enProgType_Build, id) && ringMenuType() == 0 &&
                       building->GetBuildLevel() == 2;
            },
            600));
        if (c.type == MainCity_Type_Senate) {
            ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kLevelUpNoticePage); }, 300));
            ASSERT_TRUE(PageProbe::press(kLevelUpNoticePage, kLevelUpNoticeClose));
            ASSERT_TRUE(e2e.runUntil([] { return !PageProbe::isOpen(kLevelUpNoticePage); }, 300));
        }
    }
}

}  // namespace
}  // namespace polis::test
