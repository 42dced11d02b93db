// The chat window page: the first fill and the per-tick loading, the 100-bubble trim, the follow
// rule, history pages, hiding, closing and clearing into the bubble cache.
#include "engine/ScrollView.h"
#include "tests/support/ChatWindowFixture.h"
#include "tests/support/PageProbe.h"

namespace polis::test {
namespace {

// Opens the world window before each test, so a test body can store messages and load them
// straight away. Message ids count up from 1 in the order of storing, which is what the expected
// id lists rely on.
class ChatWindowPage : public ChatWindowTest {
  protected:
    void SetUp() override {
        ChatWindowTest::SetUp();
        Chat_Window_Open(CHANNEL_TAG_WORLD, true);
    }
    // Storing alone adds no bubble; the list changes once a load step runs.
    void storeTexts(int n) {
        for (int i = 0; i < n; ++i) store(kKingdom, NORMAL_MESSAGE, "line " + std::to_string(i));
    }
    // A list of n bubbles: the first fill, then the rest at four a tick.
    void fill(int n) {
        // Five go in first because the first fill takes just the last five stored; storing all n
        // at once would leave the older ones out of the list. n must be at least 5.
        storeTexts(5);
        loadNew();
        storeTexts(n - 5);
        // Rounds the ticks up: for n = 40, 35 are left and (35 + 3) / 4 gives 9 ticks, room for
        // 36. For n = 100, 95 are left and 24 ticks have room for 96.
        loadNew((n - 5 + 3) / 4);
    }
    void loadNew(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) Chat_Window_LoadNewMsgEveryFrame(CHANNEL_TAG_WORLD);
    }
    // The cache counts frames per message kind, so president bubbles and normal ones are asked for
    // separately.
    static size_t cached(int kind) {
        return qorex::CChatManager::GetInstance()->BubbleCacheCount(kind);
    }
};

TEST_F(ChatWindowPage, FillsWithTheLastFiveThenFourATick) {
    storeTexts(12);
    loadNew();
    EXPECT_EQ(ids(), (std::vector<int>{8, 9, 10, 11, 12}));
    EXPECT_EQ(Chat_Window_GetListLastID(list()), 12);
    storeTexts(6);
    loadNew();
    // The second load is an ordinary tick, not a first fill: 5 + 4 = 9 bubbles, up to id 16. The
    // tick after it brings the remaining two, 17 and 18.
    EXPECT_EQ(ids().size(), 9u);
    loadNew();
    EXPECT_EQ(ids().back(), 18);
    EXPECT_EQ(ids().size(), 11u);
}

TEST_F(ChatWindowPage, ShowsOnlyTheKindsThatHaveABubble) {
    // This message uses up the first fill. Without it the first load would take the last five
    // stored, and an earlier kind that does have a bubble could be missing from the list.
    std::vector<int> shown = {store(kKingdom, NORMAL_MESSAGE, "start")};
    loadNew();
    for (int type : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 111}) {
        const int id = store(kKingdom, type, "x");
        // Leaves 4, 5, 6, 7, 8 and 10 as the kinds expected to show; 1, 2, 3, 9 and 111 must be
        // passed over without stopping the ones behind them.
        if (type >= 4 && type <= 10 && type != 9) shown.push_back(id);
    }
    // Eleven messages wait, so four ticks of four are enough even if the skipped kinds count
    // towards a tick.
    loadNew(4);
    EXPECT_EQ(ids(), shown);
}

TEST_F(ChatWindowPage, KeepsAtMostAHundredBubblesAndCachesTheRest) {
    fill(100);
    ASSERT_EQ(ids().size(), 100u);
    EXPECT_EQ(ids().front(), 1);
    // Gets id 101. The list would hold 101 bubbles, so the oldest, id 1, goes to the cache and the
    // list runs from 2 to 101.
    const int president = store(kKingdom, NORMAL_MESSAGE, "decree", 2002, true);
    loadNew();
    EXPECT_EQ(ids().size(), 100u);
    EXPECT_EQ(ids().front(), 2);
    EXPECT_EQ(ids().back(), president);
    EXPECT_EQ(cached(NORMAL_MESSAGE), 1u);
    // The cached frame is what the next normal message gets.
    store(kKingdom, NORMAL_MESSAGE, "again");
    loadNew();
    EXPECT_EQ(cached(NORMAL_MESSAGE), 1u);  // one handed out, the oldest filed back
    // Keeps the newest five, ids 98 to 102, and files the 95 older ones. The president's 101 is
    // among those kept, so its kind still has nothing cached.
    Chat_Window_RecycleChatBubble(window(), 5);
    EXPECT_EQ(ids().size(), 5u);
    EXPECT_EQ(cached(PRESIDENT_CHAT), 0u);
    Chat_Window_ClearListView(window());
    EXPECT_TRUE(ids().empty());
    EXPECT_EQ(cached(PRESIDENT_CHAT), 1u);
    // One frame was already cached, the trim to five added 95, and clearing adds the four normal
    // bubbles among the last five: 100 in all.
    EXPECT_EQ(cached(NORMAL_MESSAGE), 1u + 95 + 4);
    // The last id outlives the bubbles, so it cannot be read off the children of the list.
    EXPECT_EQ(Chat_Window_GetListLastID(list()), 102);
}

