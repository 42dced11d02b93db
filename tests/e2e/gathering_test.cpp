// Gathering on a resource tile against the development server, played by taps on the world map:
// the tile's ring menu and its information page name the tile from the shipped tables; a
// gathering march sent from the ring menu makes the player the tile's gatherer, so the tile
// shows the player's own row, god badge and Recall, and its page lists the troops there; the
// recall frees the tile again for everyone.
#include "CProto1.pb.h"
#include "engine/EditBox.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/hero/hero/hero.h"
#include "game/ui/marches/Soldier_Send/Soldier_Send.h"
#include "qorex/CAccountData.h"
#include "qorex/CArmy.h"
#include "qorex/CProgManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/CWildMapBuilding.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"
#include "tests/support/WorldMapFixture.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

constexpr int kFoodX = 202, kFoodY = 181;  // the seeded level-2 food tile, 30,000 to gather
constexpr int kInfoClose = 258;            // the information pages' close button
constexpr int kInfoList = 160;             // the troop list of the resource page
constexpr int kTroopName = 246, kTroopCount = 247;

class GatheringEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(e2e.started());
        ASSERT_TRUE(e2e.playToCity());
        ASSERT_TRUE(e2e.enterWorldMap());
        ASSERT_TRUE(e2e.runUntil(
            [] {
                return Hero_GetTotalCount() > 0 && actorAt(kFoodX, kFoodY) != nullptr &&
                       !PageProbe::isOpen(kWaitingPage);
            },
            600));
    }

    // Both clocks move on together.
    void pass(int64_t ms) {
        e2e.server().advanceClock(ms);
        e2e.client().clock().advance(ms);
    }
    static engine::Node* menu() { return qorex::CQXUtils::GetCurrentControlPanel(); }
    static std::string menuText(int tag) { return PageProbe::textOf(UI_GetNode(menu(), tag)); }
    static bool menuShows(int tag) {
        engine::Node* n = menu() ? UI_GetNode(menu(), tag) : nullptr;
        return n && n->isVisibleInTree();
    }
    static int64_t gatherer() {
        const qorex::CWildMapBuilding* tile = actorAt(kFoodX, kFoodY);
        return tile ? tile->GetResOwner() : -1;
    }

    EndToEnd e2e;
};

TEST_F(GatheringEndToEnd, TheGathererSeesTheTileAsItsOwnUntilTheRecallFreesIt) {
    const std::string farm = GetGameTextChar("LC_MAP_Map_tile_11");
    const std::string gather = GetGameTextChar("LC_MAP_Ui_button21");
    const std::string recall = GetGameTextChar("LC_COMMON_Recall");
    const int64_t me = GetAccountData()->GetPlayerUserID();

    // A free tile: its name from the tile table, Gather, no owner row, no god badge.
    ASSERT_TRUE(e2e.tapTile(kFoodX, kFoodY));
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(menuText(kMenuName), farm);
    EXPECT_EQ(menuText(kMenuAmount), "30,000");
    EXPECT_EQ(tileMenuActions(), std::vector<std::string>{gather});
    EXPECT_FALSE(menuShows(kMenuOwnerRow));
    EXPECT_FALSE(menuShows(kMenuGodBadge));

    // The gathering march, sent from the ring menu's Gather through the send page.
    ASSERT_TRUE(pressTileMenuAction(gather, [&](int frames) { e2e.runFrames(frames); }));
    ASSERT_TRUE(PageProbe::isOpen(kSoldierSendPage));
    auto* rows = UI_GetListView(PageProbe::page(kSoldierSendPage), EUISoldierSend_List);
    ASSERT_NE(rows, nullptr);
    UI_GetTextField(rows->getItem(0), EUISoldierSend_RowEdit)->typeText("100");
    ASSERT_TRUE(PageProbe::press(kSoldierSendPage, EUISoldierSend_SendButton));
    qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    ASSERT_TRUE(e2e.runUntil([&] { return progs->GetProgDataCount(enProgType_March) == 1; }, 300));
    pass(60'000);
    ASSERT_TRUE(e2e.runUntil(
        [&] { return GetAccountData()->GetMapGroupInfoLen() == 1 && gatherer() == me; }, 300));

    // The tile as its gatherer sees it: the player's own row, the god badge and Recall.
    ASSERT_TRUE(e2e.tapTile(kFoodX, kFoodY));
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(menuText(kMenuName), farm);
    EXPECT_EQ(tileMenuActions(), std::vector<std::string>{recall});
    EXPECT_TRUE(menuShows(kMenuGodBadge));
    EXPECT_TRUE(menuShows(kMenuOwnerRow));
    ASSERT_TRUE(e2e.runUntil([] { return menuText(kMenuOwnerName) == "(HOP)Lysander"; }, 300));

    // The god badge opens the tile's page with the troops standing there.
    e2e.runFrames(15);  // the bloom the player sees end
    ASSERT_TRUE(PageProbe::press(UI_GetNode(menu(), kMenuGodBadge)));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kWorldMapBuildingInfoPage); }, 300));
    EXPECT_EQ(PageProbe::text(kWorldMapBuildingInfoPage, 83), "Lv.2");
    EXPECT_EQ(PageProbe::text(kWorldMapBuildingInfoPage, 84), farm);
    EXPECT_EQ(PageProbe::text(kWorldMapBuildingInfoPage, 88), "30,000");
    ASSERT_TRUE(e2e.runUntil(
        [] {
            return PageProbe::text(kWorldMapBuildingInfoPage, kWorldMapInfoUserLabel)
                       .find("Lysander") != std::string::npos;
        },
        300));
    auto* troops = UI_GetListView(PageProbe::page(kWorldMapBuildingInfoPage), kInfoList);
    ASSERT_NE(troops, nullptr);
    EXPECT_TRUE(troops->isVisible());
    ASSERT_EQ(troops->getItems().size(), 1u);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(troops->getItem(0), kTroopName)), "Lysander");
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(troops->getItem(0), kTroopCount)), "100");
    ASSERT_TRUE(PageProbe::press(kWorldMapBuildingInfoPage, kInfoClose));
    EXPECT_FALSE(PageProbe::isOpen(kWorldMapBuildingInfoPage));

    // Recall: the group marches home and the tile is free again, Gather offered once more.
    ASSERT_TRUE(e2e.tapTileMenu(kFoodX, kFoodY, recall));
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            return GetAccountData()->GetMapGroupInfoLen() == 0 &&
                   progs->GetProgDataCount(enProgType_March) == 1 && gatherer() == 0;
        },
        300));
    ASSERT_TRUE(e2e.tapTile(kFoodX, kFoodY));
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(tileMenuActions(), std::vector<std::string>{gather});
    EXPECT_FALSE(menuShows(kMenuOwnerRow));
    EXPECT_FALSE(menuShows(kMenuGodBadge));
    pass(60'000);
    ASSERT_TRUE(e2e.runUntil([&] { return progs->GetProgDataCount(enProgType_March) == 0; }, 300));
}

}  // namespace
}  // namespace polis::test
