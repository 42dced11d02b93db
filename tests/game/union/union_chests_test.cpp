// Alliance chests and territory: chest rows by state, the countdown's end, the open answer, the
// top chest level, the red points on leaving; the territory tabs, colours and places.
#include "game/union/union/union_chests.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/UISystem/RewardShowManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/union/union/union.h"
#include "game/union/union/union_territory.h"
#include "tests/support/PageProbe.h"
#include "tests/support/UnionMoreFixture.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

// Injects server packets for the alliance chest and territory pages and checks what they draw,
// store and send. Chest tests list gifts whose expiry is set relative to the current server time,
// then read rows, header and red points; a button press must show as a sent request before its
// answer is injected. Territory tests answer a tab's request with tiles and check that a tab once
// answered is not asked for again. The list answer itself opens the page, so widgets are read
// after the packet.
class UnionChests : public UnionMoreFixture {
  protected:
    // A negative expiresInMs gives a chest already past its time: -1000 ends one second before the
    // current server time, whatever status is passed.
    protocol::AllianceGiftInfo chest(int id, int status, int64_t expiresInMs) {
        protocol::AllianceGiftInfo g;
        g.set_id(id);
        g.set_gifttype(1);
        g.set_status(status);
        g.set_picid(3);
        g.set_points(20);
        g.set_expiretime(GetCurrServerTime() + expiresInMs);
        // Only an opened chest carries its item, so a chest listed as normal has no reward text
        // until an answer supplies one.
        if (status == AS_GIFT_STATUS_OPENED) {
            g.mutable_item()->set_id(101);
            g.mutable_item()->set_amount(1);
        }
        return g;
    }
    void list(std::initializer_list<protocol::AllianceGiftInfo> gifts) {
        protocol::ListAllianceGiftInfo ack;
        for (const auto& g : gifts) *ack.add_gifts() = g;
        inject(LIST_ALLIANCE_GIFT_ACK, ack);
    }
    std::vector<engine::NodePtr> chestRows() { return rows(kUnionChestsPage, EUIUnionChests_List); }
};

TEST_F(UnionChests, RowsAreDrawnByStateAndExpiry) {
    joinAs(1);
    Union_Info().set_giftlevel(1);
    Union_Info().set_giftpoint(250);
    // The chests cross status with expiry: normal and opened each come once with time left and
    // once past it, and the last has the expired status although 60000 ms remain.
    list({chest(1, AS_GIFT_STATUS_NORMAL, 60000), chest(2, AS_GIFT_STATUS_NORMAL, -1000),
          chest(3, AS_GIFT_STATUS_OPENED, 60000), chest(4, AS_GIFT_STATUS_OPENED, -1000),
          chest(5, AS_GIFT_STATUS_EXPIRED, 60000)});
    ASSERT_TRUE(PageProbe::isOpen(kUnionChestsPage));
    EXPECT_EQ(PageProbe::text(kUnionChestsPage, EUIUnionChests_Level), "Chest level 1");
    EXPECT_EQ(PageProbe::text(kUnionChestsPage, EUIUnionChests_Points), "250/1,000");
    const auto r = chestRows();
    ASSERT_EQ(r.size(), 5u);
    struct Case {
        const char* state;
        bool open;
        bool points;
    };
    // Expiry wins over status. Chest 4 is opened but past its time and reads as expired without
    // points, just as chest 2 does; chest 5 gets there by status alone. Item text and points
    // appear for chest 3, opened with time left.
    const Case cases[] = {{"Not opened yet", true, false},
                          {"This chest has expired.", false, false},
                          {"Food 1K x1", false, true},
                          {"This chest has expired.", false, false},
                          {"This chest has expired.", false, false}};
    for (size_t i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rowText(r[i], EUIUnionChests_RowState), cases[i].state);
        EXPECT_EQ(rowVisible(r[i], EUIUnionChests_RowOpen), cases[i].open);
        EXPECT_EQ(rowVisible(r[i], EUIUnionChests_RowCountdown), cases[i].open);
        EXPECT_EQ(rowVisible(r[i], EUIUnionChests_RowPoints), cases[i].points);
    }
    EXPECT_EQ(rowText(r[2], EUIUnionChests_RowPoints), "Alliance points +20");
    // Row 1 is chest 2, normal by status but past its time, so the red comes from the expiry and
    // not from the server's status.
    auto* expired = dynamic_cast<engine::Text*>(UI_GetNode(r[1].get(), EUIUnionChests_RowState));
    EXPECT_EQ(expired->getTextColor(), (engine::Color4B{0xFF, 0, 0, 0xFF}));
    // Chest 1 is the one row that can still be opened, and that is enough to keep the red point
    // on.
    EXPECT_TRUE(Union_CheckChestRedPoint());
    EXPECT_TRUE(PageProbe::visible(kUnionChestsPage, EUIUnionChests_Refresh));
    EXPECT_FALSE(PageProbe::visible(kUnionChestsPage, EUIUnionChests_Empty));
}

