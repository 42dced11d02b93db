// The flying-icon node pool: nodes made on demand up to 50 on one persistent page, handed out
// again in list order without the item icon of their last flight, and a pool loaded afresh at
// logout that takes over the page it finds instead of piling new nodes beside the old ones.
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/Lookup.h"
#include "engine/Tweens.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/RewardShowManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/gamesystem/FlyObjCacheSystem.h"
#include "qorex/CUIManger.h"
#include "qorex/UILayoutReader.h"
#include "script/Registry.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using polis::test::Harness;
using polis::test::PageProbe;

constexpr int kItemIconTag = 6522445;

class FlyPool : public ::testing::Test {
  protected:
    void SetUp() override { PageProbe::freshScreen(); }

    // Takes `n` nodes, in the order given.
    static std::vector<engine::Layout*> take(int n) {
        std::vector<engine::Layout*> nodes;
        for (int i = 0; i < n; ++i) nodes.push_back(FlyObjCacheSystem_GetUnusedFromCache());
        return nodes;
    }
    // The nodes the pool made on its page (the page's children but the template).
    static size_t nodesOnPage() {
        engine::Widget* page = PageProbe::page(kFlyObjCachePage);
        return page ? page->getChildrenCount() - 1 : 0;
    }

    Harness harness;
};

TEST_F(FlyPool, LayoutCarriesTheTemplateWithItsIconAndBackground) {
    engine::WidgetPtr root = qorex::UILayoutReader::instance().createLayout(kFlyObjCachePage);
    ASSERT_NE(root, nullptr);
    auto* source = engine::findByTagAs<engine::Layout>(root.get(), 999);
    ASSERT_NE(source, nullptr);
    EXPECT_NE(engine::findByTagAs<engine::Button>(source, 999), nullptr);
    EXPECT_NE(engine::findByTagAs<engine::ImageView>(source, 13), nullptr);
}

TEST_F(FlyPool, FirstRequestOpensThePersistentPageAndTheFiftyFirstGetsNothing) {
    EXPECT_FALSE(PageProbe::isOpen(kFlyObjCachePage));
    engine::Layout* first = FlyObjCacheSystem_GetUnusedFromCache();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTag(), 1);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(PageProbe::openPages(enZorderAwardDrop),
              std::vector<std::string>{std::string(kFlyObjCachePage)});
    EXPECT_TRUE(qorex::CUIManger::GetInstance()->IsPagePersistent(kFlyObjCachePage));
    EXPECT_EQ(first->getParent(), PageProbe::page(kFlyObjCachePage));
    EXPECT_FALSE(PageProbe::visible(kFlyObjCachePage, 999));  // the template hides once copied

    std::vector<engine::Layout*> rest = take(49);
    for (int i = 0; i < 49; ++i) {
        ASSERT_NE(rest[i], nullptr) << i;
        EXPECT_EQ(rest[i]->getTag(), i + 2);
    }
    EXPECT_EQ(FlyObjCacheSystem_GetUnusedFromCache(), nullptr);
    EXPECT_EQ(FlyObjCacheSystem_GetCacheCount(), 50);
    EXPECT_EQ(nodesOnPage(), 50u);

    // Sweeps of the award layer leave the persistent page alone.
    UI_CloseAllPageLayerByZOrder(enZorderAwardDrop);
    EXPECT_TRUE(PageProbe::isOpen(kFlyObjCachePage));
}

TEST_F(FlyPool, FreedNodeComesBackFirstInListOrderAsItWasLeft) {
    std::vector<engine::Layout*> nodes = take(10);
    for (int i = 10; i >= 3; --i) FlyObjCacheSystem_ReleaseCacheByIndex(i);
    engine::Layout* third = nodes[2];
    EXPECT_FALSE(third->isVisible());

    third->setPosition(12, 34);
    third->setRotation(90);
    third->setScale(0.2f);
    engine::Button* button = engine::findByTagAs<engine::Button>(third, 999);
    ASSERT_NE(button, nullptr);
    auto icon = engine::ImageView::create("icon_item.png");
    icon->setTag(kItemIconTag);
    button->addChild(icon, -1);
    auto other = engine::ImageView::create("badge.png");
    other->setTag(7);
    button->addChild(other);

    engine::Layout* again = FlyObjCacheSystem_GetUnusedFromCache();
    EXPECT_EQ(again, third);
    EXPECT_EQ(again->getTag(), 3);
    EXPECT_FALSE(again->isVisible());
    EXPECT_EQ(again->getPosition(), (engine::Vec2{12, 34}));
    EXPECT_EQ(again->getRotation(), 90.0f);
    EXPECT_EQ(again->getScale(), 0.2f);
    EXPECT_EQ(button->getChildByTag(kItemIconTag), nullptr);
    EXPECT_NE(button->getChildByTag(7), nullptr);
    EXPECT_EQ(FlyObjCacheSystem_GetUnusedFromCache(), nodes[3]);
    EXPECT_EQ(FlyObjCacheSystem_GetCacheCount(), 10);
}

