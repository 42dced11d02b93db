// The local record and the formation record: their files, the credential file beside them, the
// password moving out of older records, unreadable files, atomic writes and the guest identity.
#include "game/GameRecord.h"
#include "game/GameFormationRecord.h"
#include "game/Util/Util.h"
#include "game/reload.h"
#include "tests/support/Harness.h"

#include "qorex/CAccountData.h"
#include "qorex/CQXUtils.h"
#include "qorex/CredentialStore.h"
#include "qorex/LocalFiles.h"
#include "script/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Checks the records the client keeps on disk by comparing what the accessors return with the
// files themselves. Most values change in memory and reach the record at the next save, while the
// password goes to its own credential file as soon as it is set. Reloading the modules stands for
// a logout: it drops the memory copies, so a value read afterwards must come from disk. Failed
// writes are forced by an interrupt switch or an unusable folder, and the tests then look at what
// stayed in the files, in memory and in the log.
class LocalRecords : public ::testing::Test {
  protected:
    std::string path(const std::string& name) const { return harness.writablePath() + "/" + name; }
    // A file that does not exist gives an empty text, the same as an empty file.
    std::string fileText(const std::string& name) const {
        std::ifstream in(path(name));
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void writeFile(const std::string& name, const std::string& text) const {
        // The stream is a temporary and closes at the end of the statement, so the text is on disk
        // before the next call reads it.
        std::ofstream(path(name)) << text;
    }
    // With exceptions turned off, text that is not JSON gives a discarded value instead of a
    // throw.
    nlohmann::json fileJson(const std::string& name) const {
        return nlohmann::json::parse(fileText(name), nullptr, false);
    }
    // The layer as after a logout: every module of the start tree loaded again.
    static void reloadLayer() { game::reload_script_files(); }

    polis::test::Harness harness;
};

TEST_F(LocalRecords, AFreshInstallHasNoAccountAndSoundOn) {
    // Both switches are turned off first, so finding them on afterwards proves that reading the
    // account set them.
    Util_SetMusicEnable(false);
    Util_SetSoundEffectEnable(false);
    const GameAccountInfo info = GetAccountInfo();
    EXPECT_EQ(info.accountType, "none");
    EXPECT_EQ(info.account, "");
    EXPECT_EQ(info.password, "");
    EXPECT_EQ(info.userId, 0);
    EXPECT_TRUE(Util_IsMusicEnable());
    EXPECT_TRUE(Util_IsSoundEffectEnable());
    EXPECT_FALSE(std::filesystem::exists(path(kGameRecordFile)));  // reading writes nothing
}

TEST_F(LocalRecords, EveryAccountReadAppliesTheSavedSwitches) {
    const struct {
        // Only "0" turns a switch off; an empty text, as in a record without the setting, counts
        // as on.
        const char *music, *effects;
        bool musicOn, effectsOn;
    } cases[] = {{"0", "1", false, true}, {"1", "0", true, false}, {"", "", true, true}};
    for (const auto& c : cases) {
        SetAccountInfo("anonymous", "", "", "quillorn_anonymouse:1", 0);
        SetGameRecordConf("MusicEnable", c.music);
        SetGameRecordConf("SoundEffEnable", c.effects);
        // The result is dropped on purpose, as the test is after the side effect of the read.
        GetAccountInfo();
        EXPECT_EQ(Util_IsMusicEnable(), c.musicOn) << c.music;
        EXPECT_EQ(Util_IsSoundEffectEnable(), c.effectsOn) << c.effects;
    }
}

TEST_F(LocalRecords, NumbersAreStoredAsTheirDecimalText) {
    EXPECT_TRUE(SetGameRecordConf("serverID", 12));
    EXPECT_EQ(GetGameRecordConf("serverID"), "12");
    EXPECT_EQ(GetServerID(), 12);
    SaveServerID(7);
    ASSERT_TRUE(SaveGameRecord());
    // The file holds the text "7" and not the number 7; a number in this place would read back as
    // empty.
    EXPECT_EQ(fileJson(kGameRecordFile)["serverID"], "7");
    // A value without a key is refused and reported as false.
    EXPECT_FALSE(SetGameRecordConf("", "x"));
    SetGameRecordConf("serverID", "x7");
    // Text that does not start with a digit gives server 0, which is also the value stored by a
    // platform logout.
    EXPECT_EQ(GetServerID(), 0);
}

TEST_F(LocalRecords, ThePasswordGoesToTheOwnerOnlyCredentialFileNeverToTheRecord) {
    script::LogCapture log;
    ASSERT_TRUE(SetAccountInfo("facebook", "facebook:1001", "s3cret-token", "dev-9", 900123));
    ASSERT_TRUE(SaveGameRecord());

    const nlohmann::json record = fileJson(kGameRecordFile);
    EXPECT_EQ(record["accounttype"], "facebook");
    EXPECT_EQ(record["uid"], "900123");
    EXPECT_FALSE(record.contains("pwd"));
    // The raw text is searched as well, because the check above would miss the password under
    // another member's name.
    EXPECT_EQ(fileText(kGameRecordFile).find("s3cret-token"), std::string::npos);

    const std::string credentials = qorex::CCredentialStore::kFileName;
    EXPECT_EQ(fileJson(credentials)["pwd"], "s3cret-token");
    // Mode 0600 lets the owner read and write and gives nobody else access.
    EXPECT_EQ(qorex::LocalFileMode(credentials), std::optional<mode_t>(0600));
    EXPECT_FALSE(log.contains("s3cret-token"));

    reloadLayer();  // a logout: the memory copy goes, the files stay
    const GameAccountInfo info = GetAccountInfo();
    EXPECT_EQ(info.accountType, "facebook");
    EXPECT_EQ(info.account, "facebook:1001");
    EXPECT_EQ(info.password, "s3cret-token");
    EXPECT_EQ(info.openId, "dev-9");
    EXPECT_EQ(info.userId, 900123);
}

TEST_F(LocalRecords, AnAccountWithAMissingValueStopsAtIt) {
    // The values are stored in order up to the first missing one. The type comes before the
    // account and is kept; the password and open id come after it and are not stored, although
    // they were given.
    EXPECT_FALSE(SetAccountInfo("anonymous", std::nullopt, "pw", "dev", 1));
    EXPECT_EQ(GetGameRecordConf("accounttype"), "anonymous");
    EXPECT_EQ(GetGameRecordConf("pwd"), "");
    EXPECT_EQ(GetGameRecordConf("openid"), "");
}

TEST_F(LocalRecords, AnOlderRecordYieldsItsPasswordAndLosesItAtTheNextSave) {
    writeFile(kGameRecordFile,
              R"({"accounttype":"anonymous","account":"guest77","pwd":"old-pw","uid":"77"})");
    // The password is found although it still sits in the record and no credential file has been
    // written by this test.
    EXPECT_EQ(GetAccountInfo().password, "old-pw");
    EXPECT_NE(fileText(kGameRecordFile).find("old-pw"), std::string::npos);  // not saved yet
    ASSERT_TRUE(SaveGameRecord());
    EXPECT_EQ(fileText(kGameRecordFile).find("old-pw"), std::string::npos);
    // The save drops the password alone; the other members of the older record are carried over.
    EXPECT_EQ(fileJson(kGameRecordFile)["account"], "guest77");
    reloadLayer();
    // The record no longer holds the password, so after the reload it can only come from the
    // credential file.
    EXPECT_EQ(GetAccountInfo().password, "old-pw");
}

TEST_F(LocalRecords, ARecordCutInTheMiddleReadsEmptyAndTheNextSaveWritesAWholeOne) {
    // The text ends inside a member name, as a write that stopped halfway would leave it.
    const std::string cut = R"({"accounttype":"anonymous","acc)";
    writeFile(kGameRecordFile, cut);
    script::LogCapture log;
    EXPECT_EQ(GetAccountInfo().accountType, "none");
    EXPECT_TRUE(log.contains("GameRecord is not a record"));

