// The account area over real loopback sockets and HTTP against the development server: binding a
// guest at the portal and with BIND_REQ (agreed, refused, no answer), the account centre's roles
// with a switch that logs in again as the other role, a new role's server page, and a purchase
// credited and released.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/StoreOrders.h"
#include "engine/Lookup.h"
#include "engine/ScrollView.h"
#include "game/AccountData.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MailConst.h"
#include "game/Enum/const.h"
#include "game/GameRecord.h"
#include "game/Gamelogic/Store.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/login/Login/AccountCentre.h"
#include "game/login/Login/LoginPlatform.h"
#include "game/login/Login/LoginSteps.h"
#include "game/login/LoginAccount.h"
#include "game/ui/mail/Mail_Main_List.h"
#include "game/ui/menubar/MainMenuBar/DiamondShop.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/options/OptionPage/OptionPage.h"
#include "qorex/CAccountData.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMailInfo.h"
#include "qorex/Cjson.h"
#include "qorex/Host.h"
#include "qorex/PlatformBridge.h"
#include "script/KeptGlobals.h"
#include "script/Log.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"
#include "tests/support/PeerClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace polis::test {
namespace {

class AccountEndToEnd : public ::testing::Test {
  protected:
    // Declared first so it outlives the server, whose threads log until it stops.
    script::LogCapture log;  // receipts, tokens and passwords must never reach it
    EndToEnd e2e;

    // The seeded guest "tester" (user 1002, no god yet) logs in and lands on the begin map.
    bool logInAsTester() {
        SetAccountInfo("anonymous", "tester", "tester-secret", "tester-device", 1002);
        SaveGameRecord();
        qorex::Host::instance().start();
        return e2e.runUntil([] { return currentGameState() == qorex::enGameState_BeginMap; }, 3000);
    }

    void platformAnswers(const std::string& userId, const std::string& token) {
        e2e.client().device().SetDeviceInfo(
            nlohmann::json{{"channelId", "facebook"}, {"userId", userId}, {"token", token}}.dump());
    }

    // Binds the guest to a Facebook user; true once a box or the bind's end is there.
    bool bindTo(const std::string& userId) {
        platformAnswers(userId, "fb-token-" + userId);
        const int boxes = MessageBox_GetMessagesLen();
        const int binds = e2e.server().receivedCount(BIND_REQ);
        // What the bind page's platform button ends in once the platform's login is done (the
        // tester is on the begin map, where no page leads to the bind page).
        Login_LinkAcc();
        return e2e.runUntil(
            [&] {
                return MessageBox_GetMessagesLen() != boxes ||
                       e2e.server().receivedCount(BIND_REQ) != binds;
            },
            600);
    }

    static const MessageBoxRecord* lastBox() {
        return MessageBox_GetRecord(MessageBox_GetMessagesLen());
    }

    static engine::ListView* list(const char* page) {
        return UI_GetListView(PageProbe::page(page), 108);
    }

    // The account centre opened as the player page's account entry opens it for an account of
    // a platform, its roles in; its role list (nullptr when the page did not open).
    engine::ListView* openAccountCentre() {
        g_isGuestAcc() = false;  // as after a platform login
        Login_AccountCenterOpen();
        if (!e2e.runUntil([] { return PageProbe::isOpen(kAccountCenterPage); }, 300))
            return nullptr;
        PageProbe::run(0.3);
        return list(kAccountCenterPage);
    }

    static void press(engine::Node* row, int tag) {
        auto* w = dynamic_cast<engine::Widget*>(engine::findByTag(row, tag));
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(PageProbe::press(w));
    }

    // The shop's sign of one order of a package, as a buy tap sends it, until it is answered.
    void signOrder(int packageId, const std::string& productId) {
        protocol::IAPCommonReq req;
        req.set_token(s_GameServerPath().m_token);
        req.set_packageid(packageId);
        req.set_packagecount(1);
        req.set_productid(productId);
        const int signs = e2e.server().receivedCount(IAP_SIGN_REQ);
        Packet_Full(IAP_SIGN_REQ, req);
        ASSERT_TRUE(
            e2e.runUntil([&] { return e2e.server().receivedCount(IAP_SIGN_REQ) > signs; }, 300));
        e2e.runFrames(3);
    }

