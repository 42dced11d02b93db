// Pictures of two world-map pages filled by the development server, opened by the player's taps:
// a monster's page with its loot, each item's name drawn whole in its own slot and clear of the
// others, and the royal city's donation ranking with the player's donation, its column heads
// over their columns.
#include "devserver/areas/royal.h"
#include "engine/Director.h"
#include "engine/ScrollView.h"
#include "game/Rezerur/Rezerur_DonationSkill.h"
#include "game/Rezerur/Rezerur_Msg.h"
#include "game/Rezerur/Rezerur_SkillDonateRank.h"
#include "game/Rezerur/Rezerur_UI.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "render/SceneSnapshot.h"
#include "tests/render/Picture.h"
#include "tests/render/Readable.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <utility>

namespace polis::test::worldmap_pages_snapshot {
namespace {

// The text drawn for `head` spans, across, the middle of the text drawn for `cell`.
bool overColumn(const Picture& picture, const engine::Node* head, const engine::Node* cell) {
    for (const render::DrawnLabel& h : picture.stats.drawnTexts) {
        if (h.node != head) continue;
        for (const render::DrawnLabel& c : picture.stats.drawnTexts)
            if (c.node == cell && h.box.getMinX() <= c.box.getMidX() &&
                c.box.getMidX() <= h.box.getMaxX())
                return true;
    }
    return false;
}

bool waiting() {
    return PageProbe::isOpen(kWaitingPage);
}

TEST(WorldMapPagesSnapshot, AMonstersLootNamesEachReadInTheirOwnSlot) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.enterWorldMap());
    ASSERT_TRUE(e2e.tapTile(204, 186));  // the seeded level-1 Cyclops
    ASSERT_TRUE(
        e2e.runUntil([] { return PageProbe::isOpen(kWorldMapAttackMonsterPage) && !waiting(); }));
    PageProbe::run(0.5);
    Picture picture;
    ASSERT_TRUE(picture.ofScene("polis_monster_page.png"));
    constexpr int kLoot = 146;
    std::vector<const engine::Node*> names;
    for (int slot = 0; slot < 4; ++slot) {
        const engine::Node* name =
            PageProbe::widget(kWorldMapAttackMonsterPage, {kLoot, 151 + slot});
        if (name && name->isVisible() && !PageProbe::textOf(name).empty()) names.push_back(name);
    }
    ASSERT_GE(names.size(), 2u);
    for (size_t i = 0; i < names.size(); ++i) {
        expectReadable(picture, names[i], true);
        for (size_t j = i + 1; j < names.size(); ++j)
            EXPECT_TRUE(drawnApart(picture, names[i], names[j]))
                << PageProbe::textOf(names[i]) << " and " << PageProbe::textOf(names[j]);
    }
}

TEST(WorldMapPagesSnapshot, TheRoyalDonationRankingReadsUnderItsHeads) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.enterWorldMap());
    ASSERT_TRUE(e2e.searchTile(devserver::kRoyalCityX, devserver::kRoyalCityY));
    ASSERT_TRUE(e2e.runUntil([] { return Rezerur_Msg_GetRezerurDetail() != nullptr; }, 600));
    e2e.runFrames(30);
    ASSERT_TRUE(e2e.tapTile(devserver::kRoyalCityX, devserver::kRoyalCityY));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kRezerurMenuPage); }, 300));
    ASSERT_TRUE(PageProbe::press(kRezerurMenuPage, kRezerurMenuSlot3));
    ASSERT_TRUE(
        e2e.runUntil([] { return PageProbe::isOpen(kRezerurDonatePage) && !waiting(); }, 300));
    const int points = Rezerur_SkillDonate_GetDonatePoint();
    ASSERT_TRUE(PageProbe::press(kRezerurDonatePage, {94, 1091}));  // a donation in food
    ASSERT_TRUE(e2e.runUntil(
        [&] { return Rezerur_SkillDonate_GetDonatePoint() > points && !waiting(); }, 300));
    ASSERT_TRUE(PageProbe::press(kRezerurDonatePage, 644));  // the members' ranking
    ASSERT_TRUE(
        e2e.runUntil([] { return PageProbe::isOpen(kRezerurDonateRankPage) && !waiting(); }, 300));
    PageProbe::run(0.5);
    Picture picture;
    ASSERT_TRUE(picture.ofScene("polis_royal_donation_rank.png"));
    auto* list = UI_GetListView(UI_GetPageLayerByName(kRezerurDonateRankPage), 95);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItems().size(), 1u);
    const engine::Node* row = list->getItems()[0].get();
    // Each column's head stands over it, clear of the other heads: rank, member, contribution.
    constexpr int kPanel = 534;
    const std::pair<int, int> columns[] = {{460, 1145}, {89, 206}, {90, 172}};
    for (const auto& [headTag, cellTag] : columns) {
        const engine::Node* head = PageProbe::widget(kRezerurDonateRankPage, {kPanel, headTag});
        const engine::Node* cell = UI_GetNode(row, cellTag);
        expectReadable(picture, head, true);
        expectReadable(picture, cell, true);
        EXPECT_TRUE(overColumn(picture, head, cell))
            << PageProbe::textOf(head) << " over " << PageProbe::textOf(cell);
        for (const auto& [otherTag, unused] : columns) {
            if (otherTag == headTag) continue;
            EXPECT_TRUE(drawnApart(picture, head,
                                   PageProbe::widget(kRezerurDonateRankPage, {kPanel, otherTag})));
        }
    }
}

}  // namespace
}  // namespace polis::test::worldmap_pages_snapshot
