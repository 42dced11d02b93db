// The building pages against the development server over loopback sockets: a guest opens the
// barracks' upgrade page, upgrades it, speeds the upgrade up with an item from the speed-up page
// and sees the build bar end.
#include "CProto.pb.h"
#include "engine/Button.h"
#include "engine/Lookup.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/UISystem/MessageBox.h"
#include "game/gamestate/logostate.h"
#include "game/ui/BuildingLvup.h"
#include "game/ui/SpeedUpPage.h"
#include "qorex/CAccountData.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"
#include "qorex/CProgManager.h"
#include "qorex/Host.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

constexpr int kBarracksId = 4;  // the seeded barracks, level 2

int level() {
    return qorex::CAccountData::GetInstance()
        ->GetBuildingInfoById(kBarracksId)
        ->GetSubParam()
        ->GetInt("Level");
}

void touch(engine::Node* node) {
    auto* w = static_cast<engine::Widget*>(node);
    w->fireTouchEvent(engine::TouchEventType::Began);
    w->fireTouchEvent(engine::TouchEventType::Ended);
}

TEST(BuildPagesEndToEnd, UpgradeThenSpeedUpWithAnItemUntilTheBarEnds) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    qorex::CAccountData::GetInstance()->AddProItemDataScript(59, 1);  // a one-hour item

    BuildingLvup_OpenLvupPage(MainCity_Type_Barracks);
    ASSERT_TRUE(PageProbe::isOpen(kBuildingLvupPage));
    const int before = level();
    // Instant upgrade: the server finishes it at once.
    touch(PageProbe::widget(kBuildingLvupPage, EUIBuildingLvup_InstantButton));
    ASSERT_TRUE(e2e.runUntil([&] { return level() == before + 1; }, 300));
    EXPECT_FALSE(PageProbe::isOpen(kBuildingLvupPage));

    // A timed upgrade: the build record comes with the progress notice.
    BuildingLvup_OpenLvupPage(MainCity_Type_Barracks);
    touch(PageProbe::widget(kBuildingLvupPage, EUIBuildingLvup_UpgradeButton));
    qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    ASSERT_TRUE(
        e2e.runUntil([&] { return progs->GetProgData(enProgType_Build, kBarracksId); }, 300));

    // The speed-up page: the one-hour item ends the upgrade, after the overrun box.
    SpeedUp_OpenSpeedUpPage(enProgType_Build, kBarracksId);
    ASSERT_TRUE(e2e.useSpeedUpItem());
    // The record may go (the item's answer) a frame before the level comes (the completion).
    ASSERT_TRUE(e2e.runUntil(
        [&] { return !progs->GetProgData(enProgType_Build, kBarracksId) && level() == before + 2; },
        600));
    EXPECT_FALSE(PageProbe::isOpen(kSpeedUpPage));
}

}  // namespace
}  // namespace polis::test
