// The mail record builders: the header, then the body of the mail's kind, copied unchanged.
#include "game/ui/mail/Mail_SetData.h"

#include "CProto1.pb.h"
#include "game/Enum/MailConst.h"
#include "game/Util/Util.h"
#include "qorex/CAccountData.h"
#include "script/Module.h"

namespace {

using qorex::QXProperty;
using qorex::stMailRecord;

// Turns one protobuf mail message into a new record of keyed properties and lists that the caller
// owns. Each builder first calls this helper to create the record and write the header, then
// copies the part of the message that holds its kind of body, so a body may replace a header key.
// Mail_SetData_BuildFull picks the builder by mail type and Mail_SetData_BuildBrief by category,
// and both return null when nothing matches. Unset sub-messages read as protobuf default
// instances, so a builder given another kind of mail yields default values, not a failure.
MailRecordPtr withHeader(const protocol::OneMail& mail) {
    MailRecordPtr r = stMailRecord::create();
    Mail_SetData_SetHeader(*r, mail);
    return r;
}

// Writes into a position the record already holds, so callers pass GetPos() or GetAttackerPos()
// directly.
void setPos(QXProperty* pos, const protocol::TilePos& p) {
    pos->SetInt("XPos", p.xpos());
    pos->SetInt("YPos", p.ypos());
}

// Appends in message order, which keeps each text parameter at its place. It is a template so that
// it takes whatever repeated string field the message offers.
template <class List>
void addStrings(qorex::stStringArray* into, const List& from) {
    for (const std::string& s : from) into->AddStringInArray(s);
}

// Amount is 64-bit here but a plain int in addItem, so a reader should use the getter that matches
// the list, as the resource card does with GetInt64.
void addRes(qorex::QXPropertyList& list, const protocol::SimpleRes& res) {
    QXProperty* e = list.Add();
    e->SetInt("Type", res.type());
    e->SetInt64("Amount", res.amount());
}

void addItem(qorex::QXPropertyList& list, const protocol::ProItemInfo& item) {
    QXProperty* e = list.Add();
    e->SetInt("ID", item.id());
    e->SetInt("Amount", item.amount());
}

// Entries stay in message order and equal army types are not merged; callers sort the list once it
// is filled.
template <class List>
void addTroops(qorex::QXPropertyList& list, const List& from) {
    for (const protocol::ProArmyInfo& a : from) {
        QXProperty* e = list.Add();
        e->SetInt("ArmyType", a.armytype());
        e->SetInt("ArmyCount", a.armycount());
    }
}

// The fighter is a record nested in the report, so attacker and defender can use the same keys
// without touching each other or the report's header.
void setFighter(stMailRecord& f, const protocol::MailFightUser& u) {
    QXProperty* b = f.GetSubParam();
    b->SetInt64("UserID", u.userid());
    b->SetChar("Name", u.name());
    b->SetInt64("Power", u.power());
    b->SetInt("Icon", u.icon());
    // A missing avatar is stored as an empty string, so the key is set either way.
    b->SetChar("Avatar", u.has_avatar() ? u.avatar() : std::string());
    // The alliance and the stats are read without a presence check: for a player with no alliance
    // protobuf returns the default instance, and its default abbreviation is stored.
    b->SetChar("Abbr", u.alliance().abbr());
    b->SetInt64("PowerLost", u.stat().powerlost());
    b->SetInt64("TroopCnt", u.stat().troopcnt());
    b->SetInt64("TroopLostCnt", u.stat().trooplostcnt());
    b->SetInt64("TroopRepairCnt", u.stat().trooprepaircnt());
    for (const protocol::Addition& a : u.add()) {
        QXProperty* e = f.adds().Add();
        e->SetInt("ArmyType", a.armytype());
        e->SetInt("Attack", a.attack());
        e->SetInt("Health", a.health());
        e->SetInt("Defence", a.defence());
    }
    for (const protocol::SimpleRes& r : u.resource()) addRes(f.resources(), r);
    // Participants carry only an id and their picture data, with no name or troop figures.
    for (const protocol::Participant& p : u.part()) {
        QXProperty* e = f.participants().Add();
        e->SetInt64("UserID", p.userid());
        e->SetInt("Icon", p.icon());
        e->SetChar("Avatar", p.has_avatar() ? p.avatar() : std::string());
    }
}

// Holds just the keys both scout reports write in the same way; each builder adds the rest itself.
void setScoutBase(QXProperty* b, const protocol::ScoutReportBase& base) {
    b->SetInt64("UserID", base.userid());
    b->SetChar("Name", base.name());
    b->SetInt("Level", base.level());
}

// The load step is empty because the builders keep no state and define nothing by name.
script::ModuleRegistrar mailSetDataModule({"ui/Mail_SetData", {}, [] {}, nullptr});

}  // namespace

