// The mail store: the container's filing rules, the first-open and paging rules, every answer
// reaching store, saved copies and detail cache, the unread counts, the limits and the logout.
#include "CProto1.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MailConst.h"
#include "game/ui/mail/Mail_Main_List.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CMailInfo.h"
#include "script/Registry.h"
#include "tests/game/mail/MailTestSupport.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <climits>

namespace polis::test {
namespace {

using qorex::stMailInfo;
using qorex::stMailRecord;

// Only the id is set, which is all the container tests need to file, sort and find a record. The
// caller owns the result and hands it over to the store by moving it.
std::unique_ptr<stMailRecord> record(int64_t id) {
    auto r = stMailRecord::create();
    r->GetSubParam()->SetInt64("MailID", id);
    return r;
}

// Reads by index, so the result has the store's own order. Comparing it with an expected vector
// checks the sorting along with the contents.
std::vector<int64_t> ids(int category) {
    std::vector<int64_t> out;
    stMailInfo* store = Mail_GetMailInfo();
    for (int i = 0; i < store->GetMailLenByType(category); ++i)
        out.push_back(store->GetMailByIndex(i, category)->GetSubParam()->GetInt64("MailID"));
    return out;
}

// Which list pages the answers ask to open.
std::vector<std::string>& opened() {
    // A function static lives through the whole run, so names recorded by one test would still be
    // there in the next. SetUp clears it for that reason.
    static std::vector<std::string> names;
    return names;
}

// The tests feed server answers in as packets and then look at the store, at the requests sent and
// at the page openers called.
class MailStore : public ::testing::Test {
  protected:
    void SetUp() override {
        // The player's own id. The battles built with 1001 as their first side are therefore his
        // own fights.
        qorex::CAccountData::GetInstance()->SetInt64Param("ID", 1001);
        opened().clear();
        // Each opener only writes down its name, so a test can tell which list page was asked for
        // without building it. The captured pointer stays valid because it refers to a string
        // literal.
        for (const char* name : {"Mail_Inbox_List_OpenMailPage", "Mail_Combat_List_OpenMailPage",
                                 "Mail_Res_List_OpenPage", "Mail_Save_List_OpenMailPage"})
            script::Registry::instance().define<void()>(name, [name] { opened().push_back(name); });
    }
    Harness harness;
};

// Works on a store of its own, without the fixture. Filing 5, 9 and 5 again leaves two records,
// because the second 5 takes the place of the first.
TEST(MailContainer, FilesByCategoryReplacesSameIdAndSortsNewestFirst) {
    stMailInfo store;
    store.AddMailByType(record(5), COMBAT_REPORT);
    store.AddMailByType(record(9), COMBAT_REPORT);
    auto again = record(5);
    // The mark tells the two records with id 5 apart, so the check below proves that the later one
    // was kept.
    again->GetSubParam()->SetBoolean("Readed", true);
    store.AddMailByType(std::move(again), COMBAT_REPORT);
    store.SortMailByType(COMBAT_REPORT);
    ASSERT_EQ(store.GetMailLenByType(COMBAT_REPORT), 2);
    EXPECT_EQ(store.GetMailByIndex(0, COMBAT_REPORT)->GetSubParam()->GetInt64("MailID"), 9);
    EXPECT_TRUE(store.GetMailByID(5, COMBAT_REPORT)->GetSubParam()->GetBoolean("Readed"));
    // The record was built without a category, so this value was written by the store when it
    // filed the record.
    EXPECT_EQ(store.GetMailByID(5, COMBAT_REPORT)->GetSubParam()->GetInt("SubType"), COMBAT_REPORT);
    // The last id is that of the oldest mail once the category is sorted, and 0 when the category
    // is empty. The paging uses it as the place to continue from.
    EXPECT_EQ(store.GetLastMailIDByType(COMBAT_REPORT), 5);
    EXPECT_EQ(store.GetLastMailIDByType(INBOX), 0);
    store.RemoveMailByType(9, COMBAT_REPORT);
    EXPECT_EQ(store.GetMailByID(9, COMBAT_REPORT), nullptr);
    EXPECT_EQ(store.GetMailLenByType(COMBAT_REPORT), 1);

    // Many at once: the rest keep their order, ids not held are passed over.
    for (int64_t id : {8, 7, 6, 4}) store.AddMailByType(record(id), COMBAT_REPORT);
    // Adding does not promise an order, so the sort comes before the checks by index. Now held: 8,
    // 7, 6, 5, 4.
    store.SortMailByType(COMBAT_REPORT);
    // The ids are in no order and 99 is not held. What is left is 8 and 6, and the lookups by id
    // must agree with the list after the rows have moved up.
    store.RemoveMailsByType({7, 4, 99, 5}, COMBAT_REPORT);
    ASSERT_EQ(store.GetMailLenByType(COMBAT_REPORT), 2);
    EXPECT_EQ(store.GetMailByIndex(0, COMBAT_REPORT)->GetSubParam()->GetInt64("MailID"), 8);
    EXPECT_EQ(store.GetMailByIndex(1, COMBAT_REPORT)->GetSubParam()->GetInt64("MailID"), 6);
    EXPECT_EQ(store.GetMailByID(7, COMBAT_REPORT), nullptr);
    EXPECT_NE(store.GetMailByID(6, COMBAT_REPORT), nullptr);
}

// The cache drops the record that has gone unused the longest, not the one added first. Id 1 is
// the first one in and is still there at the end.
TEST(MailContainer, DetailCacheStaysUnderItsCapAndKeepsWhatIsRead) {
    stMailInfo store;
    store.AddMailDetailInfo(1, record(1));
    for (int64_t id = 2; id <= 10'000; ++id) {
        store.AddMailDetailInfo(id, record(id));
        // The lookup itself counts as a use. Without one in every round id 1 would grow old and
        // leave, as id 2 does, which nobody looks at until the end.
        ASSERT_NE(store.GetMailDetailInfo(1), nullptr);  // read often: never the oldest
    }
    // The count has to be exactly the cap, so the cache neither grows past it nor drops more than
    // it must.
    EXPECT_EQ(store.GetMailDetailCount(), qorex::kMailDetailCacheCap);
    EXPECT_EQ(store.GetMailDetailInfo(2), nullptr);
    EXPECT_NE(store.GetMailDetailInfo(10'000), nullptr);
}

// The insert puts a mail at its place by id without a separate sort, and returns how many mails
// left past the cap. After the first four the order is 9, 7, 5, 1.
TEST(MailContainer, ANoticeGoesToItsPlaceAndTheOldestLeavePastTheCap) {
    stMailInfo store;
    for (int64_t id : {5, 9, 1, 7}) EXPECT_EQ(store.InsertMailByType(record(id), INBOX, 4), 0);
    // A fifth past a cap of four: the oldest (1) goes.
    EXPECT_EQ(store.InsertMailByType(record(3), INBOX, 4), 1);
    std::vector<int64_t> held;
    for (int i = 0; i < store.GetMailLenByType(INBOX); ++i)
        held.push_back(store.GetMailByIndex(i, INBOX)->GetSubParam()->GetInt64("MailID"));
    EXPECT_EQ(held, (std::vector<int64_t>{9, 7, 5, 3}));
    EXPECT_EQ(store.GetMailByID(1, INBOX), nullptr);
    // The result counts the new mail too if that is the one to go: 2 would stand behind 3, in
    // fifth place, and leaves at once. A caller that needs to know whether its mail stayed has to
    // look it up by id.
    EXPECT_EQ(store.InsertMailByType(record(2), INBOX, 4), 1);  // older than all: in and out
    EXPECT_EQ(store.GetMailByID(2, INBOX), nullptr);
    auto again = record(7);
    again->GetSubParam()->SetBoolean("Readed", true);
    // A mail with an id already held takes no further place, so nothing leaves although the
    // category is full.
    EXPECT_EQ(store.InsertMailByType(std::move(again), INBOX, 4), 0);  // replaced in place
    EXPECT_EQ(store.GetMailLenByType(INBOX), 4);
    EXPECT_TRUE(store.GetMailByID(7, INBOX)->GetSubParam()->GetBoolean("Readed"));
}

// The ids come oldest first, so from the 101st on every notice pushes one mail out. Of 1 to 250
// the newest hundred remain, 151 to 250, and the flag for more must be set or the player could not
// page back to the others.
TEST_F(MailStore, AFloodOfNoticesKeepsTheNewestAndPagesTheRestIn) {
    for (int64_t id = 1; id <= 250; ++id)
        harness.injectPacket(NEW_MAIL_NTF, makeMail(id, REPORT_COLLECT_RES).SerializeAsString());
    // No limit table: the category keeps its newest 100 and shows "more" for the rest.
    const std::vector<int64_t> held = ids(RES_REPORT);
    // Fatal, because front and back on an empty vector are undefined.
    ASSERT_EQ(held.size(), 100u);
    EXPECT_EQ(held.front(), 250);
    EXPECT_EQ(held.back(), 151);
    EXPECT_TRUE(Mail_Main_List_GetHasMore(RES_REPORT));
}

// Each case uses another category, so what one leaves in the store cannot change the result of the
// next.
TEST_F(MailStore, ALongListAnswerKeepsTheCategorysMostAndDropsTheRest) {
    // No limit table: each category keeps the show maximum and a page, at least 100. The answer
    // is read up to what the largest category keeps; the category keeps its newest of that.
    const struct {
        const char* what;
        int category;
        int kind;
        // The ids run from firstId in steps of step: 200,000 and -1 give 200,000, 199,999 and so
        // on. Both are 64-bit, so the product with the loop index is as well.
        int64_t firstId, step;  // the answer's ids in its order
        int count;
        int64_t newest, oldest;
    } cases[] = {
        {"100,000 inbox mails, newest first", INBOX, INBOX_RECIVED_PLAYER, 200'000, -1, 100'000,
         200'000, 199'901},
        {"oldest first", COMBAT_REPORT, REPORT_PLAYER_BATTLE, 1, 1, 5'000, 100, 1},
        {"the saved box", SAVEBOX, INBOX_RECIVED_PLAYER, 9'000, -1, 5'000, 9'000, 8'901},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The floor of 100 decides here. For the resource reports, for instance, 50 shown and a
        // page of 5 would make only 55.
        EXPECT_EQ(Mail_Main_List_GetKeptMax(c.category), 100);
        protocol::GetMailListAckInfo ack;
        ack.set_subtype(c.category);
        for (int i = 0; i < c.count; ++i)
            *ack.add_list() = makeMail(c.firstId + i * c.step, c.kind);
        harness.injectPacket(GET_MAIL_LIST_ACK, ack.SerializeAsString());
        const std::vector<int64_t> held = ids(c.category);
        ASSERT_EQ(held.size(), 100u);
        // The oldest-first case shows where reading stops. The answer goes up to id 5,000, yet
        // only its first 100 entries are taken, so the newest mail held is 100 and the oldest 1.
        EXPECT_EQ(held.front(), c.newest);
        EXPECT_EQ(held.back(), c.oldest);
        EXPECT_TRUE(Mail_Main_List_GetHasMore(c.category));
    }

    // A page on top of a full category: the newest stay, the oldest go and "more" pages them in.
    ASSERT_TRUE(qorex::CDataManager::GetInstance()->LoadDataText(
        DataFileMailLimit, "ID\tMaxNum\tRefresh\n1\t200\t20\n", qorex::enDateKeyType_oneKey,
        "MailLimitData.bin"));
    // The limits change with this call, which has to follow the loading of the table. Inbox now
    // keeps 200 and a page of 20, so 220.
    Mail_Main_List_InitLimitData();
    EXPECT_EQ(Mail_Main_List_GetKeptMax(INBOX), 220);
    protocol::GetMailListAckInfo more;
    more.set_subtype(INBOX);
    // Makes 150 ids, 300,000 down to 299,851. With the 100 already held that is 250, so the 30
    // oldest go, 199,901 to 199,930, and 199,931 becomes the last one kept.
    for (int64_t id = 300'000; id > 300'000 - 150; --id)
        *more.add_list() = makeMail(id, INBOX_RECIVED_PLAYER);
    harness.injectPacket(GET_MAIL_LIST_ACK, more.SerializeAsString());
    const std::vector<int64_t> held = ids(INBOX);
    ASSERT_EQ(held.size(), 220u);
    EXPECT_EQ(held.front(), 300'000);
    EXPECT_EQ(held.back(), 199'931);
}

TEST_F(MailStore, FirstOpenAsksOnceThenTheAnswerOpensThePage) {
    // Nothing held and never fetched: one request after the oldest held id (none: 0).
    Mail_Main_List_OpenMailTypePage(RES_REPORT);
    // The request starts from the oldest held id, and an empty category gives 0. No page may open
    // yet, since there is nothing to show before the answer.
    auto asks = harness.sentAs<protocol::GetMailListReqInfo>(GET_MAIL_LIST_REQ);
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].startid(), 0);
    EXPECT_FALSE(asks[0].direction());
    EXPECT_EQ(asks[0].type(), RES_REPORT);
    EXPECT_TRUE(opened().empty());

    // Four mails are fewer than the page of 5: no more to fetch; a dropped kind still counts.
    harness.injectPacket(
        GET_MAIL_LIST_ACK,
        listAck(RES_REPORT, {makeMail(14, REPORT_COLLECT_RES), makeMail(12, REPORT_COLLECT_RES),
                             makeMail(13, REPORT_COLLECT_RES), makeMail(11, REPORT_EXPIRED_ITEM)}));
    // The answer came as 14, 12, 13, 11 and is sorted when stored. Mail 11 is of a kind that is
    // not kept.
    EXPECT_EQ(ids(RES_REPORT), (std::vector<int64_t>{14, 13, 12}));
    EXPECT_TRUE(Mail_Main_List_GetFetched(RES_REPORT));
    // More is judged by the length of the answer, 4 against a page of 5, and not by the 3 mails
    // stored. Counting stored mails would end the paging too soon whenever a full page held a
    // dropped kind.
    EXPECT_FALSE(Mail_Main_List_GetHasMore(RES_REPORT));
    EXPECT_EQ(opened(), std::vector<std::string>{"Mail_Res_List_OpenPage"});

    // Fetched: the next touch opens at once.
    harness.clearSentPackets();
    Mail_Main_List_OpenMailTypePage(RES_REPORT);
    EXPECT_TRUE(harness.sentAs<protocol::GetMailListReqInfo>(GET_MAIL_LIST_REQ).empty());
    // The second opening comes straight from the touch, as no request and so no answer lies
    // between.
    EXPECT_EQ(opened().size(), 2u);
}

// Here the category has never been fetched, but the notices alone have filled it with as many
// mails as a page holds, so the page opens with what is there.
TEST_F(MailStore, AFullPageKeepsPagingAndEnoughHeldMailOpensWithoutARequest) {
    for (int64_t id = 1; id <= 5; ++id) {
        harness.injectPacket(NEW_MAIL_NTF,
                             makeMail(100 + id, REPORT_COLLECT_RES).SerializeAsString());
    }
    Mail_Main_List_OpenMailTypePage(RES_REPORT);  // 5 held, the page size: no request
    EXPECT_TRUE(harness.sentAs<protocol::GetMailListReqInfo>(GET_MAIL_LIST_REQ).empty());
    EXPECT_EQ(opened().size(), 1u);

    Mail_Main_List_RequestPage(RES_REPORT);
    // Held are 101 to 105, so the next page starts after 101. The at call throws if no request was
    // sent, where an index would read past the end.
    EXPECT_EQ(harness.sentAs<protocol::GetMailListReqInfo>(GET_MAIL_LIST_REQ).at(0).startid(), 101);
    harness.injectPacket(
        GET_MAIL_LIST_ACK,
        listAck(RES_REPORT, {makeMail(50, REPORT_COLLECT_RES), makeMail(49, 601), makeMail(48, 601),
                             makeMail(47, 601), makeMail(46, 601)}));
    // Five mails came, a full page, so another request is worthwhile.
    EXPECT_TRUE(Mail_Main_List_GetHasMore(RES_REPORT));
    harness.injectPacket(GET_MAIL_LIST_ACK, listAck(RES_REPORT, {}));
    // An empty answer ends the paging. Otherwise the list would go on offering more with nothing
    // left to fetch.
    EXPECT_FALSE(Mail_Main_List_GetHasMore(RES_REPORT));
}

// The category asked for and the mail's kind together decide whether a mail is stored and where. A
// notice has no category with it, so there the kind alone decides.
TEST_F(MailStore, RecordChoiceByCategoryAndKind) {
    stMailInfo* store = Mail_GetMailInfo();
    // A saved-box page keeps only inbox and combat mails, as their row records.
    harness.injectPacket(GET_MAIL_LIST_ACK, listAck(SAVEBOX, {makeMail(3, INBOX_RECIVED_PLAYER),
                                                              makeMail(2, REPORT_PLAYER_BATTLE),
                                                              makeMail(1, REPORT_COLLECT_RES)}));
    EXPECT_EQ(ids(SAVEBOX), (std::vector<int64_t>{3, 2}));
    // The copy is filed under the saved box and not under the category its kind would normally
    // lead to.
    EXPECT_EQ(store->GetMailByID(3, SAVEBOX)->GetSubParam()->GetInt("SubType"), SAVEBOX);
    // Notifications: dropped kinds change nothing, a duplicate stores one record.
    for (int kind : {SENTBOX_SENT_PLAYER, PRIZE_CENTER_LEVEL_UP, REPORT_MB_REWARD, REPORT_EVENT})
        harness.injectPacket(NEW_MAIL_NTF, makeMail(40 + kind, kind).SerializeAsString());
    harness.injectPacket(NEW_MAIL_NTF, makeMail(20, REPORT_PLAYER_REFORCE).SerializeAsString());
    harness.injectPacket(NEW_MAIL_NTF, makeMail(20, REPORT_PLAYER_REFORCE).SerializeAsString());
    harness.injectPacket(NEW_MAIL_NTF, makeMail(21, SYSTEM_CUSTOM_MAIL).SerializeAsString());
    EXPECT_EQ(ids(COMBAT_REPORT), std::vector<int64_t>{20});
    EXPECT_EQ(ids(SYSTEM_REPORT), std::vector<int64_t>{21});
    // These categories must stay empty, so that none of the four dropped kinds has slipped into a
    // neighbouring list.
    for (int c : {INBOX, RES_REPORT, MONSTER_REPORT}) EXPECT_EQ(store->GetMailLenByType(c), 0);
}

// The total is 3 + 2 = 5, with the 9 of the saved box left out, because its mails are copies of
// mails counted elsewhere.
TEST_F(MailStore, UnreadCountsAreReplacedWholeAndLeaveTheSavedBoxOut) {
    protocol::UnreadMailCountNtfInfo ntf;
    for (auto [c, n] : {std::pair{INBOX, 3}, {COMBAT_REPORT, 2}, {SAVEBOX, 9}}) {
        auto* e = ntf.add_list();
        e->set_type(c);
        e->set_num(n);
    }
    harness.injectPacket(UNREAD_MAIL_COUNT_NTF, ntf.SerializeAsString());
    EXPECT_EQ(Mail_Main_List_GetTotalUnreadCount(), 5);
    // A notice without entries is a full statement that nothing is unread. If it were merged into
    // the old counts, the 5 would stay for good.
    harness.injectPacket(UNREAD_MAIL_COUNT_NTF,
                         protocol::UnreadMailCountNtfInfo().SerializeAsString());
    EXPECT_EQ(Mail_Main_List_GetTotalUnreadCount(), 0);
    EXPECT_EQ(Mail_GetMailInfo()->GetMailUnreadCnt(INBOX), 0);

    Mail_GetMailInfo()->UpdateMailUnreadCnt(RES_REPORT, 4);
    // Clearing one category does two things: it sets the local count to 0 and tells the server
    // which category was read, with a single message.
    Mail_Main_List_ClearOnePageMailUnreadCnt(RES_REPORT);
    EXPECT_EQ(Mail_Main_List_GetTotalUnreadCount(), 0);
    auto all = harness.sentAs<protocol::MailSubType>(ALL_TYPE_MAIL_READED);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].subtype(), RES_REPORT);
}

TEST_F(MailStore, ReadingCachesTheReportAndMarksTheStoredRowsRead) {
    stMailInfo* store = Mail_GetMailInfo();
    // Static, so that the lambda can use it without a capture and nothing refers to a dead local
    // if the function stays registered after the test. It is cleared at the start in case the test
    // runs more than once in a process.
    static std::vector<std::pair<int64_t, int>> fights;
    fights.clear();
    script::Registry::instance().define<void(int64_t, int)>(
        "Mail_Combat_List_Detail_Fight_OpenPage",
        [](int64_t id, int c) { fights.emplace_back(id, c); });
    const protocol::OneMail battle = makeBattle(30, 1001, 2002, 100, 200, ATK_WIN);
    harness.injectPacket(GET_MAIL_LIST_ACK, listAck(COMBAT_REPORT, {battle}));
    protocol::SaveMailAckInfo saved;
    saved.set_mailid(30);
    // True means saved. The answer brings the whole mail, from which the copy in the saved box is
    // made, while the row in the mail's own list only gets its mark.
    saved.set_action(true);
    *saved.mutable_mailcontent() = battle;
    harness.injectPacket(SAVE_MAIL_ACK, saved.SerializeAsString());
    ASSERT_NE(store->GetMailByID(30, SAVEBOX), nullptr);
    EXPECT_TRUE(store->GetMailByID(30, COMBAT_REPORT)->GetSubParam()->GetBoolean("Saved"));

    protocol::ReadMailAckInfo read;
    read.set_subtype(COMBAT_REPORT);
    *read.mutable_mailcontent() = battle;
    // One read answer does three things: it caches the full record, opens the fight page with id
    // and category, and marks the rows as read in both lists that hold the mail.
    harness.injectPacket(READ_MAIL_ACK, read.SerializeAsString());
    ASSERT_NE(store->GetMailDetailInfo(30), nullptr);
    EXPECT_EQ(fights, (std::vector<std::pair<int64_t, int>>{{30, COMBAT_REPORT}}));
    for (int c : {COMBAT_REPORT, SAVEBOX})
        EXPECT_TRUE(store->GetMailByID(30, c)->GetSubParam()->GetBoolean("Readed")) << c;

    // Kinds without a report page: nothing cached, nothing opened.
    for (int kind : {REPORT_REFUSE_JOIN_ALLIANCE, REPORT_PLAYER_REFORCE}) {
        *read.mutable_mailcontent() = makeMail(60 + kind, kind);
        harness.injectPacket(READ_MAIL_ACK, read.SerializeAsString());
        EXPECT_EQ(store->GetMailDetailInfo(60 + kind), nullptr);
    }
    // Still the one opening from the battle, so neither of the two kinds has called the fight
    // page.
    EXPECT_EQ(fights.size(), 1u);
}

TEST_F(MailStore, DeleteAndUnsaveReachStoreSavedCopiesAndCache) {
    stMailInfo* store = Mail_GetMailInfo();
    const protocol::OneMail battle = makeBattle(30, 1001, 2002, 100, 200, ATK_WIN);
    harness.injectPacket(GET_MAIL_LIST_ACK,
                         listAck(COMBAT_REPORT, {battle, makeBattle(31, 1, 2, 3, 4, 1)}));
    harness.injectPacket(GET_MAIL_LIST_ACK, listAck(SAVEBOX, {battle}));
    // No save answer arrives in this test, so the mark is set by hand, on the row here and on the
    // cached record further down. Without it the checks that it gets cleared would prove nothing.
    store->GetMailByID(30, COMBAT_REPORT)->GetSubParam()->SetBoolean("Saved", true);
    protocol::ReadMailAckInfo read;
    read.set_subtype(COMBAT_REPORT);
    *read.mutable_mailcontent() = battle;
    harness.injectPacket(READ_MAIL_ACK, read.SerializeAsString());
    *read.mutable_mailcontent() = makeBattle(31, 1, 2, 3, 4, 1);
    harness.injectPacket(READ_MAIL_ACK, read.SerializeAsString());
    store->GetMailDetailInfo(30)->GetSubParam()->SetBoolean("Saved", true);

    // Deleting the saved copy clears the saved marks of the mail everywhere.
    protocol::MailReqInfo del;
    del.set_subtype(SAVEBOX);
    del.add_idlist(30);
    // The category in the answer says which copy goes. Deleting from the saved box leaves the mail
    // itself in its own list and its full record in the cache, only no longer marked as saved.
    harness.injectPacket(DELETE_MAIL_ACK, del.SerializeAsString());
    EXPECT_EQ(store->GetMailByID(30, SAVEBOX), nullptr);
    EXPECT_FALSE(store->GetMailByID(30, COMBAT_REPORT)->GetSubParam()->GetBoolean("Saved"));
    EXPECT_FALSE(store->GetMailDetailInfo(30)->GetSubParam()->GetBoolean("Saved"));

    // Deleting from its own box removes the row and its full record.
    del.set_subtype(COMBAT_REPORT);
    // The same message is used again, so the old id has to be cleared before the new list is
    // filled.
    del.clear_idlist();
    del.add_idlist(30);
    del.add_idlist(31);
    // Deletes two mails with one answer. The full records must go as well, or a deleted report
    // could still be opened from the cache.
    harness.injectPacket(DELETE_MAIL_ACK, del.SerializeAsString());
    EXPECT_EQ(store->GetMailLenByType(COMBAT_REPORT), 0);
    EXPECT_EQ(store->GetMailDetailInfo(30), nullptr);
    EXPECT_EQ(store->GetMailDetailInfo(31), nullptr);
}

TEST_F(MailStore, MarkReadSetsTheRecordsOfItsCategory) {
    harness.injectPacket(GET_MAIL_LIST_ACK, listAck(INBOX, {makeMail(8, INBOX_RECIVED_PLAYER)}));
    protocol::MailReqInfo mark;
    mark.set_subtype(INBOX);
    mark.add_idlist(8);
    mark.add_idlist(999);  // no such mail: skipped
    // The unknown id must not stop the work or create a record, so a mark for a mail that has
    // already left the store does no harm to the others in the list.
    harness.injectPacket(MARK_MAIL_READED_ACK, mark.SerializeAsString());
    EXPECT_TRUE(Mail_GetMailInfo()->GetMailByID(8, INBOX)->GetSubParam()->GetBoolean("Readed"));
}

// Row 1 gives the inbox its limits of 30 and 10, and row 8 gives the combat reports a page of 15.
// The resource reports have no row and get 50 and 5. The saved box has a larger default page, 50.
TEST_F(MailStore, LimitsComeFromTheTableWithDefaultsForMissingRows) {
    ASSERT_TRUE(qorex::CDataManager::GetInstance()->LoadDataText(
        DataFileMailLimit, "ID\tMaxNum\tRefresh\n1\t30\t10\n8\t40\t15\n",
        qorex::enDateKeyType_oneKey, "MailLimitData.bin"));
    Mail_Main_List_InitLimitData();
    EXPECT_EQ(Mail_Main_List_GetShowMax(INBOX), 30);
    EXPECT_EQ(Mail_Main_List_GetInitShowNum(INBOX), 10);
    EXPECT_EQ(Mail_Main_List_GetInitShowNum(COMBAT_REPORT), 15);
    EXPECT_EQ(Mail_Main_List_GetShowMax(RES_REPORT), 50);
    EXPECT_EQ(Mail_Main_List_GetInitShowNum(RES_REPORT), 5);
    EXPECT_EQ(Mail_Main_List_GetInitShowNum(SAVEBOX), 50);
}

// The store, the full records, the counts and the fetched flags are emptied together. A flag left
// set would make the next player's first opening show an empty list without asking the server.
TEST_F(MailStore, LogoutEmptiesStoreCountsCacheAndFetchedFlags) {
    harness.injectPacket(GET_MAIL_LIST_ACK, listAck(INBOX, {makeMail(8, INBOX_SYSTEM_MAIL)}));
    protocol::ReadMailAckInfo read;
    read.set_subtype(INBOX);
    *read.mutable_mailcontent() = makeMail(8, INBOX_SYSTEM_MAIL);
    harness.injectPacket(READ_MAIL_ACK, read.SerializeAsString());
    Mail_GetMailInfo()->UpdateMailUnreadCnt(INBOX, 2);
    Mail_Main_List_ClearMailData();
    Mail_Main_List_ClearDataForVMBug();
    // The store is looked up again after the clearing, so the test does not rely on an earlier
    // pointer staying valid.
    stMailInfo* store = Mail_GetMailInfo();
    EXPECT_EQ(store->GetMailLenByType(INBOX), 0);
    EXPECT_EQ(store->GetMailDetailInfo(8), nullptr);
    EXPECT_EQ(Mail_Main_List_GetTotalUnreadCount(), 0);
    EXPECT_FALSE(Mail_Main_List_GetFetched(INBOX));
}

// A body that cannot be parsed is dropped whole. The fetched flag must stay off as well, so that
// the next opening asks again and does not take the broken answer for an empty list.
TEST_F(MailStore, ABodyThatIsNoMessageChangesNothing) {
    harness.injectPacket(NEW_MAIL_NTF, std::string("\xff\xff\xff", 3));
    harness.injectPacket(GET_MAIL_LIST_ACK, std::string("\x0a\xff", 2));
    EXPECT_EQ(Mail_GetMailInfo()->GetMailLenByType(INBOX), 0);
    EXPECT_FALSE(Mail_Main_List_GetFetched(INBOX));
}

// The opposite direction to deleting from the saved box: there the mail outlives its copy, while
// here the copy goes along with the mail.
TEST_F(MailStore, ASavedCopyFollowsItsMailOnDeleteAndMarkRead) {
    stMailInfo* store = Mail_GetMailInfo();
    static std::vector<int64_t> savedRowsRemoved;
    savedRowsRemoved.clear();
    // Records the ids that the saved list is told to take out, so the test can see that the open
    // list follows the store.
    script::Registry::instance().define<void(const std::vector<int64_t>&)>(
        "Mail_Save_List_RemoveMails", [](const std::vector<int64_t>& ids) {
            savedRowsRemoved.insert(savedRowsRemoved.end(), ids.begin(), ids.end());
        });
    const protocol::OneMail battle = makeBattle(30, 1001, 2002, 100, 200, ATK_WIN);
    harness.injectPacket(GET_MAIL_LIST_ACK, listAck(COMBAT_REPORT, {battle}));
    harness.injectPacket(GET_MAIL_LIST_ACK, listAck(SAVEBOX, {battle}));
    protocol::ReadMailAckInfo read;
    read.set_subtype(COMBAT_REPORT);
    *read.mutable_mailcontent() = battle;
    harness.injectPacket(READ_MAIL_ACK, read.SerializeAsString());
    // The read answer has just marked the mail as read, so both marks are taken back by hand. Only
    // then can the next answer be shown to set them.
    store->GetMailDetailInfo(30)->GetSubParam()->SetBoolean("Readed", false);
    store->GetMailByID(30, SAVEBOX)->GetSubParam()->SetBoolean("Readed", false);

    // Marked read from its own list: the saved copy and the cached record are read too.
    protocol::MailReqInfo req;
    req.set_subtype(COMBAT_REPORT);
    req.add_idlist(30);
    harness.injectPacket(MARK_MAIL_READED_ACK, req.SerializeAsString());
    EXPECT_TRUE(store->GetMailByID(30, SAVEBOX)->GetSubParam()->GetBoolean("Readed"));
    EXPECT_TRUE(store->GetMailDetailInfo(30)->GetSubParam()->GetBoolean("Readed"));

    // Deleted from its own box: the saved copy, its row and the full record go with it.
    harness.injectPacket(DELETE_MAIL_ACK, req.SerializeAsString());
    EXPECT_EQ(store->GetMailByID(30, COMBAT_REPORT), nullptr);
    EXPECT_EQ(store->GetMailByID(30, SAVEBOX), nullptr);
    EXPECT_EQ(store->GetMailDetailInfo(30), nullptr);
    // Exactly one entry: the row is taken out of the saved list once, and the marking before it
    // took out none.
    EXPECT_EQ(savedRowsRemoved, std::vector<int64_t>{30});
}

// Such a kind opens no report, so the read answer itself has to mark the record and tell the right
// list to grey the row. The category decides which list that is: combat for the last case, inbox
// for the first two.
TEST_F(MailStore, AReadMailOfAKindWithoutAPageTurnsRead) {
    stMailInfo* store = Mail_GetMailInfo();
    static std::vector<std::pair<std::string, int64_t>> greyed;
    greyed.clear();
    for (const char* name : {"Mail_Inbox_List_SignReadMail", "Mail_Combat_List_SignReadMail"})
        script::Registry::instance().define<void(int64_t)>(
            name, [name](int64_t id) { greyed.emplace_back(name, id); });
    const struct {
        int kind, category;
        const char* list;
    } cases[] = {{INBOX_RECIVED_PLAYER, INBOX, "Mail_Inbox_List_SignReadMail"},
                 {REPORT_REFUSE_JOIN_ALLIANCE, INBOX, "Mail_Inbox_List_SignReadMail"},
                 {REPORT_PLAYER_REFORCE, COMBAT_REPORT, "Mail_Combat_List_SignReadMail"}};
    int64_t id = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Ids 41 to 43, one for each case, so a pair left over from the case before cannot satisfy
        // the check at the end.
        ++id;
        harness.injectPacket(GET_MAIL_LIST_ACK, listAck(c.category, {makeMail(id, c.kind)}));
        protocol::ReadMailAckInfo read;
        read.set_subtype(c.category);
        *read.mutable_mailcontent() = makeMail(id, c.kind);
        harness.injectPacket(READ_MAIL_ACK, read.SerializeAsString());
        EXPECT_TRUE(store->GetMailByID(id, c.category)->GetSubParam()->GetBoolean("Readed"));
        // Fatal, because back on an empty vector is undefined.
        ASSERT_FALSE(greyed.empty());
        EXPECT_EQ(greyed.back(), std::make_pair(std::string(c.list), id));
    }
}

// Two counts of INT_MAX would overflow an int, so the total stops at INT_MAX. A negative count
// adds nothing and does not reduce the others: 5 and -5 give 5, not 0, and -3 and -4 give 0.
TEST_F(MailStore, TheUnreadTotalIgnoresNegativeCountsAndStopsAtTheTop) {
    const struct {
        int inbox, combat, total;
    } cases[] = {{INT_MAX, INT_MAX, INT_MAX}, {5, -5, 5}, {-3, -4, 0}, {2, 3, 5}};
    for (const auto& c : cases) {
        protocol::UnreadMailCountNtfInfo ntf;
        for (auto [category, n] : {std::pair{INBOX, c.inbox}, {COMBAT_REPORT, c.combat}}) {
            auto* e = ntf.add_list();
            e->set_type(category);
            e->set_num(n);
        }
        // Each notice replaces the counts of the one before, so the cases do not add up across the
        // loop.
        harness.injectPacket(UNREAD_MAIL_COUNT_NTF, ntf.SerializeAsString());
        EXPECT_EQ(Mail_Main_List_GetTotalUnreadCount(), c.total) << c.inbox << " " << c.combat;
    }
}

// Ids of 0 and below are refused one by one, and the good mail between them is still stored. 0
// also means that no mail is held when a page is requested, so a stored mail with that id could
// not be told from an empty list.
TEST_F(MailStore, AMailWithoutAUsableIdIsDropped) {
    harness.injectPacket(GET_MAIL_LIST_ACK, listAck(INBOX, {makeMail(0, INBOX_RECIVED_PLAYER),
                                                            makeMail(5, INBOX_RECIVED_PLAYER),
                                                            makeMail(-2, INBOX_RECIVED_PLAYER)}));
    EXPECT_EQ(ids(INBOX), std::vector<int64_t>{5});
    // The notices follow the same rule as the list answer: 0 is dropped and 6 is stored before 5.
    harness.injectPacket(NEW_MAIL_NTF, makeMail(0, INBOX_RECIVED_PLAYER).SerializeAsString());
    harness.injectPacket(NEW_MAIL_NTF, makeMail(6, INBOX_RECIVED_PLAYER).SerializeAsString());
    EXPECT_EQ(ids(INBOX), (std::vector<int64_t>{6, 5}));
}

TEST_F(MailStore, ASharedReportIsCachedApartFromTheOwnMailOfTheSameNumber) {
    stMailInfo* store = Mail_GetMailInfo();
    static std::vector<std::pair<int64_t, int>> fights;
    fights.clear();
    script::Registry::instance().define<void(int64_t, int)>(
        "Mail_Combat_List_Detail_Fight_OpenPage",
        [](int64_t id, int c) { fights.emplace_back(id, c); });
    protocol::ReadMailAckInfo read;
    read.set_subtype(COMBAT_REPORT);
    *read.mutable_mailcontent() = makeBattle(30, 1001, 2002, 100, 200, ATK_WIN);
    harness.injectPacket(READ_MAIL_ACK, read.SerializeAsString());
    protocol::ReplayDetailInfo replay;
    replay.set_replayid(30);  // the same number from another counter
    replay.set_owner(3003);
    *replay.mutable_mail() = makeBattle(30, 3003, 4004, 1, 2, DEF_WIN);
    // The shared report goes into the same cache under a key made from its number. Filed under
    // plain 30 it would replace the player's own battle, and opening that mail would show the
    // fight of 3003.
    harness.injectPacket(READ_REPLAY_ACK, replay.SerializeAsString());
    EXPECT_EQ(store->GetMailDetailInfo(30)->GetAttacker()->GetSubParam()->GetInt64("UserID"), 1001);
    const stMailRecord* shared = store->GetMailDetailInfo(Mail_Main_List_ReplayCacheKey(30));
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->GetSubParam()->GetInt64("ShareUserID"), 3003);
    // The page gets the plain number 30 with -1 in place of a category. That tells a shared report
    // from an own mail, since the number alone does not.
    EXPECT_EQ(fights.back(), std::make_pair(int64_t{30}, -1));
    // 0 stays 0, so a missing replay number does not turn into a key that looks usable.
    EXPECT_EQ(Mail_Main_List_ReplayCacheKey(0), 0);
}

}  // namespace
}  // namespace polis::test
