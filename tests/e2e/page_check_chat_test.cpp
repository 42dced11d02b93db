// The page check's chat area: the chat page's windows with another player writing into the
// kingdom room and to the player, the player writing back, the pop bar, the private chat and its
// options; a red envelope of another player grabbed, with its opening and its grab list; and a
// battle's report shared into a private chat through the picker of private chats.
#include "CProto1.pb.h"
#include "devserver/Server.h"
#include "devserver/areas/mail.h"
#include "devserver/areas/royal.h"
#include "devserver/chat/ProsodyRunner.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/Lookup.h"
#include "engine/ScrollView.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/ChatWindowManager.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MailConst.h"
#include "game/Enum/const.h"
#include "game/Norvath/KZChat/KZChat.h"
#include "game/Rezerur/Rezerur_Msg.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/chat/Chat_Main/Chat_Main.h"
#include "game/ui/chat/Chat_Private.h"
#include "game/ui/chat/Chat_RedBag.h"
#include "game/ui/chat/Chat_Window/Chat_Window.h"
#include "game/ui/chat/Chat_Window_Helper.h"
#include "game/ui/common/ui_MiniRankList.h"
#include "game/ui/mail/MailListPage.h"
#include "game/ui/mail/Mail_Combat_List.h"
#include "game/ui/mail/Mail_Combat_List_Detail_Fight.h"
#include "game/ui/mail/Mail_Main_List.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CChatManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CHeadIconCache.h"
#include "qorex/CMailInfo.h"
#include "tests/support/ChatPeer.h"
#include "tests/support/ChatRoad.h"
#include "tests/support/MailRoad.h"
#include "tests/support/PageCheck.h"
#include "tests/support/PageProbe.h"
#include "tests/support/PeerClient.h"
#include "tests/support/PlatformPicture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace polis::test::page_check_chat {
namespace {

constexpr int kBubbleButton = 174;          // a red envelope bubble's button
constexpr int kEmojiPages = 1916;           // the emoji panel's page view, its pages tagged 1..
constexpr int kBubbleHeadImage = 1;         // a bubble's head picture
constexpr int kBubbleTranslate = 4;         // a bubble's translate button
constexpr int kBubbleTranslatedMark = 155;  // its icon: the message as written or translated
constexpr int kStripLine = 225;             // a channel's line on the menu bar's chat strip
constexpr int kStripHead = 9;               // the line's head picture

// A message long enough to wrap over several lines of its bubble.
constexpr const char* kLongMessage =
    "The caravan from the eastern road comes in at dawn: bring your wagons to the agora, keep "
    "your spears ready at the gate and send word to the alliance before the sun is high.";

// The chat windows with the peer writing both ways, the pop bar, each tab, the private chat and
// its options.
void windowsRoad(EndToEnd& e2e) {
    std::unique_ptr<ChatPeer> kleon;
    const std::string kingdom = ChatRoadKingdomWithKleon(e2e, kleon);
    PAGE_ROAD_STEP(!kingdom.empty());
    ChatPeer& peer = *kleon;
    // The peer writes a long message and a short one; the player answers from the input panel.
    const size_t before = ChatRoadKingdomList()->getItems().size();
    peer.transport->sendRoom(kingdom, peer.body(kLongMessage));
    peer.transport->sendRoom(kingdom, peer.body("Agreed."));
    PAGE_ROAD_STEP(
        peer.runUntil([&] { return ChatRoadKingdomList()->getItems().size() >= before + 2; }));
    auto* box = dynamic_cast<engine::EditBox*>(PageProbe::widget(
        kChatMainPage, {kChatRoadKingdomWindow, kChatWindowInputPanel, kChatWindowEditBox}));
    PAGE_ROAD_STEP(box);
    box->typeText("On my way with two wagons.");
    PAGE_ROAD_STEP(PageProbe::press(
        kChatMainPage, {kChatRoadKingdomWindow, kChatWindowInputPanel, kChatWindowSendButton}));
    std::pair<int, int> own;
    PAGE_ROAD_STEP(peer.runUntil([&] {
        own = ChatRoadLatestBubble(NORMAL_MESSAGE, kChatSubBubbleOther, kChatSubBubbleOwn);
        return own.second == kChatSubBubbleOwn;
    }));
    PAGE_ROAD_STEP(ChatRoadSettleAndCheck(e2e));
    PageCheckNoteLayout(kChatWindowLayout);

    // The peer's head opens the pop bar over the window.
    const auto said = ChatRoadLatestBubble(NORMAL_MESSAGE, kChatSubBubbleOther, 0);
    PAGE_ROAD_STEP(PageProbe::tap(kChatMainPage, {kChatRoadKingdomWindow, kChatWindowMessageList,
                                                  said.first, said.second, kChatRoadBubbleHead}));
    PAGE_ROAD_STEP(PageProbe::visible(kChatMainPage, {kChatRoadKingdomWindow, kChatWindowPopBar}));
    PAGE_ROAD_STEP(ChatRoadSettleAndCheck(e2e));

    // The other public tabs.
    PagePressTabsAndCheck(e2e, kChatMainPage, kChatMainTabPanel,
                          {kChatMainTabs[1].button, kChatMainTabs[2].button});

    // The peer writes to the player alone: the custom tab lists the private chat, whose row
    // opens it; its options button opens the options.
    const std::string me = qorex::CChatManager::GetInstance()->GetProperty()->GetChar("JID");
    peer.transport->sendDirect(me, peer.body("A word in private: the gate at dusk?"));
    PAGE_ROAD_STEP(peer.runUntil([&] {
        return qorex::CChatManager::GetInstance()->GetChatChannel(peer.login.jid()) != nullptr;
    }));
    PAGE_ROAD_STEP(PageProbe::press(kChatMainPage, {kChatMainTabPanel, kChatMainTabs[3].button}));
    PAGE_ROAD_STEP(ChatRoadSettleAndCheck(e2e));
    PAGE_ROAD_STEP(
        PageProbe::tap(kChatMainPage, {kChatMainCustomList, kChatRowPrivate, kChatRowButton}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kChatPrivatePage); }, 300));
    PAGE_ROAD_STEP(ChatRoadSettleAndCheck(e2e));
    // There the peer's head opens the pop bar with its private chat button greyed.
    const auto whispered = ChatRoadLatestBubble(
        dynamic_cast<engine::ListView*>(PageProbe::widget(
            kChatPrivatePage, {kChatPrivateWindowNodeTag, kChatWindowMessageList})),
        NORMAL_MESSAGE, kChatSubBubbleOther, 0);
    PAGE_ROAD_STEP(whispered.first != 0);
    PAGE_ROAD_STEP(
        PageProbe::tap(kChatPrivatePage, {kChatPrivateWindowNodeTag, kChatWindowMessageList,
                                          whispered.first, whispered.second, kChatRoadBubbleHead}));
    PAGE_ROAD_STEP(
        PageProbe::visible(kChatPrivatePage, {kChatPrivateWindowNodeTag, kChatWindowPopBar}));
    PAGE_ROAD_STEP(ChatRoadSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kChatPrivatePage, kChatPrivateOptions));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kChatMiscPage); }, 300));
    PAGE_ROAD_STEP(ChatRoadSettleAndCheck(e2e));
    peer.transport->disconnect();
}