TEST_F(ChatWindowPage, FollowsNewMessagesOnlyNearTheBottom) {
    // Forty bubbles make the list long enough that, from its top, the last item in view is more
    // than five away from the end. The assertion below confirms this before the rule is tried.
    fill(40);
    ASSERT_EQ(ids().size(), 40u);
    list()->jumpToTop();
    const int inView = Chat_Window_GetBottomItemInView(list());
    ASSERT_GT(static_cast<int>(ids().size()) - inView, 5);
    store(kKingdom, NORMAL_MESSAGE, "unseen");
    loadNew();
    EXPECT_EQ(Chat_Window_GetBottomItemInView(list()), inView);
    // An inner position of y = 0 is the bottom of the list, so a negative value means that it is
    // still scrolled up.
    EXPECT_LT(list()->getInnerContainerPosition().y, 0);
    Chat_Window_Open(CHANNEL_TAG_WORLD);  // without force the reader keeps the place too
    EXPECT_EQ(Chat_Window_GetBottomItemInView(list()), inView);

    // Within five items of the bottom the list follows.
    list()->jumpToBottom();
    // Moves the list a little off the bottom. From exactly 0 the later check for 0 would pass even
    // if the list had not followed.
    list()->setInnerContainerPosition({0, -150});
    ASSERT_LE(static_cast<int>(ids().size()) - Chat_Window_GetBottomItemInView(list()), 5);
    store(kKingdom, NORMAL_MESSAGE, "seen");
    loadNew();
    EXPECT_FLOAT_EQ(list()->getInnerContainerPosition().y, 0);
    list()->jumpToTop();
    Chat_Window_Open(CHANNEL_TAG_WORLD, true);
    EXPECT_FLOAT_EQ(list()->getInnerContainerPosition().y, 0);
}

// A history page needs two events in order, reaching the top and then the end of the scroll, and
// is then filled by the frame step at four bubbles a frame.
TEST_F(ChatWindowPage, HistoryPageStartsStepsAndEnds) {
    storeTexts(40);
    loadNew();
    ASSERT_EQ(ids().size(), 5u);
    // A scroll end without reaching the top starts nothing.
    Chat_Window_OnScrollViewEvent(CHANNEL_TAG_WORLD, ChatListScroll::ScrollEnded);
    EXPECT_FALSE(UI_HasPageLayer(kWaitingPage));
    Chat_Window_OnScrollViewEvent(CHANNEL_TAG_WORLD, ChatListScroll::ScrollToTop);
    Chat_Window_OnScrollViewEvent(CHANNEL_TAG_WORLD, ChatListScroll::ScrollEnded);
    EXPECT_TRUE(UI_HasPageLayer(kWaitingPage));
    std::vector<size_t> sizes;
    for (int i = 0; i < 5; ++i) {
        Chat_Main_DoEveryFrame();
        sizes.push_back(ids().size());
    }
    // The first fill showed 36 to 40. Five frames of four put 20 older messages in front, so the
    // list grows from 5 to 25 and begins at 36 - 20 = 16.
    EXPECT_EQ(sizes, (std::vector<size_t>{9, 13, 17, 21, 25}));
    EXPECT_EQ(ids().front(), 16);
    EXPECT_FALSE(UI_HasPageLayer(kWaitingPage));
    EXPECT_FALSE(Chat_Window_GetLoadHistoryFlag());
    // Back to following new messages.
    store(kKingdom, NORMAL_MESSAGE, "new");
    Chat_Main_DoEveryFrame();
    EXPECT_EQ(ids().back(), 41);
    EXPECT_EQ(ids().front(), 16);

    // A channel with fewer older messages ends the page when they run out.
    Chat_Window_OnScrollViewEvent(CHANNEL_TAG_WORLD, ChatListScroll::ScrollToTop);
    Chat_Window_OnScrollViewEvent(CHANNEL_TAG_WORLD, ChatListScroll::ScrollEnded);
    // Fifteen older messages remain, 15 down to 1. Four frames bring 4, 4, 4 and 3, so the page
    // ends short of the usual twenty.
    for (int i = 0; i < 5; ++i) Chat_Main_DoEveryFrame();
    EXPECT_EQ(ids().front(), 1);
    EXPECT_EQ(ids().size(), 41u);
    EXPECT_FALSE(UI_HasPageLayer(kWaitingPage));
}