    // The store stand-in's signature of a receipt, as the server checks it.
    std::string storeSigned(const std::string& receipt) {
        std::string signature;
        e2e.server().run(
            [&] { signature = devserver::storeReceiptSignature(e2e.server().world(), receipt); });
        return signature;
    }
    // The device's report of a paid purchase.
    static nlohmann::json paidCommand(const char* id, const char* product,
                                      const std::string& receipt, const std::string& signature,
                                      const std::string& stamp = "1700000888") {
        return {{"cmd", "googlepay"},      {"productID", product},   {"id", id},
                {"OriginalJson", receipt}, {"Signature", signature}, {"timeStamp", stamp}};
    }

    protocol::LoginInfo lastLoginReq() {
        protocol::LoginInfo info;
        for (const auto& p : e2e.client().sentPackets()) {
            if (p.command == LOGIN_REQ) info.ParsePartialFromString(p.body);
        }
        return info;
    }
};

TEST_F(AccountEndToEnd, AnAgreedBindSendsBindReqAndSwitchesTheRecordToTheNewToken) {
    ASSERT_TRUE(logInAsTester());
    const std::string before = s_GameServerPath().m_token;
    ASSERT_TRUE(bindTo("77"));
    EXPECT_EQ(e2e.server().receivedCount(BIND_REQ), 1);
    EXPECT_NE(s_GameServerPath().m_token, before);
    EXPECT_FALSE(s_GameServerPath().m_token.empty());
    EXPECT_EQ(GetGameRecordConf("accounttype"), "facebook");
    EXPECT_EQ(GetGameRecordConf("account"), "facebook:77");
    EXPECT_EQ(GetGameRecordConf("pwd"), "fb-token-77");
    EXPECT_EQ(GetGameRecordConf("uid"), "1002");
    EXPECT_FALSE(log.contains("fb-token-77"));
    EXPECT_FALSE(log.contains(s_GameServerPath().m_token));
    EXPECT_FALSE(log.contains(before));

    // The bind page's reward comes as the bind reward mail, whose items reach the bag once.
    const auto bindMail = [] {
        qorex::stMailInfo* mails = Mail_GetMailInfo();
        for (int i = 0; i < mails->GetMailLenByType(SYSTEM_REPORT); ++i) {
            const qorex::stMailRecord* m = mails->GetMailByIndex(i, SYSTEM_REPORT);
            if (m && m->GetSubParam()->GetInt("MailType") == SYSTEM_BIND_REWARD) return m;
        }
        return static_cast<const qorex::stMailRecord*>(nullptr);
    };
    ASSERT_TRUE(e2e.runUntil([&] { return bindMail() != nullptr; }, 300));
    const int cards = Util_GetItemCount(110);
    protocol::GetMailAppendReq claim;
    claim.set_mailid(bindMail()->GetSubParam()->GetInt64("MailID"));
    Packet_Full(GET_MAIL_APPEND, claim);  // the mail page's claim (the mail roads play it)
    ASSERT_TRUE(e2e.runUntil([&] { return Util_GetItemCount(110) == cards + 2; }, 300));
}

// The own picture the server keeps is the bound platform account's, at the platform's picture
// address; the head icon page's request is sent here over the socket (the tester stands on the
// begin map, where no page leads to it): a check of the server's rule, not a road.
TEST_F(AccountEndToEnd, OnlyTheBoundAccountsOwnPictureIsKept) {
    ASSERT_TRUE(logInAsTester());
    const auto setIcon = [&](const std::string& avatar) {
        protocol::SetIconMsg ask;
        ask.set_icon(3);
        ask.set_avatar(avatar);
        const int boxes = MessageBox_GetMessagesLen();
        const int acks = e2e.server().receivedCount(SET_USER_ICON_REQ);
        Packet_Full(SET_USER_ICON_REQ, ask);
        EXPECT_TRUE(e2e.runUntil(
            [&] { return e2e.server().receivedCount(SET_USER_ICON_REQ) > acks; }, 300));
        e2e.runFrames(10);
        return MessageBox_GetMessagesLen() == boxes;  // kept: no refusal's box
    };
    const std::string own = "facebook|https://graph.facebook.com/77/picture|1700000000";
    EXPECT_FALSE(setIcon(own));  // not bound yet
    ASSERT_TRUE(PageProbe::dismissBox());
    ASSERT_TRUE(bindTo("77"));
    EXPECT_FALSE(setIcon("facebook|https://graph.facebook.com/78/picture|1700000000"));
    ASSERT_TRUE(PageProbe::dismissBox());
    EXPECT_FALSE(setIcon("facebook|https://elsewhere.example/77/picture|1700000000"));
    ASSERT_TRUE(PageProbe::dismissBox());
    EXPECT_FALSE(setIcon("facebook|https://graph.facebook.com/77/picture|17x"));
    EXPECT_EQ(lastBox()->info, GetGameTextChar("LC_CHAT_role_invalid"));
    ASSERT_TRUE(PageProbe::dismissBox());
    EXPECT_TRUE(setIcon(own));
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetStringParam("Avatar"),
              "https://graph.facebook.com/77/picture|1700000000");
}