// The kingdom's window with its input panel's emoji panel opened by the emoji button.
bool openEmojiPanel(EndToEnd& e2e) {
    return devserver::chat::ProsodyRunner::shared().ensureStarted() && ChatRoadOpen(e2e) &&
           PageProbe::press(kChatMainPage, {kChatMainTabPanel, kChatMainTabs[0].button}) &&
           PageProbe::press(kChatMainPage, {kChatRoadKingdomWindow, kChatWindowInputPanel,
                                            kChatWindowEmojiButton}) &&
           e2e.runUntil(
               [] {
                   return PageProbe::visible(kChatMainPage,
                                             {kChatRoadKingdomWindow, kChatWindowEmojiPanel});
               },
               300);
}

// The panel's red envelope sent: the player's own envelope in the room.
bool sendEnvelope(EndToEnd& e2e) {
    return PageProbe::press(kChatMainPage,
                            {kChatRoadKingdomWindow, kRedBagEmojiPanel, kRedBagSendButton}) &&
           e2e.runUntil([] {
               return ChatRoadLatestBubble(RED_BAG_CHAT_NTF, 0, kChatRedBagBubbleOwn).second ==
                      kChatRedBagBubbleOwn;
           });
}

// The input panel's emoji button opens the emoji panel over the kingdom's window; an emoji and
// the delete button edit the input box; its red envelope, paid in diamonds, sent shows in the
// player's own envelope frame.
void emojiRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(openEmojiPanel(e2e));
    PAGE_ROAD_STEP(ChatRoadSettleAndCheck(e2e));
    // The first page's first emoji goes into the input box as its tag; the page's delete button
    // takes the tag's last character off.
    const std::initializer_list<int> input = {kChatRoadKingdomWindow, kChatWindowInputPanel,
                                              kChatWindowEditBox};
    PAGE_ROAD_STEP(PageProbe::press(
        kChatMainPage, {kChatRoadKingdomWindow, kChatWindowEmojiPanel, kEmojiPages, 1, 1}));
    PAGE_ROAD_STEP(PageProbe::text(kChatMainPage, input) == "<1>");
    PAGE_ROAD_STEP(PageProbe::press(kChatMainPage, {kChatRoadKingdomWindow, kChatWindowEmojiPanel,
                                                    kEmojiPages, 1, m_EMOJI_NUM_PER_PAGE}));
    PAGE_ROAD_STEP(PageProbe::text(kChatMainPage, input) == "<1");
    PAGE_ROAD_STEP(ChatRoadSettleAndCheck(e2e));
    PAGE_ROAD_STEP(sendEnvelope(e2e));
    PAGE_ROAD_STEP(ChatRoadSettleAndCheck(e2e));
}

