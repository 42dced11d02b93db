// Commands to the device layer: every report and store command with its members in order, the
// price query without repeats, and the support screens with the identity they give the player.
#include "game/Enum/MainCityBuildType.h"
#include "game/GameRecord.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Support.h"
#include "game/Util/Util.h"
#include "game/login/Login/Login.h"
#include "game/main.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include "CProto1.pb.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/LocalFiles.h"
#include "qorex/PlatformBridge.h"
#include "script/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using game::util::HelpshiftBridge;
using polis::test::PageProbe;

using polis::test::kWaitingPage;

// Each test drives one of the game's platform calls and then reads what reached the far side: the
// JSON strings recorded by the harness's device, or the identity and screen count held by
// HelpshiftBridge. Tests start logged out and call logIn themselves when they need a player, which
// leaves the values sent without an account open to checking too. The bridge and the platform
// setting are reached through global accessors, so the loops reset the bridge before a case whose
// result an earlier one could already satisfy.
class PlatformCommands : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture, and with it the harness, before SetUp runs, so the harness
    // exists by the time the screen and the table are prepared. A table that fails to load is a
    // fatal failure here, and the test body is then skipped.
    void SetUp() override {
        PageProbe::freshScreen();
        ASSERT_TRUE(polis::test::loadShippedTable(qorex::kDataFileText, "text_en.bin",
                                                  qorex::enDataKeyType_text));
        // Drops whatever was recorded during setup, because the tests compare the whole command
        // list and not just its last entry.
        harness.device().Clear();
    }

    // A logged-in player: role "Ari" on server 3, senate level 7, user id 900000000123.
    static void logIn() {
        qorex::CAccountData* account = qorex::CAccountData::GetInstance();
        account->SetStringParam("Name", "Ari");
        account->SetIntParam("LocationServerID", 3);
        // The level reported as roleLevel comes from this building: id 1, level 7. Without it the
        // role commands carry -1.
        account->AddBuildingInfoScript(1, MainCity_Type_Senate, 0, 7, 1, 0, 0, 0);
        // The account type has to be stored along with the uid; with the uid alone, the role id
        // goes out as 0.
        SetGameRecordConf("accounttype", "anonymous");
        SetGameRecordConf("uid", "900000000123");
        // This is the name the support service gets, while the device commands carry the "Name"
        // parameter, "Ari".
        g_userName() = "ari@guest";
    }

    std::vector<std::string> commands() { return harness.device().Commands(); }

    polis::test::Harness harness;
};

TEST_F(PlatformCommands, EveryCommandCarriesItsMembersInOrderAndIsLoggedByNameOnly) {
    logIn();
    // The tail shared by both role commands, closing brace included, so a case only puts its
    // opening and cmd member in front.
    const std::string role =
        R"("roleName":"Ari","serverName":"Corinth-3","serverId":"3","roleLevel":7,)"
        R"("roleId":"900000000123"})";
    // The JSON is compared as plain text, so member order and quoting both count: in the purchase,
    // 12 goes out as the string "12" but 500 as a bare number.
    const struct {
        const char* what;
        std::function<void()> send;
        std::string json;
    } cases[] = {
        {"role info", [] { Util_SendUserInfo(); }, R"({"cmd":"sendRoleInfo",)" + role},
        {"level up", [] { Util_MainLevelUpdate(); }, R"({"cmd":"sendRoleLvlUp",)" + role},
        {"mission begins", [] { Util_MissionOnBegin("newbie12"); },
         R"({"cmd":"MissionOnBegin","missionId":"newbie12"})"},
        {"mission ends", [] { Util_MissionOnCompleted("firstFight"); },
         R"({"cmd":"MissionOnCompleted","missionId":"firstFight"})"},
        {"purchase", [] { GooglePay("gems_500", "500 Diamonds", 12, 500); },
         R"({"cmd":"pay","callBackInfo":"12","productID":"gems_500","serverId":"3",)"
         R"("productName":"500 Diamonds","roleName":"Ari","count":1,"diamondCount":500,)"
         R"("roleId":"900000000123"})"},
        {"facebook picture", [] { Facebook_GetIconUrl("10203040"); },
         R"({"cmd":"fbPictureApi","userID":"10203040"})"},
        {"held receipts", [] { PopReceipt(); }, R"({"cmd":"popReceipt"})"},
        {"settled receipt", [] { RemoveReceipt(1700000000123); },
         R"({"cmd":"removeReceipt","timeStamp":"1700000000123"})"},
    };
    for (const auto& c : cases) {
        harness.device().Clear();
        // A new capture for each case, so the count of one below covers this send alone.
        script::LogCapture log;
        c.send();
        EXPECT_EQ(commands(), std::vector<std::string>{c.json}) << c.what;
        // The log names the command; its members (role, receipt, purchase) stay off it.
        const size_t nameAt = c.json.find(R"("cmd":")") + 7;
        const std::string name = c.json.substr(nameAt, c.json.find('"', nameAt) - nameAt);
        EXPECT_EQ(log.count("to the device: " + name), 1) << c.what;
        for (const std::string& line : log.lines()) {
            // A brace would mean a JSON body got into the log; the search for "Ari" also catches
            // the role name written outside of one.
            EXPECT_EQ(line.find('{'), std::string::npos) << c.what << ": " << line;
            EXPECT_EQ(line.find("Ari"), std::string::npos) << c.what << ": " << line;
        }
    }
}

