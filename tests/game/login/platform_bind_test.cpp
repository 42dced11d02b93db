// Platform logins, the guest choice and the binding of a guest account against a loopback
// portal: a bind with code 0 sends BIND_REQ and switches the record with the new token; another
// code shows the portal's text and logs out; no code or another status is no answer.
#include "engine/Lookup.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/GameRecord.h"
#include "game/Gamelogic/Gamelogic.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/login/Login/AccountCentre.h"
#include "game/login/Login/Login.h"
#include "game/login/Login/LoginPlatform.h"
#include "game/login/Login/LoginSteps.h"
#include "game/login/LoginAccount.h"
#include "qorex/CDataManager.h"
#include "qorex/CHttpClient.h"
#include "qorex/UIConstants.h"
#include "tests/support/LoginFixture.h"
#include "tests/support/PageProbe.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "game/Util/Util.h"
#include "qorex/CGameLogic.h"
#include "qorex/CredentialStore.h"
#include "qorex/PlatformBridge.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

using nlohmann::json;

// Drives Login_LinkAcc, Login_CallBack and the pages' buttons, and checks the outcome in the
// stub's received requests, the packets sent to the game server, the game record and the globals.
// SetUp leaves a saved guest, user 1002 with token session-1, and points the default, release and
// row addresses at the PortalStub. A test first stores the device's answer as JSON, then calls the
// login function that reads it. A portal answer is handled only while runUntil runs frames, so
// results are read after that wait.
class PlatformBind : public ::testing::Test {
  protected:
    LoginFixture login;
    PortalStub portal;

    void SetUp() override {
        // The default and release addresses must be equal, since a difference makes a test build,
        // which takes only the default address. The rows are changed too, so whichever row the
        // choice falls on reaches the stub.
        PortalSettings s = PortalSettings_Get();
        s.defaultUrl = s.releaseUrl = portal.url();
        for (PortalRow& row : s.portals) row.url = portal.url();
        PortalSettings_Apply(s);
        // Chooses again after the settings change, so the current address is taken from the new
        // settings.
        Login_SelectHttpByLocal();
        PageProbe::freshScreen();
        SetAccountInfo("anonymous", "guest1", "guest-secret-1", "device-1", 1002);
        s_GameServerPath().m_token = "session-1";
        // Starts the device's command list empty, because one test compares the whole list.
        login.harness().device().Clear();
    }

    void deviceAnswers(const std::string& channel, const std::string& userId,
                       const std::string& token, const std::string& userName = "") {
        // The login code joins channel and user id with a colon, so facebook and 77 give the
        // account facebook:77. The device id differs from the saved device-1, which shows whether
        // openid was taken from the answer.
        login.harness().device().SetDeviceInfo(json{
            {"channelId", channel},
            {"userId", userId},
            {"token", token},
            {"userName", userName},
            {"deviceID", "device-9"}}.dump());
    }

    // Reading the sent packets does not use them up: a test may count here and then walk the same
    // list for the body.
    int bindRequests() {
        int n = 0;
        for (const auto& p : login.harness().sentPackets()) n += p.command == BIND_REQ ? 1 : 0;
        return n;
    }

    // Binds to Facebook user 77 with the portal answering `reply`; true once it was handled.
    bool bindWith(PortalStub::Reply reply) {
        // The stub's reply and the device's answer must both be in place before Login_LinkAcc,
        // which starts from them.
        portal.answer("bind", std::move(reply));
        deviceAnswers("facebook", "77", "fb-token");
        Login_LinkAcc();
        // True says only that no request is left pending, not that the bind succeeded, so a test
        // still has to check the outcome.
        return login.runUntil([] { return qorex::CHttpClient::GetInstance()->Pending() == 0; });
    }
};

TEST_F(PlatformBind, CodeZeroSendsTheBindRequestAndSwitchesTheRecordWithTheNewToken) {
    ASSERT_TRUE(bindWith({200, R"({"code":0,"msg":"","token":"session-2"})"}));
    const auto sent = portal.received("bind");
    ASSERT_EQ(sent.size(), 1u);
    // Compares the dumped text because nlohmann's == takes 1 and 1.0 as equal, while their dumps
    // differ. The order of the keys below does not matter, as json keeps object keys sorted. The
    // token is still the session's old one.
    EXPECT_EQ(sent[0].dump(), json({{"token", "session-1"},
                                    {"username", "facebook:77"},
                                    {"pwd", "fb-token"},
                                    {"appid", ""},
                                    {"link", 1},
                                    {"user_id", 1002},
                                    {"enter_type", 0}})
                                  .dump());
    // Exactly one packet must exist, or the loop below would leave bind at its defaults or let a
    // later packet merge into the picture.
    ASSERT_EQ(bindRequests(), 1);
    protocol::BindInfo bind;
    for (const auto& p : login.harness().sentPackets()) {
        if (p.command == BIND_REQ) {
            ASSERT_TRUE(bind.ParseFromString(p.body));
        }
    }
    // The packet carries the token of the portal's answer, not the session-1 of the request, so it
    // can be built only after the answer is in.
    EXPECT_EQ(bind.token(), "session-2");
    EXPECT_EQ(bind.username(), "facebook:77");
    EXPECT_EQ(bind.password(), "fb-token");
    // An unset enter type also reads as 0, so its presence is checked along with its value.
    EXPECT_TRUE(bind.has_entertype() && bind.entertype() == 0);
    EXPECT_EQ(s_GameServerPath().m_token, "session-2");
    EXPECT_EQ(GetGameRecordConf("accounttype"), "facebook");
    EXPECT_EQ(GetGameRecordConf("account"), "facebook:77");
    EXPECT_EQ(GetGameRecordConf("pwd"), "fb-token");
    // The user id survives a successful bind: the same player goes on under another account.
    EXPECT_EQ(GetGameRecordConf("uid"), "1002");
    EXPECT_EQ(g_fbUserID(), "77");
}