// The player holds a red envelope (the shop's item).
void holdsEnvelope(devserver::Server& s) {
    s.run([&] {
        s.world().doc("items")["players"][std::to_string(kSeededPlayer)]["items"]
                              [std::to_string(kRedBagItemId)] = 1;
    });
}

// The held envelope is what the emoji panel's send area offers (one of one); sent, it is used,
// and the area offers the next at its diamond price.
void heldEnvelopeRoad(EndToEnd& e2e) {
    const std::initializer_list<int> cost = {kChatRoadKingdomWindow, kRedBagEmojiPanel,
                                             kRedBagCostText};
    PAGE_ROAD_STEP(openEmojiPanel(e2e));
    PAGE_ROAD_STEP(PageProbe::text(kChatMainPage, cost) == "1/1");
    PAGE_ROAD_STEP(ChatRoadSettleAndCheck(e2e));
    PAGE_ROAD_STEP(sendEnvelope(e2e));
    PAGE_ROAD_STEP(e2e.runUntil([&] {
        return PageProbe::text(kChatMainPage, cost) ==
               std::to_string(Chat_Helper_GetCurRedBagInfo().price);
    }));
    PAGE_ROAD_STEP(ChatRoadSettleAndCheck(e2e));
}

// Thalia's account on the platform, whose picture host stands on this machine, and her picture
// there.
const PlatformPicture& thaliasPicture() {
    static const PlatformPicture picture{"fb-1002", "the bytes of Thalia's picture"};
    return picture;
}

// Thalia is bound to her platform account and shows its picture as her own.
void thaliaShowsHerPicture(devserver::Server& s) {
    PlatformPictureShow(s, ChatPeer::kUser, thaliasPicture());
}

// The head of the kingdom window's latest bubble of another player's message.
engine::ImageView* latestOthersHead() {
    const auto said = ChatRoadLatestBubble(NORMAL_MESSAGE, kChatSubBubbleOther, 0);
    engine::ListView* list = ChatRoadKingdomList();
    if (!list || said.first == 0) return nullptr;
    for (const auto& frame : list->getItems())
        if (frame->getTag() == said.first)
            return dynamic_cast<engine::ImageView*>(
                engine::findByTag(engine::findByTag(frame.get(), said.second), kBubbleHeadImage));
    return nullptr;
}

// The head on the menu bar's chat strip, on the kingdom's line.
engine::ImageView* stripHead() {
    engine::Node* strip = PageProbe::widget(kMainMenuBarPage, EUIMainMenuBar_ChatStrip);
    engine::Node* panel = strip ? strip->getChildByTag(CHANNEL_TAG_WORLD) : nullptr;
    engine::Node* line = panel ? panel->getChildByTag(kStripLine) : nullptr;
    return line ? dynamic_cast<engine::ImageView*>(engine::findByTag(line, kStripHead)) : nullptr;
}

