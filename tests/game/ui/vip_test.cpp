// The VIP notice and page: the level-up tip, the account's level, the badge digits, the chest by
// level and bought state, the new and ordinary functions, value formats, the points bar and the
// slide between levels.
#include "game/ui/items/Vip.h"
#include "CProto.pb.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Lookup.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/AccountData.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/UISystem/TipsManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using polis::test::PageProbe;

// Compared whole with the label on the tips page, so it has to match the entry in the shipped
// English text table to the letter.
const std::string kLevelUpTip = "Your VIP level rose!";

// Tests feed the VIP code through the same notice packet the server sends, then read the result
// from the page's widgets or from the account data. The harness member is built anew with the
// fixture for each test.
class Vip : public ::testing::Test {
  protected:
    // The page takes its levels, chests, functions and wording from these tables. A failed load
    // here stops the test before its body runs, so a missing table is not reported as a wrong text
    // or count.
    void SetUp() override {
        PageProbe::freshScreen();
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileItem));
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileVIP));
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileVIPEff));
        ASSERT_TRUE(polis::test::loadShippedTable(qorex::kDataFileText, "text_en.bin",
                                                  qorex::enDataKeyType_text));
    }
    // Builds a full notice from a level alone: no points, nothing bought and no free level unless
    // given. Going through the packet runs the real handler, which updates the account data and
    // any open page.
    void notice(int level, int points = 0, std::vector<int> bought = {}, int freeLevel = 0) {
        protocol::VIPNtfInfo info;
        info.set_curlevel(level);
        info.set_curpoint(points);
        info.mutable_freevip()->set_level(freeLevel);
        // The end lies ahead of the current server time, so a free level passed in still counts as
        // running when the page is drawn.
        info.mutable_freevip()->set_progend(GetCurrServerTime() + 60'000);
        for (int b : bought) info.add_boughtlevel(b);
        harness.injectPacket(VIP_NTF, info.SerializeAsString());
    }
    static std::string tip() {
        return PageProbe::text(kTipsPage, {kTipsContainerTag, kTipsLabelTag});
    }
    // This is always list A. That is the list in view until a slide, after which the incoming
    // level is in list B, so the slide test looks that one up itself.
    static engine::ListView* shownList() {
        return static_cast<engine::ListView*>(PageProbe::widget(kVipPage, EUIVip_ListA));
    }
    // An absent widget gives an empty name. The cast is unchecked, so the tag must belong to a
    // picture.
    static std::string image(int tag) {
        auto* img = static_cast<engine::ImageView*>(PageProbe::widget(kVipPage, tag));
        return img ? img->getTextureFile() : "";
    }

    polis::test::Harness harness;
};

// The first notice only sets the level, since there is nothing to compare it with. A repeat of 3
// and a drop to 2 are silent too, and 4 shows the tip. The stored level follows every notice, the
// drop included.
TEST_F(Vip, TheTipShowsOnlyForALaterHigherLevel) {
    const struct {
        int level;
        bool tip;
    } steps[] = {{3, false}, {3, false}, {2, false}, {4, true}};
    for (const auto& s : steps) {
        // Closes the tip of an earlier step, so a text found afterwards was shown by this notice.
        UI_ClosePageLayerByName(kTipsPage);
        notice(s.level);
        EXPECT_EQ(tip() == kLevelUpTip, s.tip) << s.level;
        EXPECT_EQ(qorex::CAccountData::GetInstance()->GetIntParam("VIP"), s.level);
        ASSERT_NE(AccountData_GetVipData(), nullptr);
        EXPECT_EQ(AccountData_GetVipData()->curlevel(), s.level);
    }
}

// A level at the top of int from the server (the sanitizer build stops at an overflow) targets
// the highest level the tables know.
TEST_F(Vip, ALevelAtTheTopOfAnIntTargetsTheHighestLevel) {
    notice(4);
    Vip_OpenPage();
    ASSERT_TRUE(PageProbe::isOpen(kVipPage));
    // The next level is the current one plus one, which does not fit an int here. The level has to
    // be held to the table's highest before anything is added to it.
    notice(INT_MAX);
    Vip_RefreshOtherInfo(4);
    EXPECT_TRUE(PageProbe::isOpen(kVipPage));
}

// No notice is sent here, so the test also relies on a new fixture starting without VIP data from
// the test before it.
TEST_F(Vip, NoPageBeforeTheFirstNotice) {
    Vip_OpenPage();
    EXPECT_FALSE(PageProbe::isOpen(kVipPage));
}

