// The chat pages: the main page's tabs, red dots, custom list, alliance tab and translation
// switch; the private page with its options and the share picker; the chat-room list; and
// every page's layout.
#include "engine/Button.h"
#include "engine/ScrollView.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/ChatWindowManager.h"
#include "game/Enum/Cmd.h"
#include "game/GameRecord.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/chat/ChatRoom_Main.h"
#include "game/ui/chat/Chat_Main/Chat_Main.h"
#include "game/ui/chat/Chat_Private.h"
#include "game/ui/chat/Chat_Share.h"
#include "game/union/union/union.h"
#include "qorex/CKZChatSdkHandler.h"
#include "script/Registry.h"
#include "tests/game/chat/ChatFixture.h"
#include "tests/support/PageProbe.h"

#include <nlohmann/json.hpp>

namespace polis::test {
namespace {

constexpr const char* kMain = kChatMainPage;
constexpr const char* kPrivate = "UI/Chat_Private";
// The 3003 in this address has to agree with the uid passed to whisper, since both go into the
// same body.
constexpr const char* kSecondJid = "gateway|vyr|3003@localhost";

// Logs in before each test and puts recorders in place of the chat window's script functions, so a
// test can check which window the pages asked for and with which tag.
class ChatPages : public ChatTest {
  protected:
    // The base set-up runs first because logIn works on the harness and wire that it prepares.
    void SetUp() override {
        ChatTest::SetUp();
        logIn();
        qorex::CChatManager::GetInstance()->GetProperty()->SetInt("AutoTranslate", 0);
        // The chat window's entry points, recorded by name.
        auto& r = script::Registry::instance();
        // The name is captured by value because a recorder outlives its pass through the loop. An
        // entry reads name:tag, for example "Chat_Window_Hide:1".
        for (const char* name : {"Chat_Window_InitUIPageInfo", "Chat_Window_Hide",
                                 "Chat_Window_Close", "Chat_Window_LoadNewMsgEveryFrame"})
            r.define<void(int)>(name, [this, name](int tag) {
                calls.push_back(std::string(name) + ":" + std::to_string(tag));
            });
        // A forced open gets a trailing "!", so "Chat_Window_Open:1!" and "Chat_Window_Open:1" are
        // different entries.
        r.define<void(int, bool)>("Chat_Window_Open", [this](int tag, bool force) {
            calls.push_back("Chat_Window_Open:" + std::to_string(tag) + (force ? "!" : ""));
        });
    }
    // The recorders hold a pointer to this fixture while the registry is shared by all tests. Left
    // defined, a later call would write into a list that no longer exists.
    void TearDown() override {
        auto& r = script::Registry::instance();
        for (const char* name :
             {"Chat_Window_InitUIPageInfo", "Chat_Window_Hide", "Chat_Window_Close",
              "Chat_Window_LoadNewMsgEveryFrame", "Chat_Window_Open"})
            r.undefine(name);
    }
    // Matches a whole entry. The list is not cleared during a test, so a hit says the call was
    // made at some point since set-up, not when or how often.
    bool called(const std::string& what) const {
        return std::find(calls.begin(), calls.end(), what) != calls.end();
    }
    // A private message from a peer (its channel made, counted unread).
    void whisper(const std::string& jid, int64_t uid, const std::string& text) {
        // The wire queues the message and the frame delivers it, so the channel and its count are
        // ready on return. The body keeps its default name, which is why both peers appear as
        // Thalia.
        wire->directMessage(jid, body(NORMAL_MESSAGE, text, uid, jid));
        harness.runFrames(1);
    }
    // Neither call resets the active tab: a test that sets CHANNEL_TAG_CUSTOM beforehand gets the
    // page on its private list, otherwise it opens on the kingdom tab.
    void openMain() {
        Chat_Main_PreInit();
        Chat_Main_OpenMainWindow();
    }
    // The cast gives null when the widget under that tag is not a list.
    engine::ListView* customList() {
        return dynamic_cast<engine::ListView*>(PageProbe::widget(kMain, kChatMainCustomList));
    }
    std::vector<std::string> calls;
};

// Page code finds its widgets by number, so a layout renumbered without the code would break just
// when the lookup runs. Each row names a page, the tags from outer to inner widget, and the kind
// expected there: {163, 1924, 1925} is a text in 1924, itself in 163.
TEST_F(ChatPages, EveryPageHoldsTheWidgetsItsCodeLooksUp) {
    PageProbe::expectLayoutKinds({
        {kMain, {175, 30}, "Button"},
        {kMain, {1111}, "Text"},
        {kMain, {3301, 1}, "ImageView"},
        {kMain, {1652}, "Button"},
        {kMain, {670}, "ImageView"},
        {kMain, {163, 220}, "Button"},
        {kMain, {163, 1924, 1925}, "Text"},
        {kMain, {163, 63}, "ImageView"},
        {kMain, {1947}, "ImageView"},
        {kMain, {86, 937}, "Button"},
        {kMain, {936}, "ListView"},
        {kMain, {1188, 1189, 1193}, "Layout"},
        {kMain, {1188, 1189, 1416}, "Button"},
        {kMain, {1188, 1195}, "Text"},
        {kMain, {335}, "Layout"},
        {kMain, {337}, "Layout"},
        {kPrivate, {175, 30}, "Button"},
        {kPrivate, {1821}, "Text"},
        {kPrivate, {857}, "Button"},
        {kPrivate, {991}, "Layout"},
        {"UI/Chat_Misc", {110}, "ImageView"},
        {"UI/Chat_Misc", {258}, "Button"},
        {"UI/Chat_Misc", {1061, 1062}, "Text"},
        {"UI/Chat_share", {936}, "ListView"},
        {"UI/Chat_share", {1189, 1416, 2428}, "Text"},
        {"UI/ChatRoom_Main", {943}, "ListView"},
        {"UI/ChatRoom_Main", {372, 379, 2}, "Button"},
        {"UI/ChatRoom_Main", {371, 376}, "Text"},
        {"UI/ui_ranklist", {11}, "Button"},
        {"UI/ui_ranklist", {70, 71}, "ListView"},
        {"UI/ui_ranklist", {70, 72, 2}, "Text"},
        {"UI/ui_ranklist", {417, 1, 1}, "ImageView"},
        {"UI/UI_Reward_RedBag_Show", {196}, "ImageView"},
        {"UI/UI_Reward_RedBag_Show", {9}, "Layout"},
    });
}

// One unread message waits in each of the kingdom, alliance and private chats before the page
// opens, so the dots differ solely by which tab is active.
TEST_F(ChatPages, TheActiveTabIsMarkedAndOthersWithUnreadGetARedDot) {
    wire->roomMessage(kKingdom, kPeerJid, body(NORMAL_MESSAGE, "hi all"));
    wire->roomMessage(kAllianceRoom, kPeerJid, body(NORMAL_MESSAGE, "rally soon"));
    whisper(kPeerJid, 2002, "psst");
    openMain();
    ASSERT_TRUE(PageProbe::page(kMain)->isVisible());
    EXPECT_EQ(Chat_Main_GetOpenMark(), 1);
    EXPECT_EQ(PageProbe::text(kMain, kChatMainTitle), "Chat");
    EXPECT_TRUE(PageProbe::visible(kMain, {163, 262}));
    EXPECT_FALSE(PageProbe::visible(kMain, {163, 349}));
    // Opened on the kingdom tab: its count is reset and it shows no dot.
    EXPECT_FALSE(PageProbe::visible(kMain, 111));
    EXPECT_EQ(channel(kKingdom)->GetNewMsgNum(), 0);
    // The alliance tab is not the active one, so it keeps its dot. The private message lights 1947
    // while 114 stays dark.
    EXPECT_TRUE(PageProbe::visible(kMain, 112));
    EXPECT_FALSE(PageProbe::visible(kMain, 114));
    EXPECT_TRUE(PageProbe::visible(kMain, 1947));
    EXPECT_TRUE(called("Chat_Window_Open:1!"));

    // Moving to the private tab hides the kingdom window and shows the list in its place. The dot
    // 1947 goes out because the tab is now active, although the message itself has not been
    // opened.
    ASSERT_TRUE(PageProbe::tap(kMain, {163, 1924}));
    EXPECT_EQ(Chat_Main_GetActiveChannel(), CHANNEL_TAG_CUSTOM);
    EXPECT_TRUE(PageProbe::visible(kMain, {163, 1923}));
    EXPECT_FALSE(PageProbe::visible(kMain, 1947));
    EXPECT_TRUE(called("Chat_Window_Hide:1"));
    EXPECT_TRUE(PageProbe::visible(kMain, kChatMainCustomList));
}

// Summaries here keep ten characters: "the first whisper of many words" is cut to "the first "
// plus the dots, while "short" stays whole.
TEST_F(ChatPages, TheCustomListShowsPrivateChatsLatestFirstWithShortSummaries) {
    whisper(kPeerJid, 2002, "the first whisper of many words");
    // The list is ordered by time of last change, so the two chats need different times for the
    // order to be certain.
    harness.clock().advance(5000);
    wire->directMessage(kSecondJid, body(NORMAL_MESSAGE, "short", 3003, kSecondJid));
    harness.runFrames(1);
    Chat_Main_SetActiveChannel(CHANNEL_TAG_CUSTOM);
    openMain();
    engine::ListView* list = customList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItems().size(), 2u);
    engine::Node* first = UI_GetNode(list->getItem(0), kChatRowPrivate);
    engine::Node* second = UI_GetNode(list->getItem(1), kChatRowPrivate);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(first, kChatRowName)), "Thalia");
    // The row's text holder has its content as a child made at run time, so the text is read from
    // the first child and not from the tagged node.
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(first, kChatRowText)->getChildren().front().get()),
              "Thalia : short");
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(second, kChatRowText)->getChildren().front().get()),
              "Thalia : the first ...");
    EXPECT_TRUE(UI_GetNode(first, kChatRowDot)->isVisible());
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(first, kChatRowCount)), "1");
    // A row carries both a private and a room part; a private chat shows the first and hides the
    // second.
    EXPECT_FALSE(UI_GetNode(list->getItem(0), kChatRowRoom)->isVisible());
}