TEST_F(AccountEndToEnd, ARefusedBindShowsThePortalsTextAndLogsOut) {
    ASSERT_TRUE(logInAsTester());
    ASSERT_TRUE(bindTo("taken"));
    EXPECT_EQ(e2e.server().receivedCount(BIND_REQ), 0);
    ASSERT_NE(lastBox(), nullptr);
    EXPECT_EQ(lastBox()->info, "This Facebook account already has a player.");
    EXPECT_EQ(GetGameRecordConf("accounttype"), "facebook");
    EXPECT_EQ(GetGameRecordConf("uid"), "0");
    ASSERT_TRUE(PageProbe::pressBox(PageProbe::BoxButton::Only));
    ASSERT_TRUE(e2e.runUntil([] { return currentGameState() == qorex::enGameState_Loading; }, 60));
}

// A bind the portal refuses without a platform account to go to (the session's token is no longer
// the player's, or the platform gave no user id or no token): the box says why with the text of
// the portal's key, its button only closes it, and the player stays the guest in the game.
TEST_F(AccountEndToEnd, ABindWithAStaleTokenOrAnEmptyAccountIsRefusedAndTheGuestStays) {
    ASSERT_TRUE(logInAsTester());
    const struct {
        const char* userId;
        const char* token;
        bool staleSession;
        const char* key;
    } cases[] = {
        {"", "fb-token", false, "LC_OTHER_Bind_invalid"},
        {"88", "", false, "LC_OTHER_Bind_invalid"},
        {"89", "fb-token-89", true, "LC_OTHER_Bind_session_ended"},
    };
    const std::string token = s_GameServerPath().m_token;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        platformAnswers(c.userId, c.token);
        if (c.staleSession) s_GameServerPath().m_token = "a-token-that-ended";
        const int boxes = MessageBox_GetMessagesLen();
        Login_LinkAcc();  // what the bind page's platform button ends in (see bindTo)
        ASSERT_TRUE(e2e.runUntil([&] { return MessageBox_GetMessagesLen() != boxes; }, 600));
        EXPECT_EQ(lastBox()->info, GetGameTextChar(c.key));
        EXPECT_FALSE(lastBox()->info.empty());
        EXPECT_EQ(lastBox()->Type, MessageBoxType_One);
        EXPECT_EQ(e2e.server().receivedCount(BIND_REQ), 0);
        EXPECT_EQ(GetGameRecordConf("accounttype"), "anonymous");
        EXPECT_EQ(GetGameRecordConf("uid"), "1002");
        ASSERT_TRUE(PageProbe::pressBox(PageProbe::BoxButton::Only));
        e2e.runFrames(10);
        EXPECT_EQ(currentGameState(), qorex::enGameState_BeginMap);
        s_GameServerPath().m_token = token;
    }
}

TEST_F(AccountEndToEnd, NoCodeOrStatus500IsNoAnswerAndNothingChanges) {
    ASSERT_TRUE(logInAsTester());
    const std::string token = s_GameServerPath().m_token;
    for (const char* user : {"portal-nocode", "portal-500"}) {
        SCOPED_TRACE(user);
        ASSERT_TRUE(bindTo(user));
        ASSERT_NE(lastBox(), nullptr);
        EXPECT_EQ(lastBox()->info, GetGameTextChar("LC_COMMON_CANT_CONNECT_SERVER_NOTICE"));
        EXPECT_EQ(e2e.server().receivedCount(BIND_REQ), 0);
        EXPECT_EQ(GetGameRecordConf("accounttype"), "anonymous");
        EXPECT_EQ(GetGameRecordConf("uid"), "1002");
        EXPECT_EQ(s_GameServerPath().m_token, token);
    }
}