// One digit uses the single badge picture. Two digits are split into tens and units: 12 gives 12 /
// 10 = 1 and 12 % 10 = 2. The page opens at 12, so the cases go from two digits to one and back,
// and each switch must hide the other form.
TEST_F(Vip, BadgeDigits) {
    const struct {
        int level;
        bool one;
        std::string single, tens, units;
    } cases[] = {{9, true, "ui_VIP_9.png", "", ""},
                 {12, false, "", "ui_VIP_1.png", "ui_VIP_2.png"}};
    notice(12);
    Vip_OpenPage();
    for (const auto& c : cases) {
        Vip_RefreshOtherInfo(c.level);
        EXPECT_EQ(PageProbe::visible(kVipPage, EUIVip_BadgeOne), c.one);
        EXPECT_EQ(PageProbe::visible(kVipPage, EUIVip_BadgeTens), !c.one);
        if (c.one) {
            EXPECT_EQ(image(EUIVip_BadgeOne), c.single);
        } else {
            EXPECT_EQ(image(EUIVip_BadgeTens), c.tens);
            EXPECT_EQ(image(EUIVip_BadgeUnits), c.units);
        }
    }
}

TEST_F(Vip, TheChestByLevel) {
    // Level 4 reached and the chest of level 3 already bought, which gives all three button states
    // in the table below.
    notice(4, 2500, {3});
    Vip_OpenPage();
    ASSERT_TRUE(PageProbe::isOpen(kVipPage));
    EXPECT_EQ(Vip_GetSelectedLevel(), 4);
    // Looks the button up afresh at each call, so no pointer is kept across a refresh of the page.
    auto buy = [] {
        return static_cast<engine::Widget*>(
            PageProbe::widget(kVipPage, {EUIVip_Bottom, EUIVip_Buy}));
    };
    // Level 4 is reached and not bought, so its chest can be bought. Level 3 is bought, so the
    // button stays but is disabled. Level 5 is not reached, so button and price are hidden, and
    // its enabled value is not compared.
    const struct {
        int level;
        bool shown, enabled;
    } cases[] = {{4, true, true}, {3, true, false}, {5, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Vip_RefreshOtherInfo(c.level);
        EXPECT_EQ(PageProbe::visible(kVipPage, {EUIVip_Bottom, EUIVip_Buy}), c.shown);
        EXPECT_EQ(PageProbe::visible(kVipPage, {EUIVip_Bottom, EUIVip_Price}), c.shown);
        if (c.shown) {
            EXPECT_EQ(buy()->isEnabled(), c.enabled);
        }
        // Title and price are checked for level 5 as well: both texts are filled in even where the
        // price itself is hidden.
        EXPECT_EQ(PageProbe::text(kVipPage, {EUIVip_Bottom, EUIVip_ChestText}),
                  "VIP " + std::to_string(c.level) + " chest");
        // The shipped chests cost 100 diamonds a level.
        EXPECT_EQ(PageProbe::text(kVipPage, {EUIVip_Bottom, EUIVip_Price}),
                  std::to_string(100 * c.level));
    }
    // The shipped VIP 4 chest holds three entries (204#4;101#8;96#1: the shield joins from
    // level 3); level 2's two.
    Vip_RefreshOtherInfo(4);
    // The entries fill the pictures 474, 479 and 481 in order. For 101#8 the second picture keeps
    // 101 as its user value and shows 8 as its count.
    EXPECT_TRUE(PageProbe::visible(kVipPage, {EUIVip_Bottom, 481}));
    EXPECT_EQ(PageProbe::text(kVipPage, {EUIVip_Bottom, 474, EUIVip_ChestCount}), "4");
    EXPECT_EQ(PageProbe::widget(kVipPage, {EUIVip_Bottom, 479})->getUserInt(), 101);
    EXPECT_EQ(PageProbe::text(kVipPage, {EUIVip_Bottom, 479, EUIVip_ChestCount}), "8");
    EXPECT_EQ(PageProbe::widget(kVipPage, {EUIVip_Bottom, 481})->getUserInt(), 96);
    Vip_RefreshOtherInfo(2);
    // Coming from level 4, the third picture was visible, so the refresh has to hide places the
    // new chest does not fill.
    EXPECT_FALSE(PageProbe::visible(kVipPage, {EUIVip_Bottom, 481}));

    // A free level above the reached one names the free level and hides the points; it does
    // not open the chests above the reached level.
    notice(4, 2500, {3}, 6);
    // Level 5 lies between the reached level 4 and the free level 6, so it tells the two apart:
    // the heading follows the free level, the buy button the reached one.
    Vip_RefreshOtherInfo(5);
    EXPECT_EQ(PageProbe::text(kVipPage, {EUIVip_Top, EUIVip_LevelText}), "VIP6");
    EXPECT_FALSE(PageProbe::visible(kVipPage, {EUIVip_Top, EUIVip_PointsText}));
    EXPECT_TRUE(PageProbe::visible(kVipPage, {EUIVip_Top, EUIVip_FreeCountDown}));
    EXPECT_FALSE(PageProbe::visible(kVipPage, {EUIVip_Bottom, EUIVip_Buy}));

    // The buy button asks for the selected level's chest, without waiting page.
    Vip_RefreshOtherInfo(4);
    // Drops whatever was sent before, so the one request found below is the button's.
    harness.clearSentPackets();
    ASSERT_TRUE(PageProbe::press(kVipPage, {EUIVip_Bottom, EUIVip_Buy}));
    const auto sent = harness.sentAs<protocol::SingleInt32>(VIP_CHEST_REQ);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id(), 4);
    EXPECT_FALSE(UI_HasPageLayer("UI/Waiting_connect"));
}

