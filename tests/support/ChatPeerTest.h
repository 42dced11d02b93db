// A fixture for end-to-end chat roads: the development server with its chat service, and one
// peer on its own XMPP connection whose events are gathered while the client's frames run.
#pragma once

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/chat/ChatService.h"
#include "devserver/chat/ProsodyRunner.h"
#include "engine/Lookup.h"
#include "game/ChatWindowManager.h"
#include "game/Enum/const.h"
#include "game/Norvath/KZChat/KZChat.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/names/Chat_Main_Names.h"
#include "game/names/Chat_Window_Names.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CGameLogic.h"
#include "qorex/ChatTransport.h"
#include "qorex/Cjson.h"
#include "tests/support/ChatPeer.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace polis::test {

class ChatPeerTest : public ::testing::Test {
  protected:
    // A seeded player of the guest's kingdom, who plays the peer.
    static constexpr int64_t kPeer = ChatPeer::kUser;

    void SetUp() override {
        ASSERT_TRUE(e2e.started());
        if (!devserver::chat::ProsodyRunner::shared().ensureStarted())
            GTEST_SKIP() << "prosody is not installed";
    }

    // The peer's body as a client writes it.
    std::string peerBody(const std::string& text) const {
        return ChatPeerBody(peerLogin.jid(), kPeer, text);
    }

    // The peer logs in to the chat service with the login the server issues it; false when it
    // does not get in.
    bool connectPeer() { return ChatPeerLogIn(e2e, kPeer, *peer, peerLogin, peerEvents); }

    // Runs frames, moving the peer's connection on too, until `done`.
    bool runUntil(const std::function<bool()>& done) {
        return ChatPeerRunUntil(e2e, *peer, peerEvents, done);
    }

    // In the city with the chat logged in and the clouds gone, the chat page opened by a tap on
    // the menu bar's chat strip, its kingdom window shown; false when it does not open.
    bool openChatByTheStrip() {
        if (!runUntil([] {
                return qorex::CGameLogic::GetInstance()->GetCurrentStateType() ==
                           qorex::enGameState_MainCity &&
                       KZChat_IsLoggedIn() && !UI_HasPageLayer("UI/Waiting_connect");
            }))
            return false;
        if (!PageProbe::tap(kMainMenuBarPage, {EUIMainMenuBar_ChatStrip, EUIMainMenuBar_ChatTouch}))
            return false;
        return runUntil([] { return PageProbe::isOpen(kChatMainPage); }) &&
               PageProbe::visible(kChatMainPage, {kChatWindowNodeTags[0], kChatWindowMessageList});
    }

    // The text of a chat strip line of the menu bar (its row `tag`), "" when it shows none.
    static std::string stripLine(int tag) {
        engine::Node* panel =
            PageProbe::widget(kMainMenuBarPage, 260)->getChildByTag(tag)->getChildByTag(225);
        engine::Node* holder = engine::findByTag(panel, 8);
        return holder && !holder->getChildren().empty()
                   ? PageProbe::textOf(holder->getChildren().front().get())
                   : "";
    }

    EndToEnd e2e;
    protocol::ProChatToken peerLogin;
    std::unique_ptr<qorex::ChatTransport> peer = qorex::MakeXmppTransport();
    std::vector<qorex::ChatTransportEvent> peerEvents;
};

}  // namespace polis::test
