// The combat report list: the shared list mechanics with the combat rows.
#include "game/ui/mail/Mail_Combat_List.h"

#include "CProto1.pb.h"
#include "engine/Layout.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MailConst.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/mail/MailListPage.h"
#include "game/ui/mail/Mail_Combat_List_Detail_Common.h"
#include "game/ui/mail/Mail_Combat_List_Detail_Fight.h"
#include "game/ui/mail/Mail_Combat_List_Detail_ForceRelocate.h"
#include "game/ui/mail/Mail_Combat_List_Detail_Scout.h"
#include "game/ui/mail/Mail_Main_List.h"
#include "game/ui/options/UserOption_language/UserOption_language.h"
#include "qorex/CAccountData.h"
#include "qorex/CMailInfo.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

namespace {

// Keeps the combat report list: the module state holds one mail::ListPage, and the functions
// reached by name pass refreshes, removals, read marks and save marks on to it. The list's bindRow
// callback leads back here, where a row gets its title, outcome, time and place. A tap on a row
// ends in Mail_Combat_List_EventMailDetail, which opens the report's page or asks the server for
// the record first. sendSave is the row's save action: it sends the wish and changes nothing on
// screen, since the mark is drawn through Mail_Combat_List_SaveMail.
void sendSave(int64_t id, bool save) {
    protocol::SaveMailReqInfo req;
    req.set_subtype(COMBAT_REPORT);
    req.set_mailid(id);
    req.set_action(save);
    Packet_Full(SAVE_MAIL_REQ, req);
}

// The configuration is what makes the shared ListPage a combat list. Its bindRow passes false for
// the saved switch, because this list draws its rows as plain list rows, not as rows of the saved
// box.
struct CombatState {
    mail::ListPage list{mail::ListPageConfig{
        .page = kMailCombatPage,
        .category = COMBAT_REPORT,
        .titleKey = "LC_MAIL_Mail_Combat",
        .moreTemplateTag = kMailCombatMoreTemplate,
        .emptyPanelTag = kMailCombatEmpty,
        .bindRow =
            [](mail::ListPage& owner, engine::Widget& row, const engine::Widget& model,
               qorex::stMailRecord& record) {
                Mail_Combat_List_BindRow(owner, row, model, record, false);
            },
    }};
};

// Created on first use and never deleted, so the state is there for code that runs during static
// start-up and outlives the destructors at exit.
script::ModuleState<CombatState>& mailCombatListState() {
    static auto* s = new script::ModuleState<CombatState>();
    return *s;
}

// Resets the state before defining the functions, so a call that comes in by name after a load
// meets a fresh list.
void loadMailCombatList() {
    mailCombatListState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Mail_Combat_List_OpenMailPage, Mail_Combat_List_OpenMailPage);
    r.define(byname::Mail_Combat_List_RefreshMailList, Mail_Combat_List_RefreshMailList);
    r.define(byname::Mail_Combat_List_RemoveMails, Mail_Combat_List_RemoveMails);
    r.define(byname::Mail_Combat_List_SignReadMail, Mail_Combat_List_SignReadMail);
    r.define(byname::Mail_Combat_List_SaveMail, Mail_Combat_List_SaveMail);
}

script::ModuleRegistrar mailCombatListModule(
    {"ui/Mail_Combat_List", {}, loadMailCombatList, nullptr});

struct Lines {
    std::string title, outcome;
};

// Builds title and outcome for reports whose text the client composes itself;
// Mail_Combat_List_BindRow uses it when the report isn't marked IsTable. In battle titles the
// AllianceName and EnemyName pair stands on the left, in the attacker's place, and DefAbbr with
// DefName on the right.
Lines linesByKind(const qorex::stMailRecord& record) {
    const qorex::QXProperty* b = record.GetSubParam();
    const qorex::CAccountData* account = GetAccountData();
    const int64_t me = account ? account->GetInt64Param("ID") : 0;
    const std::string enemy =
        mail::PlayerName(b->GetChar("AllianceName"), b->GetChar("EnemyName"), true);
    const std::string defender =
        mail::PlayerName(b->GetChar("DefAbbr"), b->GetChar("DefName"), true);
    switch (b->GetInt("MailType")) {
        case REPORT_PLAYER_BATTLE: {
            Lines l;
            // The player's own side is replaced by the word for "me". Someone who is neither the
            // attacker nor the defender by id sees both names.
            if (me == b->GetInt64("AttackerID"))
                l.title = GetGameTextChar("LC_COMMON_Me") + " VS " + defender;
            else if (me == b->GetInt64("DefID"))
                l.title = enemy + " VS " + GetGameTextChar("LC_COMMON_Me");
            else
                l.title = enemy + " VS " + defender;
            const int result = b->GetInt("Result");
            // Result names the winning side, so it has to be turned into the viewer's outcome.
            // With IsAttack 0 the viewer counts as defending: DEF_WIN gives the 2001 text and
            // ATK_WIN the 2002 text. With another value the two swap.
            const bool won = b->GetInt("IsAttack") == 0 ? result == DEF_WIN : result == ATK_WIN;
            l.outcome = GetGameTextChar(won ? "LC_OTHER_File_Battle_details2001"
                                            : "LC_OTHER_File_Battle_details2002");
            return l;
        }
        case REPORT_PLAYER_BE_SCOUT:
            return {GetGameTextChar("LC_MAIL_Mail_reports_title_scouted"),
                    GetGameTextChar("LC_COMMON_From") + enemy};
        case REPORT_PLAYER_SCOUT:
            return {GameTextStringReplace(GetGameTextChar("LC_MAIL_Mail_reports_player_scout"),
                                          TextValue(enemy), 1),
                    GetGameTextChar(b->GetInt("Result") == SCOUT_SUCC ? "LC_MAIL_Mail_scout_suc"
                                                                      : "LC_MAIL_Mail_scout_fail")};
        case REPORT_PLAYER_FORCE_RELOCATE:
            return {GetGameTextChar("LC_MAIL_Mail_teleport"),
                    GetGameTextChar("LC_MAIL_Mail_teleport_1") + ": " + enemy};
        // A kind without a case of its own leaves both lines blank; REPORT_PLAYER_COMMON_COMBAT
        // lands here unless its report is marked IsTable.
        default:
            return {};
    }
}

}  // namespace