// Thalia writes in the kingdom room while her picture is on its way from the platform: the menu
// bar's strip, then the chat window, show her head as her portrait; once the picture has come,
// both show it, and her next message comes with it at once.
void ownPictureRoad(EndToEnd& e2e) {
    qorex::CHeadIconCache::GetInstance()->SetDownloading(true);
    PAGE_ROAD_STEP(devserver::chat::ProsodyRunner::shared().ensureStarted());
    PAGE_ROAD_STEP(ChatRoadReady(e2e));
    const std::string kingdom = ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_WORLD)->jid;
    PAGE_ROAD_STEP(!kingdom.empty());
    ChatPeer thalia(e2e);
    thalia.avatar = thaliasPicture().avatar();
    PAGE_ROAD_STEP(thalia.logIn());
    thalia.transport->joinRoom(kingdom, "gateway|vyr|1002");
    const std::string portrait = Util_GetIconImageFile(2);
    const auto picture = [] { return Chat_Helper_GetIconTexture(ChatPeer::kUser); };
    const auto shows = [](const engine::ImageView* head, const std::string& file) {
        return head && head->isVisible() && !file.empty() && head->getTextureFile() == file;
    };
    PlatformPictureHost().hold();
    thalia.transport->sendRoom(kingdom, thalia.body("My portrait from the festival."));
    PAGE_ROAD_STEP(thalia.runUntil([&] { return shows(stripHead(), portrait); }));
    PAGE_ROAD_STEP(ChatRoadTapStrip(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kChatMainPage, {kChatMainTabPanel, kChatMainTabs[0].button}));
    PAGE_ROAD_STEP(thalia.runUntil([&] { return shows(latestOthersHead(), portrait); }));
    PAGE_ROAD_STEP(ChatRoadSettleAndCheck(e2e));
    PlatformPictureHost().release();
    PAGE_ROAD_STEP(thalia.runUntil(
        [&] { return shows(latestOthersHead(), picture()) && shows(stripHead(), picture()); }));
    PAGE_ROAD_STEP(ChatRoadSettleAndCheck(e2e));
    const int first = ChatRoadLatestBubble(NORMAL_MESSAGE, kChatSubBubbleOther, 0).first;
    thalia.transport->sendRoom(kingdom, thalia.body("Do you like it?"));
    PAGE_ROAD_STEP(thalia.runUntil([&] {
        return ChatRoadLatestBubble(NORMAL_MESSAGE, kChatSubBubbleOther, 0).first > first &&
               shows(latestOthersHead(), picture());
    }));
    PAGE_ROAD_STEP(ChatRoadSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kChatMainPage, {kChatMainBackPanel, kChatMainBackButton}));
    PAGE_ROAD_STEP(e2e.runUntil([&] {
        return !PageProbe::page(kChatMainPage)->isVisible() && shows(stripHead(), picture());
    }));
    PAGE_ROAD_STEP(ChatRoadSettleAndCheck(e2e));
    std::ifstream file(picture(), std::ios::binary);
    std::stringstream kept;
    kept << file.rdbuf();
    PAGE_ROAD_STEP(kept.str() == thaliasPicture().bytes);
    thalia.transport->disconnect();
}

// With the automatic translation turned off on the chat page, Thalia writes emoji alone: the
// player's tap on the bubble's translate button shows the message as it stands, marked as shown
// translated, with no translation asked.
void emojiTranslatedRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(devserver::chat::ProsodyRunner::shared().ensureStarted());
    PAGE_ROAD_STEP(ChatRoadOpen(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kChatMainPage, {kChatMainTabPanel, kChatMainTabs[0].button}));
    PAGE_ROAD_STEP(PageProbe::press(kChatMainPage, kChatMainTranslateButton));
    PAGE_ROAD_STEP(!Chat_Helper_IsAutoTranslateOpen());
    const std::string kingdom = ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_WORLD)->jid;
    PAGE_ROAD_STEP(!kingdom.empty());
    ChatPeer thalia(e2e);
    PAGE_ROAD_STEP(thalia.logIn());
    thalia.transport->joinRoom(kingdom, "gateway|vyr|1002");
    const int before = ChatRoadLatestBubble(NORMAL_MESSAGE, kChatSubBubbleOther, 0).first;
    thalia.transport->sendRoom(kingdom, thalia.body("<3><5>"));
    std::pair<int, int> said;
    PAGE_ROAD_STEP(thalia.runUntil([&] {
        said = ChatRoadLatestBubble(NORMAL_MESSAGE, kChatSubBubbleOther, 0);
        return said.first > before;
    }));
    PAGE_ROAD_STEP(ChatRoadSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::tap(kChatMainPage, {kChatRoadKingdomWindow, kChatWindowMessageList,
                                                  said.first, said.second, kBubbleTranslate}));
    PAGE_ROAD_STEP(e2e.runUntil([&] {
        auto* mark = dynamic_cast<engine::ImageView*>(
            PageProbe::widget(kChatMainPage, {kChatRoadKingdomWindow, kChatWindowMessageList,
                                              said.first, said.second, kBubbleTranslatedMark}));
        return mark && mark->isVisible() && mark->getTextureFile() == "ui_button_translate_2.png";
    }));
    PAGE_ROAD_STEP(ChatRoadSettleAndCheck(e2e));
    thalia.transport->disconnect();
}