TEST_F(ChatPages, TheAllianceTabWithoutAnAllianceAsksForTheListEachTime) {
    openMain();
    harness.clearSentPackets();
    // Login has bound an alliance room, yet the alliance id is still 0. The list request depends
    // on the id, not on the room.
    ASSERT_EQ(Union_SimpleInfo().allianceid(), 0);
    ASSERT_TRUE(PageProbe::tap(kMain, {163, 351}));
    // The waiting page is up now; the next visits come straight.
    Chat_Main_SwitchChatChannel(351);
    // Two visits, two requests: the first request being still unanswered does not hold back the
    // second.
    EXPECT_EQ(harness.sentAs<protocol::CommOption>(ALLIANCE_LIST_REQ).size(), 2u);
    EXPECT_TRUE(g_CallRecAllianceListForChat());
    EXPECT_TRUE(called("Chat_Window_Open:2!"));
    // With an id set, the same switch opens the tab without asking for the list.
    Union_SimpleInfo().set_allianceid(7);
    harness.clearSentPackets();
    Chat_Main_SwitchChatChannel(351);
    EXPECT_TRUE(harness.sentAs<protocol::CommOption>(ALLIANCE_LIST_REQ).empty());
    // The faith tab hides the logo.
    Chat_Main_SwitchChatChannel(219);
    EXPECT_FALSE(PageProbe::visible(kMain, kChatMainLogo));
}