// Brief and full records both need these keys: the saved list takes its row kind from MailType and
// the resource card shows CreateTime. Bodies are written afterwards, so a key repeated there wins.
void Mail_SetData_SetHeader(stMailRecord& record, const protocol::OneMail& mail) {
    const protocol::MailBaseInfo& h = mail.baseinfo();
    QXProperty* b = record.GetSubParam();
    b->SetInt64("MailID", h.mailid());
    b->SetInt64("SenderID", h.senderid());
    b->SetChar("SenderName", h.sendername());
    b->SetBoolean("Readed", h.readed());
    b->SetBoolean("Saved", h.saved());
    b->SetBoolean("Shared", h.shared());
    b->SetInt64("CreateTime", h.createtime());
    b->SetInt("MailType", h.mailtype());
}

// A row record keeps both sides flat in its own properties, such as AttackerID and DefID, where
// the full battle report nests two fighter records. It reads fightcontent, which lies beside the
// full report's content in the message.
MailRecordPtr Mail_SetData_SetCombatBriefReport(const protocol::OneMail& mail) {
    MailRecordPtr r = withHeader(mail);
    const protocol::FightMailContent& c = mail.fightcontent();
    QXProperty* b = r->GetSubParam();
    b->SetInt("Result", c.result());
    b->SetChar("AllianceName", c.alliancename());
    b->SetChar("EnemyName", c.enemyname());
    b->SetInt64("AttackerID", c.attackerid());
    b->SetInt64("DefID", c.defid());
    b->SetChar("DefAbbr", c.defabbr());
    b->SetChar("DefName", c.defname());
    b->SetInt("IsAttack", c.isattack());
    setPos(r->GetPos(), c.pos());
    b->SetChar("Title", c.title());
    b->SetChar("Content", c.content());
    b->SetBoolean("IsTable", c.istable());
    addStrings(r->GetTitlePara(), c.titlepara());
    addStrings(r->GetContentPara(), c.contentpara());
    return r;
}

MailRecordPtr Mail_SetData_SetInBoxBriefReport(const protocol::OneMail& mail) {
    MailRecordPtr r = withHeader(mail);
    const protocol::InBoxMailContent& c = mail.inboxcontent();
    QXProperty* b = r->GetSubParam();
    b->SetChar("Title", c.title());
    b->SetChar("Content", c.content());
    // Replaces the sender name the header wrote: with "A" in the base info and "B" in the inbox
    // content, the record ends with "B". An empty name in the content replaces it as well.
    b->SetChar("SenderName", c.sendername());
    b->SetChar("SenderAbbr", c.senderabbr());
    b->SetBoolean("IsTable", c.istable());
    addStrings(r->GetTitlePara(), c.titlepara());
    addStrings(r->GetContentPara(), c.contentpara());
    return r;
}

// The report has two positions, its own in GetPos() and the attacker's in GetAttackerPos().
// FightTime is kept apart from the header's CreateTime.
MailRecordPtr Mail_SetData_SetCombatReport(const protocol::OneMail& mail) {
    MailRecordPtr r = withHeader(mail);
    const protocol::SimpleFightReport& f = mail.content().comreport().fight();
    r->GetSubParam()->SetInt64("FightTime", f.fighttime());
    r->GetSubParam()->SetInt("Result", f.result());
    setPos(r->GetPos(), f.pos());
    setPos(r->GetAttackerPos(), f.attackerpos());
    setFighter(*r->GetAttacker(), f.attacker());
    setFighter(*r->GetDefender(), f.defender());
    return r;
}

