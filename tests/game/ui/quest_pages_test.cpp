// The quest list page and the detail pages: their layouts, the group rows with badges and
// countdowns, the no-alliance box, the main-quest sections, the timed-quest order with one run at
// a time, and the ids the claim and start buttons send.
#include "CProto.pb.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/ui/tasks/Task_Detail.h"
#include "game/ui/tasks/Task_List.h"
#include "qorex/CAccountData.h"
#include "tests/support/PageProbe.h"
#include "tests/support/QuestFixture.h"

#include <string>
#include <tuple>
#include <vector>

namespace polis::test {
namespace {

// Each test fills the account by injecting server answers, opens a page and then reads what was
// drawn: rows by their index in the page's list view, widgets inside a row by tag. Packets sent by
// a press are read back from the harness, so a test covers the way from answer to request.
class QuestPages : public QuestFixture {
  protected:
    // The base set-up has to run first. The clock is then pinned to kNow, the same instant the
    // timed lists below use for their update time and quest start, so a running quest has exactly
    // 60 seconds left when its page opens.
    void SetUp() override {
        QuestFixture::SetUp();
        harness.clock().set(kNow);
    }
    // Takes pairs of quest id and status. The answer goes through inject as a QUEST_LIST_ACK, so
    // the tests depend on the same handler that fills the quest store in play, not on writing to
    // the store.
    void mainQuests(std::vector<std::pair<int, int>> list) {
        protocol::QuestListAckInfo ack;
        for (auto [id, status] : list) {
            protocol::QuestBasicInfo* q = ack.add_listinfo();
            q->set_id(id);
            q->set_status(status);
        }
        inject(QUEST_LIST_ACK, ack);
    }
    // Takes quest id, class and status. Class 1 holds the daily quests, shown by group 3, and
    // class 2 the alliance quests, shown by group 4.
    void timedQuests(std::vector<std::tuple<int, int, int>> list) {
        protocol::GetDailyQuestListAckInfo ack;
        ack.set_lastupdatetime(kNow);
        ack.set_updatetimelength(3'600'000);
        for (auto [id, dclass, status] : list) {
            protocol::DailyQuestInfo* q = ack.add_questlist();
            q->set_id(id);
            q->set_dclass(dclass);
            q->set_status(status);
            // Only a running quest gets a start and an end. For the other states both fields stay
            // unset, so they offer no countdown that a row could show by mistake.
            if (status == DAQUEST_OPENED) {
                q->set_progstart(kNow);
                q->set_progend(kNow + 60'000);
            }
        }
        inject(GET_DAILY_QUEST_LIST_ACK, ack);
    }
    // One literal tag finds the list view on both pages. The page has to be open before this is
    // called, because callers use the result without a null check.
    static engine::ListView* list(const char* page) {
        return dynamic_cast<engine::ListView*>(PageProbe::widget(page, 5000));
    }
    // The row stays owned by the list, so the pointer is only borrowed. After an answer that
    // changes the list, the tests look the row up again instead of keeping the earlier pointer.
    static engine::Widget* item(const char* page, size_t i) {
        return dynamic_cast<engine::Widget*>(list(page)->getItems().at(i).get());
    }
    static std::string textIn(engine::Widget* row, int tag) {
        return PageProbe::textOf(UI_GetNode(row, tag));
    }
    // UI_GetNode gives a plain node, while the probe presses widgets, hence the cast. A failed
    // ASSERT_NE leaves only this helper: the calling test goes on and then fails at its own checks
    // on the packets or pages.
    static void press(engine::Node* node) {
        auto* w = dynamic_cast<engine::Widget*>(node);
        ASSERT_NE(w, nullptr);
        PageProbe::press(w);
    }
};

TEST_F(QuestPages, LayoutsHoldEveryWidgetTheCodeFinds) {
    // Each entry is a path of tags from the page down to one widget, with the kind that widget
    // must have. A tag moved under another parent, or a widget changed to another kind in the
    // layout, fails here instead of as a null cast in the page code.
    PageProbe::expectLayoutKinds(kTaskListPage,
                                 {{{kTaskListTitle}, "Text"},
                                  {{kTaskListBackNode, kTaskListBack}, "Button"},
                                  {{kTaskListList}, "ListView"},
                                  {{kTaskListTemplate}, "Layout"},
                                  {{kTaskListTemplate, kTaskRowIcon}, "ImageView"},
                                  {{kTaskListTemplate, kTaskRowTitle}, "Text"},
                                  {{kTaskListTemplate, kTaskRowButton}, "Button"},
                                  {{kTaskListTemplate, kTaskRowBadge}, "ImageView"},
                                  {{kTaskListTemplate, kTaskRowBadgeCount}, "Text"},
                                  {{kTaskListTemplate, kTaskRowRenewLabel}, "Text"},
                                  {{kTaskListTemplate, kTaskRowRenewCount}, "TextBMFont"},
                                  {{kTaskListTemplate, kTaskRowRenewBack}, "ImageView"},
                                  {{kTaskListTemplate, kTaskRowRunCount}, "TextBMFont"},
                                  {{kTaskListTemplate, kTaskRowRunBar}, "LoadingBar"},
                                  {{kTaskListTemplate, kTaskRowRunBarBack}, "ImageView"}});
    // Kept in a variable, unlike the list page's table, because the reward slots are appended by
    // the loops below.
    std::vector<PageTag> detail = {{{kDetailTitle}, "Text"},
                                   {{kDetailBackNode, kDetailBack}, "Button"},
                                   {{kDetailHead, kDetailHeadClose}, "Button"},
                                   {{kDetailHead, kDetailHeadIcon}, "ImageView"},
                                   {{kDetailHead, kDetailHeadTitle}, "Text"},
                                   {{kDetailList}, "ListView"},
                                   {{kDetailEmpty}, "Text"},
                                   {{kDetailReset, kDetailResetLabel}, "Text"},
                                   {{kDetailReset, kDetailResetCount}, "TextBMFont"},
                                   {{kDetailReset, kDetailResetButton, kDetailResetText}, "Text"},
                                   {{kDetailTitleTemplate, kDetailTitleText}, "Text"},
                                   {{kDetailEmptyTemplate, kDetailEmptyName}, "Text"},
                                   {{kDetailEmptyTemplate, kDetailEmptyBrief}, "Text"},
                                   {{kDetailTimedTemplate, kTimedIcon}, "ImageView"},
                                   {{kDetailTimedTemplate, kTimedName}, "Text"},
                                   {{kDetailTimedTemplate, kTimedClaim, kTimedClaimText}, "Text"},
                                   {{kDetailTimedTemplate, kTimedStart, kTimedStartText}, "Text"},
                                   {{kDetailTimedTemplate, kTimedTime}, "Text"},
                                   {{kDetailTimedTemplate, kTimedSpeed, kTimedSpeedText}, "Text"},
                                   {{kDetailTimedTemplate, kTimedBar}, "LoadingBar"},
                                   {{kDetailTimedTemplate, kTimedBarBack}, "ImageView"},
                                   {{kDetailTimedTemplate, kTimedCount}, "TextBMFont"},
                                   {{kDetailTimedTemplate, kTimedParticle}, "Layout"},
                                   {{kDetailEventTemplate, kEventName}, "Text"},
                                   {{kDetailEventTemplate, kEventIcon}, "ImageView"},
                                   {{kDetailEventTemplate, kEventBar}, "LoadingBar"},
                                   {{kDetailEventTemplate, kEventPoints}, "Text"},
                                   {{kDetailEventTemplate, kEventClaim}, "Button"},
                                   {{kDetailEventTemplate, kEventClaimImage}, "ImageView"},
                                   {{kDetailEventTemplate, kEventParticle}, "Layout"},
                                   {{kDetailMainTemplate, kMainName}, "Text"},
                                   {{kDetailMainTemplate, kMainBrief}, "Text"},
                                   {{kDetailMainTemplate, kMainClaim}, "Button"},
                                   {{kDetailMainTemplate, kMainGoTo}, "Button"},
                                   {{kDetailMainTemplate, kMainParticle}, "Layout"}};
    // The main-quest row holds its reward slots directly under the template, so a path has three
    // tags.
    for (int slot : kMainSlots) {
        detail.push_back({{kDetailMainTemplate, slot, kSlotImage}, "ImageView"});
        detail.push_back({{kDetailMainTemplate, slot, kSlotText}, "Text"});
    }
    // The timed row keeps its slots inside the kTimedRewards node, one level deeper. That node is
    // hidden as a whole while a quest runs, so the slots have to stay beneath it.
    for (int slot : kTimedSlots) {
        detail.push_back({{kDetailTimedTemplate, kTimedRewards, slot, kSlotImage}, "ImageView"});
        detail.push_back({{kDetailTimedTemplate, kTimedRewards, slot, kSlotText}, "Text"});
    }
    PageProbe::expectLayoutKinds(kTaskDetailPage, detail);
}

TEST_F(QuestPages, GroupRowsShowBadgesCountdownsAndTheNoAllianceBox) {
    mainQuests({{1, QSTATUS_FINISH}, {2, QSTATUS_NORMAL}});
    // Two finished quests of class 1 give the third row its badge "2", and the running quest of
    // class 2 gives the fourth row its bar. No activities are injected, so the second row has
    // nothing to count.
    timedQuests({{1, 1, DAQUEST_FINISH}, {2, 1, DAQUEST_FINISH}, {5, 2, DAQUEST_OPENED}});
    Task_List_OpenTaskPage();
    ASSERT_TRUE(PageProbe::isOpen(kTaskListPage));
    // Checked with ASSERT because the loop and the presses below index all four rows.
    ASSERT_EQ(list(kTaskListPage)->getItems().size(), 4u);
    // One entry for each row in list order: main quests, activities, daily quests, alliance
    // quests. The running alliance quest is not claimable, so its row shows a bar but no badge.
    const struct {
        const char* badge;  // nullptr: hidden
        bool renewal, running;
    } rows[] = {
        {"1", false, false}, {nullptr, false, false}, {"2", true, false}, {nullptr, false, true}};
    for (size_t i = 0; i < 4; ++i) {
        engine::Widget* row = item(kTaskListPage, i);
        // A row's tag is its group number, counted from 1, while the list index counts from 0:
        // index 2 is group 3, the daily quests.
        EXPECT_EQ(row->getTag(), static_cast<int>(i + 1));
        EXPECT_EQ(UI_GetNode(row, kTaskRowBadge)->isVisible(), rows[i].badge != nullptr) << i;
        if (rows[i].badge) {
            // The count is compared only where a badge is expected; the text under a hidden badge
            // is left open.
            EXPECT_EQ(textIn(row, kTaskRowBadgeCount), rows[i].badge);
        }
        EXPECT_EQ(UI_GetNode(row, kTaskRowRenewCount)->isVisible(), rows[i].renewal) << i;
        EXPECT_EQ(UI_GetNode(row, kTaskRowRunBar)->isVisible(), rows[i].running) << i;
    }
    // No alliance: the alliance row's button answers with the box, not the page.
    press(UI_GetNode(item(kTaskListPage, 3), kTaskRowButton));
    EXPECT_FALSE(PageProbe::isOpen(kTaskDetailPage));
    EXPECT_TRUE(PageProbe::isOpen(kMessageBoxPage));
    // The box is closed before the next press, so the detail page below is opened from the list
    // alone.
    ASSERT_TRUE(PageProbe::dismissBox());
    // The daily-quest row opens its detail page.
    press(UI_GetNode(item(kTaskListPage, 2), kTaskRowButton));
    EXPECT_TRUE(PageProbe::isOpen(kTaskDetailPage));
    // Group 3 maps to quest class 1. The class is read back because the same detail page serves
    // both timed groups.
    EXPECT_EQ(Task_Detail_GetRiChangLianmengClass(), 1);
}

TEST_F(QuestPages, MainQuestsListAtMostFiveClaimableAndClaimTheRowsQuest) {
    // Seven finished quests are two more than the claimable section holds, so the cap is reached
    // and quests 6 and 7 wait outside the list.
    mainQuests({{1, QSTATUS_FINISH},
                {2, QSTATUS_FINISH},
                {3, QSTATUS_FINISH},
                {4, QSTATUS_FINISH},
                {5, QSTATUS_FINISH},
                {6, QSTATUS_FINISH},
                {7, QSTATUS_FINISH}});
    Task_Detail_OpenTaskDetailPage(1);
    // A title, five claimable rows, then five titles with an empty row each.
    ASSERT_EQ(list(kTaskDetailPage)->getItems().size(), 16u);
    // The title takes index 0, so with ids 1 to 5 listed in order, index n holds quest n. The
    // checks below and the press on index 3 rely on this.
    EXPECT_EQ(textIn(item(kTaskDetailPage, 0), kDetailTitleText), "Ready to claim");
    EXPECT_EQ(textIn(item(kTaskDetailPage, 1), kMainName), "Raise the senate");
    EXPECT_EQ(textIn(item(kTaskDetailPage, 2), kMainBrief), "Build a granary.");
    // Packets sent while the page opened are dropped, so the count of one below covers the press
    // alone.
    harness.clearSentPackets();
    press(UI_GetNode(item(kTaskDetailPage, 3), kMainClaim));
    const auto sent = harness.sentAs<protocol::QuestGetRewardReqInfo>(QUEST_GET_REWARD_REQ);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id(), 3);