TEST_F(PlatformBind, AnotherCodeShowsThePortalsTextAndItsButtonLogsOut) {
    ASSERT_TRUE(bindWith({200, R"({"code":2,"msg":"Taken by another player"})"}));
    EXPECT_EQ(bindRequests(), 0);
    const MessageBoxRecord* box = LoginFixture::lastBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->info, "Taken by another player");
    // The record takes the Facebook account on a refusal too, but with uid 0 in place of 1002,
    // while the session token stays as it was.
    EXPECT_EQ(GetGameRecordConf("accounttype"), "facebook");
    EXPECT_EQ(GetGameRecordConf("account"), "facebook:77");
    EXPECT_EQ(GetGameRecordConf("uid"), "0");
    EXPECT_EQ(s_GameServerPath().m_token, "session-1");
    // The button only asks for the new state; frames have to run before it is the current one.
    LoginFixture::press("mid");
    login.harness().runFrames(2);
    EXPECT_EQ(qorex::CGameLogic::GetInstance()->GetCurrentStateType(), qorex::enGameState_Loading);
}

TEST_F(PlatformBind, NoCodeOrAnotherStatusIsNoAnswerAndChangesNothing) {
    // Four different ways to give no answer: JSON without a code, a good body under status 500, an
    // empty body, and text that is not JSON. Where a token is present it is session-3, so an
    // answer taken by mistake would show in m_token.
    const PortalStub::Reply cases[] = {
        {200, R"({"msg":"","token":"session-3"})"},
        {500, R"({"code":0,"token":"session-3"})"},
        {200, ""},
        {200, "not json"},
    };
    for (const auto& reply : cases) {
        // Names the failing case by its body. The boxes of the round before are then removed, so
        // the one found below belongs to this case.
        SCOPED_TRACE(reply.body);
        while (MessageBox_GetMessagesLen() > 0) MessageBox_StepBack();
        ASSERT_TRUE(bindWith(reply));
        EXPECT_EQ(bindRequests(), 0);
        const MessageBoxRecord* box = LoginFixture::lastBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->info, GetGameTextChar("LC_COMMON_CANT_CONNECT_SERVER_NOTICE"));
        EXPECT_EQ(GetGameRecordConf("accounttype"), "anonymous");
        EXPECT_EQ(GetGameRecordConf("uid"), "1002");
        EXPECT_EQ(s_GameServerPath().m_token, "session-1");
    }
}

TEST_F(PlatformBind, APlatformLoginAnswerKeepsSavedValuesForEmptyOnes) {
    qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    // Login answers are taken in the Logo state. SetNextState only asks for it, and UpdateState
    // makes it current.
    logic->SetNextState(qorex::enGameState_Logo);
    logic->UpdateState();
    SetAccountInfo("facebook", "facebook:5", "old-token", "device-1", 1001);
    // User id and token are empty, so account and password must keep facebook:5 and old-token,
    // while the filled device id replaces device-1.
    deviceAnswers("facebook", "", "", "Ari");
    Login_CallBack();
    EXPECT_EQ(GetGameRecordConf("account"), "facebook:5");
    EXPECT_EQ(GetGameRecordConf("pwd"), "old-token");
    EXPECT_EQ(GetGameRecordConf("openid"), "device-9");
    EXPECT_EQ(g_userName(), "Ari");
    EXPECT_EQ(logic->GetNextStateType(), qorex::enGameState_Download);

    // Download has only been asked for and no update has run, so the state is still Logo and a
    // second answer is taken. With its values filled, it replaces the saved ones.
    deviceAnswers("googleplus", "g-1", "g-token");
    Login_CallBack();
    EXPECT_EQ(GetGameRecordConf("accounttype"), "googleplus");
    EXPECT_EQ(GetGameRecordConf("account"), "googleplus:g-1");
    EXPECT_EQ(GetGameRecordConf("pwd"), "g-token");
}

TEST_F(PlatformBind, ALoginAnswerOutsideTheLogoStateChangesNothing) {
    qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    logic->SetNextState(qorex::enGameState_MainCity);
    logic->UpdateState();
    // The answer is complete, so the state alone is the reason that the guest record stays.
    deviceAnswers("facebook", "9", "t");
    Login_CallBack();
    EXPECT_EQ(GetGameRecordConf("accounttype"), "anonymous");
}

