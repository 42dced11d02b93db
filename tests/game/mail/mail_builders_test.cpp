// The record builders: the header keys, the row overwrites, the award items of the player's own
// entries, the scout lists' order with the total kept last, a battle report's fighters in place,
// presence kept for system mail, and the kinds that give no record.
#include "CProto1.pb.h"
#include "game/Enum/MailConst.h"
#include "game/ui/mail/Mail_SetData.h"
#include "qorex/CAccountData.h"
#include "tests/game/mail/MailTestSupport.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

// Builds a protocol mail, passes it to one of the Mail_SetData functions and reads the record back
// by its keys. The keys and their spelling are part of what is checked, and so is whether a key
// exists at all. The player's id is set to 1001 before each test, because the award items depend
// on whose entry they are in.
class MailBuilders : public ::testing::Test {
  protected:
    void SetUp() override { qorex::CAccountData::GetInstance()->SetInt64Param("ID", 1001); }
    Harness harness;
};

TEST_F(MailBuilders, HeaderAndInboxRowOverwriteTheSender) {
    protocol::OneMail m = makeMail(42, INBOX_RECIVED_PLAYER);
    // Readed and Shared are set and Saved is left out, so a builder that mixed up the three flags
    // would be noticed.
    m.mutable_baseinfo()->set_readed(true);
    m.mutable_baseinfo()->set_shared(true);
    // The header already holds the name "Sender"; the inbox content's name has to win, while the
    // sender's id 77 stays.
    m.mutable_inboxcontent()->set_sendername("Ione");
    m.mutable_inboxcontent()->add_titlepara("a");
    m.mutable_inboxcontent()->add_titlepara("b");
    MailRecordPtr r = Mail_SetData_SetInBoxBriefReport(m);
    const qorex::QXProperty* b = r->GetSubParam();
    EXPECT_EQ(b->GetInt64("MailID"), 42);
    EXPECT_EQ(b->GetInt64("SenderID"), 77);
    EXPECT_EQ(b->GetChar("SenderName"), "Ione");
    EXPECT_TRUE(b->GetBoolean("Readed"));
    EXPECT_FALSE(b->GetBoolean("Saved"));
    EXPECT_TRUE(b->GetBoolean("Shared"));
    EXPECT_EQ(b->GetInt64("CreateTime"), 1'700'000'000'000);
    EXPECT_EQ(b->GetInt("MailType"), INBOX_RECIVED_PLAYER);
    EXPECT_EQ(r->GetTitlePara()->values(), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(b->Has("SubType"));
}

TEST_F(MailBuilders, KillReportAwardsOnlyThePlayersOwnEntries) {
    struct Case {
        std::vector<int64_t> users;
        std::vector<int> awarded;
    };
    // Item ids are ten times the user's place plus 1 or 2. With users 5 and 1001 the player is
    // second and gets 21 and 22; with 1001, 5, 1001 both own entries count, giving 11, 12, 31 and
    // 32.
    const Case cases[] = {{{5, 6}, {}}, {{5, 1001}, {21, 22}}, {{1001, 5, 1001}, {11, 12, 31, 32}}};
    for (const Case& c : cases) {
        protocol::OneMail m = makeMail(1, REPORT_REBEL_SUMMARY);
        auto* d = m.mutable_content()->mutable_monreport()->mutable_rebelsummary();
        int n = 1;
        for (int64_t user : c.users) {
            auto* u = d->add_users();
            u->set_userid(user);
            for (int k = 1; k <= 2; ++k) {
                auto* item = u->add_items();
                item->set_id(n * 10 + k);
                item->set_amount(1);
            }
            ++n;
        }
        MailRecordPtr r = Mail_SetData_BuildFull(m);
        std::vector<int> got;
        for (int i = 0; i < r->awardItems().Count(); ++i)
            got.push_back(r->awardItems().At(i)->GetInt("ID"));
        EXPECT_EQ(got, c.awarded);
        // Other users' items are left out of the awards, but the users themselves still appear as
        // members.
        EXPECT_EQ(r->members().Count(), static_cast<int>(c.users.size()));
    }
}

TEST_F(MailBuilders, ScoutListsKeepMessageKindsWithTheTotalLast) {
    protocol::OneMail m = makeMail(1, REPORT_PLAYER_SCOUT);
    auto* d = m.mutable_content()->mutable_comreport()->mutable_scout();
    // Type 0 is the total, 900 = 300 + 500 + 100, and is sent first. The rest must come out by
    // type as 1, 2, 3; ordering by count would give 1, 3, 2.
    for (auto [type, count] : {std::pair{0, 900}, {3, 300}, {1, 500}, {2, 100}}) {
        auto* t = d->add_troops();
        t->set_armytype(type);
        t->set_armycount(count);
    }
    d->add_resinfo()->set_type(1);
    d->mutable_baseinfo()->set_name("Ione");
    MailRecordPtr r = Mail_SetData_BuildFull(m);
    std::vector<int> order;
    for (int i = 0; i < r->GetTroopLen(); ++i)
        order.push_back(r->GetTroopByIndex(i)->GetInt("ArmyType"));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(r->GetTroopByIndex(3)->GetInt("ArmyCount"), 900);
    // The mail has no rally troops, which must read as an empty list.
    EXPECT_EQ(r->GetRallyTroopLen(), 0);
    EXPECT_EQ(r->GetResInfoLen(), 1);
    EXPECT_EQ(r->GetSubParam()->GetChar("Avatar"), "");
}

TEST_F(MailBuilders, BattleReportFightersInPlace) {
    // The attacker is the player of SetUp, 1001. The pointer below leads into this mail's own
    // fight, so what is added through it is part of the mail when the record is built.
    protocol::OneMail m = makeBattle(9, 1001, 2002, 100, 200, 1);
    auto* a = m.mutable_content()->mutable_comreport()->mutable_fight()->mutable_attacker();
    // The value has three parts divided by bars and must reach the record whole, not split.
    a->set_avatar("facebook|https://x/p.png|123");
    a->mutable_alliance()->set_abbr("HOP");
    auto* add = a->add_add();
    add->set_armytype(1);
    add->set_attack(1000);
    auto* p = a->add_part();
    p->set_userid(3);
    MailRecordPtr r = Mail_SetData_BuildFull(m);
    const qorex::QXProperty* att = r->GetAttacker()->GetSubParam();
    EXPECT_EQ(att->GetInt64("UserID"), 1001);
    EXPECT_EQ(att->GetChar("Abbr"), "HOP");
    EXPECT_EQ(att->GetChar("Avatar"), "facebook|https://x/p.png|123");
    EXPECT_EQ(att->GetInt64("TroopCnt"), 100);
    // The defender was given no avatar, yet the key must exist with an empty text, so presence and
    // value are checked separately.
    EXPECT_TRUE(r->GetDefender()->GetSubParam()->Has("Avatar"));
    EXPECT_EQ(r->GetDefender()->GetSubParam()->GetChar("Avatar"), "");
    EXPECT_EQ(r->GetAttacker()->GetAddByIndex(0)->GetInt("Attack"), 1000);
    EXPECT_EQ(r->GetAttacker()->GetParticipantByIndex(0)->GetChar("Avatar"), "");
    EXPECT_EQ(r->GetAttackerPos()->GetInt("XPos"), 30);
    EXPECT_EQ(r->GetPos()->GetInt("YPos"), 20);
    // A mail that was not shared must not have this key at all, not even with 0.
    EXPECT_FALSE(r->GetSubParam()->Has("ShareUserID"));
}

TEST_F(MailBuilders, SystemCommonMailKeepsPresenceAndSomeKindsGiveNothing) {
    protocol::OneMail bare = makeMail(1, SYSTEM_RALLY_REWARD);
    // Creates the common part without setting any field in it, so the missing keys below come from
    // unset fields and not from a missing message.
    bare.mutable_content()->mutable_sysreport()->mutable_common();
    MailRecordPtr r = Mail_SetData_BuildFull(bare);
    EXPECT_FALSE(r->GetSubParam()->Has("Name"));
    EXPECT_FALSE(r->GetSubParam()->Has("Status"));
    protocol::OneMail named = bare;
    named.mutable_content()->mutable_sysreport()->mutable_common()->set_name("Kleon");
    // Status 0 equals the field's default, so only its presence can tell it from an unset one; a
    // builder that tested the value would lose it.
    named.mutable_content()->mutable_sysreport()->mutable_common()->set_status(0);
    r = Mail_SetData_BuildFull(named);
    EXPECT_EQ(r->GetSubParam()->GetChar("Name"), "Kleon");
    EXPECT_TRUE(r->GetSubParam()->Has("Status"));
    // Callers must expect a null record for these kinds. INBOX_RECIVED_PLAYER is among them
    // although the inbox brief builder does make a record for it.
    for (int kind :
         {REPORT_EXPIRED_ITEM, REPORT_EVENT, REPORT_PLAYER_REFORCE, INBOX_RECIVED_PLAYER})
        EXPECT_EQ(Mail_SetData_BuildFull(makeMail(1, kind)), nullptr) << kind;
    // The brief builder can give null as well, here for a collection report in the RES_REPORT
    // category.
    EXPECT_EQ(Mail_SetData_BuildBrief(makeMail(1, REPORT_COLLECT_RES), RES_REPORT), nullptr);
}

}  // namespace
}  // namespace polis::test