    SetGameRecordConf("language", "de");
    ASSERT_TRUE(SaveGameRecord());
    // The new file holds just the value set after the failed read; nothing is salvaged from the
    // cut text.
    EXPECT_EQ(fileJson(kGameRecordFile), nlohmann::json({{"language", "de"}}));
    EXPECT_EQ(fileText(kGameRecordUnreadableFile), cut);  // kept aside, not lost
}

TEST_F(LocalRecords, AMemberOfTheWrongKindReadsEmpty) {
    // Two members are valid JSON but not text, a number and an object. They read as empty without
    // being converted, and the text member beside them stays readable.
    writeFile(kGameRecordFile, R"({"serverID":12,"account":"a1","Flag":{"x":1}})");
    script::LogCapture log;
    EXPECT_EQ(GetGameRecordConf("serverID"), "");
    EXPECT_EQ(GetGameRecordConf("Flag"), "");
    EXPECT_EQ(GetGameRecordConf("account"), "a1");
    EXPECT_TRUE(log.contains("member serverID is not a text"));
}

TEST_F(LocalRecords, ACrashBetweenWriteAndRenameLeavesTheOldFilesWhole) {
    SetAccountInfo("anonymous", "g1", "pw-1", "dev", 5);
    ASSERT_TRUE(SaveGameRecord());
    const std::string record = fileText(kGameRecordFile);
    // Both files are remembered as raw text, so the comparison after the failed writes is byte for
    // byte.
    const std::string credentials = fileText(qorex::CCredentialStore::kFileName);

    qorex::SetInterruptWritesBeforeRename(true);
    // The password is written at the moment it is set, so the failure shows here. The account
    // below changes in memory only and fails at the save.
    EXPECT_FALSE(SetGameRecordConf("pwd", "pw-2"));
    SetGameRecordConf("account", "g2");
    EXPECT_FALSE(SaveGameRecord());
    EXPECT_EQ(fileText(kGameRecordFile), record);
    EXPECT_EQ(fileText(qorex::CCredentialStore::kFileName), credentials);
    // A password that could not be written does not replace the one in memory either, so memory
    // and file still agree.
    EXPECT_EQ(GetGameRecordConf("pwd"), "pw-1");

    qorex::SetInterruptWritesBeforeRename(false);
    // The failed save did not drop the new account, so a second save writes g2 without it being
    // set again.
    EXPECT_TRUE(SaveGameRecord());
    reloadLayer();
    EXPECT_EQ(GetAccountInfo().account, "g2");
}

