// The march and rally requests of the send-troops page: one packet per confirmation with its
// exact fields, rows at 0 left out of it but kept in the saved formation; the recalls.
#include "CProto1.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/GameFormationRecord.h"
#include "game/ui/marches/Soldier_Send/Soldier_Send.h"
#include "tests/support/Harness.h"

#include "qorex/CAccountData.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Checks what the send-troops page sends, without opening its widgets: SetUp fills the shared page
// state by hand, a test calls the confirm, recall or row functions, and the packet is read back
// from the harness. The rally tests change the mode and its own fields before they confirm. A
// confirmation also closes the page and saves the formation under the captain's id, which later
// checks read. Rows are numbered from 0 here.
class SendRequests : public ::testing::Test {
  protected:
    void SetUp() override {
        // The account id names the folder of the saved formation, which the march test looks for
        // on disk.
        qorex::CAccountData::GetInstance()->SetInt64Param("ID", 700001);
        SoldierSendPage& page = Soldier_Send_Page();
        page.open = true;
        page.srcX = 100, page.srcY = 200, page.dstX = 110, page.dstY = 205;
        page.marchType = MARCH_OCCUPY;
        page.heroId = 7;
        // Each row holds a type and a count, and rowMax holds the city's soldiers at the same
        // index. The three rows cover a count of zero, one under its limit and one at it.
        page.rows = {{16, 0}, {13, 250}, {2, 40}};
        page.rowMax = {10, 300, 40};
        harness.clearSentPackets();
    }
    // The one packet sent, checked to be the only one and of `command`.
    template <class Message>
    Message onlyPacket(int command) {
        Message message;
        EXPECT_EQ(harness.sentPackets().size(), 1u);
        if (harness.sentPackets().size() != 1u) return message;
        EXPECT_EQ(harness.sentPackets()[0].command, command);
        EXPECT_TRUE(message.ParseFromString(harness.sentPackets()[0].body));
        return message;
    }
    // A template, so that it takes the troops of a march as well as the army list of a rally.
    template <class List>
    static std::vector<std::pair<int, int>> troops(const List& list) {
        std::vector<std::pair<int, int>> out;
        for (const auto& army : list) out.emplace_back(army.armytype(), army.armycount());
        return out;
    }
    polis::test::Harness harness;
    // The rows from SetUp in their order, without type 16, which stands at 0.
    const std::vector<std::pair<int, int>> sent = {{13, 250}, {2, 40}};
};

TEST_F(SendRequests, MarchCarriesTilesKindAndTroopsAboveZero) {
    Soldier_Send_ComfirmSend();
    const auto request = onlyPacket<protocol::MarchReqInfo>(MARCH_REQ);
    EXPECT_EQ(request.srcx(), 100);
    EXPECT_EQ(request.srcy(), 200);
    EXPECT_EQ(request.dstx(), 110);
    EXPECT_EQ(request.dsty(), 205);
    EXPECT_EQ(request.marchtype(), MARCH_OCCUPY);
    EXPECT_EQ(request.subtype(), 0);
    EXPECT_EQ(request.heroid(), 7);
    // An unset field would also read as 0, so its presence is checked apart from its value.
    EXPECT_TRUE(request.has_param());
    EXPECT_EQ(request.param(), 0);
    EXPECT_EQ(troops(request.troops()), sent);
    EXPECT_FALSE(Soldier_Send_Page().open);
    // Unlike the packet, the saved text keeps type 16 with its zero.
    EXPECT_EQ(GameFormationRecord_GetConfByHeroID("7"), "16#0#13#250#2#40");
    EXPECT_TRUE(std::filesystem::exists(harness.writablePath() + "/700001/GameFormationRecord"));
}

TEST_F(SendRequests, RallyStartSendsTheTargetAndNoSource) {
    SoldierSendPage& page = Soldier_Send_Page();
    page.mode = REQ_RALLY_ATTACK_SEND_SOLDIER;
    page.prepareTime = 300;
    page.rallyType = RALLY_TYPE_CITY;
    Soldier_Send_ComfirmSend();
    const auto request = onlyPacket<protocol::RallyReqInfo>(RALLY_REQ);
    EXPECT_EQ(request.preparetime(), 300);
    EXPECT_EQ(request.type(), RALLY_TYPE_CITY);
    EXPECT_EQ(request.targetpos().xpos(), 110);
    EXPECT_EQ(request.targetpos().ypos(), 205);
    EXPECT_EQ(request.heroid(), 7);
    EXPECT_EQ(troops(request.armylist()), sent);
}

