// The player's way into the chat page and around its kingdom window, for the page check's roads:
// the city with the chat logged in, the menu bar's chat strip tapped, the window's latest bubbles
// found, and the pages checked once the strip's newest line has slid in and the translations are
// back.
#pragma once

#include "devserver/chat/ProsodyRunner.h"
#include "engine/ScrollView.h"
#include "game/ChatWindowManager.h"
#include "game/Norvath/KZChat/KZChat.h"
#include "game/Norvath/TranslationPool.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/ui/chat/Chat_Main/Chat_Main.h"
#include "game/ui/chat/Chat_Window/Chat_Window.h"
#include "game/ui/chat/Chat_Window_Helper.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CGameLogic.h"
#include "tests/support/ChatPeer.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageCheck.h"
#include "tests/support/PageProbe.h"

#include <memory>
#include <string>
#include <utility>

namespace polis::test {

inline constexpr int kChatRoadKingdomWindow = kChatWindowNodeTags[0];
inline constexpr int kChatRoadBubbleHead = 5;  // a bubble's sender head, which opens the pop bar

// What a chat window's input panel shows that the screen rules name, known to every road that
// opens the window.
inline constexpr const char* kChatRoadInputTap =
    "the input panel's text button is a clear tap area over the edit box that brings the "
    "keyboard up";

inline engine::ListView* ChatRoadKingdomList() {
    return dynamic_cast<engine::ListView*>(
        PageProbe::widget(kChatMainPage, {kChatRoadKingdomWindow, kChatWindowMessageList}));
}

// The latest bubble frame of a kind in a window's list and the sub-bubble that shows it (0, 0:
// none).
inline std::pair<int, int> ChatRoadLatestBubble(const engine::ListView* list, int kind,
                                                int otherTag, int ownTag) {
    if (!list) return {0, 0};
    for (auto it = list->getItems().rbegin(); it != list->getItems().rend(); ++it) {
        auto* frame = dynamic_cast<engine::Widget*>(it->get());
        if (!frame || frame->getUserInt() != kind) continue;
        for (int sub : {otherTag, ownTag}) {
            if (sub == 0) continue;
            engine::Node* b = UI_GetNode(frame, sub);
            if (b && b->isVisible()) return {frame->getTag(), sub};
        }
    }
    return {0, 0};
}

// The same in the kingdom window.
inline std::pair<int, int> ChatRoadLatestBubble(int kind, int otherTag, int ownTag) {
    return ChatRoadLatestBubble(ChatRoadKingdomList(), kind, otherTag, ownTag);
}

// The answers in and, past the pages' own movements, the menu bar's chat strip done sliding its
// newest line in and the messages' translations come back (the translation service answers on
// its own time: a busy machine answers later); then every open page checked.
inline bool ChatRoadSettleAndCheck(EndToEnd& e2e) {
    e2e.runFrames(static_cast<int>(kChatLineMoveSeconds * 30) + 1);
    const bool translated = e2e.runUntil(
        [] { return TranslationPool_QueuedCount() == 0 && TranslationPool_RunningCount() == 0; });
    return PageSettleAndCheck(e2e) && translated;
}

// In the city with the chat logged in and the clouds open.
inline bool ChatRoadReady(EndToEnd& e2e) {
    return e2e.runUntil([] {
        return qorex::CGameLogic::GetInstance()->GetCurrentStateType() ==
                   qorex::enGameState_MainCity &&
               KZChat_IsLoggedIn() && !UI_HasPageLayer("UI/Waiting_connect");
    });
}

// The chat page opened by a tap on the menu bar's chat strip (a tap while the strip slides to a
// new message does nothing: the player taps again).
inline bool ChatRoadTapStrip(EndToEnd& e2e) {
    return e2e.runUntil([] {
        PageProbe::tap(kMainMenuBarPage, {EUIMainMenuBar_ChatStrip, EUIMainMenuBar_ChatTouch});
        return PageProbe::isOpen(kChatMainPage) && PageProbe::page(kChatMainPage)->isVisible();
    });
}

inline bool ChatRoadOpen(EndToEnd& e2e) {
    return ChatRoadReady(e2e) && ChatRoadTapStrip(e2e);
}

// The chat page opened on the kingdom window with Kleon (of VIP level 2: his head shows it)
// logged in to the chat as `peer` and in the kingdom's room; the room's address, or the empty
// text when a step did not come.
inline std::string ChatRoadKingdomWithKleon(EndToEnd& e2e, std::unique_ptr<ChatPeer>& peer) {
    if (!devserver::chat::ProsodyRunner::shared().ensureStarted() || !ChatRoadOpen(e2e)) return {};
    const std::string kingdom = ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_WORLD)->jid;
    peer = std::make_unique<ChatPeer>(e2e, kKleon, "Kleon", 2);
    if (kingdom.empty() || !peer->logIn()) return {};
    peer->transport->joinRoom(kingdom, "gateway|vyr|2001");
    if (!PageProbe::press(kChatMainPage, {kChatMainTabPanel, kChatMainTabs[0].button}) ||
        !ChatRoadKingdomList())
        return {};
    return kingdom;
}

}  // namespace polis::test
