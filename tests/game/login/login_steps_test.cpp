// The login's steps against a loopback portal: the "auth" body under the four rules of server and
// user, the gate taken from the answer (proxy or source address, region, default gate, error 2),
// code "480", the LOGIN_REQ fields, and connect failures and a silent server that end in the
// connect-failure box instead of a wait without end.
#include "CProto.pb.h"
#include "game/Enum/Cmd.h"
#include "game/GameRecord.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/login/Login/LoginSteps.h"
#include "game/login/LoginAccount.h"
#include "qorex/CGameLogic.h"
#include "qorex/CHttpClient.h"
#include "qorex/CQXUtils.h"
#include "qorex/ClientSink.h"
#include "qorex/PlatformBridge.h"
#include "tests/support/LoginFixture.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

using nlohmann::json;

json gateEntry(const std::string& iso, const std::string& proxy, const std::string& src) {
    return {{"iso_code", iso},
            {"proxy_ip", proxy},
            {"proxy_port", "7001"},
            {"src_ip", src},
            {"src_port", "7002"}};
}

json goodAuth() {
    return {{"user_id", 900},
            {"account", "acc"},
            {"pwd", "secret"},
            {"server_id", 3},
            {"code", "0"},
            {"msg", ""},
            {"token", "tok"},
            {"gate_ip", "10.0.0.9"},
            {"gate_port", "7100"},
            {"net_proxy_list", json::array({gateEntry("cn", "1.1.1.1", "2.2.2.2"),
                                            gateEntry("en", "3.3.3.3", "4.4.4.4")})}};
}

class LoginSteps : public ::testing::Test {
  protected:
    LoginFixture login;
    PortalStub portal;

    void SetUp() override {
        PortalSettings s = PortalSettings_Get();
        s.defaultUrl = s.releaseUrl = portal.url();
        for (PortalRow& row : s.portals) row.url = portal.url();
        s.serverId = 0;
        PortalSettings_Apply(s);
        qorex::CQXUtils::SetDeviceLanguage(0);
        portal.answerJson("auth", goodAuth());
    }
    // Enters the steps and sends "auth"; true when its answer has been handled.
    bool authenticate() {
        Login_StartLogin();
        Login_SelectHttpByLocal();
        Login_LoginRun();
        return login.runUntil([] { return qorex::CHttpClient::GetInstance()->Pending() == 0; });
    }
    json lastAuth() const {
        auto bodies = portal.received("auth");
        return bodies.empty() ? json() : bodies.back();
    }
    protocol::LoginInfo lastLoginReq() {
        protocol::LoginInfo info;
        for (const auto& p : login.harness().sentPackets()) {
            if (p.command == LOGIN_REQ) info.ParsePartialFromString(p.body);
        }
        return info;
    }
};

struct AuthRule {
    const char* name;
    std::string type;
    int64_t recordUser;
    int selectServer;
    int64_t selectUser;
    int portalServer;
    int wantServer;
    int64_t wantUser;
};

TEST_F(LoginSteps, AuthNamesServerAndUserByTheFourRules) {
    const AuthRule rules[] = {
        {"a guest without a user names the portal's server", "anonymous", 0, 0, 0, 6, 6, 0},
        {"a role switch names the selected user", "anonymous", 55, 12, 900, 6, 0, 900},
        {"a new role names the selected server", "anonymous", 55, 12, 0, 6, 12, 0},
        {"otherwise neither", "facebook", 55, 0, 0, 6, 0, 0},
    };
    for (const AuthRule& r : rules) {
        SCOPED_TRACE(r.name);
        SetAccountInfo(r.type, "acc", "pw", "open-1", r.recordUser);
        SetSelectServerID(r.selectServer);
        SetSelectUserID(r.selectUser);
        PortalSettings s = PortalSettings_Get();
        s.serverId = r.portalServer;
        s.releaseUrl = "https://release.example/";  // a test build: the default and its server
        PortalSettings_Apply(s);
        ASSERT_TRUE(authenticate());
        const json body = lastAuth();
        EXPECT_EQ(body.value("server_id", -1), r.wantServer);
        EXPECT_EQ(body.value("user_id", int64_t{-1}), r.wantUser);
        EXPECT_EQ(body.value("username", ""), "acc");
        EXPECT_EQ(body.value("locale", ""), "en");
        EXPECT_EQ(body.value("open_udid", ""), "open-1");
    }
}