// The player presides (the royal city taken by the player's alliance).
void presides(devserver::Server& s) {
    devserver::royalCapture(s, 7, kSeededPlayer);
}

// The president, who has seen the royal city on the world map, writes in the kingdom room from
// there: the message in the president's own frame.
void presidentRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(devserver::chat::ProsodyRunner::shared().ensureStarted());
    PAGE_ROAD_STEP(ChatRoadReady(e2e));
    PAGE_ROAD_STEP(PageWorldMapByBar(e2e));
    PAGE_ROAD_STEP(e2e.searchTile(devserver::kRoyalCityX, devserver::kRoyalCityY));
    PAGE_ROAD_STEP(e2e.runUntil([] { return Rezerur_Msg_CheckIsPresident(kSeededPlayer); }, 600));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(ChatRoadTapStrip(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kChatMainPage, {kChatMainTabPanel, kChatMainTabs[0].button}));
    auto* box = dynamic_cast<engine::EditBox*>(PageProbe::widget(
        kChatMainPage, {kChatRoadKingdomWindow, kChatWindowInputPanel, kChatWindowEditBox}));
    PAGE_ROAD_STEP(box);
    box->typeText("The gates of the royal city open at dusk.");
    PAGE_ROAD_STEP(PageProbe::press(
        kChatMainPage, {kChatRoadKingdomWindow, kChatWindowInputPanel, kChatWindowSendButton}));
    PAGE_ROAD_STEP(e2e.runUntil([] {
        return ChatRoadLatestBubble(PRESIDENT_CHAT, kChatSubBubbleOther, kChatSubBubbleOwn)
                   .second == kChatSubBubbleOwn;
    }));
    PAGE_ROAD_STEP(ChatRoadSettleAndCheck(e2e));
}

// Another member of the player's alliance presides (the royal city taken by it).
void anotherPresides(devserver::Server& s) {
    devserver::royalCapture(s, 7, kKleon);
}

// The president, of VIP level 2, writes in the kingdom room: the player, who has seen the royal
// city on the world map, reads it in the president's frame with the writer's VIP level.
void anotherPresidentRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(devserver::chat::ProsodyRunner::shared().ensureStarted());
    PAGE_ROAD_STEP(ChatRoadReady(e2e));
    PAGE_ROAD_STEP(PageWorldMapByBar(e2e));
    PAGE_ROAD_STEP(e2e.searchTile(devserver::kRoyalCityX, devserver::kRoyalCityY));
    PAGE_ROAD_STEP(e2e.runUntil([] { return Rezerur_Msg_CheckIsPresident(kKleon); }, 600));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(ChatRoadTapStrip(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kChatMainPage, {kChatMainTabPanel, kChatMainTabs[0].button}));
    const std::string kingdom = ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_WORLD)->jid;
    PAGE_ROAD_STEP(!kingdom.empty());
    ChatPeer president(e2e, kKleon, "Kleon", 2);
    PAGE_ROAD_STEP(president.logIn());
    president.transport->joinRoom(kingdom, "gateway|vyr|2001");
    president.transport->sendRoom(kingdom,
                                  president.body("The gates of the royal city open at dusk."));
    PAGE_ROAD_STEP(president.runUntil([] {
        return ChatRoadLatestBubble(PRESIDENT_CHAT, kChatSubBubbleOther, kChatSubBubbleOwn)
                   .second == kChatSubBubbleOther;
    }));
    PAGE_ROAD_STEP(ChatRoadSettleAndCheck(e2e));
    president.transport->disconnect();
}