// The seeded guest in the city: the bar's head, the player page's account entry.
TEST_F(AccountEndToEnd, AGuestsAccountCentreIsTheBindPage) {
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.runUntil([] { return !PageProbe::isOpen(kWaitingPage); }, 600));
    constexpr int kBarHead = 68;  // the player's head in the bar's top panel
    ASSERT_TRUE(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_TopPanel, kBarHead}));
    ASSERT_TRUE(PageProbe::isOpen(kOptionPage));
    constexpr int kAccountEntry = 19;  // in the page's function grid
    ASSERT_TRUE(PageProbe::press(kOptionPage, {EUIUserOption_Grid, kAccountEntry}));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kBindAccPage); }, 300));
    EXPECT_FALSE(PageProbe::isOpen(kAccountCenterPage));
    EXPECT_EQ(e2e.server().receivedCount(GET_ROLE_LIST_REQ), 0);
}

// The tester is on the begin map, where no page leads to the account centre yet: it is opened
// as the player page's account entry opens it.
TEST_F(AccountEndToEnd, ARoleSwitchLogsInAgainAsTheOtherRole) {
    ASSERT_TRUE(logInAsTester());
    engine::ListView* rows = openAccountCentre();
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->getItems().size(), 3u);  // two roles and the new-role row
    EXPECT_EQ(PageProbe::textOf(engine::findByTag(rows->getItem(1), EUIAccountCenter_RoleName)),
              "#1  Cassander");
    press(rows->getItem(1), EUIAccountCenter_SwitchButton);
    ASSERT_NE(lastBox(), nullptr);
    ASSERT_TRUE(PageProbe::pressBox(PageProbe::BoxButton::Right));
    EXPECT_EQ(GetSelectUserID(), 1003);

    const int logins = e2e.server().receivedCount(LOGIN_REQ);
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            return e2e.server().receivedCount(LOGIN_REQ) > logins &&
                   qorex::CAccountData::GetInstance()->GetPlayerUserID() == 1003 &&
                   currentGameState() >= qorex::enGameState_Loading;
        },
        6000));
    const protocol::LoginInfo login = lastLoginReq();
    EXPECT_EQ(login.userid(), 1003);
    EXPECT_EQ(login.serverid(), 1);
    EXPECT_EQ(GetSelectUserID(), 0);  // the login answer clears the choice

    // The role has chosen its god: the login ends in its city, never on the begin map the guest
    // was on before the switch.
    bool beginMap = false;
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            beginMap = beginMap || currentGameState() == qorex::enGameState_BeginMap;
            return currentGameState() == qorex::enGameState_MainCity;
        },
        6000));
    EXPECT_FALSE(beginMap);
    EXPECT_EQ(log.count("loading the begin map"), 1);  // the guest's own login only

    // Logged in as the second role, the account centre still lists both, the second current.
    rows = openAccountCentre();
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->getItems().size(), 3u);
    EXPECT_EQ(rows->getItem(1)->getUserInt64(), 1003);
    EXPECT_TRUE(engine::findByTag(rows->getItem(1), EUIAccountCenter_CurrentMark)->isVisible());
    EXPECT_TRUE(engine::findByTag(rows->getItem(0), EUIAccountCenter_SwitchButton)->isVisible());
}

