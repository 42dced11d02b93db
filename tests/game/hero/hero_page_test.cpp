// The captains page: it opens only with captains, sorted; the carousel's placement and swipes;
// the refresh of the chosen captain (level text, advance button, senate need, highest level,
// cost panels) and the level-up effect played once; the advance request.
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "engine/TouchDispatcher.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/hero/hero/HeroPage.h"
#include "game/hero/hero/hero.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "tests/support/PageProbe.h"
#include "tests/support/TroopsFixture.h"

#include "CProto.pb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using polis::test::PageProbe;

protocol::BaseHero captain(int id, int level) {
    protocol::BaseHero h;
    h.set_id(id);
    h.set_advlevel(level);
    h.set_status(HERO_IN_CITY);
    return h;
}

class CaptainsPage : public polis::test::TroopsFixture {
  protected:
    void SetUp() override {
        TroopsFixture::SetUp();
        senate(10);
    }
    // The one senate, at a level.
    static void senate(int level) {
        qorex::CAccountData::GetInstance()->AddBuildingInfoScript(1, MainCity_Type_Senate, 0, level,
                                                                  1, 0, 0, 0);
    }
    static void own(int item, int count) {
        qorex::CAccountData::GetInstance()->UpdateProItemData(item, count);
    }
    // The items of a captain's advance from a level, as the shipped captain table's Cost gives
    // them ("item#count;..."), in order.
    static std::vector<std::pair<int, int>> costOf(int id, int level) {
        const qorex::CDataRow* row =
            qorex::CDataManager::GetInstance()->GetGameData(DataFileHero, id, level);
        EXPECT_NE(row, nullptr) << id << "/" << level;
        std::vector<std::pair<int, int>> items;
        std::istringstream entries(row ? row->GetChar("Cost") : "");
        for (std::string entry; std::getline(entries, entry, ';');) {
            const size_t hash = entry.find('#');
            items.emplace_back(std::stoi(entry.substr(0, hash)), std::stoi(entry.substr(hash + 1)));
        }
        return items;
    }
    // Owns what a captain's advance from a level costs.
    static void ownCostOf(int id, int level) {
        for (const auto& [item, count] : costOf(id, level)) own(item, count);
    }
    static engine::ImageView* card(int i) {
        return static_cast<engine::ImageView*>(
            PageProbe::widget(kHeroListPage, {kHeroBody, 10000 + i}));
    }
    static void swipe(float dx) {
        auto* area = static_cast<engine::Widget*>(PageProbe::widget(kHeroListPage, kHeroSwipe));
        const engine::Vec2 at = area->getWorldCenter();
        auto& touches = engine::Director::instance().getTouchDispatcher();
        touches.touchBegan(at);
        touches.touchEnded({at.x + dx, at.y});
        PageProbe::run(0.5);
    }
    static std::string text(int tag) { return PageProbe::text(kHeroListPage, tag); }
    static bool shown(int tag) { return PageProbe::visible(kHeroListPage, tag); }
    void openWith(const std::vector<protocol::BaseHero>& heroes) {
        Hero_SetHeroList(heroes);
        Hero_OpenPage();
        ASSERT_TRUE(PageProbe::isOpen(kHeroListPage));
    }
};

