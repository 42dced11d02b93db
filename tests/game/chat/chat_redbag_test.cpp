// Red envelopes: the send request, the cost display, the grab answers with the opening effect
// and its reward, the grab list with its luckiest and own marks, the evaluation of a grab, the
// mini rank list page, and the one handler of the send answer.
#include "game/ui/chat/Chat_RedBag.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/ChatWindowManager.h"
#include "game/Enum/Cmd.h"
#include "game/UISystem/RewardShowManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/chat/Chat_Main/Chat_Main.h"
#include "game/ui/chat/Chat_Window/Chat_Window.h"
#include "game/ui/common/ui_MiniRankList.h"
#include "qorex/CUIManger.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "tests/game/chat/ChatFixture.h"
#include "tests/support/PageProbe.h"

#include "CProto1.pb.h"

namespace polis::test {
namespace {

// Drives the red envelope code by direct calls and by injected server packets, then reads the
// result off the open pages. grab() builds one player's share, and answer() wraps shares into the
// packet that opens the effect page or the grab list. Within one test the pages, the stored price
// and the reward kept by the last evaluation live on from one step to the next, so the order of
// the steps is part of what is checked. The cost display needs no page opened by the game:
// windowWithSendArea() builds a window for it and keeps it alive.
class RedBags : public ChatTest {
  protected:
    void SetUp() override {
        ChatTest::SetUp();
        logIn();
    }
    // Each pair becomes an entry of its own and equal types are not merged. The evaluation test
    // relies on this when it passes food twice.
    static protocol::ProGetDetail grab(int64_t user, std::initializer_list<std::pair<int, int>> res,
                                       std::initializer_list<std::pair<int, int>> items = {}) {
        protocol::ProGetDetail d;
        d.set_userid(user);
        d.set_username("user" + std::to_string(user));
        d.set_usericon(3);
        for (auto [type, amount] : res) {
            auto* r = d.add_res();
            r->set_type(type);
            r->set_amount(amount);
        }
        for (auto [id, amount] : items) {
            auto* i = d.add_item();
            i->set_id(id);
            i->set_amount(amount);
        }
        return d;
    }
    // The player's own share goes into the detail field and everybody's shares into the list, in
    // the order given. That order decides the row order, the tie for the luckiest and who counts
    // as the last grab. The fixed name is what the list page's title is compared with.
    void answer(int result, const protocol::ProGetDetail& mine,
                std::vector<protocol::ProGetDetail> list = {}) {
        protocol::GetRedBagAck ack;
        ack.set_result(result);
        ack.set_name("Nike");
        *ack.mutable_detail() = mine;
        for (auto& d : list) *ack.add_detaillist() = d;
        harness.injectPacket(GET_RED_BAG_ACK, ack.SerializeAsString());
    }
    engine::ListView* rankList() { return MiniRankList_GetRankList(); }
    // A chat window built from its own layout, which holds the send area.
    engine::Node* windowWithSendArea() {
        // The fixture owns the window and hands out a bare pointer. The next call replaces the
        // held window, so a pointer from an earlier call must not be used after it.
        held = qorex::CUIManger::GetInstance()->CreatePageLayer(kChatWindowLayout, false);
        return held.get();
    }
    std::shared_ptr<engine::Node> held;
};

TEST_F(RedBags, SendingNamesTheChannelAndAnUnknownOneSendsNothing) {
    // Drops what was sent up to here, so that the emptiness check covers only the refused request.
    harness.clearSentPackets();
    Chat_Window_SendRedBagReq("nowhere@conference.localhost");
    EXPECT_TRUE(harness.sentPackets().empty());
    EXPECT_FALSE(PageProbe::isOpen("UI/Waiting_connect"));
    Chat_Window_SendRedBagReq(kKingdom);
    const auto sent = harness.sentAs<protocol::SendRedBagReq>(SEND_RED_BAG_REQ);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].jid(), kKingdom);
    // The has_ checks tell an unset field from one sent as 0: the request carries the room and
    // leaves these two out.
    EXPECT_FALSE(sent[0].has_userid());
    EXPECT_FALSE(sent[0].has_configid());
    EXPECT_TRUE(PageProbe::isOpen("UI/Waiting_connect"));
    Chat_Window_GetRedBagReq(42);
    ASSERT_EQ(harness.sentAs<protocol::GetRedBagReq>(GET_RED_BAG_REQ).at(0).id(), 42);
}

