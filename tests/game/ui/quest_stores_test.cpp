// The quest answers against the account's stores: lists replacing or merging, claims removing and
// showing their rewards, timed quests mirrored into progress records and timers, the timer
// callbacks' requests and the claimable counts.
#include "CProto.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/TimerManager/TimerManager.h"
#include "game/UISystem/RewardShowManager.h"
#include "game/ui/tasks/Task_List.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CProgManager.h"
#include "qorex/CTimerManager.h"
#include "script/Registry.h"
#include "tests/support/QuestFixture.h"

#include <algorithm>
#include <map>
#include <vector>

namespace polis::test {
namespace {

// The type decides how the store takes the list: 1 merges it into what is held, while 0 and -1
// replace everything.
protocol::QuestListAckInfo questList(int type, std::vector<std::pair<int, int>> quests) {
    protocol::QuestListAckInfo ack;
    ack.set_type(type);
    for (auto [id, status] : quests) {
        protocol::QuestBasicInfo* q = ack.add_listinfo();
        q->set_id(id);
        q->set_status(status);
    }
    return ack;
}

// Start and end default to 0 for quests that are not running. The item count 7 and the chip award
// 9 differ from each other and from the other values, so a field stored under another field's name
// shows up. Times are in milliseconds, which makes the needed time 30 minutes.
protocol::DailyQuestInfo timed(int id, int dclass, int status, int64_t start = 0, int64_t end = 0) {
    protocol::DailyQuestInfo q;
    q.set_id(id);
    q.set_dclass(dclass);
    q.set_status(status);
    q.set_progstart(start);
    q.set_progend(end);
    q.set_needtime(1'800'000);
    q.set_item2cnt(7);
    q.set_chipaward(9);
    return q;
}

// Answers are injected and the account's stores, the progress records and the timers are then read
// directly. Apart from the reward pop-up no page is looked at, so a failure here points to the
// handlers and not to the drawing.
class QuestStores : public QuestFixture {
  protected:
    void SetUp() override {
        QuestFixture::SetUp();
        harness.clock().set(kNow);
    }
    // A reference to the live store of the account singleton, so each call sees the changes made
    // by the latest answer.
    qorex::stQuestListInfo& quests() {
        return *qorex::CAccountData::GetInstance()->GetQuestListInfo();
    }
    qorex::stDailyQuestListInfo& timedStore() {
        return *qorex::CAccountData::GetInstance()->GetDailyQuestListInfo();
    }
    // Copies the held quests into a map from id to status. Comparing maps checks the ids, the
    // statuses and that nothing extra is held, without depending on the store's order.
    std::map<int, int> mainStatuses() {
        std::map<int, int> out;
        for (int i = 0; i < quests().GetQuestLen(); ++i) {
            const qorex::QXProperty* q = quests().GetQuestByIndex(i)->GetSubParam();
            out[q->GetInt("ID")] = q->GetInt("Status");
        }
        return out;
    }
    // By default the last update was one second ago and the period is one hour, which puts the
    // renewal at kNow + 3,599,000 and so safely ahead of the pinned clock.
    void timedList(std::vector<protocol::DailyQuestInfo> list, int64_t last = kNow - 1000,
                   int length = 3'600'000) {
        protocol::GetDailyQuestListAckInfo ack;
        ack.set_lastupdatetime(last);
        ack.set_updatetimelength(length);
        for (auto& q : list) *ack.add_questlist() = q;
        inject(GET_DAILY_QUEST_LIST_ACK, ack);
    }
    // Counts the reward panels on show. Panels that are not needed are hidden and not removed, so
    // visibility is what tells how many rewards were listed.
    static int visiblePanels() {
        int n = 0;
        for (int tag : kRewardPanelTags) n += PageProbe::visible(kRewardResPage, tag) ? 1 : 0;
        return n;
    }
};

TEST_F(QuestStores, AWholeListReplacesAndAPartialOneMerges) {
    inject(QUEST_LIST_ACK, questList(0, {{1, QSTATUS_NORMAL}, {2, QSTATUS_FINISH}}));
    // The cases share one store, and each starts from what the one before left, so their order
    // matters. The first partial list finishes quest 1 and adds quest 3, while quest 2 stays
    // although the list does not name it.
    const struct {
        const char* name;
        protocol::QuestListAckInfo list;
        std::map<int, int> expected;
    } cases[] = {
        {"partial: new id added, others kept",
         questList(1, {{3, QSTATUS_NORMAL}, {1, QSTATUS_FINISH}}),
         {{1, QSTATUS_FINISH}, {2, QSTATUS_FINISH}, {3, QSTATUS_NORMAL}}},
        {"partial and empty: nothing changes",
         questList(1, {}),
         {{1, QSTATUS_FINISH}, {2, QSTATUS_FINISH}, {3, QSTATUS_NORMAL}}},
        {"whole: replaced", questList(0, {{4, QSTATUS_NORMAL}}), {{4, QSTATUS_NORMAL}}},
        {"whole and empty: emptied", questList(-1, {}), {}},
    };
    for (const auto& c : cases) {
        inject(QUEST_LIST_ACK, c.list);
        EXPECT_EQ(mainStatuses(), c.expected) << c.name;
    }
}

TEST_F(QuestStores, ACompletionSetsAHeldQuestOnly) {
    inject(QUEST_LIST_ACK, questList(0, {{1, QSTATUS_NORMAL}}));
    // Quest 9 is not held. Its completion must be ignored and not add a new entry, since the
    // expected map has quest 1 alone.
    for (int id : {1, 9}) {
        protocol::QuestCompleteNtfInfo ntf;
        ntf.mutable_info()->set_id(id);
        ntf.mutable_info()->set_status(QSTATUS_FINISH);
        inject(QUEST_COMPLETE_NTF, ntf);
    }
    EXPECT_EQ(mainStatuses(), (std::map<int, int>{{1, QSTATUS_FINISH}}));
}

TEST_F(QuestStores, AGrantedClaimRemovesAndShowsTheRewardsAboveZero) {
    // Every shipped quest pays: a table of its own holds one that pays nothing, beside one that
    // pays food, diamonds and experience.
    ASSERT_TRUE(qorex::CDataManager::GetInstance()->LoadDataText(
        DataFileQuest,
        "ID\tINT_FoodAward\tINT_WoodAward\tINT_IronAward\tINT_CoinAward\tINT_DiamondAward\t"
        "INT_ExpAward\n1\t500\t0\t0\t0\t5\t20\n2\t0\t0\t0\t0\t0\t0\n",
        qorex::enDateKeyType_oneKey, "quests paying nothing"));
    inject(QUEST_LIST_ACK, questList(0, {{1, QSTATUS_FINISH}, {2, QSTATUS_FINISH}}));
    protocol::QuestGetRewardAckInfo refused;
    refused.set_id(1);
    refused.set_result(false);
    inject(QUEST_GET_REWARD_ACK, refused);
    // A refusal changes nothing: both quests stay held, so the player can claim again.
    EXPECT_EQ(mainStatuses().size(), 2u);
    EXPECT_FALSE(PageProbe::isOpen(kRewardResPage));

    // Quest 2 pays nothing: it leaves the store without a pop-up.
    protocol::QuestGetRewardAckInfo granted;
    granted.set_id(2);
    granted.set_result(true);
    inject(QUEST_GET_REWARD_ACK, granted);
    EXPECT_EQ(mainStatuses(), (std::map<int, int>{{1, QSTATUS_FINISH}}));
    EXPECT_FALSE(PageProbe::isOpen(kRewardResPage));

    // Quest 1: food, diamonds and experience; the zero columns are left out.
    granted.set_id(1);
    // The message is used again with its result still true; only the id has changed.
    inject(QUEST_GET_REWARD_ACK, granted);
    EXPECT_TRUE(mainStatuses().empty());
    ASSERT_TRUE(PageProbe::isOpen(kRewardResPage));
    // Food 500, diamonds 5 and experience 20 make three panels. Wood, iron and coins are 0 and get
    // none.
    EXPECT_EQ(visiblePanels(), 3);
}

TEST_F(QuestStores, TimedQuestsAreMirroredAndTheirTimersArmed) {
    const int64_t end = kNow + 600'000;
    // Quest 1 has not been started and quest 2 is running, so only quest 2 may get a progress
    // record and a timer of its own.
    timedList({timed(1, 1, 0), timed(2, 1, DAQUEST_OPENED, kNow - 1000, end)});
    qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    EXPECT_EQ(progs->GetProgDataCount(qorex::enProgType_DailyQuest), 1);
    ASSERT_NE(progs->GetProgData(qorex::enProgType_DailyQuest, 2), nullptr);
    EXPECT_EQ(progs->GetProgData(qorex::enProgType_DailyQuest, 2)->GetProgEnd(), end);
    qorex::CTimerManager* timers = qorex::CTimerManager::GetInstance();
    // The timer id is built from the quest id, 524288 + 2, so the timer of a quest can be found
    // again without storing its id anywhere.
    const qorex::CQXBaseData* run = timers->GetTimerData((int64_t{8} << 16) + 2);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetSubParam()->GetInt64("EndTime"), end);
    // The timer holds its callback by name, so this text has to follow the function if it is ever
    // renamed.
    EXPECT_EQ(run->GetSubParam()->GetChar("Func"), "Task_List_TimerDailyQuestCallback");
    const qorex::CQXBaseData* renew = timers->GetTimerData(6553534466);
    ASSERT_NE(renew, nullptr);
    // The renewal is the last update plus the period, not the moment the answer arrived plus the
    // period. Here that is one second short of an hour from now.
    EXPECT_EQ(renew->GetSubParam()->GetInt64("EndTime"), kNow - 1000 + 3'600'000);
    // Every field is stored under its own name.
    const qorex::QXProperty* q = timedStore().GetDailyQuestByID(1)->GetSubParam();
    EXPECT_EQ(q->GetInt64("NeedTime"), 1'800'000);
    EXPECT_EQ(q->GetInt("Item2Cnt"), 7);
    EXPECT_EQ(q->GetInt("ChipAward"), 9);

