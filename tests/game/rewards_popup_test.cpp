// The reward pop-ups: where their panels sit for one to ten rewards, what the panels show, the
// critical-hit badge and delay, when the rewards fly and the pop-up closes and calls back once,
// a second pop-up that cancels the first one's flights and callback, and the flights themselves.
#include "CProto1.pb.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/Lookup.h"
#include "engine/Text.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/RewardShowManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/gamesystem/FlyObjCacheSystem.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CDataManager.h"
#include "qorex/UILayoutReader.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using polis::test::Harness;
using polis::test::PageProbe;

// Panels in reward order: indices 0 to 4 fill the first row and 5 to 9 the second, so a sixth
// reward is at index 5 whatever the anchors are.
constexpr int kPanels[10] = {355, 360, 363, 366, 369, 164, 168, 172, 176, 180};
// One row of anchors per panel row, numbered 1 to 9 in the tests and so read at [row][n - 1].
// Neighbouring panels are two anchors apart around anchor 5: three rewards take 3, 5, 7 and two
// take 4, 6.
constexpr int kAnchors[2][9] = {{359, 379, 372, 378, 373, 377, 374, 376, 375},
                                {167, 51, 171, 50, 175, 49, 179, 48, 183}};

// gtest builds a new fixture for each test, so the clock restarts at 0 there. Within one test it
// runs on across the cases of a loop, which is why such tests measure from a saved start.
class Rewards : public ::testing::Test {
  protected:
    // The item table is loaded for the labels and icons the pop-ups read from its rows. A fatal
    // failure here keeps the test body from running.
    void SetUp() override {
        PageProbe::freshScreen();
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileItem));
    }

    // Engine frames of 5 ms up to `t` seconds after the test began.
    void runTo(double t) {
        while (now < t - 1e-9) step();
    }
    // Advances the engine and the clock together. Frames run past this method would leave `now`
    // behind and shift every later runTo.
    void step() {
        PageProbe::frame(kFrame);
        now += kFrame;
    }
    // Frames until `done` holds (at most 10 s); false if it never does.
    bool runUntil(const std::function<bool()>& done) {
        // The condition is tested before the first frame, so one that already holds costs no time.
        // The limit is read against the test's clock: a call made at 4 s has 6 s left.
        while (!done()) {
            if (now > 10) return false;
            step();
        }
        return true;
    }

    // The callback holds a reference to the counter, so the counter must outlive every frame in
    // which the pop-up may still call back.
    RewardCallback count(int& calls) {
        return [&calls] { ++calls; };
    }

    // Takes the reward index, not the tag. The result is null when that widget is missing or is no
    // Layout.
    static engine::Layout* panel(const char* page, int index) {
        return dynamic_cast<engine::Layout*>(PageProbe::widget(page, kPanels[index]));
    }
    // The fly nodes on screen.
    static int flying() {
        engine::Widget* page = PageProbe::page(kFlyObjCachePage);
        if (!page) return 0;
        int n = 0;
        for (const engine::NodePtr& child : page->getChildren()) {
            // Released nodes are hidden but stay on the page, so visibility, not the number of
            // children, tells how many are in flight. Tag 999 is the template and is no fly node.
            if (child->getTag() != 999 && child->isVisible()) ++n;
        }
        return n;
    }
    // Tags count from 1 in the order the nodes were made, so with an empty pool the first icon to
    // fly has tag 1. Null if the page is closed or that node was never made.
    static engine::Layout* flyNode(int tag) {
        engine::Widget* page = PageProbe::page(kFlyObjCachePage);
        return page ? dynamic_cast<engine::Layout*>(page->getChildByTag(tag)) : nullptr;
    }
    // Shipped items whose short labels all differ, so a panel shows whose label it holds.
    static constexpr int kItems[12] = {1, 2, 3, 4, 5, 6, 201, 202, 203, 204, 205, 206};
    // `n` rewards of kItems from index `first` on, of amounts 10, 11, ...
    static std::vector<RewardItem> itemsFrom(int first, int n) {
        // `first + n` must not exceed 12, the size of kItems. The amounts start at 10 whatever
        // `first` is: itemsFrom(6, 2) gives item 201 with 10 and item 202 with 11.
        std::vector<RewardItem> items;
        for (int i = 0; i < n; ++i) items.push_back({kItems[first + i], 10 + i});
        return items;
    }
    // The row is used without a null check, so the item must have one in the loaded table.
    static std::string shortLabel(int item) {
        return qorex::CDataManager::GetInstance()
            ->GetGameData(DataFileItem, item)
            ->GetChar("STR_Pic");
    }

    // The timeline checks look 0.01 s before and after an event, which is two frames on either
    // side. Summing this step gathers rounding error, hence the small tolerance in runTo.
    static constexpr double kFrame = 0.005;
    Harness harness;
    // Engine time in seconds since the test began, moved on by step() alone.
    double now = 0;
};

