// Shares of battle reports into a public tab, as the mail pages reach them by name: a bound tab
// gets one message with the report's link and one tip; an unbound tab gets nothing.
#include "game/Enum/const.h"
#include "game/UISystem/TipsManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "script/Registry.h"
#include "tests/game/chat/ChatFixture.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <string>

namespace polis::test {
namespace {

class ChatShare : public ChatTest {
  protected:
    bool share(int tag, const std::string& link, const std::string& text) {
        return script::Registry::instance().call<void(int, const std::string&, const std::string&)>(
            "Chat_Helper_ShareMail2PublicChannel", tag, link, text);
    }
};

TEST_F(ChatShare, AReportSharedByNameGoesIntoTheBoundTabWithOneTip) {
    logIn();
    token(kKingdom, "");  // no alliance: the alliance tab is unbound
    harness.runFrames(1);
    wire->sent.clear();
    UI_ClosePageLayerByName(kTipsPage);

    ASSERT_TRUE(share(CHANNEL_TAG_CLUB, "Atta VS Defo#555", "look"));
    ASSERT_TRUE(share(CHANNEL_TAG_CUSTOM, "Atta VS Defo#555", "look"));
    EXPECT_TRUE(wire->sent.empty());
    EXPECT_FALSE(PageProbe::isOpen(kTipsPage));

    ASSERT_TRUE(share(CHANNEL_TAG_WORLD, "Atta VS Defo#555", "look"));
    ASSERT_EQ(wire->sent.size(), 1u);
    EXPECT_EQ(wire->sent[0].kind, "room");
    EXPECT_EQ(wire->sent[0].to, kKingdom);
    const auto body = qorex::Cjson::Create(wire->sent[0].body);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetValueStr("type"), std::to_string(SHARE_MAIL_MESSAGE));
    EXPECT_EQ(body->GetValueStr("ExpandData"), "Atta VS Defo#555");
    EXPECT_EQ(body->GetValueStr("Msg"), "look");
    EXPECT_TRUE(PageProbe::isOpen(kTipsPage));
}

}  // namespace
}  // namespace polis::test