    // A claim granted: the sixth finished quest is listed.
    protocol::QuestGetRewardAckInfo ack;
    ack.set_id(3);
    ack.set_result(true);
    // The page stays open, so the answer itself must rebuild the list. With quest 3 gone the
    // claimable ids are 1, 2, 4, 5 and 6, which puts quest 6 at index 5.
    inject(QUEST_GET_REWARD_ACK, ack);
    EXPECT_EQ(textIn(item(kTaskDetailPage, 5), kMainName), "Choose your name");
}

TEST_F(QuestPages, TimedQuestsComeInOrderWithStartsDisabledWhileOneRuns) {
    // The ids are given out of display order on purpose: quest 3 is claimable, quest 2 running and
    // quest 1 startable, so the page must show 3, 2, 1. Quest 5 belongs to class 2 and must not
    // appear in group 3, which leaves three rows.
    timedQuests({{1, 1, 0}, {2, 1, DAQUEST_OPENED}, {3, 1, DAQUEST_FINISH}, {5, 2, 0}});
    Task_Detail_OpenTaskDetailPage(3);
    ASSERT_EQ(list(kTaskDetailPage)->getItems().size(), 3u);
    engine::Widget* claimable = item(kTaskDetailPage, 0);
    engine::Widget* running = item(kTaskDetailPage, 1);
    engine::Widget* startable = item(kTaskDetailPage, 2);
    EXPECT_TRUE(UI_GetNode(claimable, kTimedClaim)->isVisible());
    EXPECT_TRUE(UI_GetNode(running, kTimedSpeed)->isVisible());
    // A running quest shows the speed-up button and hides its rewards.
    EXPECT_FALSE(UI_GetNode(running, kTimedRewards)->isVisible());
    EXPECT_EQ(textIn(startable, kTimedName), "Uncommon");
    auto* start = UI_GetButton(startable, kTimedStart);
    EXPECT_TRUE(start->isVisible());
    // The start button stays visible but cannot be pressed, because quest 2 of the same class is
    // still running.
    EXPECT_FALSE(start->isEnabled());
    // The reset panel belongs to an empty list, and three rows are shown here.
    EXPECT_FALSE(PageProbe::visible(kTaskDetailPage, kDetailReset));

    harness.clearSentPackets();
    press(UI_GetNode(claimable, kTimedClaim));
    const auto claims =
        harness.sentAs<protocol::GetDailyQuestRewardReqInfo>(GET_DAILY_QUEST_REWARD_REQ);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].id(), 3);
    // The request carries the class beside the id; 1 stands for the daily quests.
    EXPECT_EQ(claims[0].dailyoralliance(), 1);