TEST_F(Rewards, LayoutsCarryEveryTagTheyUse) {
    for (const char* page : {kRewardResPage, kRewardItemPage}) {
        engine::WidgetPtr root = qorex::UILayoutReader::instance().createLayout(page);
        ASSERT_NE(root, nullptr) << page;
        // A path lists tags from the outside in: {442, 55} is the widget 55 inside the widget 442.
        const auto kindAt = [page](const std::vector<int>& path) {
            return PageProbe::layoutKind(page, path);
        };
        EXPECT_EQ(kindAt({354}), "ImageView") << page;
        EXPECT_EQ(kindAt({442}), "Layout") << page;
        EXPECT_EQ(kindAt({442, 55}), "ImageView") << page;
        for (int tag : kPanels) {
            EXPECT_EQ(kindAt({tag}), "Layout") << page << " " << tag;
            EXPECT_EQ(kindAt({tag, 1}), "ImageView") << page << " " << tag;
            EXPECT_EQ(kindAt({tag, 2}), "Text") << page << " " << tag;
            // The short label is a third text that the tests read on the item page only, so the
            // resource page is not required to have it.
            if (std::string_view(page) == kRewardItemPage) {
                EXPECT_EQ(kindAt({tag, 3}), "Text") << tag;
            }
        }
        for (const auto& row : kAnchors) {
            // An anchor only lends its position, so any kind of widget will do as long as it is
            // there.
            for (int tag : row) EXPECT_NE(kindAt({tag}), "missing") << page << " " << tag;
        }
    }
}

TEST_F(Rewards, PanelsAreCentredOnTheAnchorsOfOneOrTwoRows) {
    const struct {
        int items;
        std::vector<int> first, second;  // anchors (1 to 9) of the panels of each row
    } cases[] = {
        {1, {5}, {}},
        {2, {4, 6}, {}},
        {3, {3, 5, 7}, {}},
        {5, {1, 3, 5, 7, 9}, {}},
        {6, {1, 3, 5, 7, 9}, {5}},
        {7, {1, 3, 5, 7, 9}, {4, 6}},
        {10, {1, 3, 5, 7, 9}, {1, 3, 5, 7, 9}},
        {12, {1, 3, 5, 7, 9}, {1, 3, 5, 7, 9}},
    };
    // A second, untouched copy of the layout gives the sizes and heights from before the pop-up
    // changed its own page.
    engine::WidgetPtr laidOut = qorex::UILayoutReader::instance().createLayout(kRewardItemPage);
    const float fullHeight = engine::findByTag(laidOut.get(), 354)->getContentSize().height;
    for (const auto& c : cases) {
        int calls = 0;
        RewardShowManager_ShowItemReward(itemsFrom(0, c.items), std::nullopt, nullptr,
                                         count(calls));
        ASSERT_TRUE(PageProbe::isOpen(kRewardItemPage)) << c.items;
        const float h = panel(kRewardItemPage, 0)->getContentSize().height;
        int index = 0;
        // `index` runs on from the first row into the second. With 7 rewards, panels 0 to 4 take
        // anchors 1, 3, 5, 7, 9 and panels 5 and 6 take anchors 4 and 6 of the second row.
        for (int row = 0; row < 2; ++row) {
            for (int anchor : row == 0 ? c.first : c.second) {
                engine::Layout* shown = panel(kRewardItemPage, index);
                const engine::Node* place =
                    PageProbe::widget(kRewardItemPage, kAnchors[row][anchor - 1]);
                EXPECT_TRUE(shown->isVisible()) << c.items << " panel " << index;
                EXPECT_FLOAT_EQ(shown->getWorldPosition().x, place->getWorldPosition().x)
                    << c.items << " panel " << index;
                // Centring moves a panel sideways only: x comes from the anchor, y stays as laid
                // out.
                EXPECT_FLOAT_EQ(shown->getPositionY(),
                                engine::findByTag(laidOut.get(), kPanels[index])->getPositionY());
                ++index;
            }
        }
        // Panels beyond the reward count must be hidden, as the page has ten of them whatever is
        // shown. For 12 rewards the index is already 10 and nothing is left to check.
        for (; index < 10; ++index)
            EXPECT_FALSE(panel(kRewardItemPage, index)->isVisible()) << c.items;
        // Up to five rewards need one row, and the background shrinks to a panel's height plus 30.
        // From six on it keeps its full height.
        EXPECT_FLOAT_EQ(PageProbe::widget(kRewardItemPage, 354)->getContentSize().height,
                        c.items <= 5 ? h + 30 : fullHeight)
            << c.items;
        // Enough for the slowest case: ten panels close at 0.05 * 9 + 0.7 = 1.15 s and the flights
        // take 0.8 s more, so the next case starts with no icon in the air.
        runTo(now + 3);
        EXPECT_FALSE(PageProbe::isOpen(kRewardItemPage)) << c.items;
        EXPECT_EQ(calls, 1) << c.items;
    }
}