TEST_F(LoginSteps, AFirstStartMakesAndStoresAGuestBeforeAuth) {
    ASSERT_EQ(GetAccountInfo().accountType, "none");
    ASSERT_TRUE(authenticate());
    const json body = lastAuth();
    EXPECT_EQ(body.value("user_id", -1), 0);
    EXPECT_FALSE(body.value("open_udid", "").empty());
    const GameAccountInfo stored = GetAccountInfo();
    EXPECT_EQ(stored.accountType, "anonymous");
    EXPECT_EQ(stored.account, "acc");
    EXPECT_EQ(stored.userId, 900);
    EXPECT_EQ(GetServerID(), 3);
    EXPECT_EQ(m_LoginStep(), enLogin_Connect);
}

TEST_F(LoginSteps, TheGateIsTheRegionsProxyOrItsSourceWithTheSwitch) {
    ASSERT_TRUE(authenticate());
    EXPECT_EQ(s_GameServerPath().m_ip, "3.3.3.3");
    EXPECT_EQ(s_GameServerPath().m_port, 7001);
    EXPECT_EQ(s_GameServerPath().m_token, "tok");
    m_bUseSrcServerIP() = true;
    ASSERT_TRUE(authenticate());
    EXPECT_EQ(s_GameServerPath().m_ip, "4.4.4.4");
    EXPECT_EQ(s_GameServerPath().m_port, 7002);
}

TEST_F(LoginSteps, GatesOfAnotherRegionGiveTheDefaultGate) {
    json answer = goodAuth();
    answer["net_proxy_list"] = json::array({gateEntry("cn", "1.1.1.1", "2.2.2.2")});
    portal.answerJson("auth", answer);
    ASSERT_TRUE(authenticate());
    EXPECT_EQ(s_GameServerPath().m_ip, "10.0.0.9");
    EXPECT_EQ(s_GameServerPath().m_port, 7100);
    EXPECT_TRUE(s_GameServerPath().m_bHasGetPath);
}

TEST_F(LoginSteps, ATokenWithoutAnyGateIsErrorTwo) {
    json answer = goodAuth();
    answer["net_proxy_list"] = json::array();
    answer["gate_ip"] = "";
    answer["code"] = "7";
    portal.answerJson("auth", answer);
    ASSERT_TRUE(authenticate());
    ASSERT_NE(LoginFixture::lastBox(), nullptr);
    EXPECT_EQ(LoginFixture::lastBox()->info, "Err: 2 Code: 7");
    EXPECT_EQ(LoginFixture::lastBox()->rightStr, "Retry");
    EXPECT_EQ(login.harness().device().Commands().back(), R"({"cmd":"logout"})");
    EXPECT_EQ(m_LoginStep(), enLogin_HttpWaiting);
}

// A stored account the portal refuses: the failure box with the refusal's text, which stands
// as the login's refusal until a retry is let in.
TEST_F(LoginSteps, ARefusedAccountShowsTheFailureBoxAndStandsUntilAnAuthSucceeds) {
    SetAccountInfo("anonymous", "guest1", "old-secret", "open-1", 1004);
    portal.answerJson("auth", {{"code", "403"}, {"msg", "LC_COMMON_Cannot_login_text2_X"}});
    ASSERT_TRUE(authenticate());
    const MessageBoxRecord* box = LoginFixture::lastBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Type, MessageBoxType_Two);
    EXPECT_EQ(box->info.rfind("Err: 2 Code: 403\n", 0), 0u) << box->info;
    EXPECT_EQ(box->leftStr, "Cancel");
    EXPECT_EQ(box->rightStr, "Retry");
    EXPECT_EQ(Login_GetAuthRefusal(), box->info);
    EXPECT_EQ(GetAccountInfo().account, "guest1");  // the refused account is not forgotten

    portal.answerJson("auth", goodAuth());
    box->rightFun({});
    ASSERT_TRUE(login.runUntil([] { return qorex::CHttpClient::GetInstance()->Pending() == 0; }));
    EXPECT_EQ(Login_GetAuthRefusal(), "");
    EXPECT_EQ(m_LoginStep(), enLogin_Connect);
}

