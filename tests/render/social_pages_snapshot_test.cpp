// Pictures of the chat window and an event page filled by the development server, opened by the
// player's taps: the kingdom window with another player's long and short messages and the
// player's own answer, each bubble's translate button inside its own bubble and the own bubble's
// time clear of its name; the president's own bubble, its time clear of its name too; and the
// invasion event's page, its buttons' captions read inside them.
#include "devserver/Server.h"
#include "devserver/areas/royal.h"
#include "devserver/chat/ProsodyRunner.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/ScrollView.h"
#include "game/ChatWindowManager.h"
#include "game/Enum/const.h"
#include "game/Norvath/KZChat/KZChat.h"
#include "game/Rezerur/Rezerur_Msg.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/event/event/event.h"
#include "game/ui/chat/Chat_Main/Chat_Main.h"
#include "game/ui/chat/Chat_Window/Chat_Window.h"
#include "game/ui/chat/Chat_Window_Helper.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CGameLogic.h"
#include "render/SceneSnapshot.h"
#include "tests/render/Picture.h"
#include "tests/render/Readable.h"
#include "tests/support/ChatPeer.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace polis::test::social_pages_snapshot {
namespace {

// The tests seed the server, reach a page through presses as a player would, wait until the client
// shows the expected state, and then draw the scene to a PNG. The two chat tests need a running
// Prosody and are skipped without it; they type into the kingdom window's edit box and find their
// bubbles from the end of its message list, so the order in which messages arrive matters. Layout
// is judged either on widget frames, through onScreen and crosses, or on what the picture shows,
// through expectReadable and drawnApart.
constexpr int kKingdomWindow = kChatWindowNodeTags[0];
constexpr int kTranslateButton = 4, kSenderName = 2, kSentTime = 3;

// Two boxes cross only when they overlap on both axes. The comparisons are strict, so boxes that
// merely touch do not cross: x 0..10 beside x 10..20 fails on 10 < 10.
bool crosses(const engine::Rect& a, const engine::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

// Gives the node's box in scene coordinates from its low corner and its own content size. The size
// is taken as it is, without any scale, so the result fits nodes shown at scale 1 and upright.
engine::Rect onScreen(const engine::Node* n) {
    const engine::Vec2 low = n->convertToWorldSpace({0, 0});
    const engine::Size s = n->getContentSize();
    return {low.x, low.y, s.width, s.height};
}

TEST(SocialPagesSnapshot, TheChatWindowWithBubblesBothWays) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    // GTEST_SKIP leaves the test at once, so this has to stand before the steps that wait for the
    // chat login, which would otherwise run out and fail.
    if (!devserver::chat::ProsodyRunner::shared().ensureStarted())
        GTEST_SKIP() << "prosody is not installed";
    ASSERT_TRUE(e2e.playToCity());
    // Being in the city and being logged in to chat are separate states, and the messages below
    // need the second as well, so both are awaited together with the end of the connecting page.
    ASSERT_TRUE(e2e.runUntil([] {
        return qorex::CGameLogic::GetInstance()->GetCurrentStateType() ==
                   qorex::enGameState_MainCity &&
               KZChat_IsLoggedIn() && !UI_HasPageLayer("UI/Waiting_connect");
    }));
    // The tap is repeated on each poll, so one that comes too early does no harm. The page must be
    // visible as well as open, and the open check comes first because it guards the page pointer
    // used after it.
    ASSERT_TRUE(e2e.runUntil([] {
        PageProbe::tap(kMainMenuBarPage, {EUIMainMenuBar_ChatStrip, EUIMainMenuBar_ChatTouch});
        return PageProbe::isOpen(kChatMainPage) && PageProbe::page(kChatMainPage)->isVisible();
    }));
    ASSERT_TRUE(PageProbe::press(kChatMainPage, {kChatMainTabPanel, kChatMainTabs[0].button}));
    // The room's address is read from the client's own channel record, so the peer joins the very
    // room the window shows.
    const std::string kingdom = ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_WORLD)->jid;
    ChatPeer peer(e2e);
    ASSERT_TRUE(peer.logIn());
    peer.transport->joinRoom(kingdom, "gateway|vyr|1002");
    auto* list = dynamic_cast<engine::ListView*>(
        PageProbe::widget(kChatMainPage, {kKingdomWindow, kChatWindowMessageList}));
    ASSERT_NE(list, nullptr);
    // The room may already hold messages, so the waits below count from this size: with 4 rows
    // before, they wait for 6 and then for 7.
    const size_t before = list->getItems().size();
    peer.transport->sendRoom(
        kingdom, peer.body("The caravan from the eastern road comes in at dawn: bring your "
                           "wagons to the agora and keep your spears ready at the gate."));
    peer.transport->sendRoom(kingdom, peer.body("Agreed."));
    // Both of the peer's messages must be in the list before the player writes, or the last three
    // rows would not stand in the order read below.
    ASSERT_TRUE(peer.runUntil([&] { return list->getItems().size() >= before + 2; }));
    auto* box = dynamic_cast<engine::EditBox*>(PageProbe::widget(
        kChatMainPage, {kKingdomWindow, kChatWindowInputPanel, kChatWindowEditBox}));
    ASSERT_NE(box, nullptr);
    box->typeText("On my way with two wagons.");
    ASSERT_TRUE(PageProbe::press(kChatMainPage,
                                 {kKingdomWindow, kChatWindowInputPanel, kChatWindowSendButton}));
    ASSERT_TRUE(peer.runUntil([&] { return list->getItems().size() >= before + 3; }));
    e2e.runFrames(60);