    // Nothing runs any more: the start is enabled and sends its quest and class.
    timedQuests({{1, 1, 0}, {5, 2, 0}});
    ASSERT_EQ(list(kTaskDetailPage)->getItems().size(), 1u);
    press(UI_GetNode(item(kTaskDetailPage, 0), kTimedStart));
    // The sent packets are not cleared since the claim. That does no harm to the count, as sentAs
    // picks packets by command.
    const auto starts = harness.sentAs<protocol::BeginDailyQuestReqInfo>(BEGIN_DAILY_QUEST_REQ);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].id(), 1);
    EXPECT_EQ(starts[0].dailyoralliance(), 1);
}

TEST_F(QuestPages, AnEmptyTimedPageShowsTheResetPanelExceptWithoutAlliance) {
    // The answer holds no quests but still carries the update time and the period, so the list
    // counts as received and empty.
    timedQuests({});
    Task_Detail_OpenTaskDetailPage(3);
    EXPECT_TRUE(PageProbe::visible(kTaskDetailPage, kDetailReset));
    // The page is closed before it is opened for the other group, so the second check sees a fresh
    // page and not the panel state left by the first.
    Task_Detail_EventClosePage();
    Task_Detail_OpenTaskDetailPage(4);
    // Group 4 is just as empty as group 3 was. The missing alliance alone keeps the panel hidden.
    EXPECT_FALSE(PageProbe::visible(kTaskDetailPage, kDetailReset));
}