TEST_F(UnionChests, AnEmptyListShowsTheEmptyTextAndNoRefresh) {
    joinAs(1);
    // The notice alone, with an empty body and no list yet, must light the red point, so that the
    // empty list below has something to clear.
    inject(RECEIVE_ALLIANCE_GIFT_NTF, protocol::ReceiveAllianceGiftInfo());
    EXPECT_TRUE(Union_CheckChestRedPoint());
    list({});
    EXPECT_TRUE(chestRows().empty());
    EXPECT_TRUE(PageProbe::visible(kUnionChestsPage, EUIUnionChests_Empty));
    EXPECT_FALSE(PageProbe::visible(kUnionChestsPage, EUIUnionChests_Refresh));
    EXPECT_FALSE(Union_CheckChestRedPoint());
}

TEST_F(UnionChests, TheCountdownsEndRedrawsTheChestAsExpired) {
    joinAs(1);
    list({chest(1, AS_GIFT_STATUS_NORMAL, 2000)});
    ASSERT_TRUE(Union_CheckChestRedPoint());
    // No packet arrives between the two states. Moving on by 3000 passes the limit of 2000, and
    // the page has to redraw the row and drop the red point by itself.
    harness.advance(3000);
    const auto r = chestRows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(rowText(r[0], EUIUnionChests_RowState), "This chest has expired.");
    EXPECT_FALSE(Union_CheckChestRedPoint());
}

TEST_F(UnionChests, OpeningMarksTheChestAndShowsItsReward) {
    joinAs(1);
    list({chest(7, AS_GIFT_STATUS_NORMAL, 60000)});
    ASSERT_TRUE(pressNode(UI_GetNode(chestRows()[0].get(), EUIUnionChests_RowOpen)));
    protocol::OpenAllianceGiftInfo ask;
    ASSERT_TRUE(lastSent(OPEN_ALLIANCE_GIFT_REQ, ask));
    EXPECT_EQ(ask.id(), 7);
    EXPECT_TRUE(waiting());
    protocol::OpenAllianceGiftAckInfo ack;
    ack.set_id(7);
    auto* item = ack.add_items();
    item->set_id(101);
    item->set_amount(1);
    inject(OPEN_ALLIANCE_GIFT_ACK, ack);
    EXPECT_FALSE(waiting());
    // The listed chest was normal and had no item, so this text can only come from the items in
    // the answer.
    EXPECT_EQ(rowText(chestRows()[0], EUIUnionChests_RowState), "Food 1K x1");
    // The stored list must change along with the row; the red point goes out because no unopened
    // chest is left.
    EXPECT_EQ(Union_ChestList()[0].status(), AS_GIFT_STATUS_OPENED);
    EXPECT_FALSE(Union_CheckChestRedPoint());
    EXPECT_TRUE(PageProbe::isOpen(kRewardItemPage));

    // The refresh asks again, dropping the expired chests.
    ASSERT_TRUE(pressNode(PageProbe::widget(kUnionChestsPage, EUIUnionChests_Refresh)));
    protocol::ListAllianceGiftReqInfo refresh;
    ASSERT_TRUE(lastSent(LIST_ALLIANCE_GIFT_REQ, refresh));
    EXPECT_TRUE(refresh.dropexpired());
}

