// The troops overview: one request per touch, the answer opens the page once, bonuses and the
// captains figure, and star rows only for the owned levels with the owned kinds in the slots.
#include "game/ui/troops/Soldier_Overview.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/hero/hero/hero.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using polis::test::PageProbe;
// The page is looked up by this layout name, so it must match the one the overview opens its page
// with.
constexpr const char* kSoldierOverviewPage = "UI/Soldier_Overview";

// Each test gets a harness of its own. The exact totals and row counts below hold only if the
// account starts without troops, so nothing may carry over from one test to the next.
class Overview : public ::testing::Test {
  protected:
    polis::test::Harness harness;
};

TEST_F(Overview, RequestsAndPage) {
    ASSERT_TRUE(polis::test::loadShippedTable(DataFileWarriorData, "WarriorData.bin",
                                              enDateKeyType_oneKey));
    auto* troops = qorex::CAccountData::GetInstance()->GetTroopInfo();
    // Kinds 3 and 4 are both of star 1 and kind 12 is of star 3, which gives two rows in the list
    // and none for star 2.
    troops->AddTotalTroopsScript(3, 10);
    troops->AddTotalTroopsScript(4, 5);
    troops->AddTotalTroopsScript(12, 7);
    std::vector<protocol::BaseHero> heroes(5);
    for (int i = 0; i < 5; ++i) {
        heroes[static_cast<size_t>(i)].set_id(i + 1);
        // Two of the five heroes are marching, and the captains figure reads marching over all:
        // 2/5.
        heroes[static_cast<size_t>(i)].set_status(i < 2 ? HERO_MARCH : HERO_IN_CITY);
    }
    Hero_SetHeroList(heroes);

    // Both calls come before any answer, and each still sends its own request: a pending one
    // doesn't hold back the next.
    Soldier_Overview_EventOpen();
    Soldier_Overview_EventOpen();
    int requests = 0;
    for (const auto& p : harness.sentPackets()) requests += p.command == GET_ARMY_STATICS_REQ;
    EXPECT_EQ(requests, 2);

    protocol::UserArmySimpleStatics statics;
    auto* b = statics.add_list();
    b->set_armytype(TROOP_ARCHER);
    b->set_attbonus(10);
    b->set_defbonus(12.5f);
    // 12.3 has no exact float value, so the expected "12.3%" also shows that the text is rounded
    // and no stray digits appear.
    b->set_healthbnous(12.3f);
    harness.injectPacket(GET_ARMY_STATICS_ACK, statics.SerializeAsString());
    // The second answer arrives while the page is already open and must leave it usable, not fail
    // or close it.
    harness.injectPacket(GET_ARMY_STATICS_ACK, statics.SerializeAsString());
    ASSERT_TRUE(PageProbe::isOpen(kSoldierOverviewPage));
    EXPECT_EQ(PageProbe::text(kSoldierOverviewPage, kOverviewCaptains), "2/5");
    EXPECT_EQ(PageProbe::text(kSoldierOverviewPage, {kOverviewArcher, 10}), "10%");
    EXPECT_EQ(PageProbe::text(kSoldierOverviewPage, {kOverviewArcher, 11}), "12.5%");
    EXPECT_EQ(PageProbe::text(kSoldierOverviewPage, {kOverviewArcher, 12}), "12.3%");
    EXPECT_EQ(PageProbe::text(kSoldierOverviewPage, {kOverviewInfantry, 10}),
              "0%");  // no entry: layout's
    engine::ListView* list = UI_GetListView(PageProbe::page(kSoldierOverviewPage), kOverviewList);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItems().size(), 2u);  // star 3 and star 1 only
    // Rows run from the highest star down, so star 1 is the last of the two.
    engine::Node* star1 = list->getItems()[1].get();
    EXPECT_TRUE(UI_GetNode(star1, kOverviewSlot1)->isVisible());
    EXPECT_TRUE(UI_GetNode(star1, kOverviewSlot2)->isVisible());
    // Star 1 has two owned kinds, 3 and 4, which take slots 1 and 2. The remaining slots must be
    // hidden as a whole, since hiding just a picture would leave an empty frame on screen.
    EXPECT_FALSE(UI_GetNode(star1, kOverviewSlot3)->isVisible());  // the slot, not a badge
    EXPECT_FALSE(UI_GetNode(star1, kOverviewSlot4)->isVisible());
}