TEST_F(RedBags, TheSendAnswerHasOneHandlerWhateverTheLoadOrder) {
    EXPECT_EQ(qorex::ClientSinkCallbackMgr::GetInstance()->ScriptFuncsOf(SEND_RED_BAG_ACK),
              (std::vector<std::string>{"Chat_Window_SendRedBagAck"}));
    // Loaded again (a logout's reload), still the one.
    for (const char* module : {"message/CommMsg", "ui/Chat_RedBag"}) {
        // Loading a module again runs its registration again. A second handler for the answer
        // would show up as another name in the list compared below.
        harness.loader().unload(module);
        harness.loader().require(module);
    }
    EXPECT_EQ(qorex::ClientSinkCallbackMgr::GetInstance()->ScriptFuncsOf(SEND_RED_BAG_ACK),
              (std::vector<std::string>{"Chat_Window_SendRedBagAck"}));
    // Opened by hand, so that its closing further down can only come from the answer.
    WaitingConnnect_Start();
    protocol::SendRedBagAck ack;
    auto* item = ack.add_items();
    item->set_id(101);
    item->set_amount(2);
    harness.injectPacket(SEND_RED_BAG_ACK, ack.SerializeAsString());
    harness.runFrames(1);
    EXPECT_FALSE(PageProbe::isOpen("UI/Waiting_connect"));
    EXPECT_TRUE(PageProbe::isOpen(kRewardItemPage));
}

TEST_F(RedBags, TheCostReadsOwnedItemsOrTheDiamondPrice) {
    struct Case {
        int owned;
        std::optional<int> price;  // from the server's notice
        std::string text;
        bool itemImage;
    };
    // An owned item wins over any price: 1 owned with a price of 300 still shows "1/1", owned over
    // needed. With none owned the diamond price shows, where 0 is a real price but -1 falls back
    // to 500 like a missing one. The stored price stays from case to case, so the case without a
    // price has to come before those that set one.
    for (const Case& c :
         {Case{2, std::nullopt, "2/1", true}, Case{0, std::nullopt, "500", false},
          Case{0, 0, "0", false}, Case{0, -1, "500", false}, Case{1, 300, "1/1", true}}) {
        // The count replaces the earlier one and does not add to it: after the first case's 2, a 0
        // here means none owned.
        qorex::CAccountData::GetInstance()->AddProItemDataScript(kRedBagItemId, c.owned);
        qorex::QXProperty* bag = qorex::CChatManager::GetInstance()->GetProperty();
        if (c.price) bag->SetInt("CurBagDiamondCost", *c.price);
        engine::Node* window = windowWithSendArea();
        RefreshRedBagCostInfo(window);
        engine::Node* panel = UI_GetNode(window, kRedBagEmojiPanel);
        EXPECT_EQ(PageProbe::textOf(UI_GetNode(panel, kRedBagCostText)), c.text) << c.owned;
        EXPECT_EQ(UI_GetNode(panel, kRedBagItemImage)->isVisible(), c.itemImage);
        auto* diamond = dynamic_cast<engine::ImageView*>(UI_GetNode(panel, kRedBagDiamondImage));
        EXPECT_EQ(diamond->isVisible(), !c.itemImage);
        if (!c.itemImage) {
            EXPECT_EQ(diamond->getTextureFile(), "ui_button_Diamonds.png");
        }
    }
}