// The account centre as in the role switch above: the tester is on the begin map.
TEST_F(AccountEndToEnd, TheServerPageOffersANewRoleWhereTheAccountHasNone) {
    ASSERT_TRUE(logInAsTester());
    // The last row, the new role's, leads to the server list.
    engine::ListView* roles = openAccountCentre();
    ASSERT_NE(roles, nullptr);
    ASSERT_FALSE(roles->getItems().empty());
    press(roles->getItems().back().get(), EUIAccountCenter_NewRoleButton);
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kChooseServerPage); }, 300));
    PageProbe::run(0.3);
    engine::ListView* rows = list(kChooseServerPage);
    ASSERT_EQ(rows->getItems().size(), 2u);  // server 3 is not offered
    press(rows->getItem(1), EUIChooseServer_ActionButton);
    ASSERT_TRUE(PageProbe::pressBox(PageProbe::BoxButton::Right));
    EXPECT_EQ(GetSelectServerID(), 2);
    EXPECT_EQ(GetSelectUserID(), 0);
    const int logins = e2e.server().receivedCount(LOGIN_REQ);
    ASSERT_TRUE(e2e.runUntil([&] { return e2e.server().receivedCount(LOGIN_REQ) > logins; }, 6000));

    // The portal started a role there: the login is a new user on server 2, and the next login
    // with no choice is that role again.
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            const int64_t user = account->GetPlayerUserID();
            return user != 0 && user != 1001 && user != 1002 && user != 1003 &&
                   currentGameState() >= qorex::enGameState_Loading;
        },
        6000));
    EXPECT_EQ(account->GetIntParam("HomeServerID"), 2);
    EXPECT_EQ(GetSelectServerID(), 0);

    // The new role's account centre lists the account's two roles and the new one.
    const int64_t newRole = account->GetPlayerUserID();
    // A newcomer there: its login ends on the begin map.
    ASSERT_TRUE(e2e.runUntil(
        [] {
            return currentGameState() == qorex::enGameState_BeginMap &&
                   !PageProbe::isOpen(kWaitingPage);
        },
        6000));
    roles = openAccountCentre();
    ASSERT_NE(roles, nullptr);
    ASSERT_EQ(roles->getItems().size(), 4u);  // three roles and the new-role row
    EXPECT_EQ(roles->getItem(2)->getUserInt64(), newRole);
}

// The portal gives a token only for a role the caller's account holds: another player's user id
// is refused, the client shows the refusal, and the record keeps its own user.
TEST_F(AccountEndToEnd, AnotherAccountsRoleIsRefusedAtThePortal) {
    SetAccountInfo("anonymous", "mallory", "mallory-secret", "mallory-device", 1500);
    SaveGameRecord();
    SetSelectServerID(1);
    SetSelectUserID(1002);  // the tester's role
    qorex::Host::instance().start();
    ASSERT_TRUE(e2e.runUntil(
        [] {
            const MessageBoxRecord* box = lastBox();
            return box && box->info.find("Code: 403") != std::string::npos;
        },
        3000));
    EXPECT_EQ(e2e.server().receivedCount(LOGIN_REQ), 0);
    EXPECT_EQ(GetGameRecordConf("uid"), "1500");
}

// A session token names the role it was issued for: a LOGIN_REQ that claims another user with it
// is refused.
TEST_F(AccountEndToEnd, ALoginAsAnotherUserWithOnesOwnTokenIsRefused) {
    ASSERT_TRUE(logInAsTester());
    protocol::LoginInfo login = lastLoginReq();
    ASSERT_EQ(login.userid(), 1002);
    login.set_userid(1001);
    Packet_Full(LOGIN_REQ, login);  // a forged order: no page sends another user's login
    ASSERT_TRUE(e2e.runUntil([&] { return log.contains("LOGIN_REQ refused"); }, 600));
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetPlayerUserID(), 1002);
}

TEST_F(AccountEndToEnd, APurchaseIsCreditedReportedAndReleased) {
    ASSERT_TRUE(logInAsTester());
    // The run's store prices were asked for already: the list after the purchase opens the shop.
    script::KeptGlobals::instance().keep<bool>(kNeedQueryGlobal) = false;
    e2e.client().device().Clear();
    // The seeded player holds 50 diamonds at the server; the shop has signed the order.
    const double diamonds = 50;
    signOrder(7, "gems_500");
    const std::string receipt = R"({"orderId":"GPA.A1-secret","productId":"gems_500"})";
    std::unique_ptr<qorex::Cjson> paid =
        qorex::Cjson::Create(paidCommand("7", "gems_500", receipt, storeSigned(receipt)).dump());
    Gamelogic_IapFinishReq(*paid);
    const auto removed = [&] {
        for (const std::string& c : e2e.client().device().Commands()) {
            if (c.find("removeReceipt") != std::string::npos) return true;
        }
        return false;
    };
    ASSERT_TRUE(e2e.runUntil(removed, 600));
    const auto commands = e2e.client().device().Commands();
    ASSERT_GE(commands.size(), 2u);
    EXPECT_NE(commands[commands.size() - 2].find(R"("cmd":"paysuc","productID":"gems_500")"),
              std::string::npos);
    EXPECT_EQ(commands.back(), R"({"cmd":"removeReceipt","timeStamp":"1700000888"})");
    EXPECT_EQ(AccountData_GetResNumByType(RES_DIAMOND), diamonds + 500);
    EXPECT_FALSE(log.contains("A1-secret"));

    // Delivered again: released again, credited once.
    e2e.client().device().Clear();
    Gamelogic_IapFinishReq(*paid);
    ASSERT_TRUE(e2e.runUntil(removed, 600));
    EXPECT_EQ(e2e.client().device().Commands().size(), 1u);
    EXPECT_EQ(AccountData_GetResNumByType(RES_DIAMOND), diamonds + 500);
}