// Who was scouted and the outcome come from the base info, while the resources, troops and the
// IsExact and CanGet flags come from the detail around it.
MailRecordPtr Mail_SetData_SetCombatScoutReport(const protocol::OneMail& mail) {
    MailRecordPtr r = withHeader(mail);
    const protocol::ScoutReportDetail& d = mail.content().comreport().scout();
    const protocol::ScoutReportBase& base = d.baseinfo();
    QXProperty* b = r->GetSubParam();
    setScoutBase(b, base);
    b->SetInt("Icon", base.icon());
    b->SetChar("Avatar", base.has_avatar() ? base.avatar() : std::string());
    b->SetChar("Abbr", base.alliance().abbr());
    b->SetInt("Result", base.result());
    b->SetInt("ScoutType", base.scouttype());
    b->SetInt("FailType", base.failtype());
    b->SetBoolean("IsExact", d.isexact());
    b->SetBoolean("CanGet", d.canget());
    setPos(r->GetPos(), base.pos());
    for (const protocol::SimpleRes& res : d.resinfo()) addRes(r->resources(), res);
    // Own, rally and reinforcement troops stay in three separate lists, so the same army type can
    // occur in each.
    addTroops(r->troops(), d.troops());
    addTroops(r->rallyTroops(), d.rallytroops());
    addTroops(r->reinforTroops(), d.reinfortroops());
    // Sorting has to follow the filling, as entries added later would stay at the end out of
    // order.
    r->SortTroop();
    r->SortRallyTroop();
    r->SortReinforTroop();
    return r;
}

// This message gives the base info only, so the record has no troops or resources. Icon and Avatar
// are not set here, unlike in the scout's own report, and a reader cannot count on them.
MailRecordPtr Mail_SetData_SetCombatBeScoutReport(const protocol::OneMail& mail) {
    MailRecordPtr r = withHeader(mail);
    const protocol::ScoutReportBase& base = mail.content().comreport().bescout().baseinfo();
    QXProperty* b = r->GetSubParam();
    setScoutBase(b, base);
    b->SetChar("Abbr", base.alliance().abbr());
    b->SetInt("Result", base.result());
    b->SetInt("ScoutType", base.scouttype());
    b->SetInt("FailType", base.failtype());
    setPos(r->GetPos(), base.pos());
    return r;
}

// The sender is stored under Name and UserID, beside the header's SenderName and SenderID, which
// keep their header values.
MailRecordPtr Mail_SetData_SetPresMail(const protocol::OneMail& mail) {
    MailRecordPtr r = withHeader(mail);
    const protocol::PresMail& p = mail.content().inbox().presidentmail();
    QXProperty* b = r->GetSubParam();
    b->SetChar("Name", p.sender().username());
    b->SetChar("Abbr", p.sender().alliancename());
    b->SetInt("Icon", p.sender().icon());
    b->SetInt64("UserID", p.sender().userid());
    b->SetChar("Title", p.title());
    b->SetChar("Content", p.content());
    return r;
}

MailRecordPtr Mail_SetData_SetCommonSystemMail(const protocol::OneMail& mail) {
    MailRecordPtr r = withHeader(mail);
    const protocol::CommonSystemMail& s = mail.content().inbox().sysmail();
    QXProperty* b = r->GetSubParam();
    // Takes the place of the header's sender name, as in the inbox row.
    b->SetChar("SenderName", s.sendername());
    b->SetChar("Title", s.title());
    b->SetChar("Content", s.content());
    addStrings(r->GetTitlePara(), s.titlepara());
    addStrings(r->GetContentPara(), s.contentpara());
    return r;
}

MailRecordPtr Mail_SetData_SetCommonCombatDetail(const protocol::OneMail& mail) {
    MailRecordPtr r = withHeader(mail);
    const protocol::CommonCombatDetail& c = mail.content().comreport().common();
    r->GetSubParam()->SetChar("Title", c.title());
    r->GetSubParam()->SetChar("Content", c.content());
    // The position is wrapped in another message here, hence the second pos(); the monster scout
    // report does the same.
    setPos(r->GetPos(), c.pos().pos());
    addStrings(r->GetTitlePara(), c.titlepara());
    addStrings(r->GetContentPara(), c.contentpara());
    return r;
}