TEST_F(RedBags, AGrabIsEvaluatedItemsFirstAndALaterEntryReplacesTheShownAmount) {
    struct Case {
        protocol::ProGetDetail detail;
        int64_t total;
        size_t items;
        RewardResTable res;
    };
    // The total adds up all counted entries, while the kept table holds one amount per type: food
    // 100 and 300 give a total of 400 but keep 300. As soon as there are items, only they count: 2
    // + 3 = 5, and the food is left out. Type 3 is not a counted kind, so 700 of it adds nothing
    // to the 20 diamonds and gives 0 on its own.
    const std::vector<Case> cases = {
        {grab(1, {{RES_FOOD, 1000}, {RES_WOOD, 500}}),
         1500,
         0,
         {{RES_FOOD, 1000}, {RES_WOOD, 500}}},
        {grab(1, {{RES_FOOD, 100}, {RES_FOOD, 300}}), 400, 0, {{RES_FOOD, 300}}},
        {grab(1, {{RES_FOOD, 100}}, {{101, 2}, {102, 3}}), 5, 2, {}},
        {grab(1, {{3, 700}, {RES_DIAMOND, 20}}), 20, 0, {{RES_DIAMOND, 20}}},
        {grab(1, {{3, 700}}), 0, 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Chat_Window_GetRedBagAward(c.detail), c.total) << c.total;
        // The kept reward belongs to the latest evaluation, so it is read right after its own
        // call. The third case expects an empty table although the second one left food in it.
        EXPECT_EQ(Chat_Window_GetRedBagKeptReward().items.size(), c.items);
        EXPECT_EQ(Chat_Window_GetRedBagKeptReward().res, c.res);
    }
}

TEST_F(RedBags, AFirstGrabPlaysTheEffectAndShowsTheRewardFixedAtItsStart) {
    WaitingConnnect_Start();
    answer(GET_REDBAG_SUCCESS, grab(kMe, {{RES_FOOD, 800}}));
    ASSERT_TRUE(PageProbe::isOpen(kRedBagShowPage));
    EXPECT_FALSE(PageProbe::isOpen("UI/Waiting_connect"));
    EXPECT_NE(UI_GetNode(PageProbe::widget(kRedBagShowPage, 9), 999), nullptr);
    // A grab list before the hit moment evaluates other grabs.
    answer(GET_REDBAG_OVER, {}, {grab(5, {{RES_WOOD, 50}})});
    ASSERT_TRUE(PageProbe::isOpen(kMiniRankPage));
    // Runs just past the hit moment, when the reward page opens.
    PageProbe::run(kRedBagHitSeconds + 0.1);
    ASSERT_TRUE(PageProbe::isOpen(kRewardResPage));
    // Food, from the player's own grab, although the list answered in between was the last to be
    // evaluated and held wood. Reading the kept reward only at the hit moment would show the wrong
    // kind here.
    EXPECT_EQ(PageProbe::widget(kRewardResPage, 355)->getUserInt(), RES_FOOD);
    PageProbe::run(5);
    EXPECT_FALSE(PageProbe::isOpen(kRedBagShowPage));
    // Nothing of the five kinds: no effect.
    answer(GET_REDBAG_SUCCESS, grab(kMe, {{3, 10}}));
    EXPECT_FALSE(PageProbe::isOpen(kRedBagShowPage));
    // Any other result only closes the waiting page.
    WaitingConnnect_Start();
    // The share itself would be worth an effect, so only the result code holds it back.
    answer(9, grab(kMe, {{RES_FOOD, 1}}));
    EXPECT_FALSE(PageProbe::isOpen(kRedBagShowPage));
    EXPECT_FALSE(PageProbe::isOpen("UI/Waiting_connect"));
}

