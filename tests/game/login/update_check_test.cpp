// The update check against a loopback portal: the request's body, the three roads of the answer,
// the box without an answer whose retry moves to the next portal, a time-out that ends in the
// same box, the maintenance flag of each answer, the bulletin page and the size text.
#include "game/GameRecord.h"
#include "game/gamestate/downloadstate.h"
#include "game/login/LoginAccount.h"
#include "qorex/CGameLogic.h"
#include "qorex/CHttpClient.h"
#include "qorex/CQXUtils.h"
#include "tests/support/LoginFixture.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

// Sends the version check to a PortalStub and follows the answer to the end of the download step,
// a message box or the bulletin page. A test sets the stub's answer, calls
// gamestate_downloadSendRequest, and waits with answered() before it reads the download state, the
// view or the last box. Pressing a box's button or the page's confirm then shows where that road
// leads. The tests after the fixture's own check plain functions and need no portal.
class UpdateCheck : public ::testing::Test {
  protected:
    LoginFixture login;
    PortalStub portal;

    void SetUp() override {
        PortalSettings s = PortalSettings_Get();
        s.defaultUrl = s.releaseUrl = portal.url();
        // The rows lead to the stub as well, so a retry that moves on to another row still reaches
        // it.
        for (PortalRow& row : s.portals) row.url = portal.url();
        PortalSettings_Apply(s);
        Login_SelectHttpByLocal();
    }
    // Call it after sending: with nothing pending the condition already holds and no answer is
    // waited for.
    bool answered() {
        return login.runUntil([] { return qorex::CHttpClient::GetInstance()->Pending() == 0; });
    }
    static int downloadState() { return qorex::CGameLogic::GetInstance()->GetDownloadState(); }
};

TEST_F(UpdateCheck, SendsChannelAndLanguageAndGoesStraightOnWithoutTheDownloader) {
    portal.answerJson("checkversion", {{"minver", "3"}, {"version", "7"}});
    // Channel 5 and language 1 go into the body; version 4 does not, and is compared on the client
    // with the answer's minver. As 4 is not below 3, the check passes, and the newer version 7
    // does not hold it back.
    gamestate_downloadSendRequest(5, "4", 1);
    ASSERT_TRUE(answered());
    const auto bodies = portal.received("checkversion");
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0], (nlohmann::json{{"channelid", 5}, {"language", 1}}));
    EXPECT_EQ(downloadState(), qorex::enDownloadEnd);
    // The portal sends its numbers as text, so "3" has to arrive as the integer 3.
    EXPECT_EQ(gamestate_downloadView().minVersionCode, 3);
}

// Below the minimum the client stays, and says why: the box's one button quits.
TEST_F(UpdateCheck, AVersionBelowTheMinimumStaysWithABoxThatQuits) {
    // The client sends itself as version 4 below, which is under this minimum of 9.
    portal.answerJson("checkversion", {{"minver", "9"}});
    gamestate_downloadSendRequest(1, "4", 1);
    ASSERT_TRUE(answered());
    EXPECT_NE(downloadState(), qorex::enDownloadEnd);
    EXPECT_FALSE(gamestate_checkVersionCodeIsCorrect());
    const MessageBoxRecord* box = LoginFixture::lastBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->info, "A new version of the game is needed. Please update it to play.");
    LoginFixture::press("mid");
    // Quitting is only a request that is noted, so the test process runs on and can read it.
    EXPECT_TRUE(qorex::CGameLogic::GetInstance()->IsQuitRequested());
}

// A portal address the client refuses to ask (plain HTTP away from loopback) is a portal that
// gives no answer: the same box, whose retry asks again.
TEST_F(UpdateCheck, ARefusedPortalAddressShowsTheNoAnswerBox) {
    PortalSettings s = PortalSettings_Get();
    // Replaces the stub's addresses from SetUp in the default, the release and the rows, so no
    // choice can lead back to loopback.
    s.defaultUrl = s.releaseUrl = "http://portal.example/";
    for (PortalRow& row : s.portals) row.url = "http://portal.example/";
    PortalSettings_Apply(s);
    Login_SelectHttpByLocal();
    gamestate_downloadSendRequest(1, "1", 1);
    // No wait is needed: the refusal happens inside the call, and the box is already there when it
    // returns.
    const MessageBoxRecord* box = LoginFixture::lastBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->info, "Could not connect to the server. Check your network and try again.");
    EXPECT_TRUE(portal.received("checkversion").empty());
}