TEST_F(SendRequests, RallyJoinSendsTheLeaderAndNoTile) {
    SoldierSendPage& page = Soldier_Send_Page();
    page.mode = JOIN_RALLY_ATTACK_SEND_SOLDIER;
    // This id is larger than 32 bits can hold, so it would arrive changed if it were narrowed on
    // the way.
    page.rallyLeader = 9000000001LL;
    Soldier_Send_ComfirmSend();
    const auto request = onlyPacket<protocol::RallyReinforceInfo>(RALLY_REINFORCE_REQ);
    EXPECT_EQ(request.attackeruserid(), 9000000001LL);
    EXPECT_EQ(request.heroid(), 7);
    EXPECT_EQ(troops(request.armylist()), sent);
    EXPECT_EQ(GameFormationRecord_GetConfByHeroID("7"), "16#0#13#250#2#40");
}

// Confirming saves 250 of type 13 and 40 of type 2. The rows are then emptied and refilled from
// that text: 250 is cut to the 200 now in the city, and the sum of 240 stays under the maximum of
// 1000.
TEST_F(SendRequests, SavedFormationRefillsTheRows) {
    Soldier_Send_ComfirmSend();
    SoldierSendPage& page = Soldier_Send_Page();
    // The confirmation closed the page, so it is marked open again before the refresh.
    page.open = true;
    page.maximum = 1000;
    page.rows = {{16, 0}, {13, 0}, {2, 0}};
    page.rowMax = {10, 200, 40};  // fewer of type 13 in the city now
    Soldier_Send_RefreshSoldierList();
    EXPECT_EQ(page.rows[1].count, 200);
    EXPECT_EQ(page.rows[2].count, 40);
}

// A recall puts the tile in the source fields and leaves the target at 0, 0. The group's id
// travels in param, and neither troops nor a captain are sent.
TEST_F(SendRequests, RecallsSendTheTileKindAndGroup) {
    struct Case {
        void (*recall)(int, int, int, int);
        int x, y, subType, troopId, marchType;
    } cases[] = {
        {Soldier_Send_OccupyBack, 30, 40, 0, 0, MARCH_OCCUPY_BACK},
        {Soldier_Send_OccupyBack, 511, 511, OCCUPY_MONUMENT_MARCH, 12, MARCH_OCCUPY_BACK},
        {Soldier_Send_ReinForceBack, 50, 60, 0, 33, MARCH_REINFORCE_BACK},
    };
    for (const Case& c : cases) {
        // onlyPacket expects exactly one packet, so each case starts from an empty list.
        harness.clearSentPackets();
        c.recall(c.x, c.y, c.subType, c.troopId);
        const auto request = onlyPacket<protocol::MarchReqInfo>(MARCH_REQ);
        EXPECT_EQ(request.srcx(), c.x);
        EXPECT_EQ(request.srcy(), c.y);
        EXPECT_EQ(request.dstx(), 0);
        EXPECT_EQ(request.dsty(), 0);
        EXPECT_EQ(request.marchtype(), c.marchType);
        EXPECT_EQ(request.subtype(), c.subType);
        EXPECT_EQ(request.param(), c.troopId);
        EXPECT_EQ(request.troops_size(), 0);
        EXPECT_FALSE(request.has_heroid());
    }
}

}  // namespace

namespace {

TEST_F(SendRequests, TypedCountsAreClampedAndShownAsPlainDigits) {
    SoldierSendPage& page = Soldier_Send_Page();
    page.maximum = 1500;
    page.rows = {{16, 0}, {13, 0}, {2, 0}};
    page.rowMax = {10, 2000, 40};
    EXPECT_EQ(Soldier_Send_SetRowText(1, "1200"), 1200);
    EXPECT_EQ(Soldier_Send_RowText(1), "1200");
    // The row's own 1200 must not count against the room left. Otherwise only 300 of the 1500
    // would remain and the same text would lower the count.
    EXPECT_EQ(Soldier_Send_SetRowText(1, Soldier_Send_RowText(1)), 1200);  // returned unchanged
    EXPECT_EQ(Soldier_Send_SetRowText(2, "999999"), 40);
    EXPECT_EQ(Soldier_Send_SetRowText(0, "abc"), 0);
    // The rows hold 0 + 1200 + 40 = 1240 before this, and the city has 10 + 2000 + 40 = 2050, so
    // it is the maximum of 1500 that stops the filling.
    Soldier_Send_FillMax();
    EXPECT_EQ(Soldier_Send_GetCurrTotalSendTroopsNum().count, 1500);  // up to the maximum
}

}  // namespace