// What counts is whether the switch was touched, not whether its value changed: two toggles end at
// 0, where they began, and "0" is still written.
TEST_F(ChatPages, TheTranslationSwitchIsWrittenAtCloseOnlyWhenToggled) {
    struct Case {
        int toggles;
        std::string written;
    };
    for (const Case& c : {Case{0, "kept"}, Case{1, "1"}, Case{2, "0"}}) {
        PageProbe::run(5);  // the last case's tip has gone
        // "kept" is a value the page would not write itself, so finding it after the close proves
        // that nothing was stored.
        SetGameRecordConf("AutoTranslate", "kept");
        // Each case starts from off, because the case with one toggle leaves the property on.
        qorex::CChatManager::GetInstance()->GetProperty()->SetInt("AutoTranslate", 0);
        openMain();
        // The first toggle by the button, the next straight (its tip covers the page).
        for (int i = 0; i < c.toggles; ++i) {
            if (i == 0)
                ASSERT_TRUE(PageProbe::tap(kMain, kChatMainTranslateButton));
            else
                Chat_Main_OnAutoTranslate();
        }
        Chat_Main_CloseMainWindow();
        EXPECT_EQ(GetGameRecordConf("AutoTranslate"), c.written) << c.toggles;
        EXPECT_FALSE(PageProbe::page(kMain)->isVisible());
        EXPECT_EQ(Chat_Main_GetOpenMark(), 0);
    }
}

