// The share picker against the development server and its chat service: the player shares a
// battle report from its page into a private chat picked from the list of private chats, and the
// share arrives at that peer as a report share whose link opens the server's copy.
#include "game/ui/chat/Chat_Share.h"
#include "CProto1.pb.h"
#include "devserver/Server.h"
#include "devserver/areas/mail.h"
#include "devserver/chat/ChatService.h"
#include "engine/ScrollView.h"
#include "game/Enum/MailConst.h"
#include "game/Enum/const.h"
#include "game/Norvath/KZChat/KZChat.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/ui/chat/Chat_Private.h"
#include "game/ui/mail/MailListPage.h"
#include "game/ui/mail/Mail_Combat_List.h"
#include "game/ui/mail/Mail_Combat_List_Detail_Fight.h"
#include "qorex/CAccountData.h"
#include "qorex/CChatManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/Cjson.h"
#include "tests/support/ChatPeerTest.h"
#include "tests/support/MailRoad.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

using ChatShareEndToEnd = ChatPeerTest;

TEST_F(ChatShareEndToEnd, AReportSharedThroughThePickerArrivesInThePickedPrivateChat) {
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(runUntil([] {
        return qorex::CGameLogic::GetInstance()->GetCurrentStateType() ==
                   qorex::enGameState_MainCity &&
               KZChat_IsLoggedIn() && !UI_HasPageLayer("UI/Waiting_connect");
    }));
    qorex::CChatManager* store = qorex::CChatManager::GetInstance();
    const std::string me = store->GetProperty()->GetChar("JID");
    const int64_t myId = qorex::CAccountData::GetInstance()->GetPlayerUserID();

    // The peer writes first: the player has one private chat.
    ASSERT_TRUE(connectPeer());
    peer->sendDirect(me, peerBody("hello you"));
    ASSERT_TRUE(runUntil([&] { return store->GetChatChannel(peerLogin.jid()) != nullptr; }));

    // A battle report, opened from the mail button, the combat list and its row.
    devserver::mailBattle(e2e.server(), myId, kKleon, kKleonX, kKleonY, 200, 180, 100, true);
    ASSERT_TRUE(runUntil([] { return Mail_GetMailInfo()->GetMailLenByType(COMBAT_REPORT) == 1; }));
    ASSERT_TRUE(TapToCombatReports());
    engine::Widget* row = nullptr;
    ASSERT_TRUE(runUntil([&] {
        engine::ListView* l = UI_GetListView(PageProbe::page(kMailCombatPage), mail::kMailListView);
        row = l && !l->getItems().empty() ? l->getItem(0) : nullptr;
        return row != nullptr;
    }));
    ASSERT_TRUE(PageProbe::press(UI_GetNode(row, kMailCombatRowOpen)));
    ASSERT_TRUE(runUntil([] { return PageProbe::isOpen(kMailFightPage); }));

    // Share, then "private chat": the picker lists the peer's chat; its button sends the share.
    ASSERT_TRUE(PageProbe::press(kMailFightPage, kMailFightShare));
    ASSERT_TRUE(PageProbe::isOpen(kMailSharePage));
    ASSERT_TRUE(PageProbe::press(kMailSharePage, kMailSharePrivate));
    ASSERT_TRUE(runUntil([] { return PageProbe::isOpen(kChatSharePage); }));
    engine::ListView* chats = UI_GetListView(PageProbe::page(kChatSharePage), kChatShareList);
    ASSERT_EQ(chats->getItems().size(), 1u);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(chats->getItem(0), kChatShareRowName)), "Thalia");
    ASSERT_TRUE(PageProbe::press(UI_GetNode(chats->getItem(0), kChatShareRowButton)));
    EXPECT_FALSE(PageProbe::isOpen(kChatSharePage));
    EXPECT_TRUE(PageProbe::isOpen(kChatPrivatePage));

    // The peer gets it from the player, as a report share whose link names the server's copy.
    std::unique_ptr<qorex::Cjson> shared;
    ASSERT_TRUE(runUntil([&] {
        for (const auto& e : peerEvents) {
            if (e.sender != me) continue;
            auto body = qorex::Cjson::Create(e.body);
            if (body && body->GetValueStr("type") == std::to_string(SHARE_MAIL_MESSAGE)) {
                shared = std::move(body);
                return true;
            }
        }
        return false;
    }));
    const std::optional<int64_t> replay =
        Mail_Combat_List_Detail_Fight_ParseShareLink(shared->GetValueStr("ExpandData"));
    ASSERT_TRUE(replay.has_value());
    EXPECT_GT(*replay, 0);
    EXPECT_EQ(shared->GetValueStr("Uid"), std::to_string(myId));
}

}  // namespace
}  // namespace polis::test
