// Chat translation against the development server: a peer writes in the kingdom room in
// English, the guest, set to German with automatic translation on, sees the translation from
// the devserver's proxy in the message and the menu bar's chat strip, and no log line carries
// the portal token.
#include "game/Norvath/Translation.h"
#include "devserver/Server.h"
#include "devserver/chat/ChatService.h"
#include "devserver/chat/ProsodyRunner.h"
#include "engine/Lookup.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/ChatWindowManager.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/Norvath/KZChat/KZChat.h"
#include "game/login/Login/LoginSteps.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/options/UserOption_language/UserOption_language.h"
#include "qorex/CChatManager.h"
#include "qorex/ChatTransport.h"
#include "qorex/Cjson.h"
#include "script/Log.h"
#include "tests/support/ChatPeerTest.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace polis::test {
namespace {

class TranslationEndToEnd : public ChatPeerTest {};

TEST_F(TranslationEndToEnd, APeersKingdomMessageShowsTranslated) {
    script::LogCapture logs;
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(runUntil([] { return KZChat_IsLoggedIn(); }));
    userOption_Language_SetUserSetLanguageName("de");
    qorex::CChatManager* store = qorex::CChatManager::GetInstance();
    EXPECT_EQ(store->GetProperty()->GetInt("AutoTranslate"), 1);
    const std::string kingdom = ChatWindowManager_GetChatWindowInfo(CHANNEL_TAG_WORLD)->jid;

    ASSERT_TRUE(connectPeer());
    peer->joinRoom(kingdom, "gateway|vyr|1002");
    peer->sendRoom(kingdom, peerBody("hello kingdom <3> friends!"));

    ASSERT_TRUE(runUntil([&] {
        const qorex::CChatChannel* room = store->GetChatChannel(kingdom);
        const qorex::CChatMessage* m = room ? room->GetLatestMessage() : nullptr;
        return m && m->GetSubParam()->GetInt("TranslationStatus") == MSG_TRANSLATE_DONE;
    }));
    const qorex::CChatMessage* m = store->GetChatChannel(kingdom)->GetLatestMessage();
    EXPECT_EQ(Chat_Helper_GetChatTextMessage(m, true), "hallo königreich  <3>  freunde!");
    EXPECT_EQ(Chat_Helper_GetChatTextMessage(m, false), "hello kingdom <3> friends!");
    ASSERT_TRUE(runUntil([&] {
        return stripLine(CHANNEL_TAG_WORLD).find("hallo königreich") != std::string::npos;
    }));

    // The guest's own message is not sent for translation.
    const size_t before = peerEvents.size();
    ASSERT_TRUE(Chat_Helper_SendTextMessage(kingdom, "hello all"));
    ASSERT_TRUE(runUntil([&] {
        const qorex::CChatMessage* latest = store->GetChatChannel(kingdom)->GetLatestMessage();
        return peerEvents.size() > before && latest &&
               latest->GetSubParam()->GetChar("Msg") == "hello all";
    }));
    const qorex::CChatMessage* own = store->GetChatChannel(kingdom)->GetLatestMessage();
    EXPECT_EQ(Chat_Helper_GetChatTextMessage(own, true), "hello all");

    // The proxy answers only a portal token that "auth" gave.
    GetTranslation().setConfig("", "", "forged",
                               store->GetProperty()->GetChar("platform_traslate_url"), "", "",
                               "1001", true);
    std::string code;
    bool ok = true;
    GetTranslation().translateText(
        "auto", "de", "hello",
        [&](bool success, const std::string& status, const std::string&, int, const std::string&) {
            ok = success;
            code = status;
        });
    ASSERT_TRUE(runUntil([&] { return !code.empty(); }));
    EXPECT_FALSE(ok);
    EXPECT_EQ(code, "401");

    ASSERT_FALSE(s_GameServerPath().m_token.empty());
    EXPECT_FALSE(logs.contains(s_GameServerPath().m_token));
}

}  // namespace
}  // namespace polis::test