TEST_F(Rewards, ResourcesShowInTheFixedOrderWithShortAmounts) {
    // Listed in exactly the reverse of the expected order, so the caller's order cannot pass for
    // the fixed one. The amounts cover both sides of the shortening: 999 stays whole, 1500 becomes
    // 1.5K.
    RewardShowManager_ShowResReward({{RES_DIAMOND, 50},
                                     {RES_COIN, 999},
                                     {RES_IRON, 1500},
                                     {RES_WOOD, 5000000},
                                     {RES_FOOD, 20},
                                     {RES_EXP, 7}});
    ASSERT_TRUE(PageProbe::isOpen(kRewardResPage));
    const struct {
        int kind;
        const char* amount;
    } expected[] = {{RES_EXP, "7"},     {RES_FOOD, "20"},  {RES_WOOD, "5M"},
                    {RES_IRON, "1.5K"}, {RES_COIN, "999"}, {RES_DIAMOND, "50"}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(panel(kRewardResPage, i)->isVisible()) << i;
        // The panel keeps the resource kind in its user int, which lets the test tell the kinds
        // apart without looking at pictures.
        EXPECT_EQ(panel(kRewardResPage, i)->getUserInt(), expected[i].kind) << i;
        EXPECT_EQ(PageProbe::text(kRewardResPage, {kPanels[i], 2}), expected[i].amount) << i;
    }
    for (int i = 6; i < 10; ++i) EXPECT_FALSE(panel(kRewardResPage, i)->isVisible());
    // Six entries keep the two-row background; the sixth sits alone in the second row.
    engine::WidgetPtr laidOut = qorex::UILayoutReader::instance().createLayout(kRewardResPage);
    EXPECT_EQ(PageProbe::widget(kRewardResPage, 354)->getContentSize(),
              engine::findByTag(laidOut.get(), 354)->getContentSize());
    EXPECT_FLOAT_EQ(panel(kRewardResPage, 5)->getWorldPosition().x,
                    PageProbe::widget(kRewardResPage, kAnchors[1][4])->getWorldPosition().x);

    // A single reward sits on the middle anchor of the first row, over a one-row background.
    RewardShowManager_ShowResReward({{RES_FOOD, 300}});
    EXPECT_EQ(panel(kRewardResPage, 0)->getUserInt(), RES_FOOD);
    EXPECT_FALSE(panel(kRewardResPage, 1)->isVisible());
    EXPECT_FLOAT_EQ(panel(kRewardResPage, 0)->getWorldPosition().x,
                    PageProbe::widget(kRewardResPage, kAnchors[0][4])->getWorldPosition().x);
    EXPECT_FLOAT_EQ(PageProbe::widget(kRewardResPage, 354)->getContentSize().height,
                    panel(kRewardResPage, 0)->getContentSize().height + 30);
}