// A folder the client cannot write: the first record that fails is one error line, saying why and
// where, the others are warnings; each stays listed as unwritten until it is written.
TEST_F(LocalRecords, AFolderThatCannotBeWrittenIsOneErrorLineAndItsRecordsStayListed) {
    // A link to nowhere: it reads as an empty folder, and no folder can be made there, not even
    // by root.
    const std::string blocked = harness.writablePath() + "/blocked";
    std::filesystem::create_symlink("nowhere/at-all", blocked);
    qorex::SetWritablePath(blocked);
    script::LogCapture log;
    // The account's other values need no file yet; the call fails because of the password.
    EXPECT_FALSE(SetAccountInfo("anonymous", "g1", "pw-1", "dev", 5));  // the password's file
    EXPECT_FALSE(SaveGameRecord());
    const std::vector<std::string> errors = log.linesAtLeast(spdlog::level::err);
    // Two files could not be written, but only the first is logged as an error, so a blocked
    // folder does not flood the log.
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 tests for a prefix. The system's own reason follows the
    // last colon and is left open, as its wording can differ.
    EXPECT_EQ(
        errors[0].rfind(
            "local file Credentials not written: the folder " + blocked + " cannot be made: ", 0),
        0u)
        << errors[0];
    EXPECT_EQ(log.count("local file GameRecord not written: the folder " + blocked), 1);
    EXPECT_EQ(qorex::UnwrittenLocalFiles(),
              (std::vector<std::string>{qorex::CCredentialStore::kFileName, kGameRecordFile}));

    // Getting a usable folder back does not clear the list; a name leaves it when its own file is
    // written.
    qorex::SetWritablePath(harness.writablePath());
    EXPECT_TRUE(SaveGameRecord());
    EXPECT_EQ(qorex::UnwrittenLocalFiles(),
              std::vector<std::string>{qorex::CCredentialStore::kFileName});
    // Saving the record does not write the password, so it has to be set again to bring the
    // credential file up to date.
    EXPECT_TRUE(SetGameRecordConf("pwd", "pw-1"));
    EXPECT_EQ(qorex::UnwrittenLocalFiles(), std::vector<std::string>{});
    EXPECT_EQ(log.linesAtLeast(spdlog::level::err).size(), 1u);
}

