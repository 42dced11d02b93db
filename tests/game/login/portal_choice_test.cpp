// The portal choice by region and priority, as a phone in English or Chinese walks the table,
// after a success, and in a test build.
#include "game/GameRecord.h"
#include "game/login/LoginAccount.h"
#include "qorex/CQXUtils.h"
#include "tests/support/LoginFixture.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

constexpr int kEnglish = 0;
constexpr int kChinese = 4;

class PortalChoice : public ::testing::Test {
  protected:
    LoginFixture login;

    // The device's language, then the Login state's entry resets (region and priorities).
    static void enterLogin(int deviceLanguage) {
        qorex::CQXUtils::SetDeviceLanguage(deviceLanguage);
        Login_SetRegionFromDevice();
        Login_ResetHttpPriority(true);
    }
    // The next choice's row (0: the default address).
    static int choose() {
        m_curUseHttpData().usedUrlTableIndex = 0;
        Login_SelectHttpByLocal();
        return m_curUseHttpData().usedUrlTableIndex;
    }
};

TEST_F(PortalChoice, EnglishDeviceWalksRowsTwoAndFourThenTheDefault) {
    enterLogin(kEnglish);
    std::vector<int> rows;
    std::vector<bool> srcSwitch;
    for (int i = 0; i < 6; ++i) {
        rows.push_back(choose());
        srcSwitch.push_back(m_bUseSrcServerIP());
    }
    EXPECT_EQ(rows, (std::vector<int>{2, 4, 0, 2, 4, 0}));
    EXPECT_EQ(srcSwitch, (std::vector<bool>{false, true, true, true, true, true}));
    EXPECT_EQ(m_curUseHttpData().httpUrl, m_httpUrl());
}

TEST_F(PortalChoice, ChineseDeviceWalksRowsOneThreeFourThenTheDefault) {
    enterLogin(kChinese);
    std::vector<int> rows;
    for (int i = 0; i < 5; ++i) rows.push_back(choose());
    EXPECT_EQ(rows, (std::vector<int>{1, 3, 4, 0, 1}));
}

TEST_F(PortalChoice, FirstStartChoosesByTheRegionAtLoadEvenOnAnEnglishDevice) {
    qorex::CQXUtils::SetDeviceLanguage(kEnglish);
    EXPECT_EQ(s_Current_Local(), "cn");
    EXPECT_EQ(choose(), 1);
    EXPECT_EQ(m_curUseHttpData().httpUrl, m_httpUrl());
}

TEST_F(PortalChoice, AfterASuccessTheSucceedingRowComesFirstAgain) {
    enterLogin(kEnglish);
    ASSERT_EQ(choose(), 2);  // fails
    ASSERT_EQ(choose(), 4);  // succeeds
    Login_ResetHttpPriority();
    EXPECT_EQ(choose(), 4);
}

TEST_F(PortalChoice, TheLoginSelectionNamesTheServerOverTheRecord) {
    SetGameRecordConf("serverID", "3");
    enterLogin(kEnglish);
    choose();
    EXPECT_EQ(m_curUseHttpData().serverID, 3);
    SetSelectServerID(7);
    SetSelectUserID(0);
    choose();
    EXPECT_EQ(m_curUseHttpData().serverID, 7);
}

TEST_F(PortalChoice, ATestBuildAlwaysTakesTheDefaultAddress) {
    EXPECT_EQ(Login_GetLoginLocal(), "GP");
    PortalSettings settings = PortalSettings_Get();
    ASSERT_FALSE(settings.defaultUrl.empty());
    // A release address that differs from the default makes a test build.
    settings.releaseUrl = "https://release.example/";
    PortalSettings_Apply(settings);
    enterLogin(kEnglish);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(choose(), 0);
        EXPECT_EQ(m_curUseHttpData().httpUrl, settings.defaultUrl);
        EXPECT_EQ(m_curUseHttpData().serverID, 0);
    }
    EXPECT_EQ(Login_GetLoginLocal(), "Test");
}

}  // namespace
}  // namespace polis::test