TEST_F(Rewards, ResourcePopUpGrowsFliesClosesAndCallsBackOnItsTimeline) {
    const struct {
        std::optional<int> critical;
        // The 0.2 s come with any multiplier that is given, even 0 or -1 which show no badge. Only
        // a call without one starts at once.
        double delay;
    } cases[] = {{std::nullopt, 0.0}, {0, 0.2}, {2, 0.2}, {-1, 0.2}};
    for (const auto& c : cases) {
        // A pool of its own for every case, so that the nodes taken can be counted.
        harness.loader().unload("gamesystem/FlyObjCacheSystem");
        // The pool has to be new and its page closed as well: a fresh pool takes over a page it
        // finds open. Every case then counts its nodes from 0.
        harness.loader().require("gamesystem/FlyObjCacheSystem");
        UI_ClosePageLayerByName(kFlyObjCachePage);
        const double start = now;
        int calls = 0;
        RewardShowManager_ShowResReward({{RES_FOOD, 10}, {RES_WOOD, 20}, {RES_IRON, 30}},
                                        c.critical, count(calls));
        const std::string label = c.critical ? std::to_string(*c.critical) : "none";
        // Panel i grows from c + 0.05 * i s, for 0.2 s.
        for (int i = 0; i < 3; ++i) {
            // Panel i is about to start, while panel i - 1 has been growing for 0.04 s. The two
            // checks together pin the 0.05 s step between them.
            runTo(start + c.delay + 0.05 * i - 0.01);
            EXPECT_EQ(panel(kRewardResPage, i)->getScale(), 0.0f) << label << " panel " << i;
            if (i > 0) {
                EXPECT_GT(panel(kRewardResPage, i - 1)->getScale(), 0.0f)
                    << label << " panel " << i;
            }
        }
        runTo(start + c.delay + 0.05 * 2 + 0.21);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(panel(kRewardResPage, i)->getScale(), 1.0f) << label << " panel " << i;
        }
        // Counted from the start of the last panel. Without a multiplier this is 0.05 * 2 + 0.7 =
        // 0.8 s after the call, with one 1.0 s.
        const double flights = start + c.delay + 0.05 * 2 + 0.7;
        runTo(flights - 0.01);
        EXPECT_EQ(FlyObjCacheSystem_GetCacheCount(), 0) << label;
        runTo(flights + 0.01);
        // Three kinds with five icons each. All 15 nodes are taken at once, although the icons
        // leave one after another.
        EXPECT_EQ(FlyObjCacheSystem_GetCacheCount(), 15) << label;
        EXPECT_EQ(flying(), 15) << label;
        runTo(flights + 0.09);
        EXPECT_TRUE(PageProbe::isOpen(kRewardResPage)) << label;
        EXPECT_EQ(calls, 0) << label;
        // The resource pop-up stays for 0.1 s after its flights start, then closes and calls back.
        // The item pop-up has no such gap.
        runTo(flights + 0.11);
        EXPECT_FALSE(PageProbe::isOpen(kRewardResPage)) << label;
        EXPECT_EQ(calls, 1) << label;
        // Each kind's fifth icon lands 0.9 s after the flights start.
        runTo(flights + 0.89);
        // The fifth icon leaves at 0.4 s and flies for 0.5 s, while the fourth landed at 0.8 s. So
        // one icon of each of the three kinds is still in the air.
        EXPECT_EQ(flying(), 3) << label;
        runTo(flights + 0.91);
        EXPECT_EQ(flying(), 0) << label;
        // The extra time would bring out a second call of the callback.
        runTo(now + 2);
        EXPECT_EQ(calls, 1) << label;
    }
}

TEST_F(Rewards, CriticalBadgeShowsForAPositiveMultiplier) {
    const struct {
        std::optional<int> critical;
        const char* image;  // nullptr: the badge stays hidden
    } cases[] = {
        {std::nullopt, nullptr},
        {0, nullptr},
        {-3, nullptr},
        {2, "ui_sign_Crit_2.png"},
        {5, "ui_sign_Crit_5.png"},
        {10, "ui_sign_Crit_10.png"},
        {3, "ui_sign_Crit.png"},  // the layout's own picture
    };
    for (const auto& c : cases) {
        const double start = now;
        // Each case replaces a pop-up that is still open, since a single reward with the delay
        // closes only at 0.9 s. The badge must therefore be hidden again, and after 10 the
        // multiplier 3 must bring back the layout's picture.
        RewardShowManager_ShowItemReward({{101, 1}}, c.critical);
        const std::string label = c.critical ? std::to_string(*c.critical) : "none";
        engine::Node* badge = PageProbe::widget(kRewardItemPage, 442);
        ASSERT_NE(badge, nullptr);
        EXPECT_FALSE(badge->isVisible()) << label;
        if (!c.image) {
            runTo(start + 0.5);
            EXPECT_FALSE(badge->isVisible()) << label;
            continue;
        }
        auto* picture =
            dynamic_cast<engine::ImageView*>(PageProbe::widget(kRewardItemPage, {442, 55}));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getTextureFile(), c.image) << label;
        // The picture and the starting size are set while the badge is still hidden. It appears at
        // 0.2 s and has shrunk from 5 to 1 by 0.31 s.
        EXPECT_EQ(badge->getScale(), 5.0f) << label;
        runTo(start + 0.19);
        EXPECT_FALSE(badge->isVisible()) << label;
        runTo(start + 0.21);
        EXPECT_TRUE(badge->isVisible()) << label;
        runTo(start + 0.31);
        EXPECT_FLOAT_EQ(badge->getScale(), 1.0f) << label;
    }
}