// The bar and the text share one target, the points of the next level: 750 of 1000 reads
// "750/1000" and fills 75 percent. A target of 0 or less gives 0 with no division, and points past
// the target stop at 100.
TEST_F(Vip, PointsTextAndBar) {
    notice(2, 750);
    Vip_OpenPage();
    // Level 2 aims at the shipped level 3's 1000 points.
    EXPECT_EQ(PageProbe::text(kVipPage, {EUIVip_Top, EUIVip_PointsText}), "750/1000");
    auto* bar = static_cast<engine::LoadingBar*>(PageProbe::widget(kVipPage, {EUIVip_Top, 399}));
    EXPECT_EQ(bar->getPercent(), 75);
    const struct {
        int points, target, percent;
    } cases[] = {{750, 1000, 75}, {5, 0, 0}, {0, -3, 0}, {2000, 1000, 100}};
    for (const auto& c : cases) EXPECT_EQ(Vip_PointsPercent(c.points, c.target), c.percent);
}

TEST_F(Vip, NewAndOrdinaryFunctions) {
    notice(3);
    Vip_OpenPage();
    // Row parts are searched below the row itself, because each row is built with the same tags.
    auto rowText = [&](size_t i, int tag) {
        return PageProbe::textOf(engine::findByTag(shownList()->getItems()[i].get(), tag));
    };
    auto rowNew = [&](size_t i) {
        return engine::findByTag(shownList()->getItems()[i].get(), EUIVip_RowNew)->isVisible();
    };
    // The number in front of a description is the row's place in the list, not the function's:
    // function 3 is new, moves to the front and so reads "1.". Its 5400 seconds are shown as 5400
    // / 60 = 90 Min.
    struct Row {
        const char* desc;
        const char* value;
        bool isNew;
    };
    // The shipped VIP 3 row against VIP 2: function 3 goes from 0 to 5400 s (new, first); 1 and
    // 2 grew, 5 grew, 8 is not listed at VIP 2; 4 is 0 and not listed.
    const Row level3[] = {{"1. Free build time", "90 Min", true},
                          {"2. Gathering speed", "+15%", false},
                          {"3. Troop capacity", "+30", false},
                          {"4. Extra march slots", "6", false},
                          {"5. Extra talent pages", "+1", false}};
    // Stops the test on a wrong count, as the loop would otherwise index past the end of the list.
    ASSERT_EQ(shownList()->getItems().size(), std::size(level3));
    for (size_t i = 0; i < std::size(level3); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rowText(i, EUIVip_RowDesc), level3[i].desc);
        EXPECT_EQ(rowText(i, EUIVip_RowValue), level3[i].value);
        EXPECT_EQ(rowNew(i), level3[i].isNew);
    }
    // VIP 1 compares with nothing: no function is new, and zero values (2, 3, 4) are not listed.
    Vip_SetVipDataToList(1, EUIVip_ListA);
    // The same list is filled a second time, so a count of 2 also shows that the five rows of
    // level 3 were taken out first.
    ASSERT_EQ(shownList()->getItems().size(), 2u);
    EXPECT_EQ(rowText(0, EUIVip_RowValue), "+5%");
    EXPECT_FALSE(rowNew(0));
    EXPECT_EQ(rowText(1, EUIVip_RowValue), "2");
    EXPECT_FALSE(rowNew(1));
}

TEST_F(Vip, ValueFormats) {
    // Minutes are cut, not rounded: 90 seconds are "1 Min". "none" ignores the value and reads
    // "Active", and an unknown type gives an empty text. The "num" case compares with the shared
    // number format, so a change of that format does not break it.
    const struct {
        int value;
        const char* type;
        std::string text;
    } cases[] = {{90, "min", "1 Min"}, {10, "s+%", "+10%"},
                 {7, "s+", "+7"},      {1, "none", "Active"},
                 {5, "s-%", "-5%"},    {5, "s-", "-5"},
                 {3, "what", ""},      {12000, "num", GetFormatNumberString(12000)}};
    for (const auto& c : cases) EXPECT_EQ(Vip_GetVipValByVipEffType(c.value, c.type), c.text);
}