TEST_F(ChatPages, KeyboardHeightAndPerFrameWork) {
    // This has to come before a height is set, as it checks the default of 512 for a shown
    // keyboard; a hidden one gives 0.
    EXPECT_EQ(Chat_Main_GetKeyboardHeight(true), 512);
    EXPECT_EQ(Chat_Main_GetKeyboardHeight(false), 0);
    Chat_Main_SetKeyboardHeight(300);
    // The first height reported is kept, on the page and in the game record, so the 400 changes
    // nothing.
    Chat_Main_SetKeyboardHeight(400);
    EXPECT_EQ(Chat_Main_GetKeyboardHeight(true), 300);
    EXPECT_EQ(GetGameRecordConf("keyboard_height"), "300");
    // Setting the flag just notes the work and its tag; the call to the window comes from the
    // per-frame function.
    Chat_Main_SetEveryFrameFlag(kChatFrameLoadNew, 2);
    Chat_Main_DoEveryFrame();
    EXPECT_TRUE(called("Chat_Window_LoadNewMsgEveryFrame:2"));
}

// Opening takes the channel's unread off the private total as well, so two messages bring both
// from 2 to 0. If just the channel were reset, the tab would go on showing a dot for messages
// already read.
TEST_F(ChatPages, OpeningAPrivateChatResetsItsUnreadAndASecondOpenOnlyCloses) {
    whisper(kPeerJid, 2002, "one");
    whisper(kPeerJid, 2002, "two");
    qorex::CChatManager* store = qorex::CChatManager::GetInstance();
    ASSERT_EQ(store->GetAllCustormChannelNewMessageNum(), 2);
    Chat_Private_OpenWindow(kPeerJid, "Thalia", 0);
    ASSERT_TRUE(PageProbe::isOpen(kPrivate));
    EXPECT_EQ(PageProbe::text(kPrivate, kChatPrivateTitle), "Thalia");
    EXPECT_EQ(channel(kPeerJid)->GetNewMessageNum(), 0);
    EXPECT_EQ(store->GetAllCustormChannelNewMessageNum(), 0);
    EXPECT_EQ(ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_CUSTOM)->jid, kPeerJid);
    EXPECT_TRUE(called("Chat_Window_Open:4"));

    // With the page already open, this call closes it and ignores the peer it was given: no
    // channel is made for the second address and the custom window loses its binding. Switching
    // chats therefore takes a close and then an open.
    Chat_Private_OpenWindow(kSecondJid, "Other", 0);
    harness.runFrames(1);
    EXPECT_FALSE(PageProbe::isOpen(kPrivate));
    EXPECT_EQ(ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_CUSTOM)->jid, "");
    EXPECT_EQ(channel(kSecondJid), nullptr);
    // Closed: the peer's next message counts as unread again.
    whisper(kPeerJid, 2002, "three");
    EXPECT_EQ(store->GetAllCustormChannelNewMessageNum(), 1);
    // Without an icon the chat gets portrait 2.
    Chat_Private_OpenWindow(kSecondJid, "Other", 0);
    EXPECT_EQ(channel(kSecondJid)->GetChannelInfo()->GetInt("icon"), kChatPrivateDefaultIcon);
}