// A receipt the store did not sign (made up for an order the shop signed), or one signed for
// another product than the purchase names, is refused: nothing is credited, the player sees the
// refusal once, and the device is told to let it go. The refusals leave the signed order open for
// the genuine receipt. A genuine one naming a package the shop does not sell pays as the package
// of its product; one of a product the shop does not sell is kept on the device for support.
TEST_F(AccountEndToEnd, AForgedReceiptIsRefusedOnceAndReleased) {
    ASSERT_TRUE(logInAsTester());
    const struct {
        const char* product;         // the purchase's
        const char* receiptProduct;  // the receipt's
        const char* order;
        bool storeSignedIt;
    } forged[] = {{"gems_500", "gems_500", "made-up", false},
                  {"gems_500", "gems_9999", "wrong-product", true}};
    int stamp = 1700000900;
    const auto deliver = [&](const char* id, const char* product, const char* receiptProduct,
                             const char* order, bool storeSignedIt) {
        const std::string at = std::to_string(++stamp);
        e2e.client().device().Clear();
        const std::string receipt = std::string(R"({"orderId":")") + order + R"(","productId":")" +
                                    receiptProduct + R"("})";
        const std::string signature = storeSignedIt ? storeSigned(receipt) : "sig";
        Gamelogic_IapFinishReq(
            *qorex::Cjson::Create(paidCommand(id, product, receipt, signature, at).dump()));
        return at;
    };
    for (const auto& f : forged) {
        SCOPED_TRACE(f.order);
        signOrder(7, "gems_500");
        const int boxes = MessageBox_GetMessagesLen();
        const std::string at = deliver("7", f.product, f.receiptProduct, f.order, f.storeSignedIt);
        ASSERT_TRUE(e2e.runUntil([&] { return MessageBox_GetMessagesLen() > boxes; }, 600));
        EXPECT_NE(lastBox()->info.find("The store cannot confirm this purchase."),
                  std::string::npos);
        e2e.runFrames(10);
        EXPECT_EQ(MessageBox_GetMessagesLen(), boxes + 1);
        EXPECT_EQ(
            e2e.client().device().Commands(),
            std::vector<std::string>{R"({"cmd":"removeReceipt","timeStamp":")" + at + R"("})"});
        EXPECT_EQ(AccountData_GetResNumByType(RES_DIAMOND), 50);
    }
    const int boxes = MessageBox_GetMessagesLen();
    deliver("7", "gems_9999", "gems_9999", "GPA.unsold", true);
    ASSERT_TRUE(e2e.runUntil([&] { return MessageBox_GetMessagesLen() > boxes; }, 600));
    EXPECT_NE(lastBox()->info.find("Your purchase is being checked."), std::string::npos);
    e2e.runFrames(10);
    EXPECT_TRUE(e2e.client().device().Commands().empty());
    EXPECT_EQ(AccountData_GetResNumByType(RES_DIAMOND), 50);

    deliver("7", "gems_500", "gems_500", "GPA.genuine", true);
    ASSERT_TRUE(e2e.runUntil([] { return AccountData_GetResNumByType(RES_DIAMOND) == 550; }, 600));
    deliver("8", "gems_500", "gems_500", "GPA.unlisted", true);
    ASSERT_TRUE(e2e.runUntil([] { return AccountData_GetResNumByType(RES_DIAMOND) == 1050; }, 600));
}