TEST_F(Vip, SlideButtonsAndTheSlide) {
    notice(1);
    Vip_OpenPage();
    EXPECT_EQ(Vip_GetMaxVipLv(), 15);  // the shipped table's last row
    // There is no level below 1, so only the button towards higher levels is shown.
    EXPECT_FALSE(PageProbe::visible(kVipPage, EUIVip_SlideLower));
    EXPECT_TRUE(PageProbe::visible(kVipPage, EUIVip_SlideHigher));
    Vip_SlideProcess(true);  // below level 1: nothing
    EXPECT_EQ(Vip_GetSelectedLevel(), 1);
    ASSERT_TRUE(PageProbe::press(kVipPage, EUIVip_SlideHigher));
    // The selected level changes at the press, before the lists have moved. Both buttons are
    // hidden while the slide runs, although level 2 has a neighbour on either side.
    EXPECT_EQ(Vip_GetSelectedLevel(), 2);
    EXPECT_FALSE(PageProbe::visible(kVipPage, EUIVip_SlideLower));
    EXPECT_FALSE(PageProbe::visible(kVipPage, EUIVip_SlideHigher));
    // Has to outlast the slide. If the slide is made longer than this, the checks below read a
    // page still in motion.
    PageProbe::run(0.6);
    EXPECT_TRUE(PageProbe::visible(kVipPage, EUIVip_SlideLower));
    EXPECT_TRUE(PageProbe::visible(kVipPage, EUIVip_SlideHigher));
    EXPECT_EQ(PageProbe::text(kVipPage, {EUIVip_Bottom, EUIVip_ChestText}), "VIP 2 chest");
    // List B carries the new level in and must come to rest at the mask's left position; short of
    // that the mask would cut off part of the rows.
    auto* incoming = PageProbe::widget(kVipPage, EUIVip_ListB);
    EXPECT_EQ(incoming->getPosition().x, PageProbe::widget(kVipPage, EUIVip_Mask)->getPosition().x);
}

// The tests above cast widgets by tag without checking them, so a wrong kind in the layout has to
// be caught here. No notice or table is needed, as only the layout is read.
TEST(VipLayout, Kinds) {
    std::vector<polis::test::PageTag> cases = {
        {{EUIVip_BackNode, EUIVip_Back}, "Button"},
        {{EUIVip_DiamondShop}, "Button"},
        {{EUIVip_Diamonds}, "Text"},
        {{EUIVip_SlideLower}, "Button"},
        {{EUIVip_SlideHigher}, "Button"},
        {{EUIVip_Top, EUIVip_LevelText}, "Text"},
        {{EUIVip_Top, EUIVip_PointsText}, "Text"},
        {{EUIVip_Top, EUIVip_PointsBar}, "LoadingBar"},
        {{EUIVip_Top, EUIVip_FreeText}, "Text"},
        {{EUIVip_Top, EUIVip_FreeCountDown}, "TextBMFont"},
        {{EUIVip_BadgeOne}, "ImageView"},
        {{EUIVip_BadgeTens}, "ImageView"},
        {{EUIVip_BadgeUnits}, "ImageView"},
        {{EUIVip_FuncArea, EUIVip_ListA}, "ListView"},
        {{EUIVip_FuncArea, EUIVip_ListB}, "ListView"},
        {{EUIVip_FuncArea, EUIVip_Mask}, "Node"},
        {{EUIVip_RowTemplate}, "Layout"},
        {{EUIVip_RowTemplate, EUIVip_RowDesc}, "Text"},
        {{EUIVip_RowTemplate, EUIVip_RowValue}, "Text"},
        {{EUIVip_RowTemplate, EUIVip_RowNew}, "ImageView"},
        {{EUIVip_Bottom, EUIVip_ChestText}, "Text"},
        {{EUIVip_Bottom, EUIVip_Price}, "Text"},
        {{EUIVip_Bottom, EUIVip_PriceImage}, "ImageView"},
        {{EUIVip_Bottom, EUIVip_Buy}, "Button"},
    };
    // The chest pictures share one tag for their count label, so the label is reached through its
    // picture.
    for (int tag : kVipChestImages) {
        cases.push_back({{EUIVip_Bottom, tag}, "ImageView"});
        cases.push_back({{EUIVip_Bottom, tag, EUIVip_ChestCount}, "Text"});
    }
    PageProbe::expectLayoutKinds(kVipPage, cases);
}

}  // namespace
