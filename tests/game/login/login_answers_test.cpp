// The login answers: COMMON_ACK's table for the login and its follow-ups, the end of the login by
// CLIENT_CONFIG_NTF (record saved, flag and language sent, loading started), the temple's
// newbie flag and page names, and the player record with its icon, avatar, map-size, VIP-badge
// and power rules.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/GameRecord.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/Util/Util.h"
#include "game/gamestate/loadstate/loadstate.h"
#include "game/login/Login/LoginAnswers.h"
#include "game/login/Login/LoginSteps.h"
#include "game/login/LoginAccount.h"
#include "game/ui/city/Harvest_Res/Harvest_Res.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/options/UserOption_language/UserOption_language.h"
#include "qorex/CAccountData.h"
#include "qorex/CHeadIconCache.h"
#include "qorex/CMapManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/LocalFiles.h"
#include "script/Registry.h"
#include "tests/support/LoginFixture.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

class LoginAnswers : public ::testing::Test {
  protected:
    LoginFixture login;

    void inject(int command, const google::protobuf::MessageLite& m) {
        login.harness().injectPacket(command, m.SerializePartialAsString());
    }
    void commonAck(int api, int code, const std::string& msg) {
        protocol::CommonAckInfo ack;
        ack.set_api(api);
        ack.set_code(code);
        ack.set_msg(msg);
        inject(COMMON_ACK, ack);
    }
    // Boxes shown since `from` (the ring's slot before), their texts in order.
    static std::vector<std::string> boxesSince(int from) {
        std::vector<std::string> infos;
        for (int slot = from + 1; slot <= MessageBox_GetMessagesLen(); ++slot) {
            infos.push_back(MessageBox_GetRecord(slot)->info);
        }
        return infos;
    }
    static qorex::CAccountData* account() { return qorex::CAccountData::GetInstance(); }
};