TEST_F(CaptainsPage, OpensSortedWithTheFirstCaptainInTheMiddle) {
    Hero_OpenPage();
    EXPECT_FALSE(PageProbe::isOpen(kHeroListPage));  // no captain owned
    ownCostOf(2, 1);                                 // captain 2 at level 1 can advance
    const int top = 5;  // the captain table's highest level, with no cost
    ASSERT_TRUE(costOf(1, top).empty());
    openWith({captain(1, top), captain(2, 1), captain(3, 2)});
    ASSERT_EQ(g_heroList().size(), 3u);
    EXPECT_EQ(g_heroList()[0].id(), 2);
    EXPECT_EQ(g_heroList()[1].id(), 1);
    EXPECT_EQ(g_heroList()[2].id(), 3);
    struct Place {
        int point;
        float scale;
        int z;
    };
    // Five path points; the middle is 3.
    const Place places[] = {{3, 2.2f, 3}, {4, 2.2f / 1.3f, 2}, {5, 2.2f / 2.6f, 1}};
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(card(i)->getUserInt(), places[i - 1].point);
        EXPECT_NEAR(card(i)->getScale(), places[i - 1].scale, 0.001);
        EXPECT_EQ(card(i)->getLocalZOrder(), places[i - 1].z);
    }
    EXPECT_EQ(card(1)->getTextureFile(), "hero_2.png");  // the Icon of captain row 2/1
    EXPECT_FALSE(shown(kHeroCardTemplate));
    EXPECT_EQ(PageProbe::text(kHeroListPage, {kHeroNamePanel, kHeroLevel}), "+1");
    EXPECT_TRUE(shown(kHeroAdvance));
    EXPECT_TRUE(PageProbe::visible(kHeroListPage, {kHeroNamePanel, kHeroCanMark}));

    swipe(-20);  // not beyond the threshold
    EXPECT_EQ(Hero_GetSelectIndex(), 1);
    swipe(21);  // the first captain is in the middle: nothing to its left
    EXPECT_EQ(Hero_GetSelectIndex(), 1);
    swipe(-21);
    EXPECT_EQ(Hero_GetSelectIndex(), 2);
    EXPECT_EQ(card(2)->getUserInt(), 3);
    EXPECT_NEAR(card(2)->getScale(), 2.2f, 0.001);
    // Captain 1 at its highest level: no advance, the maximum text, no cost panel.
    EXPECT_FALSE(shown(kHeroAdvance));
    EXPECT_TRUE(shown(kHeroMaxText));
    EXPECT_EQ(text(kHeroMaxText), "Max level");
    EXPECT_FALSE(shown(kHeroSenateNeed));  // no advance left to need the senate
    EXPECT_TRUE(shown(kHeroArmyNow));
    EXPECT_EQ(text(kHeroArmyNow), std::to_string(cell(DataFileHeroAdvance, top, "ArmyCnt")));
    for (int panel : {kHeroCostLeft, kHeroCostMiddle, kHeroCostRight})
        EXPECT_FALSE(shown(panel)) << panel;
}

TEST_F(CaptainsPage, CostPanelsFollowTheNumberOfItems) {
    auto expectPanels = [](std::initializer_list<int> panels) {
        for (int panel : {kHeroCostLeft, kHeroCostMiddle, kHeroCostRight}) {
            const bool want = std::find(panels.begin(), panels.end(), panel) != panels.end();
            EXPECT_EQ(shown(panel), want) << panel;
        }
    };
    // Level 0 of captain 1: two items, owned 1 of 1 each, white; no level text.
    const auto cost = costOf(1, 0);
    ASSERT_EQ(cost.size(), 2u);
    for (const auto& [item, count] : cost) {
        ASSERT_EQ(count, 1) << item;
        own(item, 1);
    }
    openWith({captain(1, 0)});
    expectPanels({kHeroCostLeft, kHeroCostMiddle});
    auto countOf = [](int panel) {
        return static_cast<engine::Text*>(PageProbe::widget(kHeroListPage, {panel, 2}));
    };
    for (int panel : {kHeroCostLeft, kHeroCostMiddle}) {
        EXPECT_EQ(countOf(panel)->getString(), "1/1") << panel;
        EXPECT_EQ(countOf(panel)->getTextColor(), (engine::Color4B{255, 255, 255, 255})) << panel;
    }
    EXPECT_EQ(PageProbe::text(kHeroListPage, {kHeroNamePanel, kHeroLevel}), "");
    EXPECT_TRUE(shown(kHeroAdvance));
    EXPECT_EQ(text(kHeroArmyNowCan), std::to_string(cell(DataFileHeroAdvance, 0, "ArmyCnt")));
    EXPECT_EQ(text(kHeroArmyNext), std::to_string(cell(DataFileHeroAdvance, 1, "ArmyCnt")));
    EXPECT_FALSE(shown(kHeroArmyNow));
    own(cost[0].first, 0);
    Hero_Refresh();
    EXPECT_EQ(countOf(kHeroCostLeft)->getString(), "0/1");
    EXPECT_EQ(countOf(kHeroCostLeft)->getTextColor(), (engine::Color4B{255, 0, 0, 255}));
    EXPECT_EQ(countOf(kHeroCostMiddle)->getString(), "1/1");
    EXPECT_FALSE(
        static_cast<engine::Widget*>(PageProbe::widget(kHeroListPage, kHeroAdvance))->isEnabled());
    UI_ClosePageLayerByName(kHeroListPage);
    PageProbe::run(0.5);

    // The shipped captain table costs two items at every level: a cost of one item and one of
    // three, which it lacks, are rows of this test's own.
    ASSERT_TRUE(qorex::CDataManager::GetInstance()->LoadDataText(
        DataFileHero,
        "ID\tAdvLevel\tName\tIcon\tHead_Icon\tCost\n"
        "1\t0\tLC_HERO_Achilles\thero_1.png\thero_head_1.png\t301#1\n"
        "2\t0\tLC_HERO_Hector\thero_2.png\thero_head_2.png\t301#1;201#1;202#5\n",
        qorex::enDateKeyType_twoKey, "one and three items"));
    struct Case {
        int id;
        std::initializer_list<int> panels;
    };
    for (const Case& c :
         {Case{1, {kHeroCostMiddle}}, Case{2, {kHeroCostLeft, kHeroCostMiddle, kHeroCostRight}}}) {
        SCOPED_TRACE(c.id);
        openWith({captain(c.id, 0)});
        expectPanels(c.panels);
        UI_ClosePageLayerByName(kHeroListPage);
        PageProbe::run(0.5);
    }
}

