// The captains page: it opens only with captains, sorted; the carousel's placement and swipes;
// the refresh of the chosen captain (level text, advance button, senate need, highest level,
// cost panels) and the level-up effect played once; the advance request.
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "engine/TouchDispatcher.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/hero/hero/HeroPage.h"
#include "game/hero/hero/hero.h"
#include "qorex/CAccountData.h"
#include "tests/support/PageProbe.h"
#include "tests/support/TroopsFixture.h"

#include "CProto.pb.h"

#include <gtest/gtest.h>

#include <algorithm>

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
    own(202, 1);                                     // captain 2 at level 1 can advance
    openWith({captain(1, 2), captain(2, 1), captain(3, 2)});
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
    EXPECT_EQ(card(1)->getTextureFile(), "hero_2b.png");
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
    EXPECT_TRUE(shown(kHeroArmyNow));
    EXPECT_EQ(text(kHeroArmyNow), "3000");
    for (int panel : {kHeroCostLeft, kHeroCostMiddle, kHeroCostRight})
        EXPECT_FALSE(shown(panel)) << panel;
}

TEST_F(CaptainsPage, CostPanelsFollowTheNumberOfItems) {
    struct Case {
        int id, level;
        std::vector<int> panels;
    };
    const Case cases[] = {{1, 0, {kHeroCostMiddle}},
                          {1, 1, {kHeroCostLeft, kHeroCostMiddle}},
                          {2, 0, {kHeroCostLeft, kHeroCostMiddle, kHeroCostRight}}};
    own(301, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id * 10 + c.level);
        openWith({captain(c.id, c.level)});
        for (int panel : {kHeroCostLeft, kHeroCostMiddle, kHeroCostRight}) {
            const bool want = std::find(c.panels.begin(), c.panels.end(), panel) != c.panels.end();
            EXPECT_EQ(shown(panel), want) << panel;
        }
        UI_ClosePageLayerByName(kHeroListPage);
        PageProbe::run(0.5);
    }
    // Level 0 of captain 1: one item 301, owned 1 of 1, white; no level text.
    openWith({captain(1, 0)});
    auto* count =
        static_cast<engine::Text*>(PageProbe::widget(kHeroListPage, {kHeroCostMiddle, 2}));
    EXPECT_EQ(count->getString(), "1/1");
    EXPECT_EQ(count->getTextColor(), (engine::Color4B{255, 255, 255, 255}));
    EXPECT_EQ(PageProbe::text(kHeroListPage, {kHeroNamePanel, kHeroLevel}), "");
    EXPECT_TRUE(shown(kHeroAdvance));
    EXPECT_EQ(text(kHeroArmyNowCan), "1000");
    EXPECT_EQ(text(kHeroArmyNext), "2000");
    EXPECT_FALSE(shown(kHeroArmyNow));
    own(301, 0);
    Hero_Refresh();
    EXPECT_EQ(count->getString(), "0/1");
    EXPECT_EQ(count->getTextColor(), (engine::Color4B{255, 0, 0, 255}));
    EXPECT_FALSE(
        static_cast<engine::Widget*>(PageProbe::widget(kHeroListPage, kHeroAdvance))->isEnabled());
}

TEST_F(CaptainsPage, ASenateBelowTheNeedHidesTheAdvance) {
    senate(4);  // captain 2 at level 1 needs 5
    own(202, 1);
    openWith({captain(2, 1)});
    EXPECT_FALSE(shown(kHeroAdvance));
    EXPECT_TRUE(shown(kHeroSenateNeed));
    EXPECT_EQ(text(kHeroSenateNeed), "Needs Senate level 5");
}

// The server advances a captain in the city only: one marching has its button disabled until its
// sync brings it home.
TEST_F(CaptainsPage, AMarchingCaptainsAdvanceWaitsForItsReturn) {
    own(301, 1);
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
    own(202, 1);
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