TEST_F(ChatWindowPage, HidingKeepsTheBubblesAndStopsLoading) {
    storeTexts(3);
    loadNew();
    Chat_Window_Hide(CHANNEL_TAG_WORLD);
    EXPECT_FALSE(window()->isVisible());
    // Arrives while the window is hidden. The frame step leaves it out of the list, but it stays
    // stored and the first frame after reopening adds it as the fourth bubble.
    store(kKingdom, NORMAL_MESSAGE, "later");
    Chat_Main_DoEveryFrame();
    EXPECT_EQ(ids().size(), 3u);
    Chat_Window_Open(CHANNEL_TAG_WORLD, true);
    EXPECT_TRUE(window()->isVisible());
    Chat_Main_DoEveryFrame();
    EXPECT_EQ(ids().size(), 4u);
}

TEST_F(ChatWindowPage, ClosingThePrivateWindowHandsItsBubblesToTheCache) {
    // The private window is set up by hand: its page exists first, then the channel and the
    // window's jid are set to the peer, and only then is the window initialised and opened.
    ASSERT_TRUE(UI_CreatePageLayerByFileName(kChatPrivatePage));
    Chat_Helper_AllocChatChannel(CHANNEL_TAG_CUSTOM, kPeerJid, qorex::CHANNEL_TYPE_PRIVATE, 100);
    ChatWindowManager_SetChatWindowJid(info(CHANNEL_TAG_CUSTOM), kPeerJid);
    Chat_Window_InitUIPageInfo(CHANNEL_TAG_CUSTOM);
    Chat_Window_Open(CHANNEL_TAG_CUSTOM);
    for (int i = 0; i < 3; ++i) store(kPeerJid, NORMAL_MESSAGE, "psst");
    Chat_Window_LoadNewMsgEveryFrame(CHANNEL_TAG_CUSTOM);
    ASSERT_EQ(ids(CHANNEL_TAG_CUSTOM).size(), 3u);
    Chat_Window_Close(CHANNEL_TAG_CUSTOM);
    EXPECT_TRUE(ids(CHANNEL_TAG_CUSTOM).empty());
    EXPECT_EQ(cached(NORMAL_MESSAGE), 3u);
    // Closing also unbinds the window from the peer, unlike hiding, which keeps the bubbles in
    // place.
    EXPECT_TRUE(info(CHANNEL_TAG_CUSTOM)->jid.empty());
}

TEST_F(ChatWindowPage, GodBackgroundOnlyOnTheFaithWindow) {
    // Set before the windows are initialised below; the value 2 is the number in the expected
    // texture name.
    qorex::CAccountData::GetInstance()->SetIntParam("GodID", 2);
    for (int tag = CHANNEL_TAG_WORLD; tag <= CHANNEL_TAG_PARLIAMENT; ++tag)
        Chat_Window_InitUIPageInfo(tag);
    // The cast gives null for a node of another kind as well as for no node, so the assertion
    // covers both before the pointer is used.
    auto* faith = dynamic_cast<engine::ImageView*>(UI_GetNode(window(CHANNEL_TAG_PARLIAMENT), 305));
    ASSERT_TRUE(faith);
    EXPECT_TRUE(faith->isVisible());
    EXPECT_EQ(faith->getTextureFile(), "ui_bg_god_2.png");
    EXPECT_FALSE(UI_GetNode(window(CHANNEL_TAG_WORLD), 305)->isVisible());
}

}  // namespace
}  // namespace polis::test
