// A rally the player chooses by taps against the development server's checks: with every march
// slot in use the server refuses it, the client shows the refusal's text, and no soldier leaves
// the city for it.
#include "engine/EditBox.h"
#include "engine/ScrollView.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/hero/hero/hero.h"
#include "game/ui/marches/Soldier_Send/Soldier_Send.h"
#include "qorex/CAccountData.h"
#include "qorex/CProgManager.h"
#include "tests/support/AccountFixture.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"
#include "tests/support/WorldMapFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace polis::test {
namespace {

constexpr int kRallyChecksFiveMinutes = 1054;

class RallyChecksEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(e2e.started());
        // The player has one march slot.
        e2e.server().run([&] {
            nlohmann::json& bonus = e2e.server().world().doc("bonus")["players"];
            nlohmann::json one = bonus["default"];
            one["MaxMapTroopCount"] = 1;
            bonus[std::to_string(kSeededPlayer)] = one;
        });
        ASSERT_TRUE(e2e.playToCity());
        ASSERT_TRUE(e2e.enterWorldMap());
        ASSERT_TRUE(e2e.runUntil(
            [] {
                return Hero_GetTotalCount() == 2 && inCity() >= 150 && actorAt(202, 181) &&
                       actorAt(190, 190);
            },
            300));
    }
    static int64_t inCity() { return GetAccountData()->GetTroopInfo()->GetCityTroopsNumByType(1); }
    // The player's tap on the tile, then on the ring menu's button that shows the text of `key`.
    void tapMenu(int x, int y, const char* key) {
        ASSERT_TRUE(e2e.tapTileMenu(x, y, GetGameTextChar(key)));
    }
    // Types `count` into the send page's first row and presses send.
    void send(const char* count) {
        ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kSoldierSendPage); }, 60));
        auto* rows = UI_GetListView(PageProbe::page(kSoldierSendPage), EUISoldierSend_List);
        ASSERT_NE(rows, nullptr);
        UI_GetTextField(rows->getItem(0), EUISoldierSend_RowEdit)->typeText(count);
        ASSERT_TRUE(PageProbe::press(kSoldierSendPage, EUISoldierSend_SendButton));
    }

    EndToEnd e2e;
};

TEST_F(RallyChecksEndToEnd, WithEveryMarchSlotInUseARallyIsRefusedAndTheBoxSaysWhy) {
    // The one slot: soldiers gather on the food tile by the city.
    const int64_t home = inCity();
    ASSERT_NO_FATAL_FAILURE(tapMenu(202, 181, "LC_MAP_Ui_button21"));
    ASSERT_NO_FATAL_FAILURE(send("50"));
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            return qorex::CProgManager::GetInstance()->GetProgDataCount(enProgType_March) == 1 &&
                   inCity() == home - 50;
        },
        300));

    // A rally on Ione's city, for five minutes: the server refuses it, and the box says why.
    ASSERT_NO_FATAL_FAILURE(tapMenu(190, 190, "LC_COMMON_Rally"));
    ASSERT_TRUE(PageProbe::isOpen(kWorldMapRallyTimePage));
    ASSERT_TRUE(PageProbe::press(kWorldMapRallyTimePage, kRallyChecksFiveMinutes));
    ASSERT_NO_FATAL_FAILURE(send("100"));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMessageBoxPage); }, 300));
    EXPECT_EQ(shownBoxText(), "All your march slots are in use.");
    ASSERT_TRUE(PageProbe::dismissBox());
    e2e.runFrames(10);
    EXPECT_EQ(inCity(), home - 50);
    EXPECT_EQ(GetAccountData()->GetMapGroupInfoLen(), 0);
    EXPECT_EQ(Hero_GetCountByType(HERO_IN_CITY), 1);
}

}  // namespace
}  // namespace polis::test
