// The god choice: the list's three cached rows, the detail page's confirm and its request, the
// answer for a first choice (the tutorial goes on) and for a change (the logout, and nothing asked
// after it), and the layouts' tags.
#include "game/ui/temple/Temple_ChooseGod.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/login/LoginAccount.h"
#include "qorex/CAccountData.h"
#include "script/Registry.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include "CProto.pb.h"

#include <gtest/gtest.h>

namespace {

using polis::test::PageProbe;

std::string faithAck(int god, int operate) {
    protocol::FaithInfoNtf ntf;
    ntf.set_id(god);
    ntf.set_operate(operate);
    return ntf.SerializePartialAsString();
}

class ChooseGod : public ::testing::Test {
  protected:
    void SetUp() override {
        PageProbe::freshScreen();
        auto& r = script::Registry::instance();
        r.define<void()>("Cinematic_SelectGod_Recv", [this] { calls.push_back("tutorial"); });
        r.define<void()>("Chat_Helper_DoLogOut", [this] { calls.push_back("logout"); });
    }
    void TearDown() override { PageProbe::freshScreen(); }

    static engine::ListView* list() {
        return dynamic_cast<engine::ListView*>(PageProbe::widget(kTempleChooseGodPage, 1090));
    }
    const MessageBoxRecord* confirmGod(int position) {
        Temple_ChooseGod_OpenGodPage();
        auto* picture =
            dynamic_cast<engine::Widget*>(UI_GetNode(list()->getItem(position - 1), 2001));
        PageProbe::press(picture);
        EXPECT_TRUE(PageProbe::press(kTempleGodDetailPage, 239));
        return MessageBox_GetRecord(MessageBox_GetMessagesLen());
    }

    polis::test::Harness harness;
    std::vector<std::string> calls;
};

TEST_F(ChooseGod, TheListShowsTheThreeGodsFromRowsKeptForTheNextOpening) {
    Temple_ChooseGod_OpenGodPage();
    ASSERT_NE(list(), nullptr);
    ASSERT_EQ(list()->getItems().size(), 3u);
    const engine::Widget* first = list()->getItem(0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(UI_GetNode(list()->getItem(i), 2001)->getName(), std::to_string(i + 1));
    Temple_ChooseGod_Close();
    EXPECT_FALSE(PageProbe::isOpen(kTempleChooseGodPage));
    Temple_ChooseGod_OpenGodPage();
    EXPECT_EQ(list()->getItem(0), first);
    EXPECT_EQ(Temple_ChooseGod_CachedRows(), 3);
    Temple_ChooseGod_PerClear();
    EXPECT_EQ(Temple_ChooseGod_CachedRows(), 0);
}

TEST_F(ChooseGod, TheConfirmSendsTheGodOfTheDetailPageAndCancelSendsNothing) {
    const MessageBoxRecord* box = confirmGod(2);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Temple_ChooseGod_GetSelectedGod(), ARES_ID);
    EXPECT_TRUE(harness.sentAs<protocol::FaithInfoReq>(SET_FAITH_REQ).empty());
    EXPECT_TRUE(PageProbe::isOpen(kTempleGodDetailPage));
    ASSERT_TRUE(box->rightFun);
    box->rightFun(box->rightParams);
    const auto sent = harness.sentAs<protocol::FaithInfoReq>(SET_FAITH_REQ);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id(), ARES_ID);
}

TEST_F(ChooseGod, AFirstChoiceLetsTheTutorialGoOnAndLeavesThePagesOpen) {
    m_isNewBie() = true;
    confirmGod(1);
    harness.injectPacket(SET_FAITH_ACK, faithAck(APOLLO_ID, FIRST_SET_FAITH));
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetIntParam("GodID"), APOLLO_ID);
    EXPECT_FALSE(m_isNewBie());
    EXPECT_EQ(calls, std::vector<std::string>{"tutorial"});
    EXPECT_TRUE(PageProbe::isOpen(kTempleChooseGodPage));
    EXPECT_TRUE(PageProbe::isOpen(kTempleGodDetailPage));

    // A god id of 0 is stored and leaves the newbie flag alone.
    m_isNewBie() = true;
    harness.injectPacket(SET_FAITH_ACK, faithAck(0, FIRST_SET_FAITH));
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetIntParam("GodID"), 0);
    EXPECT_TRUE(m_isNewBie());
}

TEST_F(ChooseGod, AChangeOfGodLogsOutAndAsksNothingAfter) {
    qorex::CAccountData::GetInstance()->SetIntParam("GodID", APOLLO_ID);
    confirmGod(3);
    harness.clearSentPackets();
    harness.injectPacket(SET_FAITH_ACK, faithAck(ATHENA_ID, RESET_FAITH));
    EXPECT_EQ(calls, std::vector<std::string>{"logout"});
    EXPECT_FALSE(PageProbe::isOpen(kTempleChooseGodPage));
    EXPECT_FALSE(PageProbe::isOpen(kTempleGodDetailPage));
    harness.runFrames(3);
    EXPECT_TRUE(harness.sentAs<protocol::RunePageReq>(GET_RUNE_PAGE_REQ).empty());
}

TEST(TempleLayouts, EveryTagResolvesToItsKind) {
    PageProbe::expectLayoutKinds(kTempleChooseGodPage, {{{1000, 30}, "Button"},
                                                        {{1000, 1001}, "Text"},
                                                        {{1090}, "ListView"},
                                                        {{2000, 2001}, "Button"}});
    PageProbe::expectLayoutKinds(kTempleGodDetailPage, {{{1000, 30}, "Button"},
                                                        {{2001}, "Button"},
                                                        {{239, 240}, "Text"},
                                                        {{494, 495}, "ImageView"},
                                                        {{494, 496}, "Text"},
                                                        {{494, 497}, "Text"},
                                                        {{494, 499}, "Text"}});
}

}  // namespace