// The record's position is the attacker's, not that of the player who was moved.
MailRecordPtr Mail_SetData_SetForceRelocateReportMail(const protocol::OneMail& mail) {
    MailRecordPtr r = withHeader(mail);
    const protocol::ForceRelocateReport& f = mail.content().comreport().forcerelocate();
    QXProperty* b = r->GetSubParam();
    b->SetChar("Name", f.name());
    b->SetChar("Abbr", f.alliance().abbr());
    b->SetInt64("AttackerID", f.attackerid());
    setPos(r->GetPos(), f.attackerpos());
    return r;
}

// Feeds the resource card: IsAttackBack picks its description, the resource info its icon and
// amount, and the items its bonus list. With no items the card shows no bonus head.
MailRecordPtr Mail_SetData_SetCollectResReport(const protocol::OneMail& mail) {
    MailRecordPtr r = withHeader(mail);
    const protocol::CollectResReportDetail& d = mail.content().resreport().collectres();
    QXProperty* b = r->GetSubParam();
    b->SetInt("ResLevel", d.baseinfo().reslevel());
    b->SetInt("ResType", d.baseinfo().restype());
    b->SetBoolean("IsAttackBack", d.isattackback());
    setPos(r->GetPos(), d.baseinfo().pos());
    // A gathering report has one resource, held in GetResInfo() and not in the resources() list
    // that scout and reward mails fill. The card takes its icon from this Type, not from ResType.
    r->GetResInfo()->SetInt("Type", d.resinfo().type());
    r->GetResInfo()->SetInt64("Amount", d.resinfo().amount());
    for (const protocol::ProItemInfo& item : d.items()) addItem(r->items(), item);
    return r;
}

MailRecordPtr Mail_SetData_SetMonsterScoutReport(const protocol::OneMail& mail) {
    MailRecordPtr r = withHeader(mail);
    const protocol::RebelScoutReportDetail& d = mail.content().monreport().rebelscout();
    const protocol::RebelScoutReportBase& base = d.baseinfo();
    QXProperty* b = r->GetSubParam();
    b->SetInt64("ID", base.id());
    b->SetInt("Level", base.level());
    // Result is a boolean in this report but an int in the kill report, so shared reading code has
    // to tell the two kinds apart first.
    b->SetBoolean("Result", base.result());
    b->SetInt("Stat", base.stat());
    b->SetInt("CfgID", base.cfgid());
    b->SetBoolean("IsExact", d.isexact());
    b->SetBoolean("CanGet", d.canget());
    b->SetInt("ScoutType", base.scouttype());
    setPos(r->GetPos(), base.pos().pos());
    addTroops(r->troops(), d.troops());
    r->SortTroop();
    return r;
}

// Lists every member of the fight, but keeps the rewards of the current player alone. With members
// 11 and 22 and player 22, both become member entries and only the items of 22 reach awardItems().
MailRecordPtr Mail_SetData_SetMonsterKillReport(const protocol::OneMail& mail) {
    const qorex::CAccountData* account = GetAccountData();
    // Without account data the id falls back to 0, so rewards are then copied only for a member
    // whose user id is 0.
    const int64_t me = account ? account->GetInt64Param("ID") : 0;
    MailRecordPtr r = withHeader(mail);
    const protocol::RebelSummaryReportDetailInfo& d = mail.content().monreport().rebelsummary();
    const protocol::RebelSummaryReportBaseInfo& base = d.baseinfo();
    QXProperty* b = r->GetSubParam();
    b->SetInt64("ID", base.id());
    b->SetInt("Level", base.level());
    b->SetInt("Result", base.result());
    b->SetInt("Stat", base.stat());
    b->SetInt("CfgID", base.cfgid());
    setPos(r->GetPos(), base.pos());
    for (const protocol::RebelSummaryReportMemberInfo& u : d.users()) {
        QXProperty* m = r->members().Add();
        m->SetInt("Type", u.type());
        m->SetChar("UserName", u.username());
        // MaxHP and KilledHP are the two figures behind a member's damage share: 333 killed of
        // 2000 is 16.65, shown as 16 per cent.
        m->SetInt64("MaxHP", u.maxhp());
        m->SetInt64("KilledHP", u.killedhp());
        // The user id is compared here and not stored in the member entry, so the rewards cannot
        // be picked out later from the record.
        if (u.userid() == me)
            for (const protocol::ProItemInfo& item : u.items()) addItem(r->awardItems(), item);
    }
    return r;
}