    Picture picture;
    ASSERT_TRUE(picture.ofScene("polis_chat_window.png"));
    // The last three bubbles: the long one, the short one, the player's own.
    const auto& items = list->getItems();
    ASSERT_GE(items.size(), 3u);
    // Counted from the end, so older messages do not matter: of 7 rows, the long message is at 4,
    // the short one at 5 and the player's at 6.
    const engine::Node* longer = UI_GetNode(items[items.size() - 3].get(), kChatSubBubbleOther);
    const engine::Node* shorter = UI_GetNode(items[items.size() - 2].get(), kChatSubBubbleOther);
    const engine::Node* own = UI_GetNode(items.back().get(), kChatSubBubbleOwn);
    // The pointers are checked before they are used on the next line. Visibility is asked
    // separately, because finding a bubble in a row does not prove it is the one shown there.
    ASSERT_TRUE(longer && shorter && own);
    ASSERT_TRUE(longer->isVisible() && shorter->isVisible() && own->isVisible());
    // Each translate button lies inside its own bubble's frame, clear of the other's.
    const engine::Rect longButton = onScreen(UI_GetNode(longer, kTranslateButton));
    const engine::Rect shortButton = onScreen(UI_GetNode(shorter, kTranslateButton));
    EXPECT_FALSE(crosses(longButton, shortButton));
    // This is stricter than the check before it: the long bubble's button may not reach into any
    // part of the next row, even where that row has no button.
    EXPECT_FALSE(crosses(longButton, onScreen(items[items.size() - 2].get())));
    // The own bubble's name and time read apart.
    const engine::Node* name = UI_GetNode(own, kSenderName);
    const engine::Node* time = UI_GetNode(own, kSentTime);
    expectReadable(picture, name, true);
    expectReadable(picture, time, true);
    EXPECT_FALSE(crosses(onScreen(name), onScreen(time)));
}