// The reference points into the module state, which loadMailCombatList resets, so fetch it for
// each use instead of keeping it.
mail::ListPage& Mail_Combat_List_Page() {
    return mailCombatListState()->list;
}

void Mail_Combat_List_OpenMailPage() {
    Mail_Combat_List_Page().open();
}

void Mail_Combat_List_RefreshMailList(int operation) {
    Mail_Combat_List_Page().refresh(operation);
}

void Mail_Combat_List_RemoveMails(const std::vector<int64_t>& mailIds) {
    Mail_Combat_List_Page().removeMails(mailIds);
}

void Mail_Combat_List_SignReadMail(int64_t mailId) {
    Mail_Combat_List_Page().signRead(mailId);
}

void Mail_Combat_List_SaveMail(int64_t mailId, bool) {
    // The store holds the saved mark already; the row shows it.
    Mail_Combat_List_Page().showSaved(mailId);
}

void Mail_Combat_List_BindRow(mail::ListPage& owner, engine::Widget& row,
                              const engine::Widget& model, qorex::stMailRecord& record,
                              bool saved) {
    mail::BindMailRow(owner, row, model, record, kMailCombatRowOpen, saved, sendSave,
                      Mail_Combat_List_EventMailDetail, {kMailCombatRowTitle, kMailCombatRowTime},
                      {kMailCombatRowPos, kMailCombatRowOutcome});
    const qorex::QXProperty* b = record.GetSubParam();
    Lines lines;
    // An IsTable report brings text keys and parameters, so both lines come from templates
    // whatever its MailType. The body is shortened for the client language and always gets the
    // dots; other reports go through linesByKind.
    if (b->GetBoolean("IsTable")) {
        lines.title = mail::TemplateText(b->GetChar("Title"), *record.GetTitlePara());
        lines.outcome = ShortenStringByClientLanguage(
                            mail::TemplateText(b->GetChar("Content"), *record.GetContentPara()),
                            g_UserOption_language_ShortenUIType_MailInboxAndCombat) +
                        "...";
    } else {
        lines = linesByKind(record);
    }
    UI_SetTextByTag(&row, kMailCombatRowTitle, lines.title);
    UI_SetTextByTag(&row, kMailCombatRowOutcome, lines.outcome);
    UI_SetTextByTag(&row, kMailCombatRowTime, mail::MailTimeText(b->GetInt64("CreateTime")));
    const qorex::QXProperty* pos = record.GetPos();
    UI_SetTextByTag(&row, kMailCombatRowPos,
                    GetGameTextChar("LC_COMMON_Location") +
                        " X:" + std::to_string(pos->GetInt("XPos")) +
                        " Y:" + std::to_string(pos->GetInt("YPos")));
}

// The tapped widget carries all the handler needs: the category in its user int, the mail id in
// its 64-bit user value, and the report kind as a number in its name.
void Mail_Combat_List_EventMailDetail(engine::Widget* open) {
    qorex::stMailInfo* store = Mail_GetMailInfo();
    if (!open || !store) return;
    const int category = open->getUserInt();
    const int64_t id = open->getUserInt64();
    const int kind = static_cast<int>(ToNumber(open->getName()));
    // The detail pages read the cached record, so without one the tap just sends a request and
    // ends. No page is opened on this path, and a tap after the record has reached the store goes
    // on to the switch.
    if (!store->GetMailDetailInfo(id)) {
        protocol::ReadMailReqInfo req;
        req.set_mailid(id);
        req.set_subtype(category);
        Packet_Full(READ_MAIL_REQ, req);
        return;
    }
    switch (kind) {
        case REPORT_PLAYER_SCOUT:
        case REPORT_PLAYER_BE_SCOUT:
            byname::Mail_Combat_List_Detail_Scout_OpenPage(id, category);
            break;
        case REPORT_PLAYER_BATTLE:
            byname::Mail_Combat_List_Detail_Fight_OpenPage(id, category);
            break;
        case REPORT_PLAYER_FORCE_RELOCATE:
            byname::Mail_Combat_List_Detail_ForceRelocate_OpenPage(id);
            break;
        case REPORT_PLAYER_COMMON_COMBAT:
            byname::Mail_Combat_List_Detail_Common_OpenPage(id);
            break;
        default:
            break;
    }
}