// Another player's red envelope, grabbed by a press on its bubble: the opening, then the grab
// list on a second press.
void envelopeRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(devserver::chat::ProsodyRunner::shared().ensureStarted());
    PAGE_ROAD_STEP(ChatRoadOpen(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kChatMainPage, {kChatMainTabPanel, kChatMainTabs[0].button}));
    const std::string kingdom = ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_WORLD)->jid;
    PeerClient sender(e2e.server());
    PAGE_ROAD_STEP(sender.logIn("envelope-sender", [&](int64_t user) {
        e2e.server().run([&] {
            nlohmann::json& p = *e2e.server().world().player(user);
            p["Name"] = "Corinna";
            p["resources"]["6"] = 500;
        });
    }));
    PAGE_ROAD_STEP(sender.waitFor(CHAT_TOKEN_NTF));
    const auto earlier = ChatRoadLatestBubble(RED_BAG_CHAT_NTF, kChatRedBagBubbleOther, 0);
    protocol::SendRedBagReq send;
    send.set_jid(kingdom);
    sender.send(SEND_RED_BAG_REQ, send);
    PAGE_ROAD_STEP(sender.waitFor(SEND_RED_BAG_ACK));
    std::pair<int, int> envelope;
    PAGE_ROAD_STEP(e2e.runUntil([&] {
        envelope = ChatRoadLatestBubble(RED_BAG_CHAT_NTF, kChatRedBagBubbleOther, 0);
        return envelope.first > earlier.first;
    }));
    PAGE_ROAD_STEP(ChatRoadSettleAndCheck(e2e));

    // The opening shows for a moment: checked as it shows.
    PAGE_ROAD_STEP(
        PageProbe::press(kChatMainPage, {kChatRoadKingdomWindow, kChatWindowMessageList,
                                         envelope.first, envelope.second, kBubbleButton}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kRedBagShowPage); }));
    PageCheckOpenPages();
    PAGE_ROAD_STEP(e2e.runUntil([] { return !PageProbe::isOpen(kRedBagShowPage); }));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(
        PageProbe::press(kChatMainPage, {kChatRoadKingdomWindow, kChatWindowMessageList,
                                         envelope.first, envelope.second, kBubbleButton}));
    PAGE_ROAD_STEP(e2e.runUntil([] {
        return MiniRankList_GetRankList() && !MiniRankList_GetRankList()->getItems().empty();
    }));
    PAGE_ROAD_STEP(ChatRoadSettleAndCheck(e2e));
}

// A battle's report shared into a private chat: its page's share button, the share's "private
// chat", and the picker of the player's private chats, which lists the one the peer opened.
void shareRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(devserver::chat::ProsodyRunner::shared().ensureStarted());
    PAGE_ROAD_STEP(ChatRoadReady(e2e));
    ChatPeer peer(e2e);
    PAGE_ROAD_STEP(peer.logIn());
    const std::string me = qorex::CChatManager::GetInstance()->GetProperty()->GetChar("JID");
    peer.transport->sendDirect(me, peer.body("Did you see the fight at the river?"));
    PAGE_ROAD_STEP(peer.runUntil([&] {
        return qorex::CChatManager::GetInstance()->GetChatChannel(peer.login.jid()) != nullptr;
    }));
    devserver::mailBattle(e2e.server(), kSeededPlayer, kKleon, kKleonX, kKleonY, 200, 180, 100,
                          true);
    PAGE_ROAD_STEP(
        e2e.runUntil([] { return Mail_GetMailInfo()->GetMailLenByType(COMBAT_REPORT) == 1; }, 600));
    PAGE_ROAD_STEP(TapToCombatReports());
    engine::Widget* row = nullptr;
    PAGE_ROAD_STEP(e2e.runUntil(
        [&] {
            engine::ListView* l =
                UI_GetListView(PageProbe::page(kMailCombatPage), mail::kMailListView);
            row = l && !l->getItems().empty() ? l->getItem(0) : nullptr;
            return row != nullptr;
        },
        300));
    PAGE_ROAD_STEP(PageProbe::press(UI_GetNode(row, kMailCombatRowOpen)));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kMailFightPage); }, 300));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kMailFightPage, kMailFightShare));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kMailSharePage); }, 300));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kMailSharePage, kMailSharePrivate));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            engine::ListView* l = UI_GetListView(PageProbe::page(kChatSharePage), kChatShareList);
            return l && !l->getItems().empty();
        },
        300));
    PAGE_ROAD_STEP(ChatRoadSettleAndCheck(e2e));
    peer.transport->disconnect();
}