TEST_F(Overview, TheCloseHandlerClosesOnTheEndOfATouch) {
    // An answer with no bonus entries is enough to open the page.
    harness.injectPacket(GET_ARMY_STATICS_ACK,
                         protocol::UserArmySimpleStatics().SerializeAsString());
    ASSERT_TRUE(PageProbe::isOpen(kSoldierOverviewPage));
    // A touch reports its start before its end. Closing on the start would take the page away
    // while the finger is still down. The handler is also called without a widget, so it must not
    // depend on one.
    Soldier_Overview_EventClosePage(nullptr, engine::TouchEventType::Began);
    EXPECT_TRUE(PageProbe::isOpen(kSoldierOverviewPage));
    Soldier_Overview_EventClosePage(nullptr, engine::TouchEventType::Ended);
    EXPECT_FALSE(PageProbe::isOpen(kSoldierOverviewPage));
    // A new answer opens the page again, so that the real close button inside the frame can be
    // tested too, not only the handler.
    harness.injectPacket(GET_ARMY_STATICS_ACK,
                         protocol::UserArmySimpleStatics().SerializeAsString());
    ASSERT_TRUE(PageProbe::press(kSoldierOverviewPage, {kOverviewFrame, kOverviewClose}));
    EXPECT_FALSE(PageProbe::isOpen(kSoldierOverviewPage));
}

// Faces and star badges are frames of the loaded sheets; a badge shows at its frame's size, not
// at the size the layout gives its image.
TEST_F(Overview, SlotPicturesAreSheetFramesAndBadgesTakeTheirOwnSize) {
    ASSERT_TRUE(polis::test::loadShippedTable(DataFileWarriorData, "WarriorData.bin",
                                              enDateKeyType_oneKey));
    const engine::Size badgeSize{52, 18};
    // The frame has to be known before the answer builds the page, because the badges take their
    // size from it. A size of 52 x 18 is set here so the check has a known value.
    engine::SpriteFrames::instance().addFrame(CommUIFunc_GetSoldierStartIconByStarLv(1), badgeSize);
    // With only kind 4 owned, its face is expected in slot 1, while next to kind 3 it would take
    // slot 2. Slots fill up with the kinds owned and aren't reserved for a kind.
    qorex::CAccountData::GetInstance()->GetTroopInfo()->AddTotalTroopsScript(4, 5);
    harness.injectPacket(GET_ARMY_STATICS_ACK,
                         protocol::UserArmySimpleStatics().SerializeAsString());
    engine::ListView* list = UI_GetListView(PageProbe::page(kSoldierOverviewPage), kOverviewList);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItems().size(), 1u);
    engine::Node* row = list->getItems()[0].get();
    engine::Node* slot = UI_GetNode(row, kOverviewSlot1);
    struct Picture {
        const char* what;
        engine::ImageView* view;
        std::string frame;
        // Only badges are checked for taking the frame's size. A face is checked for its picture
        // and its source alone.
        bool ownSize;
    };
    const Picture pictures[] = {
        {"row badge", UI_GetImageView(row, kOverviewRowBadge),
         CommUIFunc_GetSoldierStartIconByStarLv(1), true},
        {"slot face", UI_GetImageView(slot, kOverviewSlotIcon), "ui_icon_infantry1.png", false},
        {"slot badge", UI_GetImageView(slot, kOverviewSlotBadge),
         CommUIFunc_GetSoldierStartIconByStarLv(1), true},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.what);
        ASSERT_NE(p.view, nullptr);
        EXPECT_EQ(p.view->getTextureFile(), p.frame);
        // The type matters as much as the name: the picture must be taken from a loaded sheet, not
        // opened as a file of that name.
        EXPECT_EQ(p.view->getTextureResType(), engine::TextureResType::Plist);
        if (p.ownSize) {
            EXPECT_EQ(p.view->getContentSize(), badgeSize);
        }
    }
    // The frames live in a shared instance that outlasts the fixture, so the badge is removed
    // before other tests run.
    engine::SpriteFrames::instance().clear();
}

