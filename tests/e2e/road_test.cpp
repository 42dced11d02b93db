// The road from start to play over real loopback sockets and HTTP: a first start on an English
// device taps enter as a guest, passes the update check, the base loading, "auth", the gate and
// LOGIN_REQ with its answers, and loads its own new city's opening; the record is written without
// the password, which only the credential store holds, and the heartbeat is answered.
#include "game/Enum/Cmd.h"
#include "game/GameRecord.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/Util/Util.h"
#include "game/gamestate/logostate.h"
#include "game/login/Login/LoginSteps.h"
#include "qorex/CAccountData.h"
#include "qorex/CGameLogic.h"
#include "qorex/CredentialStore.h"
#include "qorex/Host.h"
#include "qorex/LocalFiles.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace polis::test {
namespace {

void startClient() {
    qorex::Host::instance().start();
}

TEST(Road, ANewGuestGoesFromLogoToTheOpeningAsAPlayerOfItsOwn) {
    EndToEnd::Options options;
    options.asNewGuest = true;
    EndToEnd e2e(options);
    ASSERT_TRUE(e2e.started());
    startClient();
    e2e.client().runFrames(2);
    ASSERT_EQ(currentGameState(), qorex::enGameState_Logo);
    ASSERT_TRUE(PageProbe::isOpen(kSplashPage));  // a first start waits for the tap
    e2e.client().runFrames(10);
    ASSERT_EQ(currentGameState(), qorex::enGameState_Logo);
    PageProbe::run(0.3);
    ASSERT_TRUE(PageProbe::tap(kSplashPage, kSplashEnter));

    // A newcomer: a new city, no god yet, so the login loads the opening's begin map.
    ASSERT_TRUE(
        e2e.runUntil([] { return currentGameState() == qorex::enGameState_BeginMap; }, 3000));
    EXPECT_EQ(e2e.server().receivedCount(LOGIN_REQ), 1);
    const int64_t me = qorex::CAccountData::GetInstance()->GetPlayerUserID();
    EXPECT_GT(me, kSeededPlayer);
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetStringParam("Name"),
              "Guest" + std::to_string(me));

    // The record on disk names the guest; its password is in the credential store only.
    const auto record = qorex::ReadLocalFile(kGameRecordFile);
    ASSERT_TRUE(record.has_value());
    const std::string account =
        nlohmann::json::parse(*record, nullptr, false).value("account", std::string());
    int64_t holder = 0;
    e2e.server().run([&] {
        if (const devserver::Account* a = e2e.server().world().findAccount(account))
            holder = a->userId;
    });
    EXPECT_EQ(account.rfind("guest", 0), 0u) << account;
    EXPECT_EQ(holder, me) << "the record names the account the portal made for the guest";
    EXPECT_NE(record->find("\"uid\":\"" + std::to_string(me) + "\""), std::string::npos);
    const std::string secret = qorex::CCredentialStore::GetInstance()->Get("pwd").value_or("");
    EXPECT_EQ(secret.size(), 32u) << "the guest's password is the portal's random secret";
    EXPECT_EQ(record->find(secret), std::string::npos);

    // The heartbeat: TIME_REQ is answered with the server's clock.
    const int64_t serverNow = e2e.server().nowMs();
    Packet_Cmd(TIME_REQ);
    ASSERT_TRUE(e2e.runUntil(
        [&] { return qorex::CGameLogic::GetInstance()->GetServerTimeT() == serverNow; }, 300));
}

// A device that stores the seeded player's account goes on without a tap, to that player's city.
TEST(Road, ASeededPlayersDeviceGoesOnWithoutATapToItsCity) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    startClient();
    ASSERT_TRUE(
        e2e.runUntil([] { return currentGameState() == qorex::enGameState_MainCity; }, 3000));
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetPlayerUserID(), kSeededPlayer);
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetStringParam("Name"), "Lysander");
    EXPECT_FALSE(PageProbe::visible(kSplashPage, kSplashEnter));
}

// The seeded user 1002 has chosen no god yet: a newbie, whose login loads the begin map.
TEST(Road, ASecondStartOfANewbieGuestGoesOnWithoutATapToTheBeginMap) {
    EndToEnd e2e;
    SetAccountInfo("anonymous", "tester", "tester-secret", "tester-device", 1002);
    SaveGameRecord();
    startClient();
    ASSERT_TRUE(
        e2e.runUntil([] { return currentGameState() == qorex::enGameState_BeginMap; }, 3000));
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetPlayerUserID(), 1002);
    EXPECT_FALSE(PageProbe::visible(kSplashPage, kSplashEnter));
}

TEST(Road, ASocketLostBeforeTheLoginAnswersEndsInTheRetryBox) {
    EndToEnd e2e;
    SetAccountInfo("anonymous", "tester", "tester-secret", "tester-device", 1002);
    // The game server closes every connection the moment it is made; set before the client
    // starts, so no login can finish first however the threads are scheduled.
    e2e.server().setCloseOnAccept(true);
    startClient();
    ASSERT_TRUE(e2e.runUntil([&] { return MessageBox_GetMessagesLen() > 0; }, 3000));
    EXPECT_EQ(currentGameState(), qorex::enGameState_Login);
    EXPECT_NE(MessageBox_GetRecord(MessageBox_GetMessagesLen())->rightFun, nullptr);
}

}  // namespace
}  // namespace polis::test
