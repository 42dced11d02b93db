// The watchtower: replace semantics of TOWER_INFO, the deletion notice that removes only the
// warnings it names, flags over the first 30, the overlay's open, tint and close per tick and at
// logout, the threshold request and its acknowledgement.
#include "game/ui/tower/Tower_Enemy/Tower_Enemy.h"
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/ImageView.h"
#include "engine/Timeline.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/PageTimeline.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include "qorex/CAccountData.h"

#include <gtest/gtest.h>

namespace {

using polis::test::PageProbe;

// One warning as a notice carries it. The end time decides its place in the order, and 0 stands
// for an arrival not yet revealed. A deletion is matched by march id, so the tests leave the other
// two at 0 there.
struct W {
    int marchId, type;
    int64_t end;
};

class Watchtower : public ::testing::Test {
  protected:
    void SetUp() override {
        PageProbe::useSourceLayouts();
        PageProbe::freshScreen();
    }
    // Operation 1 replaces the whole set and 2 removes the named warnings. Entries go out in the
    // order given, duplicates included, so merging and sorting are left to the receiver.
    void notice(std::initializer_list<W> warnings, int operate = 1) {
        protocol::TowerList list;
        list.set_operatetype(operate);
        for (const W& w : warnings) {
            protocol::WarningInfo* info = list.add_warninglist();
            info->set_marchid(w.marchId);
            info->set_type(w.type);
            info->set_progend(w.end);
        }
        harness.injectPacket(TOWER_INFO, list.SerializeAsString());
    }
    // Keeps the order of the stored warnings, so comparing the result checks the sorting as well
    // as the contents.
    static std::vector<int> ids() {
        std::vector<int> out;
        for (const auto& w : Tower_Enemy_GetWarnings()) out.push_back(w.marchid());
        return out;
    }
    // Red first, blue second.
    static std::pair<bool, bool> flags() {
        return {Tower_Enemy_IsShowRedWarning(), Tower_Enemy_IsShowBlueWarning()};
    }
    polis::test::Harness harness;
};

TEST_F(Watchtower, AddNoticeReplacesAndLaterDuplicateWins) {
    notice({{1, WARNING_TYPE_BE_ATTACK, 5000}, {2, WARNING_TYPE_BE_SCOUT, 3000}});
    // Warnings 1 and 2 are gone after this notice. March 3 comes twice, with 9000 and then 2000,
    // and is kept once with 2000.
    notice({{3, WARNING_TYPE_BE_REINFORCE, 9000},
            {4, WARNING_TYPE_BE_SENDRES, 0},
            {3, WARNING_TYPE_BE_REINFORCE, 2000}});
    EXPECT_EQ(ids(), (std::vector<int>{3, 4}));  // soonest first, unrevealed last
    EXPECT_EQ(Tower_Enemy_GetTowerDataByID(3)->progend(), 2000);
    EXPECT_EQ(flags(), std::make_pair(false, true));
}

TEST_F(Watchtower, DeletionRemovesOnlyTheNamedWarnings) {
    notice({{1, WARNING_TYPE_BE_ATTACK, 5000},
            {2, WARNING_TYPE_BE_REINFORCE, 3000},
            {3, WARNING_TYPE_BE_SCOUT, 4000}});
    notice({{1, 0, 0}}, 2);
    EXPECT_EQ(ids(), (std::vector<int>{2, 3}));
    // The scout keeps red raised and the reinforcement keeps blue. Once the scout is deleted
    // below, red must fall, so a deletion has to work out the flags again.
    EXPECT_EQ(flags(), std::make_pair(true, true));
    notice({{3, 0, 0}}, 2);
    EXPECT_EQ(flags(), std::make_pair(false, true));
}

TEST_F(Watchtower, OnlyTheFirstThirtyRaiseTheAlarm) {
    protocol::TowerList list;
    // The ends run from 1001 to 1031, so march 31, the only attack, sorts last and falls just
    // outside the thirty that count. The operation is left unset here, and the warnings are still
    // added.
    for (int i = 1; i <= 31; ++i) {
        protocol::WarningInfo* info = list.add_warninglist();
        info->set_marchid(i);
        info->set_type(i == 31 ? WARNING_TYPE_BE_ATTACK : WARNING_TYPE_BE_SENDRES);
        info->set_progend(1000 + i);
    }
    harness.injectPacket(TOWER_INFO, list.SerializeAsString());
    EXPECT_EQ(flags(), std::make_pair(false, true));
    // An end of 10 comes before 1001, which moves the attack to the front. Blue stays up because
    // 29 of the other marches are still among the first thirty.
    EXPECT_TRUE(Tower_Enemy_UpdateDataByMarchID(31, 10));  // now first
    Tower_Enemy_UpdateWarningFlag();
    EXPECT_EQ(flags(), std::make_pair(true, true));
    // An unknown march changes nothing and is reported with false.
    EXPECT_FALSE(Tower_Enemy_UpdateDataByMarchID(99, 10));
}

TEST_F(Watchtower, MarchNoticeMovesAWarnedArrival) {
    notice({{5, WARNING_TYPE_BE_ATTACK, 9000}, {6, WARNING_TYPE_BE_SCOUT, 7000}});
    protocol::MarchNtfInfo march;
    march.mutable_simplemarch()->set_marchid(5);
    // March 5 was due at 9000, after march 6 at 7000. With 4000 it comes first, so the list must
    // be sorted again and not just have its value changed.
    march.mutable_simplemarch()->set_progend(4000);
    harness.injectPacket(MARCH_NTF, march.SerializeAsString());
    EXPECT_EQ(Tower_Enemy_GetTowerDataByID(5)->progend(), 4000);
    EXPECT_EQ(ids(), (std::vector<int>{5, 6}));
}

TEST_F(Watchtower, OverlayOpensTintsAndClosesOnTheTick) {
    auto tint = [] {
        auto* image = dynamic_cast<engine::ImageView*>(
            PageProbe::widget(kTowerWarningPage, kTowerWarningImage));
        return image ? image->getColor() : engine::Color3B{};
    };
    notice({{1, WARNING_TYPE_BE_REINFORCE, 5000}});
    EXPECT_FALSE(PageProbe::isOpen(kTowerWarningPage));  // not before the tick
    // Long enough for a tick to run. The notice only sets the flags; opening, tinting and closing
    // wait for the tick, which is why each step below advances first.
    harness.advance(600);
    ASSERT_TRUE(PageProbe::isOpen(kTowerWarningPage));
    EXPECT_EQ(tint().r, 0x00);
    EXPECT_EQ(tint().b, 0xEC);
    engine::Timeline* timeline = game::util::pageTimeline(PageProbe::page(kTowerWarningPage));
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->isLooping());