TEST_F(Rewards, ItemPopUpShowsTheFirstTenAndTheyFlyFromTheirIcons) {
    std::vector<RewardItem> items = itemsFrom(0, 12);
    // Item amounts are written out with thousands separators, not shortened like those of
    // resources.
    items[0].Amount = 1234567;
    int calls = 0;
    RewardShowManager_ShowItemReward(items, 5, nullptr, count(calls));
    ASSERT_TRUE(PageProbe::isOpen(kRewardItemPage));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(panel(kRewardItemPage, i)->getUserInt(), kItems[i]);
        EXPECT_EQ(PageProbe::text(kRewardItemPage, {kPanels[i], 3}), shortLabel(kItems[i]));
    }
    EXPECT_EQ(PageProbe::text(kRewardItemPage, {kPanels[0], 2}), "x1,234,567");
    EXPECT_EQ(PageProbe::text(kRewardItemPage, {kPanels[1], 2}), "x11");

    // With the critical delay the flights start at 0.2 + 0.05 * 9 + 0.7 s, and the pop-up
    // closes and calls back in the same step.
    const double flights = 0.2 + 0.05 * 9 + 0.7;
    // The icon positions have to be read now, because the page closes in the very step that starts
    // the flights.
    runTo(flights - 0.01);
    std::vector<engine::Vec2> icons;
    for (int i = 0; i < 10; ++i) {
        icons.push_back(PageProbe::widget(kRewardItemPage, {kPanels[i], 1})->getWorldPosition());
    }
    EXPECT_EQ(calls, 0);
    // Stops on the frame in which the first node is taken, before any icon has moved from its
    // start.
    ASSERT_TRUE(runUntil([] { return FlyObjCacheSystem_GetCacheCount() > 0; }));
    EXPECT_NEAR(now, flights, 0.01);
    EXPECT_EQ(FlyObjCacheSystem_GetCacheCount(), 10);
    EXPECT_FALSE(PageProbe::isOpen(kRewardItemPage));
    EXPECT_EQ(calls, 1);
    for (int i = 0; i < 10; ++i) {
        // The pool was empty, so nodes are made in reward order and panel i has the node tagged i
        // + 1.
        engine::Layout* node = flyNode(i + 1);
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(node->isVisible());
        EXPECT_EQ(node->getPosition(), icons[i]) << i;
    }
    runTo(now + 3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(flying(), 0);
}

TEST_F(Rewards, RepeatedItemFliesFromItsLaterPanelAndAMissingItemDoesNotFly) {
    RewardShowManager_ShowItemReward({{101, 1}, {999, 4}, {102, 2}, {101, 3}});
    ASSERT_TRUE(PageProbe::isOpen(kRewardItemPage));
    // The item without a row keeps its panel as laid out.
    engine::WidgetPtr laidOut = qorex::UILayoutReader::instance().createLayout(kRewardItemPage);
    EXPECT_TRUE(panel(kRewardItemPage, 1)->isVisible());
    // Nothing was written to this panel, so its user int is still 0. It is shown all the same and
    // holds its place in the row.
    EXPECT_EQ(panel(kRewardItemPage, 1)->getUserInt(), 0);
    EXPECT_EQ(
        PageProbe::text(kRewardItemPage, {kPanels[1], 2}),
        PageProbe::textOf(engine::findByTag(engine::findByTag(laidOut.get(), kPanels[1]), 2)));
    EXPECT_EQ(PageProbe::text(kRewardItemPage, {kPanels[1], 3}), "");
    // The icon of an item with a row stands in for the image's own picture.
    const auto picture = [](int panelIndex) {
        return dynamic_cast<engine::ImageView*>(
                   PageProbe::widget(kRewardItemPage, {kPanels[panelIndex], 1}))
            ->getTextureFile();
    };
    EXPECT_EQ(picture(0), "");
    EXPECT_EQ(picture(1), dynamic_cast<engine::ImageView*>(
                              engine::findByTag(engine::findByTag(laidOut.get(), kPanels[1]), 1))
                              ->getTextureFile());

    // Four panels were laid out, the one without a row included, so the flights start at 0.05 * 3
    // + 0.7 = 0.85 s. The positions are read at 0.84 s, while the page is still open.
    runTo(0.05 * 3 + 0.7 - 0.01);
    const engine::Vec2 later =
        PageProbe::widget(kRewardItemPage, {kPanels[3], 1})->getWorldPosition();
    const engine::Vec2 second =
        PageProbe::widget(kRewardItemPage, {kPanels[2], 1})->getWorldPosition();
    ASSERT_TRUE(runUntil([] { return FlyObjCacheSystem_GetCacheCount() > 0; }));
    ASSERT_EQ(FlyObjCacheSystem_GetCacheCount(), 3);
    // Both entries of item 101 start at panel 3, the later of its two panels; panel 0 sends
    // nothing from its own place. The three nodes follow the reward order: 101, 102, 101.
    EXPECT_EQ(flyNode(1)->getPosition(), later);
    EXPECT_EQ(flyNode(2)->getPosition(), second);
    EXPECT_EQ(flyNode(3)->getPosition(), later);
}