// Placements made so by design.
constexpr const char* kPopBarOver =
    "the pop bar opens over the bubbles, above them: a tap on its buttons reaches them, and the "
    "bubble's text under it waits for the bar to close";
constexpr const char* kPopBarOverTop =
    "the pop bar opens at the bubble's mark, moved down into the window when the bubble stands "
    "at its top: it lies over the bubble's head line, text and translate button, whose tap "
    "waits for the bar to close";
constexpr const char* kTranslateTap =
    "a bubble's translate button is a clear tap area over its icon, which the window swaps "
    "between the message as written and translated";
constexpr const char* kTouchThrough =
    "the window's touch-through layer lies clear over the list: a touch on it closes the open "
    "pop-up panels and goes on to the list";
constexpr const char* kPanelCover =
    "while a panel below the input is up (the emoji panel), a clear cover over the list takes "
    "the tap beside it and lowers it";

const PageArea& area() {
    static const PageArea a = {
        "chat",
        {
            {"the chat windows, the private chat and its options", nullptr, windowsRoad},
            {"a red envelope grabbed", nullptr, envelopeRoad},
            {"the emoji panel", nullptr, emojiRoad},
            {"the emoji panel with a red envelope held", holdsEnvelope, heldEnvelopeRoad},
            {"the president's message", presides, presidentRoad},
            {"another president's message", anotherPresides, anotherPresidentRoad},
            {"a battle's report shared into a private chat", nullptr, shareRoad},
            {"another player's own picture", thaliaShowsHerPicture, ownPictureRoad},
            {"a message of emoji alone translated by a tap", nullptr, emojiTranslatedRoad},
        },
        {
            "UI/Chat_Main",
            "UI/Chat_Misc",
            "UI/Chat_Private",
            "UI/Chat_Window",
            "UI/Chat_share",
            "UI/Harvest_Res",
            "UI/UI_Reward_RedBag_Show",
            "UI/ui_ranklist",
        },
        {
            {"UI/Chat_Main",
             "/335/ChatWindow/110/content/1/121/6",
             {FitFault::TextOverButton, FitFault::TextUnderPicture},
             kPopBarOver},
            {"UI/Chat_Private",
             "/991/ChatWindow/110/content/*/121",
             {FitFault::TextOverButton, FitFault::TextUnderPicture, FitFault::ControlCovered,
              FitFault::TapAstray},
             kPopBarOverTop},
            {"UI/Chat_Main",
             "/335/ChatWindow/110/content/*/*/4$",
             {FitFault::BareButton},
             kTranslateTap},
            {"UI/Chat_Private",
             "/991/ChatWindow/110/content/*/*/4$",
             {FitFault::BareButton},
             kTranslateTap},
            {"UI/Chat_Main", "/335/ChatWindow/86/634", {FitFault::BareButton}, kChatRoadInputTap},
            {"UI/Chat_Main", "/336/ChatWindow/86/634", {FitFault::BareButton}, kChatRoadInputTap},
            {"UI/Chat_Main", "/337/ChatWindow/86/634", {FitFault::BareButton}, kChatRoadInputTap},
            {"UI/Chat_Private",
             "/991/ChatWindow/86/634",
             {FitFault::BareButton},
             kChatRoadInputTap},
            {"UI/Chat_Main", "/336/ChatWindow/396", {FitFault::BareButton}, kTouchThrough},
            {"UI/Chat_Main",
             "/335/ChatWindow/396",
             {FitFault::BareButton, FitFault::TapAstray},
             kTouchThrough},
            {"UI/Chat_Main", "/335/ChatWindow/214", {FitFault::BareButton}, kPanelCover},
        },
    };
    return a;
}

const bool registered = PageCheckRegister(area);

TEST(PageCheck, TheChatWindowsPrivateChatAndRedEnvelopes) {
    PageCheckWalk(area());
}

}  // namespace
}  // namespace polis::test::page_check_chat