// A zero id, an empty name and the player's own id are each turned away before the page opens. The
// tip is read after the last of them, the own id.
TEST_F(ChatPages, OpeningByUserIdRefusesNoneAndTheOwnId) {
    Chat_Private_OpenWindow2(0, "Thalia", 2);
    Chat_Private_OpenWindow2(2002, "", 2);
    Chat_Private_OpenWindow2(kMe, "Lysander", 2);
    EXPECT_FALSE(PageProbe::isOpen(kPrivate));
    EXPECT_EQ(PageProbe::text("UI/UI_Tips", {999, 113}), "are you kidding me ?");
    Chat_Private_OpenWindow2(2002, "Thalia", 5);
    ASSERT_TRUE(PageProbe::isOpen(kPrivate));
    // The page was given a user id alone, so the peer's address has been built from it: 2002
    // becomes the same address that the wire uses.
    EXPECT_EQ(ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_CUSTOM)->jid, kPeerJid);
}

// Follows one chat through the options page: first pinned, so that it leads although the other
// peer wrote later, then deleted.
TEST_F(ChatPages, PinLeadsTheListsAndDeleteForgetsTheChatAndItsHistory) {
    whisper(kPeerJid, 2002, "old friend");
    harness.clock().advance(5000);
    whisper(kSecondJid, 3003, "newer");
    Chat_Main_SetActiveChannel(CHANNEL_TAG_CUSTOM);
    openMain();
    ASSERT_EQ(PageProbe::textOf(UI_GetNode(UI_GetNode(customList()->getItem(0), 1189), 1192)),
              "Thalia");
    Chat_Private_OpenWindow(kPeerJid, "Thalia", 4);
    harness.clock().advance(5000);
    ASSERT_TRUE(PageProbe::tap(kPrivate, kChatPrivateOptions));
    ASSERT_TRUE(PageProbe::isOpen(kChatMiscPage));
    EXPECT_EQ(PageProbe::text(kChatMiscPage, kChatMiscName), "Thalia");
    // These two options are on the page but cannot be pressed.
    for (int tag : {1054, 1057}) {
        auto* b = dynamic_cast<engine::Button*>(PageProbe::widget(kChatMiscPage, tag));
        EXPECT_FALSE(b->isEnabled()) << tag;
    }
    ASSERT_TRUE(PageProbe::tap(kChatMiscPage, 1059));  // pin
    harness.runFrames(1);
    EXPECT_FALSE(PageProbe::isOpen(kChatMiscPage));
    // The private page has to be closed here, or the next open would merely close it.
    ASSERT_TRUE(PageProbe::tap(kPrivate, {175, 30}));
    harness.runFrames(1);
    EXPECT_EQ(
        qorex::CChatManager::GetInstance()->GetOrderedPrivateChannelList().front()->GetChannelID(),
        kPeerJid);

    Chat_Private_OpenWindow(kPeerJid, "Thalia", 4);
    ASSERT_TRUE(PageProbe::tap(kPrivate, kChatPrivateOptions));
    ASSERT_TRUE(PageProbe::tap(kChatMiscPage, 1061));  // delete
    harness.runFrames(1);
    EXPECT_FALSE(PageProbe::isOpen(kPrivate));
    EXPECT_EQ(channel(kPeerJid), nullptr);
    EXPECT_TRUE(called("Chat_Window_Close:4"));
    // The main page is still open underneath, and its list drops the row without being opened
    // again.
    EXPECT_EQ(customList()->getItems().size(), 1u);
    qorex::CKZChatSdkHandler* handler = qorex::CKZChatSdkHandler::GetInstance();
    // Deleting reaches the stored data too: both the message history and the saved chat record are
    // gone, not just the channel in memory. The other peer's history must survive.
    EXPECT_TRUE(handler->GetLastP2PChatMessage(kMeJid, kPeerJid, 50).empty());
    for (const auto& record : handler->LoadPrivateInfo(kMeJid))
        EXPECT_NE(record->GetChar("jid"), kPeerJid);
    EXPECT_FALSE(handler->GetLastP2PChatMessage(kMeJid, kSecondJid, 50).empty());
}