TEST_F(UnionChests, TheTopLevelStillDrawsTheChestsWithAFullHeader) {
    joinAs(1);
    Union_Info().set_giftlevel(5);  // the shipped top level: no level 6
    Union_Info().set_giftpoint(4800);
    list({chest(1, AS_GIFT_STATUS_NORMAL, 60000)});
    EXPECT_EQ(chestRows().size(), 1u);
    auto* bar =
        dynamic_cast<engine::LoadingBar*>(PageProbe::widget(kUnionChestsPage, EUIUnionChests_Bar));
    ASSERT_TRUE(bar);
    // 4800 of 4000 would be 120 percent, so the bar has to stop at full while the text keeps the
    // real points.
    EXPECT_EQ(bar->getPercent(), 100.f);
    EXPECT_EQ(PageProbe::text(kUnionChestsPage, EUIUnionChests_Points), "4,800/4,000");
}

TEST_F(UnionChests, LeavingTheAllianceClearsTheRedPoints) {
    // Each pair is a command and its raw body. Partial serialisation does not insist on required
    // fields being set. The last notice names kMe, so it tells of the player's own leaving.
    const std::pair<int, std::string> leaves[] = {
        {QUIT_ALLIANCE_ACK, ""},
        {DISMISS_ALLIANCE_NTF, protocol::DismissAllianceInfo().SerializePartialAsString()},
        {QUIT_ALLIANCE_NTF, [] {
             protocol::UserAllianceNtfInfo ntf;
             ntf.set_userid(kMe);
             return ntf.SerializePartialAsString();
         }()}};
    UI_CreatePageLayerByFileName(kMainMenuBarPage);
    for (const auto& [command, body] : leaves) {
        SCOPED_TRACE(command);
        joinAs(1);
        inject(RECEIVE_ALLIANCE_GIFT_NTF, protocol::ReceiveAllianceGiftInfo());
        // The point is first lit and seen on the menu bar; otherwise the hidden check after
        // leaving would pass without proving anything.
        Union_CheckRedPoint();
        ASSERT_TRUE(PageProbe::visible(
            kMainMenuBarPage, {EUIMainMenuBar_BottomPanel, EUIMainMenuBar_AllianceRedPoint}));
        // Union_CheckRedPoint is not called again after this, so handling the packet has to update
        // the menu bar by itself.
        harness.injectPacket(command, body);
        EXPECT_FALSE(Union_CheckChestRedPoint());
        EXPECT_FALSE(PageProbe::visible(
            kMainMenuBarPage, {EUIMainMenuBar_BottomPanel, EUIMainMenuBar_AllianceRedPoint}));
    }
}

// ---------------------------------------------------------------------------------------------

class UnionTerritory : public UnionMoreFixture {
  protected:
    // The count is sent apart from the tiles and need not match their number: tab 2 is answered
    // below with one tile and a count of 2.
    void answer(int type, std::vector<protocol::DominionInfo> tiles, int count) {
        protocol::ListAllianceDominion ack;
        ack.set_type(type);
        ack.set_alliancetilecnt(count);
        for (const auto& t : tiles) *ack.add_list() = t;
        inject(LIST_ALLIANCE_DOMINION_ACK, ack);
    }
    // Server 3 gives the #3 in the coordinate text. The values 4 and 900 are the same for each
    // tile and return in the gathering and left texts of tab 2.
    static protocol::DominionInfo tile(int x, int y, int status) {
        protocol::DominionInfo d;
        d.mutable_pos()->set_serverid(3);
        d.mutable_pos()->mutable_pos()->set_xpos(x);
        d.mutable_pos()->mutable_pos()->set_ypos(y);
        d.set_status(status);
        d.set_tiletype(TILE_FARM);
        d.set_reslv(2);
        d.set_gathernum(4);
        d.set_leftcnt(900);
        return d;
    }
    std::vector<engine::NodePtr> tileRows() {
        return rows(kUnionTerritoryPage, EUIUnionTerritory_List);
    }
};