// The president, who has seen the royal city on the world map, writes in the kingdom room: the
// own bubble in the president's frame reads its time apart from its name.
TEST(SocialPagesSnapshot, ThePresidentsOwnBubbleReadsItsTimeApartFromItsName) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    if (!devserver::chat::ProsodyRunner::shared().ensureStarted())
        GTEST_SKIP() << "prosody is not installed";
    // The capture is made on the server before the player enters the city, so the royal city
    // already has its president when the client comes to look at it.
    devserver::royalCapture(e2e.server(), 7, kSeededPlayer);
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(
        e2e.runUntil([] { return KZChat_IsLoggedIn() && !UI_HasPageLayer("UI/Waiting_connect"); }));
    ASSERT_TRUE(e2e.enterWorldMap());
    ASSERT_TRUE(e2e.searchTile(devserver::kRoyalCityX, devserver::kRoyalCityY));
    // The server already knows the president, but this asks the client. It must know before the
    // message is written, since the wait after sending accepts only a bubble in the president's
    // frame.
    ASSERT_TRUE(e2e.runUntil([] { return Rezerur_Msg_CheckIsPresident(kSeededPlayer); }, 600));
    ASSERT_TRUE(e2e.runUntil([] {
        PageProbe::tap(kMainMenuBarPage, {EUIMainMenuBar_ChatStrip, EUIMainMenuBar_ChatTouch});
        return PageProbe::isOpen(kChatMainPage) && PageProbe::page(kChatMainPage)->isVisible();
    }));
    ASSERT_TRUE(PageProbe::press(kChatMainPage, {kChatMainTabPanel, kChatMainTabs[0].button}));
    auto* list = dynamic_cast<engine::ListView*>(
        PageProbe::widget(kChatMainPage, {kKingdomWindow, kChatWindowMessageList}));
    ASSERT_NE(list, nullptr);
    auto* box = dynamic_cast<engine::EditBox*>(PageProbe::widget(
        kChatMainPage, {kKingdomWindow, kChatWindowInputPanel, kChatWindowEditBox}));
    ASSERT_NE(box, nullptr);
    box->typeText("The gates of the royal city open at dusk.");
    ASSERT_TRUE(PageProbe::press(kChatMainPage,
                                 {kKingdomWindow, kChatWindowInputPanel, kChatWindowSendButton}));
    // The newest row is recognised by its kind and not by a row count: its user int must mark a
    // president's message and its own bubble must be visible. The empty check comes first because
    // back() on an empty list is undefined.
    ASSERT_TRUE(e2e.runUntil([&] {
        const auto& items = list->getItems();
        if (items.empty()) return false;
        auto* frame = dynamic_cast<engine::Widget*>(items.back().get());
        return frame && frame->getUserInt() == PRESIDENT_CHAT &&
               UI_GetNode(frame, kChatSubBubbleOwn)->isVisible();
    }));
    e2e.runFrames(60);
    Picture picture;
    ASSERT_TRUE(picture.ofScene("polis_president_bubble.png"));
    const engine::Node* own = UI_GetNode(list->getItems().back().get(), kChatSubBubbleOwn);
    const engine::Node* name = UI_GetNode(own, kSenderName);
    const engine::Node* time = UI_GetNode(own, kSentTime);
    expectReadable(picture, name, true);
    expectReadable(picture, time, true);
    // The two texts are compared as drawn in the picture, where the kingdom window's test compares
    // the frames of their widgets.
    EXPECT_TRUE(drawnApart(picture, name, time));
}

TEST(SocialPagesSnapshot, TheInvasionEventsPageReadsInsideItsButtons) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    // The event is seeded before the player enters the city, so it is already running when the
    // event list is opened.
    seedRunningInvasion(e2e.server(), {50});
    ASSERT_TRUE(e2e.playToCity());
    constexpr int kBarEvents = 566;
    ASSERT_TRUE(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kBarEvents}));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kEventAllPage); }, 300));
    e2e.runFrames(30);
    auto* rows = dynamic_cast<engine::ListView*>(PageProbe::widget(kEventAllPage, 936));
    ASSERT_NE(rows, nullptr);
    engine::Node* open = nullptr;
    // The event's button is found by the number it carries, so its place among the rows does not
    // matter. Rows without such a button are passed over, and if several carried 104 the last
    // would be taken.
    for (int i = 0; i < rows->getRowCount(); ++i) {
        engine::Node* button = UI_GetNode(rows->getRowWidget(i), 395);
        if (button && dynamic_cast<engine::Widget*>(button)->getUserInt() == 104) open = button;
    }
    ASSERT_NE(open, nullptr);
    // The row's place depends on the other events listed, so it may lie outside the visible part
    // of the list until it is scrolled to.
    PageProbe::scrollIntoView(open);
    ASSERT_TRUE(PageProbe::press(open));
    ASSERT_TRUE(e2e.runUntil(
        [] { return PageProbe::isOpen(kEventInvadePage) && !PageProbe::isOpen(kWaitingPage); },
        300));
    PageProbe::run(0.5);
    Picture picture;
    ASSERT_TRUE(picture.ofScene("polis_event_invasion.png"));
    // The rank, rank-reward, tier-reward and go buttons, each caption read inside its button.
    for (const auto& [button, caption] :
         {std::pair{581, 582}, std::pair{583, 584}, std::pair{236, 237}, std::pair{3460, 291}}) {
        // The caption is looked up by way of its button, so a caption that is not under that
        // button is not found and fails the check below.
        const engine::Node* text = PageProbe::widget(kEventInvadePage, {button, caption});
        ASSERT_NE(text, nullptr);
        // The words themselves are left open; a caption only has to hold some text and be readable
        // in the picture.
        EXPECT_FALSE(PageProbe::textOf(text).empty()) << caption;
        expectReadable(picture, text, true);
    }
}

}  // namespace
}  // namespace polis::test::social_pages_snapshot