TEST_F(LoginSteps, AStatusOtherThan200IsErrorOneAndNothingIsStored) {
    portal.answerJson("auth", goodAuth(), 500);
    ASSERT_TRUE(authenticate());
    ASSERT_NE(LoginFixture::lastBox(), nullptr);
    EXPECT_EQ(LoginFixture::lastBox()->info, "Err: 1 Code: ");
    EXPECT_NE(GetAccountInfo().account, "acc");
}

TEST_F(LoginSteps, Code480SignsOutAndOffersOnlyTheLogout) {
    json answer = goodAuth();
    answer["code"] = "480";
    portal.answerJson("auth", answer);
    ASSERT_TRUE(authenticate());
    const MessageBoxRecord* box = LoginFixture::lastBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Type, MessageBoxType_One);
    EXPECT_EQ(box->info, "Could not connect to the server. Check your network and try again.");
    EXPECT_EQ(login.harness().device().Commands().back(), R"({"cmd":"logout"})");
    EXPECT_NE(m_LoginStep(), enLogin_Connect);
}

TEST_F(LoginSteps, LoginReqCarriesTheRecordAndLeavesTheDeviceTailUnsetWithoutDeviceInfo) {
    ASSERT_TRUE(authenticate());
    Login_Login();
    const protocol::LoginInfo req = lastLoginReq();
    EXPECT_EQ(req.accounttype(), 1);
    EXPECT_EQ(req.token(), "tok");
    EXPECT_EQ(req.username(), "acc");
    EXPECT_EQ(req.ip(), "unknow");
    EXPECT_EQ(req.cltversion(), "1");
    EXPECT_EQ(req.osversion(), "unknow");
    EXPECT_EQ(req.devicename(), "unknow");
    EXPECT_EQ(req.locale(), "1");
    EXPECT_EQ(req.invalidusername(), "default");
    EXPECT_EQ(req.platformid(), 0);
    EXPECT_EQ(req.userid(), 900);
    EXPECT_EQ(req.mode(), 1);
    EXPECT_EQ(req.serverid(), 0);
    EXPECT_EQ(req.deviceidtype(), 1);
    EXPECT_FALSE(req.has_proxypriority());
    EXPECT_FALSE(req.has_bundleid());
    EXPECT_FALSE(req.has_thirdpartdeviceid());
}

TEST_F(LoginSteps, DeviceInformationFillsTheTailAndTheAdvertisingIdIsTheOpenId) {
    login.harness().device().SetDeviceInfo(
        R"({"adid":"ad-7","deviceID":"dev-1","osversion":"14","brand":"Acme","bundleID":"b",
            "macaddress":"m","nettype":"wifi","channel":"c","androidID":"a","country":"GR",
            "appsFlyerId":"af"})");
    SetAccountInfo("anonymous", "acc", "pw", "open-1", 55);
    SetSelectServerID(12);
    SetSelectUserID(900);
    ASSERT_TRUE(authenticate());
    EXPECT_EQ(lastAuth().value("open_udid", ""), "ad-7");
    EXPECT_EQ(lastAuth().value("device_id", ""), "dev-1");
    Login_Login();
    const protocol::LoginInfo req = lastLoginReq();
    EXPECT_EQ(req.openudid(), "ad-7");
    EXPECT_EQ(req.deviceid(), "dev-1");
    EXPECT_EQ(req.osversion(), "14");
    EXPECT_EQ(req.devicename(), "Acme");
    EXPECT_EQ(req.localecountry(), "GR");
    EXPECT_EQ(req.thirdpartdeviceid(), "af");
    EXPECT_EQ(req.userid(), 900);
    EXPECT_EQ(req.serverid(), 12);
}

TEST_F(LoginSteps, ConnectFailuresCycleThroughTheGatesThenGiveUp) {
    json answer = goodAuth();
    answer["gate_port"] = "";
    answer["gate_ip"] = "";
    answer["net_proxy_list"] = json::array({gateEntry("en", "3.3.3.3", "4.4.4.4")});
    portal.answerJson("auth", answer);
    ASSERT_TRUE(authenticate());
    ASSERT_EQ(s_GameServerPath().m_ip, "3.3.3.3");
    // The one entry failed; no default gate has a port: the box that only logs out.
    Login_SocketConnectFailed();
    const MessageBoxRecord* box = LoginFixture::lastBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->info, "No server is open for you right now. Please try again later.");
    EXPECT_FALSE(Login_CheckHasServerPath());
}