TEST_F(Overview, CountsAndTotalsOfTheWholeArmy) {
    ASSERT_TRUE(polis::test::loadShippedTable(DataFileWarriorData, "WarriorData.bin",
                                              enDateKeyType_oneKey));
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    auto* troops = account->GetTroopInfo();
    // In total 1000 + 250 + 40 = 1290 troops. The city holds 600 + 40 = 640 of them, with none of
    // kind 4, and the wounded are 12 + 8 = 20.
    troops->AddTotalTroopsScript(3, 1000);
    troops->AddTotalTroopsScript(4, 250);
    troops->AddTotalTroopsScript(7, 40);
    troops->AddCityTroopsScript(3, 600);
    troops->AddCityTroopsScript(7, 40);
    account->AddRepairInfoScript(3, 12);
    account->AddRepairInfoScript(4, 8);
    harness.injectPacket(GET_ARMY_STATICS_ACK,
                         protocol::UserArmySimpleStatics().SerializeAsString());
    ASSERT_TRUE(PageProbe::isOpen(kSoldierOverviewPage));
    EXPECT_EQ(PageProbe::text(kSoldierOverviewPage, kOverviewTotal), GetFormatNumberString(1290));
    EXPECT_EQ(PageProbe::text(kSoldierOverviewPage, kOverviewInCity), GetFormatNumberString(640));
    EXPECT_EQ(PageProbe::text(kSoldierOverviewPage, kOverviewWounded), GetFormatNumberString(20));
    EXPECT_EQ(PageProbe::text(kSoldierOverviewPage, kOverviewPower),
              GetFormatNumberString(2740));  // 1000 x 2 + 250 x 2 + 40 x 6
    // No hero list was set in this test, so both numbers are 0 and the text still has its usual
    // form.
    EXPECT_EQ(PageProbe::text(kSoldierOverviewPage, kOverviewCaptains), "0/0");
    engine::ListView* list = UI_GetListView(PageProbe::page(kSoldierOverviewPage), kOverviewList);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItems().size(), 2u);  // star 2 (archers 7), then star 1 (3 and 4)
    // Kinds 3 and 4 share the star 1 row, so its total is 1000 + 250 = 1250. Kind 7 stands alone
    // in the star 2 row with 40.
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(list->getItems()[1].get(), kOverviewRowTotal)),
              GetGameTextChar("LC_BUILD_My_Troops_3") + GetFormatNumberString(1250));
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(list->getItems()[0].get(), kOverviewRowTotal)),
              GetGameTextChar("LC_BUILD_My_Troops_3") + GetFormatNumberString(40));
}

// The two counts exceed the largest int64_t by 5: (top - 5) + 10. A plain signed addition would
// overflow, which is undefined behaviour, so the sum has to stop at the top. Both kinds are of
// star 1, which puts the row's total through the same case as the army's.
TEST_F(Overview, TotalsOfHostileCountsStopAtTheTop) {
    ASSERT_TRUE(polis::test::loadShippedTable(DataFileWarriorData, "WarriorData.bin",
                                              enDateKeyType_oneKey));
    auto* troops = qorex::CAccountData::GetInstance()->GetTroopInfo();
    const int64_t top = std::numeric_limits<int64_t>::max();
    troops->AddTotalTroopsScript(3, top - 5);
    troops->AddTotalTroopsScript(4, 10);
    harness.injectPacket(GET_ARMY_STATICS_ACK,
                         protocol::UserArmySimpleStatics().SerializeAsString());
    ASSERT_TRUE(PageProbe::isOpen(kSoldierOverviewPage));
    // As a double the top value is rounded up to 2 to the power 63. The expected text goes through
    // the same conversion, so the comparison is between texts and not exact integers.
    const std::string most = GetFormatNumberString(static_cast<double>(top));
    EXPECT_EQ(PageProbe::text(kSoldierOverviewPage, kOverviewTotal), most);
    engine::ListView* list = UI_GetListView(PageProbe::page(kSoldierOverviewPage), kOverviewList);
    ASSERT_EQ(list->getItems().size(), 1u);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(list->getItems()[0].get(), kOverviewRowTotal)),
              GetGameTextChar("LC_BUILD_My_Troops_3") + most);
}

}  // namespace