    // Sped up to its end: the record goes.
    inject(DAILY_QUEST_SPEED_ACK, timed(2, 1, DAQUEST_FINISH, kNow - 1000, kNow));
    EXPECT_EQ(progs->GetProgDataCount(qorex::enProgType_DailyQuest), 0);
    EXPECT_EQ(Task_List_GetCanGettingCount(3), 1);
    // A quest not held is skipped.
    inject(DAILY_QUEST_ONE_ACK, timed(99, 1, DAQUEST_OPENED, kNow, end));
    EXPECT_EQ(timedStore().GetDailyQuestLen(), 2);
    EXPECT_EQ(progs->GetProgDataCount(qorex::enProgType_DailyQuest), 0);
}

TEST_F(QuestStores, TimerEndsAskForTheListsAgain) {
    harness.clearSentPackets();
    // The callbacks are called directly with the timer's id. No list was injected, so asking again
    // does not depend on quest 12 being held.
    Task_List_TimerDailyQuestCallback((int64_t{8} << 16) + 12);
    Task_List_TimerDailyQuestCallback(6553534466);
    Task_List_TimerDailyEventCallback(6553534465);
    std::vector<int> sent;
    for (const auto& p : harness.sentPackets()) sent.push_back(p.command);
    // Comparing the whole list of commands checks their order and also that no callback sends a
    // second packet.
    EXPECT_EQ(sent, (std::vector<int>{GET_DAILY_QUEST_LIST_REQ, GET_DAILY_QUEST_LIST_REQ,
                                      DAILY_EVENT_REQ}));
}

// A renewal of 0 asks for nothing; a renewal or a running quest's end that is already past (or
// passes on a client clock a little ahead of the server's) asks at most once a second while the
// server answers every ask with the same times, never once a frame.
TEST_F(QuestStores, PastRenewalsAndEndsAskAtMostOnceASecond) {
    const struct {
        const char* name;
        bool activity;        // the activity list's renewal, else a running timed quest's end
        int64_t timeFromNow;  // the renewal or end, from the client's now; 0: a renewal of 0
        int most;             // asks in two seconds
    } cases[] = {{"renewal 0", true, 0, 0},
                 {"renewal past", true, -5000, 2},
                 {"quest end 0.5 s past", false, -500, 2},
                 {"quest end 0.5 s ahead", false, 500, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case a few seconds after the one before, as the clock goes on.
        harness.advance(3000);
        harness.clearSentPackets();
        const int64_t now = harness.clock().nowMs();
        const int command = c.activity ? DAILY_EVENT_REQ : GET_DAILY_QUEST_LIST_REQ;
        // A renewal of 0 is passed on as 0 itself and not as an offset, because now + 0 would be
        // an ordinary time that is just due.
        const int64_t at = c.timeFromNow == 0 ? 0 : now + c.timeFromNow;
        // Repeats the same times on every call, like a server whose clock has not yet reached the
        // renewal or the quest's end.
        const auto answer = [&] {
            if (c.activity) {
                protocol::DailyEventInfo list;
                list.set_nextupdatetime(at);
                inject(DAILY_EVENT_ACK, list);
            } else {
                // The list was updated just now and lasts an hour, so its renewal lies far outside
                // the two seconds and only the quest's end can cause an ask.
                timedList({timed(1, 1, DAQUEST_OPENED, now - 60'000, at)}, now, 3'600'000);
            }
        };
        answer();
        int asks = 0;
        // The sixty frames cover the two seconds that the limits in the table are given for.
        // Running them one at a time lets each ask be answered before the next frame.
        for (int frame = 0; frame < 60; ++frame) {
            harness.runFrames(1);
            const auto& sent = harness.sentPackets();
            const bool asked = std::any_of(sent.begin(), sent.end(),
                                           [&](const auto& p) { return p.command == command; });
            // Cleared after every frame, asked or not, so one packet is not counted again in the
            // next.
            harness.clearSentPackets();
            if (!asked) continue;
            ++asks;
            // The answer arms the timer again with the time that is already past. Without the
            // limit this would ask once a frame, up to 60 times.
            answer();
        }
        EXPECT_LE(asks, c.most);
        if (c.timeFromNow != 0) {
            // The upper bound alone would also pass if the list were never asked for again, so at
            // least one ask is required wherever there is a time to wait for.
            EXPECT_GE(asks, 1) << "the list is still asked for again";
        }
    }
}

TEST_F(QuestStores, ActivityUpdatesChangeHeldNodesAndMoveTheRenewal) {
    protocol::DailyEventInfo list;
    list.set_nextupdatetime(kNow + 1000);
    protocol::DailyEventNode* node = list.add_events();
    node->set_id(1);
    node->set_needpoints(50);
    inject(DAILY_EVENT_ACK, list);
    qorex::CTimerManager* timers = qorex::CTimerManager::GetInstance();
    EXPECT_EQ(timers->GetTimerData(6553534465)->GetSubParam()->GetInt64("EndTime"), kNow + 1000);

    protocol::DailyEventUpdateNtf ntf;
    ntf.set_nextupdatetime(kNow + 5000);
    // Node 1 is held and node 2 is not. Both arrive finished, so if node 2 were added the length
    // and the claimable count below would each be 2.
    for (int id : {1, 2}) {
        protocol::DailyEventNode* e = ntf.add_events();
        e->set_id(id);
        e->set_curpoints(50);
        e->set_needpoints(50);
        e->set_status(QSTATUS_FINISH);
    }
    inject(DAILY_EVENT_UPDATE_NTF, ntf);
    const qorex::stDailyEventInfo* events = qorex::CAccountData::GetInstance()->GetDailyEventInfo();
    EXPECT_EQ(events->GetDailyEventLen(), 1);
    EXPECT_EQ(events->GetDailyEventByID(1)->GetSubParam()->GetInt64("CurPoints"), 50);
    EXPECT_EQ(Task_List_GetCanGettingCount(2), 1);
    // The update moves the same timer from kNow + 1000 to kNow + 5000. Left at the old end, it
    // would ask for the list four seconds early.
    EXPECT_EQ(timers->GetTimerData(6553534465)->GetSubParam()->GetInt64("EndTime"), kNow + 5000);
}

TEST_F(QuestStores, ClaimableCountsByGroupAndInAll) {
    inject(QUEST_LIST_ACK,
           questList(0, {{1, QSTATUS_FINISH}, {2, QSTATUS_NORMAL}, {3, QSTATUS_FINISH}}));
    protocol::DailyEventInfo events;
    // The second statement edits the node the first one added, at index 0.
    events.add_events()->set_id(1);
    events.mutable_events(0)->set_status(QSTATUS_FINISH);
    inject(DAILY_EVENT_ACK, events);
    timedList({timed(1, 1, DAQUEST_FINISH), timed(2, 1, DAQUEST_FINISH), timed(3, 1, 0),
               timed(5, 2, DAQUEST_FINISH)});
    // Indexed by group number. Groups 0 and 5 do not exist and must give 0. Main quests 1 and 3
    // give 2, the one activity gives 1, daily quests 1 and 2 give 2 while the unstarted quest 3 is
    // left out, and alliance quest 5 gives 1. The total of 6 is the sum of the four groups.
    const int expected[] = {0, 2, 1, 2, 1, 0};
    for (int group = 0; group <= 5; ++group)
        EXPECT_EQ(Task_List_GetCanGettingCount(group), expected[group]) << group;
    EXPECT_EQ(Task_List_GetTotalCanGettingCount(), 6);
}

}  // namespace
}  // namespace polis::test
