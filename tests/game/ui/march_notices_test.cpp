// The two march notices: each fans out in its fixed order; the complete notice removes the
// march record and hands its army on only on the world map and for a troop id above 0.
#include "CProto.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "qorex/CAccountData.h"
#include "qorex/CArmy.h"
#include "qorex/CProgManager.h"
#include "script/Registry.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Raw packets go in through the harness, and script functions redefined in the registry append a
// label to one shared list, so each test reads the fan-out as a sequence of strings. The tests
// send a march or its completion, compare that list with the expected order, then look in the
// program manager for the record. The account ID set here decides where a march is kept: under the
// player's own marches or among other players'. The list grows with every notice, so a test clears
// it before the notice it measures.
constexpr int64_t kOwnId = 700001;

class MarchNotices : public ::testing::Test {
  protected:
    void SetUp() override {
        qorex::CAccountData::GetInstance()->SetInt64Param("ID", kOwnId);
        script::Registry& r = script::Registry::instance();
        // The lambda copies the pointer, not the text; that holds because string literals live for
        // the whole program.
        for (const char* name : {"Tower_Enemy_RefreshList", "Tower_Enemy_RefreshDetail",
                                 "MainMenu_RefreshBuildProgressBar", "SpeedUp_UpdateData",
                                 "TroopProgList_RefreshInfoPage"})
            r.define<void()>(name, [this, name] { calls.push_back(name); });
        // The label is recorded whatever the answer. Only a true answer, given for the warned
        // march, brings the two tower refreshes into the expected order.
        r.define<bool(int, int64_t)>("Tower_Enemy_UpdateDataByMarchID", [this](int id, int64_t) {
            calls.push_back("tower");
            return id == warnedMarch;
        });
        r.define<qorex::MarchArmyPlacement>("FightFunction_AddMarchArmyInWildMap",
                                            [this](qorex::CProgData*) {
                                                // Once per record held; one entry per pass.
                                                if (calls.empty() || calls.back() != "armies")
                                                    calls.push_back("armies");
                                                return true;
                                            });
        r.define<void(int64_t, int, int)>(
            "Rezerur_Garrison_MarchBeginSendGarrsionMsg",
            [this](int64_t, int, int) { calls.push_back("garrison"); });
        // Both garrison functions record the same label, so the two notices can be checked against
        // the same four closing entries.
        r.define<void(int)>("Rezerur_Garrison_MarchCompleteSendGarrsionMsg",
                            [this](int) { calls.push_back("garrison"); });
        r.define<void(qorex::CArmy*, bool, bool)>(
            "Army_DealMarchTimeEndEvent",
            [this](qorex::CArmy*, bool, bool) { calls.push_back("army"); });
    }
    // Partial serialization lets the message go out with only these fields set, even if others are
    // required.
    void sendMarch(int marchId, int64_t userId) {
        protocol::MarchNtfInfo info;
        protocol::SimpleMarch* march = info.mutable_simplemarch();
        march->set_marchid(marchId);
        march->set_userid(userId);
        march->set_marchtype(MARCH_OCCUPY);
        march->set_progstart(1000);
        march->set_progend(20000);
        info.set_mapgroupid(55);
        harness.injectPacket(MARCH_NTF, info.SerializePartialAsString());
    }
    void sendComplete(int marchId, int troopId) {
        protocol::MarchComplete info;
        info.set_marchid(marchId);
        info.set_maptroopid(troopId);
        info.set_needfight(true);
        harness.injectPacket(MARCH_COMPLETE_NTF, info.SerializePartialAsString());
    }
    polis::test::Harness harness;
    std::vector<std::string> calls;
    // No march sent here has the id -1, so by default no march is warned about.
    int warnedMarch = -1;
};

TEST_F(MarchNotices, MarchNoticeFansOutInOrder) {
    struct Case {
        int64_t user;
        bool warned;
        std::vector<std::string> expected;
    };
    // These four entries close every case, whoever owns the march and whether or not it is warned
    // about.
    const std::vector<std::string> tail = {"MainMenu_RefreshBuildProgressBar", "SpeedUp_UpdateData",
                                           "TroopProgList_RefreshInfoPage", "garrison"};
    const Case cases[] = {
        {kOwnId, false, {"tower", "armies"}},
        {kOwnId, true, {"tower", "Tower_Enemy_RefreshList", "Tower_Enemy_RefreshDetail", "armies"}},
        {424242, true, {"tower", "Tower_Enemy_RefreshList", "Tower_Enemy_RefreshDetail", "armies"}},
    };
    int marchId = 10;
    // Each case takes a new march id (10, 11, 12), so the lookups at the end cannot find a record
    // left by an earlier case.
    for (const Case& c : cases) {
        calls.clear();
        warnedMarch = c.warned ? marchId : -1;
        sendMarch(marchId, c.user);
        std::vector<std::string> expected = c.expected;
        expected.insert(expected.end(), tail.begin(), tail.end());
        EXPECT_EQ(calls, expected) << "user " << c.user << " warned " << c.warned;
        qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
        // Exactly one of the two lookups succeeds: id 10 is found as an own march, while id 12,
        // sent by user 424242, is found only among the others.
        EXPECT_EQ(progs->GetProgData(enProgType_March, marchId) != nullptr, c.user == kOwnId);
        EXPECT_EQ(progs->GetOtherMarchProgObj(marchId) != nullptr, c.user != kOwnId);
        ++marchId;
    }
}

TEST_F(MarchNotices, BadBodyChangesNothing) {
    // Every byte has its high bit set, so the first varint never ends and the body cannot be
    // parsed. No stub may run for either command.
    harness.injectPacket(MARCH_NTF, std::string("\xff\xff\xff", 3));
    harness.injectPacket(MARCH_COMPLETE_NTF, std::string("\xff\xff\xff", 3));
    EXPECT_TRUE(calls.empty());
}

TEST_F(MarchNotices, CompleteRemovesRecordAndSkipsArmyOutsideWorldMap) {
    // Troop 0 fails the id condition; 55 passes it but the test never enters the world map. Both
    // therefore expect no "army" entry.
    for (int troopId : {0, 55}) {
        // The id can be used twice because the completion removed the record; this send creates it
        // again for the second pass.
        sendMarch(30, kOwnId);
        // Drops the entries of the march notice itself, leaving only those of the completion.
        calls.clear();
        sendComplete(30, troopId);
        EXPECT_EQ(qorex::CProgManager::GetInstance()->GetProgData(enProgType_March, 30), nullptr);
        const std::vector<std::string> expected = {"MainMenu_RefreshBuildProgressBar",
                                                   "SpeedUp_UpdateData",
                                                   "TroopProgList_RefreshInfoPage", "garrison"};
        EXPECT_EQ(calls, expected) << "troop " << troopId;
    }
}

}  // namespace