// Picking a chat opens it and, for the two share types, sends the share at once. Type 5 is not one
// of them, so the chat opens and nothing goes out.
TEST_F(ChatPages, TheSharePickerSendsTheShareKindsIntoThePickedChat) {
    whisper(kPeerJid, 2002, "hi");
    struct Case {
        int type;
        std::string kind;  // the body type sent, "" for none
    };
    for (const Case& c :
         {Case{SHARE_POS_MESSAGE, "6"}, Case{SHARE_MAIL_MESSAGE, "10"}, Case{5, ""}}) {
        // The case before leaves the private page open, and opening a chat while it is open would
        // close it instead.
        Chat_Private_CloseWindow();
        harness.runFrames(1);
        wire->sent.clear();
        Chat_Share_OpenWindow(c.type == SHARE_MAIL_MESSAGE ? "report7#9" : "1#2#3", "look", c.type);
        ASSERT_TRUE(PageProbe::isOpen(kChatSharePage));
        EXPECT_EQ(PageProbe::text(kChatSharePage, 1111), GetGameTextChar("LC_CHAT_share_to"));
        auto* list =
            dynamic_cast<engine::ListView*>(PageProbe::widget(kChatSharePage, kChatShareList));
        // One private chat exists, so the picker has one row and the tap below cannot hit another.
        ASSERT_EQ(list->getItems().size(), 1u);
        ASSERT_TRUE(PageProbe::tap(kChatSharePage, {kChatShareList, kChatShareRow, 1416}));
        harness.runFrames(1);
        EXPECT_FALSE(PageProbe::isOpen(kChatSharePage));
        EXPECT_TRUE(PageProbe::isOpen(kPrivate)) << c.type;
        if (c.kind.empty()) {
            EXPECT_TRUE(wire->sent.empty());
            continue;
        }
        ASSERT_EQ(wire->sent.size(), 1u) << c.type;
        EXPECT_EQ(wire->sent[0].to, kPeerJid);
        // The body type travels as a string, so it is compared with "6" or "10" and not with a
        // number.
        EXPECT_EQ(nlohmann::json::parse(wire->sent[0].body)["type"], c.kind);
    }
}

// Rooms go two to a row between a heading at the top and one at the end. Five rooms give three
// rows and five items, with ids 100 and 101 in item 1 and 104 alone in item 3. No rooms leave the
// two headings.
TEST_F(ChatPages, TheRoomListPairsRoomsBetweenItsTwoHeadings) {
    for (int rooms : {5, 0}) {
        std::vector<std::unique_ptr<qorex::QXProperty>> conf;
        for (int i = 0; i < rooms; ++i) {
            conf.push_back(qorex::QXProperty::create());
            conf.back()->SetInt("id", 100 + i);
        }
        qorex::CChatManager::GetInstance()->SetSystemChatRoomConf(std::move(conf));
        ChatRoom_Main_OpenWidown();
        auto* list = dynamic_cast<engine::ListView*>(PageProbe::widget(kChatRoomPage, 943));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->getItems().size(), rooms == 5 ? 5u : 2u);
        if (rooms == 5) {
            engine::Node* last = list->getItem(3);
            // A filled cell takes its room's id as its tag.
            EXPECT_EQ(PageProbe::textOf(UI_GetNode(UI_GetNode(last, 104), 1)), "104");
            // The second cell of an odd last row has no room, so it keeps its layout tag 379 and
            // is hidden.
            EXPECT_FALSE(UI_GetNode(last, 379)->isVisible());
            EXPECT_NE(UI_GetNode(list->getItem(1), 101), nullptr);
        }
    }
    // The seed is the last six digits of the time in reverse: 1766899123 ends in 899123, which
    // gives 321998. Times a second apart thus differ in the leading digit and give seeds far from
    // each other.
    EXPECT_EQ(ChatRoom_Main_Seed(1'766'899'123), 321'998u);
    // Nothing is checked after this call; the test just requires that it returns.
    ChatRoom_Main_OnCreateNewChatRoom();
}

}  // namespace
}  // namespace polis::test