TEST_F(UpdateCheck, ABulletinOpensItsPageAndItsConfirmGoesOn) {
    // Status 1 with a deltaTime of 90000 milliseconds turns on the count-down: 90 seconds show as
    // 00:01:30, and two seconds of frames later as 00:01:28.
    portal.answerJson("checkversion", {{"bulletin", "Hello"},
                                       {"translatebul", "Salut"},
                                       {"status", "1"},
                                       {"deltaTime", "90000"}});
    gamestate_downloadSendRequest(1, "1", 1);
    ASSERT_TRUE(answered());
    ASSERT_TRUE(PageProbe::isOpen(kAnnouncementPage));
    // The two lists stand for the two forms of the page, so the plain one has to be hidden while
    // the count-down shows.
    EXPECT_FALSE(PageProbe::visible(kAnnouncementPage, kAnnouncePlainList));
    EXPECT_TRUE(PageProbe::visible(kAnnouncementPage, kAnnounceCountdownLabel));
    EXPECT_EQ(PageProbe::text(kAnnouncementPage, kAnnounceCountdownCaption), "Closes in");
    EXPECT_EQ(PageProbe::text(kAnnouncementPage, kAnnounceCountdownLabel), "00:01:30");
    PageProbe::run(2.0);
    EXPECT_EQ(PageProbe::text(kAnnouncementPage, kAnnounceCountdownLabel), "00:01:28")
        << "the count-down counts";
    PageProbe::tap(kAnnouncementPage, kAnnounceConfirm);
    EXPECT_EQ(downloadState(), qorex::enDownloadEnd);
}

TEST_F(UpdateCheck, MaintenanceEndsWithTheNextAnswer) {
    portal.answerJson("checkversion", {{"bulletin", "Down"}, {"maintain", "1"}});
    gamestate_downloadSendRequest(1, "1", 1);
    ASSERT_TRUE(answered());
    EXPECT_TRUE(gamestate_downloadView().maintain);
    // This answer has no maintain key at all. The flag must therefore be reset for each answer,
    // not just written when the key is there, or it would stay true.
    portal.answerJson("checkversion", {{"bulletin", "Up again"}});
    gamestate_reconnectDownloadServer();
    ASSERT_TRUE(answered());
    EXPECT_FALSE(gamestate_downloadView().maintain);
}

// A client below the minimum shown a bulletin reads it, and its confirm says why it cannot go
// on, as the road without a bulletin does: the box's one button quits. The hidden button's six
// taps leave the confirm as it is.
TEST_F(UpdateCheck, AnOutdatedClientShownABulletinIsToldToUpdateByItsConfirm) {
    portal.answerJson("checkversion", {{"bulletin", "Update"}, {"minver", "5"}});
    gamestate_downloadSendRequest(1, "1", 1);
    ASSERT_TRUE(answered());
    ASSERT_TRUE(PageProbe::isOpen(kAnnouncementPage));
    EXPECT_TRUE(PageProbe::visible(kAnnouncementPage, kAnnounceConfirm));
    // Calls the hidden button's handler directly, six times, as six taps would.
    for (int i = 0; i < 6; ++i) gamestate_EventcheatCode();
    EXPECT_TRUE(PageProbe::visible(kAnnouncementPage, kAnnounceConfirm));
    PageProbe::run(0.5);
    ASSERT_TRUE(PageProbe::tap(kAnnouncementPage, kAnnounceConfirm));
    EXPECT_FALSE(PageProbe::isOpen(kAnnouncementPage));
    // The confirm closes the page but must not finish the download step, since version 1 is below
    // 5.
    EXPECT_NE(downloadState(), qorex::enDownloadEnd);
    const MessageBoxRecord* box = LoginFixture::lastBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->info, "A new version of the game is needed. Please update it to play.");
    LoginFixture::press("mid");
    EXPECT_TRUE(qorex::CGameLogic::GetInstance()->IsQuitRequested());
}

TEST_F(UpdateCheck, InMaintenanceTheConfirmIsShownAndQuits) {
    // Version 1 is below the minimum here too, yet maintenance decides: the confirm itself asks to
    // quit, with no box button pressed in between.
    portal.answerJson("checkversion", {{"bulletin", "Down"}, {"maintain", "1"}, {"minver", "5"}});
    gamestate_downloadSendRequest(1, "1", 1);
    ASSERT_TRUE(answered());
    EXPECT_TRUE(PageProbe::visible(kAnnouncementPage, kAnnounceConfirm));
    PageProbe::run(0.5);
    PageProbe::tap(kAnnouncementPage, kAnnounceConfirm);
    EXPECT_TRUE(qorex::CGameLogic::GetInstance()->IsQuitRequested());
}

