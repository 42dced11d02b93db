// The mail record builders: each turns one mail message into a native mail record, the header
// first, then the body of its kind. They keep no state; the caller owns the record.
#pragma once

#include "qorex/CMailInfo.h"

#include <memory>

namespace protocol {
class OneMail;
}

using MailRecordPtr = std::unique_ptr<qorex::stMailRecord>;

// The eight header keys from the mail's BaseInfo, in their order.
void Mail_SetData_SetHeader(qorex::stMailRecord& record, const protocol::OneMail& mail);

// List rows.
MailRecordPtr Mail_SetData_SetCombatBriefReport(const protocol::OneMail& mail);
MailRecordPtr Mail_SetData_SetInBoxBriefReport(const protocol::OneMail& mail);

// Full records by kind.
MailRecordPtr Mail_SetData_SetCombatReport(const protocol::OneMail& mail);             // 803
MailRecordPtr Mail_SetData_SetCombatScoutReport(const protocol::OneMail& mail);        // 801
MailRecordPtr Mail_SetData_SetCombatBeScoutReport(const protocol::OneMail& mail);      // 802
MailRecordPtr Mail_SetData_SetPresMail(const protocol::OneMail& mail);                 // 101
MailRecordPtr Mail_SetData_SetCommonSystemMail(const protocol::OneMail& mail);         // 102
MailRecordPtr Mail_SetData_SetCommonCombatDetail(const protocol::OneMail& mail);       // 804
MailRecordPtr Mail_SetData_SetForceRelocateReportMail(const protocol::OneMail& mail);  // 851
MailRecordPtr Mail_SetData_SetCollectResReport(const protocol::OneMail& mail);         // 601
MailRecordPtr Mail_SetData_SetMonsterScoutReport(const protocol::OneMail& mail);       // 701
MailRecordPtr Mail_SetData_SetMonsterKillReport(const protocol::OneMail& mail);        // 702
MailRecordPtr Mail_SetData_SetSystemCustomMail(const protocol::OneMail& mail);         // 501
MailRecordPtr Mail_SetData_SetSystemCommonMail(const protocol::OneMail& mail);         // 502-505

// The full record of the mail's kind; nothing for a kind without a full record.
MailRecordPtr Mail_SetData_BuildFull(const protocol::OneMail& mail);
// The row record of a category (COMBAT_REPORT or INBOX); nothing for any other category.
MailRecordPtr Mail_SetData_BuildBrief(const protocol::OneMail& mail, int category);