TEST_F(PlatformBind, TheGuestButtonKeepsASavedGuestAndReplacesAnyOtherAccount) {
    // Both rounds save the same values except for the type, so the type alone decides whether the
    // account is kept.
    const struct {
        const char* type;
        bool kept;
    } cases[] = {{"anonymous", true}, {"facebook", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        SetAccountInfo(c.type, "someone", "secret", "device-1", 1002);
        // Cleared in each round, or the true left by the first would let the second pass unearned.
        g_isGuestAcc() = false;
        Login_ChannelMainSelect();
        ASSERT_TRUE(PageProbe::isOpen(kChannelSelectMainPage));
        PageProbe::run(0.3);
        ASSERT_TRUE(PageProbe::press(kChannelSelectMainPage, EUIChannelSelect_GuestButton));
        EXPECT_TRUE(g_isGuestAcc());
        EXPECT_EQ(GetGameRecordConf("accounttype"), "anonymous");
        // The saved device id marks the old account: still device-1 means kept, anything else
        // means replaced. Comparing with c.kept checks both directions in one line.
        EXPECT_EQ(GetGameRecordConf("openid") == "device-1", c.kept);
        EXPECT_EQ(qorex::CGameLogic::GetInstance()->GetNextStateType(),
                  qorex::enGameState_Download);
        PageProbe::run(0.5);
    }
}

TEST_F(PlatformBind, TheChannelButtonsAskTheDeviceAndTheReducedBuildHidesGoogle) {
    Login_ChannelMainSelect();
    PageProbe::run(0.3);
    EXPECT_TRUE(PageProbe::visible(kChannelSelectMainPage, EUIChannelSelect_GoogleButton));
    ASSERT_TRUE(PageProbe::press(kChannelSelectMainPage, EUIChannelSelect_FacebookButton));
    // Comparing the whole list also proves that one press sends one command.
    EXPECT_EQ(login.harness().device().Commands(),
              std::vector<std::string>{R"({"cmd":"facebooklogin"})"});
    // The flag tells a login from a bind: it is false from this page and true after the Facebook
    // button of the bind page.
    EXPECT_FALSE(g_isLinkAcc());
    EXPECT_TRUE(PageProbe::isOpen("UI/Waiting_connect"));
    PageProbe::run(0.5);

    // Opens the same page a second time with only the channel changed; the first opening, where
    // Google was visible, is the control.
    qorex::CGameLogic::GetInstance()->SetGameChannelID(qorex::kReducedBuildChannelId);
    Login_ChannelMainSelect();
    PageProbe::run(0.3);
    EXPECT_FALSE(PageProbe::visible(kChannelSelectMainPage, EUIChannelSelect_GoogleButton));
    protocol::FBLoginShowRewardInfo reward;
    // The bind page is opened by this packet, and a message without rewards is enough.
    login.harness().injectPacket(FB_LOGIN_SHOW_REWARD_ACK, reward.SerializeAsString());
    ASSERT_TRUE(PageProbe::isOpen(kBindAccPage));
    EXPECT_FALSE(PageProbe::visible(kBindAccPage, EUIBindAcc_OtherPlatformButton));
    EXPECT_FALSE(PageProbe::visible(kBindAccPage, EUIBindAcc_OtherPlatformLabel));
}

TEST_F(PlatformBind, TheBindPageListsTheRewardItemsTheTableKnows) {
    // Has to come before the packet, since a row is made only for an id found in the item table.
    ASSERT_TRUE(loadShippedTable(DataFileItem));
    protocol::FBLoginShowRewardInfo reward;
    // The table has no 999, so three entries give two rows. Its amount differs from the others, so
    // a row made for it would show as x1 between x2 and x5.
    for (auto [id, amount] : {std::pair{96, 2}, std::pair{999, 1}, std::pair{110, 5}}) {
        protocol::ProItemInfo* item = reward.add_items();
        item->set_id(id);
        item->set_amount(amount);
    }
    login.harness().injectPacket(FB_LOGIN_SHOW_REWARD_ACK, reward.SerializeAsString());
    engine::ListView* list = UI_GetListView(PageProbe::page(kBindAccPage), EUIBindAcc_RewardList);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(PageProbe::textOf(engine::findByTag(list->getItem(0), EUIBindAcc_RowAmount)), "x2");
    EXPECT_EQ(PageProbe::textOf(engine::findByTag(list->getItem(1), EUIBindAcc_RowAmount)), "x5");
    PageProbe::run(0.3);
    ASSERT_TRUE(PageProbe::press(kBindAccPage, EUIBindAcc_FacebookButton));
    EXPECT_TRUE(g_isLinkAcc());
    // The reward notification shows nothing.
    login.harness().injectPacket(FB_LOGIN_REWARD_NTF, reward.SerializeAsString());
    // A second page in this layer would mean that the notification had opened one.
    EXPECT_EQ(PageProbe::openPages(enZorderUI).size(), 1u);
}

}  // namespace
}  // namespace polis::test