TEST_F(UnionTerritory, TabsAskOnceAndDrawTheirRows) {
    joinAs(1);
    Union_Dominion();
    protocol::SingleInt32 ask;
    ASSERT_TRUE(lastSent(LIST_ALLIANCE_DOMINION_REQ, ask));
    EXPECT_EQ(ask.id(), 1);
    answer(1, {tile(12, 34, 1), tile(5, 6, 3)}, 2);
    ASSERT_TRUE(PageProbe::isOpen(kUnionTerritoryPage));
    EXPECT_EQ(PageProbe::text(kUnionTerritoryPage, {1, 3}), "Territory：2");
    auto r = tileRows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(rowText(r[0], 2704), "#3 X:12 Y:34");
    EXPECT_EQ(rowText(r[0], 343), "Contested");
    auto* info = dynamic_cast<engine::Text*>(UI_GetNode(r[0].get(), 2703));
    EXPECT_EQ(info->getString(), "Under attack");
    EXPECT_EQ(info->getTextColor(), (engine::Color4B{0x9d, 0x25, 0x26, 0xFF}));
    auto* held = dynamic_cast<engine::Text*>(UI_GetNode(r[1].get(), 2703));
    EXPECT_EQ(held->getString(), "Held");
    EXPECT_EQ(held->getTextColor(), (engine::Color4B{0x2d, 0x9b, 0x43, 0xFF}));

    // Tab 2 asks once; afterwards the tabs switch without asking.
    ASSERT_TRUE(PageProbe::tap(kUnionTerritoryPage, {EUIUnionTerritory_TabBar, 2}));
    EXPECT_TRUE(waiting());
    ASSERT_TRUE(lastSent(LIST_ALLIANCE_DOMINION_REQ, ask));
    EXPECT_EQ(ask.id(), 2);
    // Tag 12 is the mark of tab 2. It stays hidden while the request is out, so the selection
    // moves with the answer and not with the press.
    EXPECT_FALSE(PageProbe::visible(kUnionTerritoryPage, {EUIUnionTerritory_TabBar, 12}));
    answer(2, {tile(7, 8, 0)}, 2);
    EXPECT_TRUE(PageProbe::visible(kUnionTerritoryPage, {EUIUnionTerritory_TabBar, 12}));
    r = tileRows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(rowText(r[0], 2711), "Gathering: 4");
    EXPECT_EQ(rowText(r[0], 2712), "Left: 900");
    // Taken after both tabs have been answered, so a further request from either tap would raise
    // the count.
    const size_t sent = sentCount(LIST_ALLIANCE_DOMINION_REQ);
    ASSERT_TRUE(PageProbe::tap(kUnionTerritoryPage, {EUIUnionTerritory_TabBar, 1}));
    ASSERT_TRUE(PageProbe::tap(kUnionTerritoryPage, {EUIUnionTerritory_TabBar, 2}));
    EXPECT_EQ(sentCount(LIST_ALLIANCE_DOMINION_REQ), sent);
}

// The resource tab's list refused: the territory tab stays the one shown and selected, and the
// resource tab pressed again asks again (it does not lie dead until the first tab is pressed).
TEST_F(UnionTerritory, ARefusedResourceTabAsksAgainWhenPressedAgain) {
    joinAs(1);
    Union_Dominion();
    answer(1, {tile(12, 34, 1)}, 1);
    EXPECT_EQ(PageProbe::text(kUnionTerritoryPage, {EUIUnionTerritory_TabBar, 22}), "Resources");
    ASSERT_TRUE(PageProbe::tap(kUnionTerritoryPage, {EUIUnionTerritory_TabBar, 2}));
    refuse(LIST_ALLIANCE_DOMINION_REQ);
    ASSERT_TRUE(PageProbe::dismissBox());
    settle();
    EXPECT_TRUE(PageProbe::visible(kUnionTerritoryPage, {EUIUnionTerritory_TabBar, 11}));
    // Counted after the refusal, so the one extra request belongs to the second press.
    const size_t sent = sentCount(LIST_ALLIANCE_DOMINION_REQ);
    ASSERT_TRUE(PageProbe::tap(kUnionTerritoryPage, {EUIUnionTerritory_TabBar, 2}));
    EXPECT_EQ(sentCount(LIST_ALLIANCE_DOMINION_REQ), sent + 1);
}

TEST_F(UnionTerritory, NoTilesShowsTheEmptyText) {
    joinAs(1);
    // Union_Dominion is not called here: the answer alone opens the page.
    answer(1, {}, 0);
    EXPECT_TRUE(tileRows().empty());
    EXPECT_TRUE(PageProbe::visible(kUnionTerritoryPage, EUIUnionTerritory_Empty));
    EXPECT_EQ(PageProbe::text(kUnionTerritoryPage, EUIUnionTerritory_Empty),
              GetGameTextChar("LC_ALLIANCE_Function14_Detail"));
}

}  // namespace
}  // namespace polis::test