TEST_F(LocalRecords, UnsavedChangesAreDroppedByTheLogoutReload) {
    SetGameRecordConf("serverID", 3);
    SaveGameRecord();
    // Server 0 is not saved, so the reload brings back the 3 from the file.
    SaveServerID(0);  // a platform logout: in memory only
    reloadLayer();
    EXPECT_EQ(GetServerID(), 3);
}

TEST_F(LocalRecords, GuestIdentitiesCannotBeReplayedFromTheClockAndStayOutOfTheLog) {
    script::LogCapture log;
    // The clock is fixed so that the time part of the identity is known: the prefix ends in the
    // full millisecond count, 1700000123000.
    harness.clock().set(1'700'000'123'000);
    const GameAccountInfo first = CreatetAnonymousAccountInfo();
    const GameAccountInfo second = CreatetAnonymousAccountInfo();  // the same millisecond
    EXPECT_EQ(first.accountType, "anonymous");
    EXPECT_EQ(first.account, "");
    EXPECT_EQ(first.password, "");
    EXPECT_EQ(first.userId, 0);
    const std::string prefix = "quillorn_anonymouse:1700000123000";
    for (const GameAccountInfo* made : {&first, &second}) {
        ASSERT_EQ(made->openId.rfind(prefix, 0), 0u);
        // What follows the time is the drawn part, one to eight decimal digits.
        const std::string drawn = made->openId.substr(prefix.size());
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn.find_first_not_of("0123456789"), std::string::npos);
        EXPECT_LE(drawn.size(), 8u);
        EXPECT_FALSE(log.contains(made->openId));
        EXPECT_FALSE(log.contains(drawn));
    }
    // Both identities share the same millisecond and so the same prefix, which leaves the drawn
    // digits as the only difference.
    EXPECT_NE(first.openId, second.openId);
    EXPECT_EQ(GetGameRecordConf("openid"), "");  // stores nothing
}

TEST_F(LocalRecords, TheSupportIdentityIsMadeOncePerInstall) {
    qorex::CQXUtils::SetPlatform(qorex::Platform_ANDROID);
    Util_HelpshiftWhenDisconnect();
    // The default makes a missing member an empty text, which then fails the length check below.
    const std::string identity = fileJson(kGameRecordFile).value("SupportDeviceID", "");
    ASSERT_EQ(identity.size(), 32u);
    // With the memory copy gone, the second call must find the identity in the file, or it would
    // make a new one.
    reloadLayer();
    Util_HelpshiftWhenDisconnect();
    EXPECT_EQ(fileJson(kGameRecordFile).value("SupportDeviceID", ""), identity);
}

TEST_F(LocalRecords, FormationsBelongToTheirUser) {
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    // The account ID names the folder of the formation file, so it has to be set before the record
    // is used.
    account->SetInt64Param("ID", 900123);
    EXPECT_TRUE(GameFormationRecord_SetConf("3", "1#10#2#50"));
    EXPECT_FALSE(GameFormationRecord_SetConf("", "1#10"));
    ASSERT_TRUE(GameFormationRecord_SaveData());
    EXPECT_EQ(fileJson("900123/GameFormationRecord"), nlohmann::json({{"3", "1#10#2#50"}}));

    // The reload drops the formations in memory; without it, the next user could be given those of
    // the user before.
    reloadLayer();
    account->SetInt64Param("ID", 900456);
    EXPECT_EQ(GameFormationRecord_GetConfByHeroID("3"), "");
    reloadLayer();
    account->SetInt64Param("ID", 900123);
    // Back under the first ID the formation is read from that user's file, unharmed by the other
    // user's turn.
    EXPECT_EQ(GameFormationRecord_GetConfByHeroID("3"), "1#10#2#50");
}

}  // namespace