TEST_F(LoginAnswers, CommonAckOfALoginRequestByCode) {
    const struct {
        int code;
        std::vector<std::string> boxes;
    } cases[] = {
        {20000, {"No server is open for you right now. Please try again later."}},
        // The login-failure box alone, whose buttons lead on; a common box would cover it.
        {5, {"No server is open for you right now. Please try again later."}},
        {-3, {"No server is open for you right now. Please try again later."}},
        {0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const int before = MessageBox_GetMessagesLen();
        commonAck(LOGIN_REQ, c.code, "LC_COMMON_Cannot_login_text2_X");
        EXPECT_EQ(boxesSince(before), c.boxes);
        if (c.code == 5) {
            EXPECT_TRUE(MessageBox_GetRecord(before + 1)->helpShift);
        }
    }
}

// A refusal without a text the table holds (none, or a key the table lacks) names the request
// that was refused: a box always says something a player reads.
TEST_F(LoginAnswers, CommonAckWithoutATextNamesTheRefusedRequestAndShowsTheDebugPrefix) {
    const struct {
        int api;
        const char* msg;
        const char* box;
    } cases[] = {
        {RENAME_REQ, "LC_NO_SUCH_KEY", "The server refused this request: rename."},
        {MANAGE_ALLIANCE_RECRUITMENT_REQ, "",
         "The server refused this request: manage alliance recruitment."},
        {CREATE_MAIL_REQ, "A plain text", "A plain text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.api);
        const int before = MessageBox_GetMessagesLen();
        commonAck(c.api, 1, c.msg);
        EXPECT_EQ(boxesSince(before), std::vector<std::string>{c.box});
    }
    qorex::CQXUtils::SetDebugVersion(true);
    const int before = MessageBox_GetMessagesLen();
    commonAck(UPGRADE_RESEARCH_REQ, 9, "LC_ALERT_research_running");
    EXPECT_EQ(boxesSince(before),
              std::vector<std::string>{"api: 75 code: 9\nThis research is already running."});
    qorex::CQXUtils::SetDebugVersion(false);
}

TEST_F(LoginAnswers, RenameAcceptedRunsItsFollowUpsAndNoBox) {
    int followUps = 0;
    script::Registry::instance().define<void()>("OptionPage_RefreshUserName", [&] { ++followUps; });
    const int before = MessageBox_GetMessagesLen();
    commonAck(RENAME_REQ, 0, "");
    EXPECT_EQ(followUps, 1);
    EXPECT_TRUE(boxesSince(before).empty());
}

TEST_F(LoginAnswers, FirstLoginEndsBySavingTheRecordAndSendingFlagAndLanguage) {
    SetGameRecordConf("Flag", "12");
    SetAccountInfo("anonymous", "acc", "pw", "open", 900);
    protocol::TempleInfo temple;
    temple.set_id(3);
    inject(TEMPLE_INFO_NTF, temple);
    login.harness().clearSentPackets();
    inject(CLIENT_CONFIG_NTF, protocol::ClientConfigInfo());
    const auto& sent = login.harness().sentPackets();
    ASSERT_GE(sent.size(), 2u);
    protocol::SingleInt32 flag;
    ASSERT_EQ(sent[0].command, SET_USER_NATIONAL_FLAG_REQ);
    ASSERT_TRUE(flag.ParsePartialFromString(sent[0].body));
    EXPECT_EQ(flag.id(), 12);
    protocol::SetUserLangReq lang;
    ASSERT_EQ(sent[1].command, SET_USER_LANG_REQ);
    ASSERT_TRUE(lang.ParsePartialFromString(sent[1].body));
    EXPECT_EQ(lang.lang(), 1);
    const auto file = qorex::ReadLocalFile(kGameRecordFile);
    ASSERT_TRUE(file.has_value());
    EXPECT_NE(file->find("\"uid\""), std::string::npos);
    EXPECT_EQ(file->find("pw"), std::string::npos);  // the password is not in the record
    EXPECT_EQ(gamestate_GetCurrentLoadingType(), LOADING_MAIN_CITY);
    // The head-icon cache is set up in the writable folder.
    EXPECT_EQ(qorex::CHeadIconCache::GetInstance()->GetWriteablePath(),
              qorex::GetWritablePath() + "/icon/");

    // A player who never chose a flag sends the one the options page shows for the device.
    SetGameRecordConf("Flag", "");
    login.harness().clearSentPackets();
    Login_SendLanguageToServer();
    ASSERT_FALSE(login.harness().sentPackets().empty());
    ASSERT_TRUE(flag.ParsePartialFromString(login.harness().sentPackets()[0].body));
    EXPECT_EQ(flag.id(), userOption_Language_GetUserSetFlag());
    EXPECT_GT(flag.id(), 0);
}

TEST_F(LoginAnswers, ATempleWithoutGodMakesANewbieAndKeepsPageNamesInPageOrder) {
    protocol::TempleInfo temple;
    temple.set_id(0);
    auto* one = temple.add_names();
    one->set_page(1);
    one->set_names("second");
    auto* zero = temple.add_names();
    zero->set_page(0);
    zero->set_names("first");
    inject(TEMPLE_INFO_NTF, temple);
    EXPECT_TRUE(m_isNewBie());
    const qorex::stTalentInfo* names = qorex::CAccountData::GetInstance()->GetTalentInfo();
    ASSERT_EQ(names->GetTalentNameLen(), 2);
    EXPECT_EQ(names->GetTalentPageNameByPageID(0), "first");
    EXPECT_EQ(names->GetTalentPageNameByPageID(1), "second");
    temple.mutable_names(0)->set_page(2);
    inject(TEMPLE_INFO_NTF, temple);
    ASSERT_EQ(names->GetTalentNameLen(), 1);
    EXPECT_EQ(names->GetTalentPageNameByPageID(0), "first");
    inject(CLIENT_CONFIG_NTF, protocol::ClientConfigInfo());
    EXPECT_EQ(gamestate_GetCurrentLoadingType(), LOADING_BEGIN_MAP);

    // A flood of names is read in one pass and cut to what a player can hold.
    temple.clear_names();
    for (int page = 0; page < 20000; ++page) {
        auto* n = temple.add_names();
        n->set_page(page);
        n->set_names("p" + std::to_string(page));
    }
    inject(TEMPLE_INFO_NTF, temple);
    EXPECT_EQ(names->GetTalentNameLen(), 64);
    for (int i = 0; i < names->GetTalentNameLen(); ++i)
        EXPECT_EQ(names->GetTalentPageNameByPageID(i), "p" + std::to_string(i));
}

TEST_F(LoginAnswers, PlayerRecordIconAndAvatarRules) {
    protocol::UserInfo info;
    info.set_id(900);
    info.set_icon(0);
    info.set_avatar("facebook|http://pic|77");
    SetUsetInfo(info);
    EXPECT_EQ(account()->GetIntParam("Icon"), 1);
    EXPECT_EQ(account()->GetSimpleUserInfo(900)->GetSubParam()->GetInt("Icon"), 0);
    EXPECT_EQ(account()->GetStringParam("Avatar"), "http://pic|77");
    EXPECT_EQ(Login_Store().fbIconUrl, "http://pic");

    const struct {
        const char* avatar;
        const char* stored;
    } rules[] = {{"facebook|x", "http://pic|77"},
                 {"", "http://pic|77"},
                 {"google|a|b", ""},
                 {"facebook|u|1", "u|1"},
                 {"0|u|1", ""}};
    for (const auto& r : rules) {
        info.set_avatar(r.avatar);
        SetUsetInfo(info);
        EXPECT_EQ(account()->GetStringParam("Avatar"), r.stored) << r.avatar;
    }
}

TEST_F(LoginAnswers, PlayerRecordSetsTheHomeTile) {
    protocol::UserInfo info;
    info.set_id(900);
    info.set_xpos(230);
    info.set_ypos(200);
    SetUsetInfo(info);
    EXPECT_EQ(account()->GetPlayerTilePosX(), 230);
    EXPECT_EQ(account()->GetPlayerTilePosY(), 200);
    EXPECT_EQ(g_MainMenuBar_HomePosX, 230);
}

TEST_F(LoginAnswers, PlayerRecordMapSizeVipBadgeAndPower) {
    protocol::UserInfo info;
    info.set_id(900);
    SetUsetInfo(info);
    EXPECT_TRUE(Check_IsUsingSmallMap());
    info.set_bigmap(true);
    SetUsetInfo(info);
    EXPECT_EQ(g_WildMapWidth(), 1024);
    EXPECT_EQ(qorex::CMapManager::GetInstance()->GetWildMapWidth(), 1024);
    EXPECT_FALSE(Check_IsUsingSmallMap());

    info.set_miscbitdata(int64_t{1} << USER_MISC_BIT_HIDE_VIP);
    SetUsetInfo(info);
    EXPECT_FALSE(Util_IsVipDisplayEnable());
    info.clear_miscbitdata();
    SetUsetInfo(info);
    EXPECT_TRUE(Util_IsVipDisplayEnable());

    int rolls = 0;
    script::Registry::instance().define<void(int)>("MainCityBuilding_RunMainMenuBarResIconAction",
                                                   [&](int) { ++rolls; });
    account()->SetInt64Param("Power", -5);
    info.set_power(100);
    SetUsetInfo(info);
    EXPECT_EQ(rolls, 1);
    EXPECT_EQ(g_Harvest_Res_PerNum()[RES_POWER], 0);
    SetUsetInfo(info);
    EXPECT_EQ(rolls, 1);  // unchanged power: no roll
}

TEST_F(LoginAnswers, AQuickReconnectKeepsTheMapSizeAndStartsNoLoading) {
    protocol::UserInfo info;
    info.set_id(900);
    SetUsetInfo(info);
    Gamelogic_SetIsQuickReconnect(true);
    info.set_bigmap(true);
    inject(LOGIN_ACK, info);
    EXPECT_TRUE(Check_IsUsingSmallMap());
    login.harness().clearSentPackets();
    const int loadingBefore = gamestate_GetCurrentLoadingType();
    inject(CLIENT_CONFIG_NTF, protocol::ClientConfigInfo());
    EXPECT_TRUE(login.harness().sentPackets().empty());
    EXPECT_EQ(gamestate_GetCurrentLoadingType(), loadingBefore);
    Gamelogic_SetIsQuickReconnect(false);
}

}  // namespace
}  // namespace polis::test