TEST_F(PlatformCommands, RoleValuesWithoutSenateOrStoredAccount) {
    qorex::CAccountData::GetInstance()->SetIntParam("LocationServerID", 12);
    // First of three sends that must come out alike: here neither an account type nor a uid has
    // been stored by the test.
    Util_MainLevelUpdate();
    // No account stored: the id is 0 even if an old uid is left in the record.
    SetGameRecordConf("uid", "77");
    Util_MainLevelUpdate();
    SetGameRecordConf("accounttype", "facebook");
    // Now the account type is present, so only the malformed uid can be what turns the id into 0.
    SetGameRecordConf("uid", "77x");  // not a whole number
    Util_MainLevelUpdate();
    const std::string expected =
        R"({"cmd":"sendRoleLvlUp","roleName":"","serverName":"Kingdom#12","serverId":"12",)"
        R"("roleLevel":-1,"roleId":"0"})";
    EXPECT_EQ(commands(), std::vector<std::string>(3, expected));
}

TEST_F(PlatformCommands, ServerNamesForTheDevice) {
    // Below 10 a kingdom goes by its state's name; state 0 has none and goes by its number alone.
    const struct {
        // 9 and 10 stand on either side of the switch from a state's name to the numbered form.
        int id;
        const char* name;
    } cases[] = {
        {3, "Corinth-3"}, {9, "Ithaca-9"}, {0, "-0"}, {10, "Kingdom#10"}, {245, "Kingdom#245"}};
    for (const auto& c : cases) EXPECT_EQ(Util_GetServerNameSendToPlatForm(c.id), c.name) << c.id;
}

TEST_F(PlatformCommands, PriceQueryNamesEachProductOnceAndIsNotLogged) {
    protocol::IAPListInfo list;
    // Repeats are dropped in order of first appearance and the keys are numbered without gaps: C
    // is fourth in the list but goes out as id3.
    for (const char* product : {"A", "B", "A", "C", "B"}) list.add_list()->set_productid(product);
    script::LogCapture log;
    QuerySku(list.list());
    const std::string expected = R"({"cmd":"querySku","id1":"A","id2":"B","id3":"C"})";
    EXPECT_EQ(commands(), std::vector<std::string>{expected});
    EXPECT_FALSE(log.contains("querySku"));

    harness.device().Clear();
    // An empty list sends no command at all, not one without ids.
    QuerySku(protocol::IAPListInfo().list());
    EXPECT_TRUE(commands().empty());
}

TEST_F(PlatformCommands, RoleInfoTellsTheSupportServiceWhoThePlayerIsOnEveryPlatform) {
    logIn();
    for (int platform : {qorex::Platform_Other, qorex::Platform_IOS, qorex::Platform_ANDROID}) {
        // Without the reset, the identity left by the previous platform would pass the checks for
        // this one.
        HelpshiftBridge::instance().reset();
        qorex::CQXUtils::SetPlatform(platform);
        Util_SendUserInfo();
        EXPECT_EQ(HelpshiftBridge::instance().userIdentifier(), "900000000123") << platform;
        EXPECT_EQ(HelpshiftBridge::instance().userName(), "ari@guest") << platform;
        EXPECT_EQ(HelpshiftBridge::instance().userEmail(), "") << platform;
        // Telling the service who the player is must not open its screen.
        EXPECT_EQ(HelpshiftBridge::instance().faqShownCount(), 0) << platform;
    }
}