MailRecordPtr Mail_SetData_SetSystemCustomMail(const protocol::OneMail& mail) {
    MailRecordPtr r = withHeader(mail);
    const protocol::SystemCustomMail& c = mail.content().sysreport().custom();
    QXProperty* b = r->GetSubParam();
    b->SetChar("Title", c.title());
    b->SetChar("Content", c.content());
    for (const protocol::ProItemInfo& item : c.items()) addItem(r->items(), item);
    // Status is written even when the message leaves it unset, in which case it holds the protobuf
    // default.
    b->SetInt("Status", c.status());
    return r;
}

// One builder serves the four reward mails that Mail_SetData_BuildFull sends here. Items and
// resources go to separate lists, and either may be empty.
MailRecordPtr Mail_SetData_SetSystemCommonMail(const protocol::OneMail& mail) {
    MailRecordPtr r = withHeader(mail);
    const protocol::SystemCommonMail& c = mail.content().sysreport().common();
    QXProperty* b = r->GetSubParam();
    // Name and Status are written only when present, so for these mails a missing key means the
    // message did not carry the field.
    if (c.has_name()) b->SetChar("Name", c.name());
    if (c.has_status()) b->SetInt("Status", c.status());
    for (const protocol::ProItemInfo& item : c.items()) addItem(r->items(), item);
    for (const protocol::SimpleRes& res : c.resinfo()) addRes(r->resources(), res);
    return r;
}

// The mail type from the header alone decides which part of the content is read. An unlisted type
// gives null, so the caller must check before using the record.
MailRecordPtr Mail_SetData_BuildFull(const protocol::OneMail& mail) {
    switch (mail.baseinfo().mailtype()) {
        case REPORT_PLAYER_BATTLE:
            return Mail_SetData_SetCombatReport(mail);
        case REPORT_PLAYER_BE_SCOUT:
            return Mail_SetData_SetCombatBeScoutReport(mail);
        case REPORT_PLAYER_SCOUT:
            return Mail_SetData_SetCombatScoutReport(mail);
        case REPORT_COLLECT_RES:
            return Mail_SetData_SetCollectResReport(mail);
        case REPORT_PLAYER_REBEL_SCOUT:
            return Mail_SetData_SetMonsterScoutReport(mail);
        case REPORT_REBEL_SUMMARY:
            return Mail_SetData_SetMonsterKillReport(mail);
        case SYSTEM_CUSTOM_MAIL:
            return Mail_SetData_SetSystemCustomMail(mail);
        case INBOX_RECIVED_PRES:
            return Mail_SetData_SetPresMail(mail);
        case SYSTEM_RALLY_REWARD:
        case SYSTEM_REINFORCE_REWARD:
        case SYSTEM_BIND_REWARD:
        case SYSTEM_DONATE_REWARD:
            return Mail_SetData_SetSystemCommonMail(mail);
        case REPORT_PLAYER_FORCE_RELOCATE:
            return Mail_SetData_SetForceRelocateReportMail(mail);
        case INBOX_SYSTEM_MAIL:
            return Mail_SetData_SetCommonSystemMail(mail);
        case REPORT_PLAYER_COMMON_COMBAT:
            return Mail_SetData_SetCommonCombatDetail(mail);
        default:
            return nullptr;
    }
}

// The category comes from the caller and is not compared with the mail's own type. Asking for
// COMBAT_REPORT on an inbox mail with no fight content gives a record with a proper header and a
// body of defaults.
MailRecordPtr Mail_SetData_BuildBrief(const protocol::OneMail& mail, int category) {
    if (category == COMBAT_REPORT) return Mail_SetData_SetCombatBriefReport(mail);
    if (category == INBOX) return Mail_SetData_SetInBoxBriefReport(mail);
    return nullptr;
}