TEST_F(Rewards, ItemListOfAParsedAnswerShowsAsAPlainList) {
    protocol::SendRedBagAck sent;
    for (auto [id, amount] : {std::pair{104, 3}, std::pair{105, 2500}}) {
        protocol::ProItemInfo* item = sent.add_items();
        item->set_id(id);
        item->set_amount(amount);
    }
    protocol::SendRedBagAck answer;
    // Going through the wire format makes the list one that was really parsed and not one built in
    // place.
    ASSERT_TRUE(answer.ParseFromString(sent.SerializeAsString()));
    int calls = 0;
    RewardShowManager_ShowItemReward(answer.items(), std::nullopt, nullptr, count(calls));
    ASSERT_TRUE(PageProbe::isOpen(kRewardItemPage));
    EXPECT_EQ(panel(kRewardItemPage, 0)->getUserInt(), 104);
    EXPECT_EQ(PageProbe::text(kRewardItemPage, {kPanels[1], 2}), "x2,500");
    EXPECT_FALSE(panel(kRewardItemPage, 2)->isVisible());
    runTo(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(FlyObjCacheSystem_GetCacheCount(), 2);
}

TEST_F(Rewards, SecondPopUpCancelsTheFirstOnesFlightsAndCallback) {
    int first = 0, second = 0;
    RewardShowManager_ShowItemReward(itemsFrom(0, 3), std::nullopt, nullptr, count(first));
    // The first pop-up's flights are due at 0.05 * 2 + 0.7 = 0.8 s, so the second call comes
    // before anything has flown.
    runTo(0.5);
    RewardShowManager_ShowItemReward(itemsFrom(6, 2), std::nullopt, nullptr, count(second));
    runTo(3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Only the second pop-up's two items took nodes. Had the first one's three flown as well, more
    // would have been made.
    EXPECT_EQ(FlyObjCacheSystem_GetCacheCount(), 2);

    RewardShowManager_ShowResReward({{RES_FOOD, 1}, {RES_COIN, 2}}, std::nullopt, count(first));
    // Again just in time: shown at 3 s, the two resources would fly at 3.75 s and call back at
    // 3.85 s.
    runTo(3.7);
    RewardShowManager_ShowResReward({{RES_WOOD, 3}}, std::nullopt, count(second));
    runTo(6);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
    // The five nodes of the wood reward were found among the free ones: no new node.
    EXPECT_EQ(FlyObjCacheSystem_GetCacheCount(), 5);

    // The two kinds of pop-up do not replace each other.
    RewardShowManager_ShowResReward({{RES_FOOD, 1}}, std::nullopt, count(first));
    // Both pop-ups are on screen together here, and both counters must go up by one.
    RewardShowManager_ShowItemReward({{101, 1}}, std::nullopt, nullptr, count(second));
    runTo(9);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 3);
}

TEST_F(Rewards, BadInputShowsNothingAndNeverCallsBack) {
    int calls = 0;
    RewardShowManager_ShowResReward({}, 2, count(calls));
    // One kind more than there are panels. The whole table is refused, whereas an item list that
    // is too long is cut to its first ten.
    RewardResTable eleven;
    for (int kind = 1; kind <= 11; ++kind) eleven[kind] = 1;
    RewardShowManager_ShowResReward(eleven, std::nullopt, count(calls));
    RewardShowManager_ShowResReward({{RES_DOMINO, 4}}, std::nullopt, count(calls));
    RewardShowManager_ShowItemReward(std::vector<RewardItem>{}, 2, nullptr, count(calls));
    EXPECT_FALSE(PageProbe::isOpen(kRewardResPage));
    EXPECT_FALSE(PageProbe::isOpen(kRewardItemPage));
    // Longer than any pop-up's timeline, so a late callback would be seen too.
    runTo(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(Rewards, ResourceIconsFlyToTheirMenuBarCounter) {
    ASSERT_NE(
        UI_CreatePageLayerByFileName("ui_mainmenubar", EUIOpenAction_None, enZorderMainMenuBar),
        nullptr);
    const engine::Vec2 target = CommUIFunc_GetMainMenuResScreenPositionByResType(RES_FOOD);
    // (0, 0) is where icons go when there is no menu bar, so that value would make the check of
    // the target meaningless.
    ASSERT_NE(target, (engine::Vec2{0, 0}));
    const engine::Vec2 start{100, 200};
    RewardShowManager_FlyResToSelfPos(RES_FOOD, start, 5);
    ASSERT_EQ(FlyObjCacheSystem_GetCacheCount(), 5);
    for (int tag = 1; tag <= 5; ++tag) {
        engine::Layout* node = flyNode(tag);
        EXPECT_TRUE(node->isVisible());
        EXPECT_EQ(node->getPosition(), start);
        EXPECT_EQ(node->getScale(), 0.5f);
        EXPECT_EQ(node->getRotation(), 0.0f);
        // The node's background image is for other uses of the template: a flying resource shows
        // its small icon alone.
        EXPECT_FALSE(engine::findByTag(node, 13)->isVisible());
        EXPECT_EQ(engine::findByTagAs<engine::Button>(node, 999)->getNormalTexture(),
                  CommUIFunc_GetSmallIconByResType(RES_FOOD));
    }
    // Icon k leaves 0.1 * (k - 1) s after the first; halfway through its 0.5 s the sine-in
    // move has covered 1 - cos(pi / 4) of the way, the turn and the shrink half of theirs.
    struct Look {
        double at;
        int tag;
        bool halfway;  // false: not left yet
    };
    std::vector<Look> looks;
    for (int tag = 1; tag <= 5; ++tag) {
        const double leaves = 0.1 * (tag - 1);
        // The first icon leaves at once and has no moment of waiting to look at.
        if (tag > 1) looks.push_back({leaves - 0.01, tag, false});
        looks.push_back({leaves + 0.25, tag, true});
    }
    // The clock only moves forward and the flights overlap: icon 4 is still waiting at 0.29 s,
    // before icon 2 is halfway at 0.35 s. The looks must be taken in order of time.
    std::sort(looks.begin(), looks.end(), [](const Look& a, const Look& b) { return a.at < b.at; });
    const double eased = 1 - std::cos(M_PI / 4);
    for (const Look& look : looks) {
        runTo(look.at);
        engine::Layout* node = flyNode(look.tag);
        if (!look.halfway) {
            EXPECT_EQ(node->getPosition(), start) << look.tag;
            continue;
        }
        EXPECT_NEAR(node->getPositionX(), start.x + (target.x - start.x) * eased, 0.5) << look.tag;
        EXPECT_NEAR(node->getPositionY(), start.y + (target.y - start.y) * eased, 0.5) << look.tag;
        // Half of a 450 degree turn. The scale goes from 0.5 to 0.2, so it is 0.35 at the same
        // moment.
        EXPECT_NEAR(node->getRotation(), 225, 0.5) << look.tag;
        EXPECT_NEAR(node->getScale(), 0.35, 0.005) << look.tag;
    }
    runTo(0.4 + 0.5 + 0.01);
    for (int tag = 1; tag <= 5; ++tag) {
        engine::Layout* node = flyNode(tag);
        EXPECT_FALSE(node->isVisible()) << tag;
        // Landing hides the node and resets its scale but leaves its position at the target, so
        // the next flight has to set its own start.
        EXPECT_EQ(node->getScale(), 1.0f) << tag;
        EXPECT_EQ(node->getPosition(), target) << tag;
    }
    // All five are free again.
    RewardShowManager_FlyResToSelfPos(RES_WOOD, start, 5000000);
    EXPECT_EQ(FlyObjCacheSystem_GetCacheCount(), 5);
    EXPECT_EQ(flying(), 5);
}

TEST_F(Rewards, ResourceIconsFlyToTheScreenOriginWithoutTheMenuBarAndStopWhenThePoolIsSpent) {
    // Without a start position there is no flight, and no node is taken for one.
    RewardShowManager_FlyResToSelfPos(RES_COIN, std::nullopt, 5);
    EXPECT_EQ(FlyObjCacheSystem_GetCacheCount(), 0);

    RewardShowManager_FlyResToSelfPos(RES_COIN, engine::Vec2{300, 300}, 5);
    runTo(1);
    for (int tag = 1; tag <= 5; ++tag) EXPECT_EQ(flyNode(tag)->getPosition(), (engine::Vec2{0, 0}));

    // The flight's five nodes are free again, so these 48 requests reuse them and make 43 more. A
    // reused node comes back hidden and is shown by hand so that flying() counts it.
    for (int i = 0; i < 48; ++i) {
        engine::Layout* node = FlyObjCacheSystem_GetUnusedFromCache();
        ASSERT_NE(node, nullptr);
        node->setVisible(true);
    }
    // Two nodes are left: the other three icons of the kind are not shown.
    RewardShowManager_FlyResToSelfPos(RES_COIN, engine::Vec2{300, 300}, 5);
    EXPECT_EQ(FlyObjCacheSystem_GetCacheCount(), 50);
    EXPECT_EQ(flying(), 50);
}

TEST_F(Rewards, ItemIconFliesAlongACurveToTheBag) {
    const engine::Vec2 start{300, 500};
    // This id has no row in the item table, so nothing flies and the pool stays empty.
    RewardShowManager_FlyItemToBagPos(999, start);
    EXPECT_EQ(FlyObjCacheSystem_GetCacheCount(), 0);

    RewardShowManager_FlyItemToBagPos(101, start);
    ASSERT_EQ(FlyObjCacheSystem_GetCacheCount(), 1);
    engine::Layout* node = flyNode(1);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), start);
    EXPECT_EQ(node->getScale(), 0.7f);
    EXPECT_EQ(node->getRotation(), 0.0f);
    EXPECT_FALSE(engine::findByTag(node, 13)->isVisible());
    // Before the menu bar was ever built the bag lies at (0, 0). Halfway along the curve from
    // S through S and (S.x + |0 - S.x| / 2, S.y + 400) to (0, 0): S / 2 + 3 / 8 of that point.
    runTo(0.4);
    // The middle point is (300 + 150, 500 + 400) = (450, 900), which puts the node at (318.75,
    // 587.5). The weights are those of a cubic curve at one half, with the start counted twice: 1
    // / 8 + 3 / 8 = 1 / 2.
    EXPECT_NEAR(node->getPositionX(), 150 + 0.375 * 450, 0.5);
    EXPECT_NEAR(node->getPositionY(), 250 + 0.375 * 900, 0.5);
    EXPECT_NEAR(node->getScale(), 0.75, 0.005);
    // The flight lasts 0.8 s, and the look is taken two frames after its end.
    runTo(0.81);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getScale(), 1.0f);
    EXPECT_EQ(node->getPosition(), (engine::Vec2{0, 0}));
}