TEST_F(CaptainsPage, ASenateBelowTheNeedHidesTheAdvance) {
    senate(4);  // captain 2 at level 1 needs 5 (advance row 1)
    ASSERT_EQ(cell(DataFileHeroAdvance, 1, "MinSenateLv"), 5);
    ownCostOf(2, 1);
    openWith({captain(2, 1)});
    EXPECT_FALSE(shown(kHeroAdvance));
    EXPECT_TRUE(shown(kHeroSenateNeed));
    EXPECT_EQ(text(kHeroSenateNeed), "Needs Senate level 5");
}

// The server advances a captain in the city only: one marching has its button disabled until its
// sync brings it home.
TEST_F(CaptainsPage, AMarchingCaptainsAdvanceWaitsForItsReturn) {
    ownCostOf(1, 0);
    protocol::BaseHero away = captain(1, 0);
    away.set_status(HERO_MARCH);
    openWith({away});
    auto* advance = static_cast<engine::Widget*>(PageProbe::widget(kHeroListPage, kHeroAdvance));
    ASSERT_TRUE(advance);
    EXPECT_TRUE(shown(kHeroAdvance));
    EXPECT_FALSE(advance->isEnabled());
    harness.injectPacket(SYNC_HERO_INFO, captain(1, 0).SerializeAsString());
    EXPECT_TRUE(advance->isEnabled());
}

TEST_F(CaptainsPage, AdvanceRequestAndTheLevelUpEffectOnce) {
    ownCostOf(2, 1);
    openWith({captain(2, 1), captain(3, 0)});
    PageProbe::press(kHeroListPage, kHeroAdvance);
    const auto sentAdvances = sent<protocol::SingleInt32>(HERO_ADVANCE_REQ);
    ASSERT_EQ(sentAdvances.size(), 1u);
    EXPECT_EQ(sentAdvances[0].id(), 2);
    EXPECT_TRUE(PageProbe::isOpen("UI/Waiting_connect"));

    harness.injectPacket(SYNC_HERO_INFO, captain(2, 2).SerializeAsString());
    EXPECT_FALSE(PageProbe::isOpen("UI/Waiting_connect"));
    engine::Node* holder = PageProbe::widget(kHeroListPage, {kHeroBody, kHeroLevelUpHolder});
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    EXPECT_EQ(holder->getLocalZOrder(), 1);
    EXPECT_EQ(PageProbe::text(kHeroListPage, {kHeroNamePanel, kHeroLevel}), "+2");
    EXPECT_FALSE(Hero_GetLevelUpEffectFlag());
    holder->removeAllChildren();
    harness.injectPacket(SYNC_HERO_INFO, captain(2, 2).SerializeAsString());  // no higher level
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    // A new captain gets no card on the open page.
    harness.injectPacket(SYNC_HERO_INFO, captain(1, 0).SerializeAsString());
    EXPECT_EQ(card(3), nullptr);
}

}  // namespace