TEST_F(PlatformCommands, SupportScreensOnlyWhereThePlatformHasThem) {
    const struct {
        int platform;
        bool shown;
    } cases[] = {{qorex::Platform_Other, false},
                 {qorex::Platform_IOS, true},
                 {qorex::Platform_ANDROID, true}};
    for (const auto& c : cases) {
        for (const auto& open : {Util_Helpshift, Util_HelpshiftWhenDisconnect}) {
            HelpshiftBridge::instance().reset();
            // The page opened by the previous call would still be standing, and the check below
            // would pass without this call opening anything.
            UI_ClosePageLayerByName(kWaitingPage);
            qorex::CQXUtils::SetPlatform(c.platform);
            open();
            EXPECT_EQ(HelpshiftBridge::instance().faqShownCount(), c.shown ? 1 : 0) << c.platform;
            EXPECT_EQ(PageProbe::isOpen(kWaitingPage), c.shown) << c.platform;
            if (!c.shown) {
                // Where there are no support screens, the call hands over no identity either.
                EXPECT_EQ(HelpshiftBridge::instance().userIdentifier(), "");
            }
        }
    }
    // The waiting page stands for one second.
    harness.advance(900, 0.1);
    EXPECT_TRUE(PageProbe::isOpen(kWaitingPage));
    harness.advance(200, 0.1);
    EXPECT_FALSE(PageProbe::isOpen(kWaitingPage));
}

TEST_F(PlatformCommands, HelpFromAConnectionErrorKnowsEachDeviceApart) {
    qorex::CQXUtils::SetPlatform(qorex::Platform_ANDROID);
    logIn();
    // Sets the player's own id first, so the checks below show that the connection-error path
    // replaces it.
    Util_SendUserInfo();
    Util_HelpshiftWhenDisconnect();
    const std::string first = HelpshiftBridge::instance().userIdentifier();
    EXPECT_NE(first, "8000");
    EXPECT_NE(first, "900000000123");
    // rfind from position 0 can only match at the very start, which makes this a prefix test.
    EXPECT_EQ(first.rfind("device-", 0), 0u) << first;
    // The prefix has 7 characters, so the whole must be longer than 23: at least 17 characters
    // tell devices apart.
    EXPECT_GT(first.size(), std::string("device-").size() + 16);

    // The same device keeps its identity, also after a reload of every module.
    Util_HelpshiftWhenDisconnect();
    EXPECT_EQ(HelpshiftBridge::instance().userIdentifier(), first);
    // Unloading drops what the modules hold in memory, so an identity that survives the new boot
    // must have come from the local record.
    harness.loader().unloadAll();
    game::bootLayer(harness.loader());
    Util_HelpshiftWhenDisconnect();
    EXPECT_EQ(HelpshiftBridge::instance().userIdentifier(), first);

    // Another device (a fresh writable folder, so a fresh local record) has an identity of its
    // own.
    const std::string otherDevice = harness.writablePath() + "/other-device";
    std::filesystem::create_directories(otherDevice);
    // The folder is switched before the modules boot again, so that they start on the new device's
    // record and not on the first one's.
    qorex::SetWritablePath(otherDevice);
    harness.loader().unloadAll();
    game::bootLayer(harness.loader());
    Util_HelpshiftWhenDisconnect();
    const std::string second = HelpshiftBridge::instance().userIdentifier();
    EXPECT_EQ(second.rfind("device-", 0), 0u) << second;
    EXPECT_NE(second, first);
}

TEST_F(PlatformCommands, TheRoleIdReadsTheStoredUidAsANumber) {
    SetGameRecordConf("accounttype", "anonymous");
    // The text is read as a number in whole or not at all: spaces around it are ignored, an
    // exponent is worked out and a fraction is cut off, but "77x" gives 0 and not 77.
    const struct {
        const char* uid;
        const char* roleId;
    } cases[] = {{"900000000123", "900000000123"},
                 {" 77 ", "77"},
                 {"1e3", "1000"},
                 {"12.9", "12"},
                 {"77x", "0"},
                 {"", "0"}};
    for (const auto& c : cases) {
        SetGameRecordConf("uid", c.uid);
        Util_SendUserInfo();
        EXPECT_EQ(qorex::HelpshiftBridge::instance().userIdentifier(), c.roleId) << c.uid;
    }
}

}  // namespace