TEST_F(LoginSteps, NoLoginAnswerEndsInTheConnectFailureBoxWithItsRetry) {
    Login_SelectHttpByLocal();
    qorex::CGameLogic::GetInstance()->SetNextState(qorex::enGameState_Login);
    // auth, the (virtual) connect, then LOGIN_REQ, and no answer from the server
    ASSERT_TRUE(login.runUntil([&] { return lastLoginReq().token() == "tok"; }));
    login.harness().advance(PortalSettings_Get().loginAnswerTimeoutMs + 100);
    const MessageBoxRecord* box = LoginFixture::lastBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->info, "Could not connect to the server. Check your network and try again.");
    EXPECT_EQ(box->title, "Network error");
    LoginFixture::press("right");
    EXPECT_EQ(m_LoginStep(), enLogin_Connect);
}

// A refused LOGIN_REQ ends the wait for the login's answers: its boxes are all the player sees,
// the time-out adds none.
TEST_F(LoginSteps, ARefusedLoginEndsTheAnswerWait) {
    Login_SelectHttpByLocal();
    qorex::CGameLogic::GetInstance()->SetNextState(qorex::enGameState_Login);
    ASSERT_TRUE(login.runUntil([&] { return lastLoginReq().token() == "tok"; }));
    protocol::CommonAckInfo ack;
    ack.set_api(LOGIN_REQ);
    ack.set_code(5);
    ack.set_msg("refused");
    const int before = MessageBox_GetMessagesLen();
    login.harness().injectPacket(COMMON_ACK, ack.SerializeAsString());
    const int boxes = MessageBox_GetMessagesLen();
    EXPECT_EQ(boxes, before + 1);  // the login-failure box alone
    login.harness().advance(PortalSettings_Get().loginAnswerTimeoutMs + 100);
    EXPECT_EQ(MessageBox_GetMessagesLen(), boxes);
}

// A guest's answer need not name an account: the token and the gate make the success.
TEST_F(LoginSteps, AGuestAnswerWithoutAnAccountNameSucceeds) {
    json answer = goodAuth();
    answer["account"] = "";
    portal.answerJson("auth", answer);
    ASSERT_TRUE(authenticate());
    EXPECT_EQ(m_LoginStep(), enLogin_Connect);
    EXPECT_EQ(LoginFixture::lastBox(), nullptr);
}

// A portal whose address the client refuses (plain HTTP off the loopback) is a portal that gave
// no answer: the box offers cancel and a retry, which goes to the next portal.
TEST_F(LoginSteps, ARefusedPortalAddressShowsTheNoAnswerBoxAndItsRetry) {
    PortalSettings s = PortalSettings_Get();
    s.defaultUrl = s.releaseUrl = "http://portal.example/";
    for (PortalRow& row : s.portals) row.url = "http://portal.example/";
    PortalSettings_Apply(s);
    Login_StartLogin();
    Login_SelectHttpByLocal();
    Login_LoginRun();
    const MessageBoxRecord* box = LoginFixture::lastBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->info, "Could not connect to the server. Check your network and try again.");
    EXPECT_EQ(box->leftStr, "Cancel");
    const int row = m_curUseHttpData().usedUrlTableIndex;
    LoginFixture::press("right");
    EXPECT_NE(m_curUseHttpData().usedUrlTableIndex, row);
}

// Answers above 16 MB are dropped whether or not they announce their length.
TEST_F(LoginSteps, AnOversizedAnswerIsNoAnswer) {
    const std::string huge = "{\"pad\":\"" + std::string(17u * 1024 * 1024, 'x') + "\"}";
    for (bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "chunked" : "with a length");
        portal.answer("auth", {200, huge, chunked});
        ASSERT_TRUE(authenticate());
        const MessageBoxRecord* box = LoginFixture::lastBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->info, "Could not connect to the server. Check your network and try again.");
    }
}

}  // namespace
}  // namespace polis::test