TEST_F(QuestPages, ActivitiesClaimByTheIdTheirButtonCarries) {
    protocol::DailyEventInfo events;
    // Needs of 0 are used on purpose, as a percentage cannot be divided out of them. Node 1 has 10
    // points but is unfinished, and node 2 has none but is finished, so the status has to decide
    // the bar.
    const struct {
        int id, status;
        int64_t cur, need;
    } nodes[] = {{1, QSTATUS_NORMAL, 10, 0}, {2, QSTATUS_FINISH, 0, 0}, {3, 2, 5, 5}};
    for (const auto& n : nodes) {
        protocol::DailyEventNode* e = events.add_events();
        e->set_id(n.id);
        e->set_status(n.status);
        e->set_curpoints(n.cur);
        e->set_needpoints(n.need);
    }
    inject(DAILY_EVENT_ACK, events);
    Task_Detail_OpenTaskDetailPage(2);
    // Claimable first, then running; the taken one is not listed.
    ASSERT_EQ(list(kTaskDetailPage)->getItems().size(), 2u);
    engine::Widget* claimable = item(kTaskDetailPage, 0);
    EXPECT_EQ(textIn(claimable, kEventName), "Builders' day");
    // 0 of 0 points shows a full bar because the node is finished; 10 of 0 on the next row shows
    // an empty one because it is not.
    EXPECT_EQ(UI_GetLoadingBar(claimable, kEventBar)->getPercent(), 100);
    EXPECT_EQ(UI_GetLoadingBar(item(kTaskDetailPage, 1), kEventBar)->getPercent(), 0);
    // An unfinished activity keeps its claim button but disabled, so it cannot send a request.
    EXPECT_FALSE(UI_GetButton(item(kTaskDetailPage, 1), kEventClaim)->isEnabled());
    harness.clearSentPackets();
    press(UI_GetNode(claimable, kEventClaim));
    const auto sent = harness.sentAs<protocol::GetDailyEventRewardReq>(GET_DAILY_EVENT_REWARD_REQ);
    ASSERT_EQ(sent.size(), 1u);
    // The claimable row is first in the list yet second in the answer. An id of 2 shows that the
    // button carries the node's id and not its row position.
    EXPECT_EQ(sent[0].id(), 2);
}

}  // namespace
}  // namespace polis::test
