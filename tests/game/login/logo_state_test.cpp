// The Logo state: a first start drops the host's logo sheet and waits for the tap that makes a
// guest, a stored guest goes on at once without the splash's buttons, a stored Facebook account
// waits for the device and offers the buttons again when it never answers, a server chosen in the
// account centre skips the splash, and a channel-select request opens the choice of account kind.
#include "engine/Sprite.h"
#include "game/GameRecord.h"
#include "game/gamestate/logostate.h"
#include "game/login/LoginAccount.h"
#include "qorex/CGameLogic.h"
#include "qorex/Host.h"
#include "script/KeptGlobals.h"
#include "script/Registry.h"
#include "tests/support/LoginFixture.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

class LogoState : public ::testing::Test {
  protected:
    LoginFixture login;
    PortalStub portal;  // the Download state that follows asks it, never the network

    void SetUp() override {
        PortalSettings s = PortalSettings_Get();
        s.defaultUrl = s.releaseUrl = portal.url();
        for (PortalRow& row : s.portals) row.url = portal.url();
        PortalSettings_Apply(s);
        portal.answerJson("checkversion", {{"minver", "1"}});
    }
    void start() {
        qorex::Host::instance().start();
        login.harness().runFrames(2);
    }
    static int state() { return qorex::CGameLogic::GetInstance()->GetCurrentStateType(); }
};

TEST_F(LogoState, AFirstStartWaitsForTheTapThatMakesAGuest) {
    engine::SpriteFrames::instance().addSheet("packedgfx/ui_Logo.plist");  // the host's logo
    start();
    EXPECT_FALSE(engine::SpriteFrames::instance().hasSheet("packedgfx/ui_Logo.plist"));
    ASSERT_EQ(state(), qorex::enGameState_Logo);
    ASSERT_TRUE(PageProbe::isOpen(kSplashPage));
    EXPECT_TRUE(PageProbe::visible(kSplashPage, kSplashEnter));
    EXPECT_EQ(PageProbe::text(kSplashPage, {kSplashEnter, kSplashEnterLabel}), "Tap to enter");
    EXPECT_EQ(PageProbe::text(kSplashPage, kSplashVersion).rfind("Version: ", 0), 0u);
    login.harness().runFrames(30);
    EXPECT_EQ(state(), qorex::enGameState_Logo);
    PageProbe::run(0.3);
    ASSERT_TRUE(PageProbe::tap(kSplashPage, kSplashEnter));
    EXPECT_EQ(GetAccountInfo().accountType, "anonymous");
    login.harness().runFrames(2);
    EXPECT_EQ(state(), qorex::enGameState_Download);
    EXPECT_FALSE(PageProbe::isOpen(kSplashPage));
}

TEST_F(LogoState, AStoredLanguageWithoutTextsStartsInEnglish) {
    // A restart after choosing a language whose table does not ship.
    SetGameRecordConf("language", "fr");
    ASSERT_TRUE(SaveGameRecord());
    start();
    ASSERT_TRUE(PageProbe::isOpen(kSplashPage));
    EXPECT_EQ(PageProbe::text(kSplashPage, {kSplashEnter, kSplashEnterLabel}), "Tap to enter");
}

TEST_F(LogoState, AStoredGuestGoesOnAtOnceWithoutButtons) {
    SetAccountInfo("anonymous", "acc", "pw", "open", 5);
    qorex::Host::instance().start();
    login.harness().runFrames(1);
    ASSERT_TRUE(PageProbe::isOpen(kSplashPage));
    EXPECT_FALSE(PageProbe::visible(kSplashPage, kSplashEnter));
    EXPECT_FALSE(PageProbe::visible(kSplashPage, kSplashChangeAccount));
    login.harness().runFrames(2);
    EXPECT_EQ(state(), qorex::enGameState_Download);
}

TEST_F(LogoState, AFacebookAccountWaitsForTheDevice) {
    int asked = 0;
    script::Registry::instance().define<void(bool)>("Login_FBLogin", [&](bool) { ++asked; });
    SetAccountInfo("facebook", "fb", "token", "open", 5);
    start();
    login.harness().runFrames(10);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(PageProbe::isOpen("UI/Waiting_connect"));
    EXPECT_EQ(state(), qorex::enGameState_Logo);
}

// A device that never answers: once the wait runs out, the splash offers its buttons again, and
// the player may try again or choose another kind of account.
TEST_F(LogoState, APlatformLoginTheDeviceNeverAnswersGivesTheButtonsBack) {
    int asked = 0;
    script::Registry::instance().define<void(bool)>("Login_FBLogin", [&](bool) { ++asked; });
    SetAccountInfo("facebook", "fb", "token", "open", 5);
    start();
    EXPECT_FALSE(PageProbe::visible(kSplashPage, kSplashEnter));
    login.harness().advance(16 * 1000);
    EXPECT_FALSE(PageProbe::isOpen("UI/Waiting_connect"));
    EXPECT_TRUE(PageProbe::visible(kSplashPage, kSplashEnter));
    EXPECT_TRUE(PageProbe::visible(kSplashPage, kSplashChangeAccount));
    ASSERT_TRUE(PageProbe::tap(kSplashPage, kSplashEnter));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(state(), qorex::enGameState_Logo);
}

TEST_F(LogoState, AServerChosenInTheAccountCentreSkipsTheSplash) {
    SetSelectServerID(7);
    start();
    EXPECT_FALSE(PageProbe::isOpen(kSplashPage));
    EXPECT_EQ(state(), qorex::enGameState_Download);
}

TEST_F(LogoState, AChannelSelectRequestOpensTheAccountKindsEvenForAGuest) {
    int opened = 0;
    script::Registry::instance().define<void()>("Login_ChannelMainSelect", [&] { ++opened; });
    script::KeptGlobals::instance().keep<bool>("g_isChannelSelect") = true;
    SetAccountInfo("anonymous", "acc", "pw", "open", 5);
    start();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(state(), qorex::enGameState_Logo);
}

}  // namespace
}  // namespace polis::test