TEST_F(FlyPool, GivingBackAnIndexThatNamesNoNodeChangesNothing) {
    std::vector<engine::Layout*> nodes = take(3);
    for (int index : {0, -1, 4, 51}) FlyObjCacheSystem_ReleaseCacheByIndex(index);
    for (engine::Layout* node : nodes) EXPECT_TRUE(node->isVisible());
    // None was freed: the next request makes a fourth node.
    EXPECT_EQ(FlyObjCacheSystem_GetUnusedFromCache()->getTag(), 4);

    // A node given back twice is free once and hidden again.
    FlyObjCacheSystem_ReleaseCacheByIndex(2);
    nodes[1]->setVisible(true);
    FlyObjCacheSystem_ReleaseCacheByIndex(2);
    EXPECT_FALSE(nodes[1]->isVisible());
    EXPECT_EQ(FlyObjCacheSystem_GetUnusedFromCache(), nodes[1]);
    EXPECT_EQ(FlyObjCacheSystem_GetUnusedFromCache()->getTag(), 5);
}

TEST_F(FlyPool, PageClosedBySomeoneElseIsOpenedAgainWithAFreshPool) {
    take(4);
    UI_ClosePageLayerByName(kFlyObjCachePage);
    engine::Layout* node = FlyObjCacheSystem_GetUnusedFromCache();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getTag(), 1);
    EXPECT_EQ(node->getParent(), PageProbe::page(kFlyObjCachePage));
    EXPECT_EQ(nodesOnPage(), 1u);
}

TEST_F(FlyPool, PoolLoadedAfreshAtLogoutTakesOverItsPageWithoutTheOldNodes) {
    // Nodes in use and one resource's five icons in flight when the player logs out.
    take(3);
    RewardShowManager_FlyResToSelfPos(1, engine::Vec2{100, 100}, 50);
    ASSERT_EQ(nodesOnPage(), 8u);
    engine::Widget* page = PageProbe::page(kFlyObjCachePage);

    // The logout: the map, menu bar and UI layers close whole, then every module loads again.
    for (int layer : {enZorderMap, enZorderMainMenuBar, enZorderUI}) {
        UI_CloseAllPageLayerByZOrder(layer, true);
    }
    ASSERT_EQ(script::Registry::instance().call<std::string()>("reload_script_files"),
              std::optional<std::string>("reload ok"));
    EXPECT_EQ(FlyObjCacheSystem_GetCacheCount(), 0);
    EXPECT_TRUE(PageProbe::isOpen(kFlyObjCachePage));

    std::vector<engine::Layout*> nodes = take(8);
    for (int i = 0; i < 8; ++i) {
        ASSERT_NE(nodes[i], nullptr);
        EXPECT_EQ(nodes[i]->getTag(), i + 1);
        EXPECT_EQ(nodes[i]->getParent(), page);
    }
    EXPECT_EQ(PageProbe::page(kFlyObjCachePage), page);  // not opened a second time
    EXPECT_EQ(PageProbe::openPages(enZorderAwardDrop),
              std::vector<std::string>{std::string(kFlyObjCachePage)});
    EXPECT_EQ(nodesOnPage(), 8u);

    // The flights of before end nowhere: they give back none of the new nodes 4 to 8.
    PageProbe::run(1.5);
    for (engine::Layout* node : nodes) EXPECT_TRUE(node->isVisible()) << node->getTag();
    EXPECT_EQ(FlyObjCacheSystem_GetUnusedFromCache()->getTag(), 9);
}

}  // namespace