    EXPECT_EQ(PageProbe::openPages(enZorderWarning), (std::vector<std::string>{kTowerWarningPage}));

    // The reinforcement still raises blue, so both flags are set, and the overlay already open
    // must change its tint.
    notice({{1, WARNING_TYPE_BE_REINFORCE, 5000}, {2, WARNING_TYPE_BE_RALLY, 6000}});
    harness.advance(600);
    EXPECT_EQ(tint().r, 0xEC);  // red wins

    // Closed by other means while a flag is set: the next tick opens it again.
    UI_ClosePageLayerByName(kTowerWarningPage);
    harness.advance(600);
    ASSERT_TRUE(PageProbe::isOpen(kTowerWarningPage));
    EXPECT_EQ(tint().r, 0xEC);

    // A replacing notice without warnings empties the set, so both flags fall and the next tick
    // closes the overlay.
    notice({}, 1);
    harness.advance(600);
    EXPECT_FALSE(PageProbe::isOpen(kTowerWarningPage));
}

TEST_F(Watchtower, OverlayLayoutHasItsImage) {
    EXPECT_EQ(PageProbe::layoutKind(kTowerWarningPage, {kTowerWarningImage}), "ImageView");
}

TEST_F(Watchtower, LogoutClosesTheOverlay) {
    notice({{1, WARNING_TYPE_BE_ATTACK, 5000}});
    harness.advance(600);
    ASSERT_TRUE(PageProbe::isOpen(kTowerWarningPage));
    // Closes the overlay at once, with no tick in between.
    Tower_Enemy_PerClear();
    EXPECT_FALSE(PageProbe::isOpen(kTowerWarningPage));
}

TEST_F(Watchtower, ThresholdIsAWholeNumberAndItsAckIsStored) {
    // Zero is a valid threshold. The last text has twenty digits, more than a 64-bit integer can
    // hold, and must be refused, not wrapped or cut to another number.
    struct Case {
        const char* text;
        bool sent;
    } cases[] = {{"500", true},
                 {"0", true},
                 {"-1", false},
                 {"12.5", false},
                 {"", false},
                 {"abc", false},
                 {"99999999999999999999", false}};
    for (const Case& c : cases) {
        // Makes the packet count below belong to this text alone: one if accepted, none if
        // refused.
        harness.clearSentPackets();
        EXPECT_EQ(Tower_Enemy_SendWarningCnt(c.text), c.sent) << c.text;
        ASSERT_EQ(harness.sentPackets().size(), c.sent ? 1u : 0u) << c.text;
        if (!c.sent) continue;
        protocol::SetWarningCntReq request;
        ASSERT_TRUE(request.ParseFromString(harness.sentPackets()[0].body));
        EXPECT_EQ(harness.sentPackets()[0].command, SET_WARNING_CNT_REQ);
        // Turning the number back into text shows that the value sent is the one typed.
        EXPECT_EQ(std::to_string(request.armycnt()), c.text);
    }
    protocol::SetWarningCntAck ack;
    ack.set_armycnt(500);
    // The stored value comes from the acknowledgement: the last number sent above was 0, yet 500
    // is kept.
    harness.injectPacket(SET_WARNING_CNT_ACK, ack.SerializeAsString());
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetInt64Param("TowerWaringArmyCnt"), 500);
}

}  // namespace