TEST_F(UpdateCheck, NoAnswerShowsTheBoxWhoseRetryTakesTheNextPortal) {
    // Status 200 is not enough; an empty body counts as no answer.
    portal.answer("checkversion", {200, ""});
    // Language 0 is English, whose choice starts at row 2 and goes on to row 4. SetUp has already
    // made a choice, so region and priorities are reset, in this order, before choosing again.
    qorex::CQXUtils::SetDeviceLanguage(0);
    Login_SetRegionFromDevice();
    Login_ResetHttpPriority(true);
    Login_SelectHttpByLocal();
    ASSERT_EQ(m_curUseHttpData().usedUrlTableIndex, 2);
    gamestate_downloadSendRequest(1, "1", 1);
    ASSERT_TRUE(answered());
    const MessageBoxRecord* box = LoginFixture::lastBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->info, "Could not connect to the server. Check your network and try again.");
    EXPECT_TRUE(box->helpShift);
    LoginFixture::press("right");
    // The next row is taken as soon as the button is pressed, before the second request has been
    // answered.
    EXPECT_EQ(m_curUseHttpData().usedUrlTableIndex, 4);
    ASSERT_TRUE(answered());
    EXPECT_EQ(portal.received("checkversion").size(), 2u);
}

TEST_F(UpdateCheck, ATimeOutEndsInTheSameBoxNeverAHang) {
    portal.setSilent(true);
    // Shortened so that they run out well within the 1000 that runUntil is given below.
    qorex::CHttpClient::GetInstance()->SetTimeouts(200, 300);
    gamestate_downloadSendRequest(1, "1", 1);
    // Waits for the box itself, so a request that never ended would fail here instead of blocking
    // the run.
    ASSERT_TRUE(login.runUntil([] { return LoginFixture::lastBox() != nullptr; }, 1000));
    EXPECT_EQ(LoginFixture::lastBox()->info,
              "Could not connect to the server. Check your network and try again.");
    EXPECT_EQ(qorex::CHttpClient::GetInstance()->Pending(), 0);
}

TEST(DownloadSize, TextsInKilobytesAndMegabytes) {
    EXPECT_EQ(gamestate_downloadSizeText(1536), "1.50K");
    // One megabyte exactly is still written in kilobytes; the text changes to M only above it.
    EXPECT_EQ(gamestate_downloadSizeText(1048576), "1024.00K");
    EXPECT_EQ(gamestate_downloadSizeText(3 * 1048576), "3.00M");
}

TEST(ServerLanguage, CodesNumberAsTheLanguageTable) {
    EXPECT_EQ(gamestate_getServerLangInt("en"), 1);
    EXPECT_EQ(gamestate_getServerLangInt("cn"), 5);
    EXPECT_EQ(gamestate_getServerLangInt("fa"), 19);
    // An unknown code falls back to 1, the number of English.
    EXPECT_EQ(gamestate_getServerLangInt("xx"), 1);
}

TEST(HttpClient, PlainHttpOnlyToLoopback) {
    EXPECT_TRUE(qorex::CHttpClient::IsAllowedUrl("https://portal.example:30011/auth"));
    EXPECT_TRUE(qorex::CHttpClient::IsAllowedUrl("http://127.0.0.1:30011/auth"));
    EXPECT_TRUE(qorex::CHttpClient::IsAllowedUrl("http://localhost/auth"));
    EXPECT_FALSE(qorex::CHttpClient::IsAllowedUrl("http://portal.example:30011/auth"));
    // The whole host has to match: this one merely begins with the loopback address.
    EXPECT_FALSE(qorex::CHttpClient::IsAllowedUrl("http://127.0.0.1.evil.example/auth"));
    // What stands before the @ is user information; the host is the part after it.
    EXPECT_FALSE(qorex::CHttpClient::IsAllowedUrl("http://127.0.0.1@evil.example/"));
    // Loopback does not help a scheme other than HTTP or HTTPS.
    EXPECT_FALSE(qorex::CHttpClient::IsAllowedUrl("ftp://127.0.0.1/"));
}

}  // namespace
}  // namespace polis::test
