// Alliance chests against the development server: the player's chests of the alliance are listed
// and one opens once for its item; after leaving for an alliance of the player's own founding the
// old alliance's chests stay behind.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/EditBox.h"
#include "game/Enum/Cmd.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/Util/Util.h"
#include "game/union/union/union_chests.h"
#include "qorex/CAccountData.h"
#include "tests/support/AllianceRoad.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

constexpr int kJoinTabs = 163, kJoinCreateTab = 1;     // the join page's tab bar and create tab
constexpr int kJoinCreate = 1, kJoinCreateButton = 3;  // its create panel and button
constexpr int kAllianceChestsItem = 101;  // in the seeded chest 1 of the player in alliance 7

int allianceChestsItemsHeld() {
    const qorex::CProItemData* item =
        qorex::CAccountData::GetInstance()->GetProItemById(kAllianceChestsItem);
    return item ? item->GetItemCnt() : 0;
}

// The widget `tag` of the chest page's row of chest `id`, or nullptr.
engine::Node* allianceChestsRowPart(int id, int tag) {
    auto* rows =
        dynamic_cast<engine::ListView*>(PageProbe::widget(kUnionChestsPage, EUIUnionChests_List));
    const std::vector<protocol::AllianceGiftInfo>& chests = Union_ChestList();
    if (!rows || rows->getItems().size() != chests.size()) return nullptr;
    for (size_t i = 0; i < chests.size(); ++i)
        if (chests[i].id() == id) return UI_GetNode(rows->getItem(static_cast<int>(i)), tag);
    return nullptr;
}
engine::Node* allianceChestsOpenButton(int id) {
    return allianceChestsRowPart(id, EUIUnionChests_RowOpen);
}

// A second open of a chest the page no longer offers: a forged order.
void allianceChestsForgedOpen(int id) {
    protocol::OpenAllianceGiftInfo ask;
    ask.set_id(id);
    Packet_Full(OPEN_ALLIANCE_GIFT_REQ, ask);
}

TEST(AllianceChestsEndToEnd, AChestOpensOnceAndStaysWithItsAlliance) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.runUntil([] { return !PageProbe::isOpen(kWaitingPage); }, 600));
    // The main page's chests row lists the alliance's chests.
    ASSERT_TRUE(AllianceRoadOpen(e2e, kUnionMainPage));
    const int asked = e2e.server().receivedCount(LIST_ALLIANCE_GIFT_REQ);
    ASSERT_TRUE(PageProbe::press(AllianceRoadFunction(kUnionMainPage, kAllianceMainChests)));
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            return e2e.server().receivedCount(LIST_ALLIANCE_GIFT_REQ) > asked &&
                   PageProbe::isOpen(kUnionChestsPage) && Union_ChestList().size() == 2;
        },
        300));
    const int before = allianceChestsItemsHeld();
    // An unopened chest says so beside its open button.
    EXPECT_EQ(PageProbe::textOf(allianceChestsRowPart(1, EUIUnionChests_RowState)),
              "Not opened yet");
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(allianceChestsOpenButton(1), 1150)), "Open");
    ASSERT_TRUE(PageProbe::press(allianceChestsOpenButton(1)));
    ASSERT_TRUE(e2e.runUntil([&] { return allianceChestsItemsHeld() == before + 1; }, 300));
    const int opens = e2e.server().receivedCount(OPEN_ALLIANCE_GIFT_REQ);
    allianceChestsForgedOpen(1);
    ASSERT_TRUE(e2e.runUntil(
        [&] { return e2e.server().receivedCount(OPEN_ALLIANCE_GIFT_REQ) > opens; }, 300));
    e2e.runFrames(10);
    EXPECT_EQ(allianceChestsItemsHeld(), before + 1);
    ASSERT_TRUE(PageProbe::isOpen(kMessageBoxPage));  // the refusal, which the player closes
    EXPECT_EQ(PageProbe::boxBody(), "This chest is already open.");
    ASSERT_TRUE(PageProbe::dismissBox());
    ASSERT_TRUE(PageProbe::press(kUnionChestsPage, {EUIUnionChests_BackNode, EUIUnionChests_Back}));

    // The player leaves and founds an alliance on the join page's create tab: its list holds
    // none of the old one's chests.
    ASSERT_TRUE(AllianceRoadLeave(e2e));
    ASSERT_TRUE(AllianceRoadOpen(e2e, kUnionJoinPage));
    ASSERT_TRUE(AllianceRoadCloseRecommendation(e2e));
    ASSERT_TRUE(PageProbe::press(kUnionJoinPage, {kJoinTabs, kJoinCreateTab}));
    auto* name =
        dynamic_cast<engine::EditBox*>(PageProbe::widget(kUnionJoinPage, {kJoinCreate, 13, 4}));
    auto* abbr =
        dynamic_cast<engine::EditBox*>(PageProbe::widget(kUnionJoinPage, {kJoinCreate, 14, 4}));
    ASSERT_TRUE(name && abbr);
    name->typeText("Myrmidons");
    abbr->typeText("MYR");
    ASSERT_TRUE(PageProbe::press(kUnionJoinPage, {kJoinCreate, kJoinCreateButton}));
    ASSERT_TRUE(e2e.runUntil(
        [] { return qorex::CAccountData::GetInstance()->GetPlayerAllianceID() > 0; }, 300));
    ASSERT_TRUE(e2e.runUntil(
        [] { return PageProbe::isOpen(kUnionMainPage) && !PageProbe::isOpen(kWaitingPage); }, 300));
    EXPECT_EQ(PageProbe::text(kUnionMainPage, {305, 206}), "(MYR)Myrmidons");
    const int listed = e2e.server().receivedCount(LIST_ALLIANCE_GIFT_REQ);
    ASSERT_TRUE(PageProbe::press(AllianceRoadFunction(kUnionMainPage, kAllianceMainChests)));
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            return e2e.server().receivedCount(LIST_ALLIANCE_GIFT_REQ) > listed &&
                   Union_ChestList().empty();
        },
        300));
    allianceChestsForgedOpen(1);  // the old alliance's chest, offered by no page now
    e2e.runFrames(10);
    EXPECT_EQ(allianceChestsItemsHeld(), before + 1);
}

}  // namespace
}  // namespace polis::test