// Receipts nobody signed are noted for support only as the last few of their sender, as digests:
// a player sending them without end does not grow the server, and the trimming is logged once.
TEST_F(AccountEndToEnd, RefusedReceiptsAreKeptOnlyTheLastFewAndNeverWhole) {
    ASSERT_TRUE(logInAsTester());
    const auto kept = [&] {
        std::vector<std::string> digests;
        e2e.server().run([&] {
            const auto& refused = e2e.server().world().areaState<devserver::StoreOrders>().refused;
            if (auto it = refused.find(1002); it != refused.end())
                digests.assign(it->second.digests.begin(), it->second.digests.end());
        });
        return digests;
    };
    size_t keptByDefault = 0;
    e2e.server().run([&] {
        keptByDefault = devserver::refusedReceiptsKept(e2e.server().world());
        e2e.server().world().doc("platform")["refusedReceiptsKept"] = 3;
    });
    EXPECT_EQ(keptByDefault, devserver::kRefusedReceiptsKeptDefault);
    std::vector<std::string> sent;
    for (int i = 0; i < 5; ++i) {
        const std::string stamp = std::to_string(1700000950 + i);
        sent.push_back(R"({"orderId":"forged-)" + std::to_string(i) +
                       R"(","productId":"gems_500","padding":")" + std::string(4096, 'x') +
                       R"("})");
        const int finishes = e2e.server().receivedCount(IAP_FINISH_REQ);
        Gamelogic_IapFinishReq(
            *qorex::Cjson::Create(paidCommand("7", "gems_500", sent.back(), "sig", stamp).dump()));
        ASSERT_TRUE(e2e.runUntil(
            [&] { return e2e.server().receivedCount(IAP_FINISH_REQ) > finishes; }, 600));
    }
    const std::vector<std::string> digests = kept();
    ASSERT_EQ(digests.size(), 3u);
    for (const std::string& d : digests) {
        EXPECT_EQ(d.size(), 64u);  // a SHA-256, not the 4 KiB receipt
        for (const std::string& r : sent) EXPECT_EQ(r.find(d), std::string::npos);
    }
    EXPECT_EQ(log.count("sent more than 3 refused receipts"), 1);
    EXPECT_EQ(AccountData_GetResNumByType(RES_DIAMOND), 50);
}

TEST_F(AccountEndToEnd, PushedNotificationsKeepTheAccountCurrentAndAKickLogsOut) {
    ASSERT_TRUE(logInAsTester());
    protocol::SyncResourceInfo res;
    protocol::SimpleRes* wood = res.add_list();
    wood->set_type(RES_WOOD);
    wood->set_amount(12345);
    e2e.server().push(1002, SYNC_RES_NTF, res);
    protocol::KickConnection kick;
    kick.set_action(CONNECT_KICK_ACTION_REPEAT_LOGIN);
    const int boxes = MessageBox_GetMessagesLen();
    e2e.server().push(1002, CONNECT_KICK_NTF, kick);
    ASSERT_TRUE(e2e.runUntil([&] { return MessageBox_GetMessagesLen() > boxes; }, 300));
    EXPECT_EQ(AccountData_GetResNumByType(RES_WOOD), 12345);
    EXPECT_EQ(lastBox()->info, GetGameTextChar("LC_POPBOX_Acc_kickoff_detail1"));
    EXPECT_EQ(currentGameState(),
              qorex::enGameState_BeginMap);  // nothing else until the player confirms
    ASSERT_TRUE(PageProbe::pressBox(PageProbe::BoxButton::Only));
    ASSERT_TRUE(e2e.runUntil([] { return currentGameState() == qorex::enGameState_Loading; }, 60));
}

// The account logged in again elsewhere: the server tells this device, which says so and logs
// out once the player confirms.
TEST_F(AccountEndToEnd, ASecondLoginOfTheAccountElsewhereIsToldToTheFirstDevice) {
    ASSERT_TRUE(logInAsTester());
    const int boxes = MessageBox_GetMessagesLen();
    std::string token;
    e2e.server().run([&] { token = e2e.server().world().issueToken(1002); });
    PeerClient elsewhere(e2e.server());
    ASSERT_TRUE(elsewhere.logInWithToken(token));
    ASSERT_TRUE(e2e.runUntil([&] { return MessageBox_GetMessagesLen() > boxes; }, 300));
    EXPECT_EQ(lastBox()->info, GetGameTextChar("LC_POPBOX_Acc_kickoff_detail1"));
    ASSERT_TRUE(PageProbe::pressBox(PageProbe::BoxButton::Only));
    ASSERT_TRUE(e2e.runUntil([] { return currentGameState() == qorex::enGameState_Loading; }, 60));
}

}  // namespace
}  // namespace polis::test