TEST_F(Rewards, ItemIconLandsWhereTheBagWasWhenTheMenuBarWasFirstBuilt) {
    MainMenuBar_RecordBagPos({520, 80});
    // Later builds of the bar do not move the recorded bag.
    MainMenuBar_RecordBagPos({10, 10});
    EXPECT_EQ(MainMenuBar_GetBagPos(), (engine::Vec2{520, 80}));

    RewardShowManager_FlyItemToBagPos(101, {300, 500});
    engine::Layout* node = flyNode(1);
    // Halfway: S / 2 + 3 / 8 of (S.x + |B.x - S.x| / 2, S.y + 400) + B / 8.
    runTo(0.4);
    // The middle point's x is 300 + |520 - 300| / 2 = 410, and an eighth of the bag's position
    // adds (65, 10). The node is then at (368.75, 597.5).
    EXPECT_NEAR(node->getPositionX(), 150 + 0.375 * 410 + 65, 0.5);
    EXPECT_NEAR(node->getPositionY(), 250 + 0.375 * 900 + 10, 0.5);
}

TEST_F(Rewards, EachResourcePanelShowsThePictureAndGradeFrameOfItsAmount) {
    // In order of grade, with grade 1 at index 0.
    const char* frames[] = {"ui_icon_BG_Gray.png",   "ui_icon_BG_Green.png",  "ui_icon_BG_Blue.png",
                            "ui_icon_BG_Purple.png", "ui_icon_BG_Golden.png", "ui_icon_BG_Red.png"};
    const std::pair<int, int> cases[] = {
        {RES_FOOD, 5}, {RES_FOOD, 5000000}, {RES_WOOD, 300}, {RES_DIAMOND, 100000000}};
    ASSERT_NE(CommUIFunc_GetResGradeByAmount(RES_FOOD, 5),
              CommUIFunc_GetResGradeByAmount(RES_FOOD, 5000000))
        << "the cases tell small amounts from large ones";
    for (const auto& [kind, amount] : cases) {
        // Each case reuses panel 0 while the previous pop-up is still open, so a picture or frame
        // left from the last amount would show up here.
        RewardShowManager_ShowResReward({{kind, amount}});
        engine::Node* icon = UI_GetNode(panel(kRewardResPage, 0), kRewardPanelIconTag);
        ASSERT_NE(icon, nullptr) << amount;
        engine::Node* shown = icon->getChildByTag(kItemIconChildTag);
        ASSERT_NE(shown, nullptr) << amount;
        const int grade = CommUIFunc_GetResGradeByAmount(kind, amount);
        // The two bounds must hold before the grade is used as an index into the six frames.
        ASSERT_GE(grade, 1);
        ASSERT_LE(grade, 6);
        auto* picture = UI_GetImageView(shown, 2);
        auto* frame = UI_GetImageView(shown, 1);
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(frame, nullptr);
        // The picture depends on the amount as well as on the kind, so both go into the lookup.
        EXPECT_EQ(picture->getTextureFile(), CommUIFunc_GetBigIconByResType(kind, amount))
            << kind << " " << amount;
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(frame->getTextureFile(), frames[grade - 1]) << kind << " " << amount;
    }
}

}  // namespace