TEST_F(RedBags, TheGrabListMarksTheEarliestLuckiestAndTheOwnGrab) {
    // Both results lead to the same page. The second answer replaces the rows of the first: there
    // are still three of them, not six.
    for (int result : {ALREADY_GET_REDBAG, GET_REDBAG_OVER}) {
        answer(result, {},
               {grab(7, {{RES_FOOD, 1000}, {RES_WOOD, 500}}), grab(8, {{3, 10}}),
                grab(kMe, {{RES_DIAMOND, 1500}}), grab(9, {{RES_COIN, 20}})});
        ASSERT_TRUE(PageProbe::isOpen(kMiniRankPage));
        EXPECT_EQ(PageProbe::text(kMiniRankPage, {70, 413}),
                  GameTextStringReplace(GetGameTextChar("LC_CHAT_package_name"), "Nike", 1));
        engine::ListView* list = rankList();
        ASSERT_EQ(list->getItems().size(), 3u);  // the grab of nothing gets no row
        auto row = [&](int i) { return list->getItem(i); };
        EXPECT_EQ(row(0)->getTag(), 1);
        // The row shows its first resource shortened, 1000 as "1K", while the luckiest mark goes
        // by the total of 1000 + 500.
        EXPECT_EQ(PageProbe::textOf(UI_GetNode(UI_GetNode(row(0), 1), 2)), "1K");
        // 1500 twice: the earlier row is the luckiest.
        EXPECT_TRUE(UI_GetNode(row(0), 421)->isVisible());
        EXPECT_FALSE(UI_GetNode(row(1), 421)->isVisible());
        EXPECT_TRUE(UI_GetNode(row(1), 79)->isVisible());
        EXPECT_TRUE(UI_GetNode(row(1), 423)->isVisible());
        EXPECT_FALSE(UI_GetNode(row(0), 79)->isVisible());
        // The last-grab mark belongs to the final entry of the answer, here user 9 with 20 coins.
        EXPECT_TRUE(UI_GetNode(row(2), 78)->isVisible());
        EXPECT_FALSE(UI_GetNode(row(1), 78)->isVisible());
        EXPECT_EQ(PageProbe::text(kMiniRankPage, {70, 72, 2}), "1.5K");
    }
    answer(GET_REDBAG_OVER, {}, {grab(7, {{RES_FOOD, 10}})});
    // The player is not in this list, so the own total must go back to "0" and not keep the 1.5K
    // of the answer before.
    EXPECT_EQ(PageProbe::text(kMiniRankPage, {70, 72, 2}), "0");
}

TEST_F(RedBags, TheMiniRankListIgnoresUnknownTemplatesAndClosesOnATouchBegun) {
    ASSERT_NE(MiniRankList_OpenPage("first", RED_BAG_RANK_TMPL).first, nullptr);
    // An unknown template gives a pair of nulls and leaves the open page alone, which is why the
    // title below is still "first".
    const auto none = MiniRankList_OpenPage("second", 2);
    EXPECT_EQ(none.first, nullptr);
    EXPECT_EQ(none.second, nullptr);
    EXPECT_EQ(PageProbe::text(kMiniRankPage, {70, 413}), "first");
    auto* close = dynamic_cast<engine::Widget*>(PageProbe::widget(kMiniRankPage, 11));
    close->fireTouchEvent(engine::TouchEventType::Began);
    harness.runFrames(1);
    EXPECT_FALSE(PageProbe::isOpen(kMiniRankPage));
    // Once the page is gone the accessor gives null, not a pointer to the destroyed list.
    EXPECT_EQ(MiniRankList_GetRankList(), nullptr);
}

TEST_F(RedBags, TheLastGrabMarkStaysOnItsOwnRowAndNoShareOfNothingOrLessGetsARow) {
    // The last grab got nothing: no row carries the last-grab mark.
    answer(GET_REDBAG_OVER, {}, {grab(7, {{RES_FOOD, 1000}}), grab(8, {{RES_FOOD, 0}})});
    engine::ListView* list = rankList();
    ASSERT_EQ(list->getItems().size(), 1u);
    // The mark does not move up to the row before when the last grab has none.
    EXPECT_FALSE(UI_GetNode(list->getItem(0), 78)->isVisible());

    // A negative share from the server gets no row.
    answer(GET_REDBAG_OVER, {}, {grab(7, {{RES_FOOD, -500}}), grab(9, {{RES_COIN, 20}})});
    list = rankList();
    ASSERT_EQ(list->getItems().size(), 1u);
    // The tag is the one-based place in the answer, not the row number: the dropped first share
    // still counts, so the only row has tag 2.
    EXPECT_EQ(list->getItem(0)->getTag(), 2);
    EXPECT_TRUE(UI_GetNode(list->getItem(0), 78)->isVisible());
}

}  // namespace
}  // namespace polis::test
