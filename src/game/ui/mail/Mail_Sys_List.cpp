// The system mail list and the claiming of attachments.
#include "game/ui/mail/Mail_Sys_List.h"

#include "CProto1.pb.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MailConst.h"
#include "game/Enum/const.h"
#include "game/UISystem/RewardShowManager.h"
#include "game/UISystem/UIManger.h"
#include "game/Util/Util.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/mail/MailListPage.h"
#include "game/ui/mail/Mail_Main_List.h"
#include "game/ui/mail/ReportRows.h"
#include "qorex/CMailInfo.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

namespace {

using qorex::QXProperty;
using qorex::stMailRecord;

void buildRow(engine::ListView* list, const engine::Layout* rowTemplate, stMailRecord* record,
              int position);

struct SysState {
    mail::ListPage list{
        mail::ListPageConfig{kMailSysPage, SYSTEM_REPORT, "LC_MAIL_Mail_classification_1",
                             kMailSysMoreTemplate, kMailSysEmpty, 20, false, false, true, buildRow,
                             [] { Mail_Main_List_ClearOnePageMailUnreadCnt(SYSTEM_REPORT); },
                             [] { Mail_Main_List_ClearOnePageMailUnreadCnt(SYSTEM_REPORT); }}};
};

script::ModuleState<SysState>& mailSysListState() {
    static auto* s = new script::ModuleState<SysState>();
    return *s;
}

struct KindLook {
    const char* subject;
    const char* content;
    bool named;        // the content's first placeholder takes the record's "Name"
    bool collectable;  // the collect button may show
};

// The fixed wording of the common reward notices.
const KindLook* commonLook(int kind) {
    static const KindLook rally{"LC_MAIL_Mail_Honor", "LC_MAIL_Mail_Honor_1", true, false};
    static const KindLook reinforce{"LC_MAIL_Mail_Honor", "LC_MAIL_Mail_Honor_2", true, false};
    static const KindLook bind{"LC_MAIL_Mail_Binding", "LC_MAIL_Mail_Binding_1", false, true};
    static const KindLook donate{"LC_MAIL_Mail_Prayer", "LC_MAIL_Mail_Prayer_1", false, true};
    switch (kind) {
        case SYSTEM_RALLY_REWARD:
            return &rally;
        case SYSTEM_REINFORCE_REWARD:
            return &reinforce;
        case SYSTEM_BIND_REWARD:
            return &bind;
        case SYSTEM_DONATE_REWARD:
            return &donate;
        default:
            return nullptr;
    }
}

void buildRow(engine::ListView* list, const engine::Layout* rowTemplate, stMailRecord* record,
              int position) {
    if (!list || !record) return;
    const QXProperty* b = record->GetSubParam();
    const int kind = b->GetInt("MailType");
    const KindLook* look = commonLook(kind);
    if (kind != SYSTEM_CUSTOM_MAIL && !look) return;
    std::shared_ptr<engine::Layout> row = UI_GetCloneLayout(rowTemplate);
    if (!row) return;
    const int64_t id = b->GetInt64("MailID");
    row->setUserInt64(id);
    engine::Node* top = UI_GetNode(row.get(), kMailSysRowTop);
    engine::Node* head = UI_GetNode(row.get(), kMailSysRowAwardHead);
    UI_SetTextByTag(top, kMailSysRowTitle, GetGameTextChar("LC_MAIL_Mail_system"));
    UI_SetTextByTag(top, kMailSysRowTime, mail::MailTimeText(b->GetInt64("CreateTime")));
    UI_SetTextByTag(head, kMailSysRowCollectLabel, GetGameTextChar("LC_CHAT_Send_envelope"));
    UI_SetTextByTag(head, kMailSysRowAwardTitle,
                    GetGameTextChar("LC_OTHER_personal_code_inviter7"));

    std::string subject, content;
    if (look) {
        subject = GetGameTextChar(look->subject);
        content = GetGameTextChar(look->content);
        if (look->named) content = GameTextStringReplace(content, b->GetChar("Name"), 1);
    } else {
        // A custom notice's subject and text are the server's own words, not text keys.
        subject = b->GetChar("Title");
        content = b->GetChar("Content");
    }
    UI_SetTextByTag(top, kMailSysRowSubject, subject);

    engine::ListView* awards = UI_GetListView(row.get(), kMailSysRowAwards);
    const auto* pair = dynamic_cast<const engine::Layout*>(
        UI_GetNode(mailSysListState()->list.page(), kMailSysAwardTemplate));
    mail::AddItemPairs(awards, pair, record->items());
    if (look) mail::AddResourcePairs(awards, pair, record->resources());
    const bool hasAward = record->GetItemLen() > 0 || (look && record->GetResInfoLen() > 0);
    const bool collect =
        hasAward && b->GetInt("Status") == APPEND_NOT_GET && (!look || look->collectable);
    if (auto* button = dynamic_cast<engine::Widget*>(UI_GetNode(head, kMailSysRowCollect))) {
        button->setVisible(collect);
        button->setUserInt64(id);
        if (collect)
            UI_OnRelease(button, [](engine::Widget* w) { Mail_Sys_List_EventGetReward(w); });
    }

    // Stacked from the bottom: awards, their header, the content, the top block.
    float height = top ? top->getContentSize().height : 0;
    float y = 0;
    if (awards && head && hasAward) {
        awards->doLayout();
        const float awardHeight = awards->getInnerContainerSize().height;
        awards->setContentSize({awards->getContentSize().width, awardHeight});
        awards->setPosition(0, 0);
        head->setPosition(0, awardHeight);
        y = awardHeight + head->getContentSize().height;
    } else {
        if (awards) awards->setVisible(false);
        if (head) head->setVisible(false);
    }
    if (engine::Text* text = UI_GetText(row.get(), kMailSysRowContent)) {
        text->ignoreContentAdaptWithSize(false);
        const float width = text->getContentSize().width;
        text->setContentSize({width, 0});
        text->setString(content);
        const engine::Size shown = text->getVirtualRendererSize();
        text->setContentSize({shown.width, shown.height + 10});
        text->setPosition(text->getPositionX(), y);
        y += shown.height + 10;
    }
    height += y;
    if (top) top->setPosition(0, y);
    row->setContentSize({row->getContentSize().width, height});
    if (engine::Node* back = UI_GetNode(row.get(), kMailSysRowBack)) {
        engine::Node* title = UI_GetNode(top, kMailSysRowTitle);
        back->setContentSize({back->getContentSize().width,
                              height - (title ? title->getContentSize().height : 0.0f)});
    }
    if (position >= 0 && position <= static_cast<int>(list->getItems().size()))
        list->insertCustomItem(row, position);
    else
        list->pushBackCustomItem(row);
}

void loadMailSysList() {
    mailSysListState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Mail_Sys_List_OpenPage, Mail_Sys_List_OpenPage);
    r.define(byname::Mail_Sys_List_RefreshMailList, Mail_Sys_List_RefreshMailList);
    r.define(byname::Mail_Sys_List_OnMailAppendAck, Mail_Sys_List_OnMailAppendAck);
    qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(
        GET_MAIL_APPEND_ACK, byname::Mail_Sys_List_OnMailAppendAck);
}

script::ModuleRegistrar mailSysListModule({"ui/Mail_Sys_List", {}, loadMailSysList, nullptr});

}  // namespace

mail::ListPage& Mail_Sys_List_Page() {
    return mailSysListState()->list;
}

void Mail_Sys_List_OpenPage() {
    Mail_Sys_List_Page().open();
}

void Mail_Sys_List_RefreshMailList(int operation) {
    // Only create, new-in and more add rows here; the saved box's insert is not ours.
    if (operation == g_Mail_Main_List_optInsert) return;
    Mail_Sys_List_Page().refresh(operation);
}

void Mail_Sys_List_ClosePage() {
    Mail_Sys_List_Page().close();
}

void Mail_Sys_List_EventGetReward(engine::Widget* button) {
    if (!button) return;
    WaitingConnnect_Start();
    protocol::GetMailAppendReq req;
    req.set_mailid(button->getUserInt64());
    Packet_Full(GET_MAIL_APPEND, req);
}

void Mail_Sys_List_OnMailAppendAck(const std::string& body) {
    protocol::GetMailAppendAck ack;
    if (!game::proto::ParseAnswer(ack, body, "GET_MAIL_APPEND_ACK")) {
        WaitingConnnect_End();
        return;
    }
    // The answer code is the attachment's state: 0 collected now, APPEND_HAVE_GET collected
    // before (on another device, or from a stale page). Either way the mail is collected and
    // its button goes; only a claim of this answer shows items. Other refusals come as the
    // common refusal, with its box.
    if (ack.code() != 0 && ack.code() != APPEND_HAVE_GET) {
        script::log().warn("GET_MAIL_APPEND_ACK: claim of mail {} refused, code {}", ack.mailid(),
                           ack.code());
        WaitingConnnect_End();
        return;
    }
    if (qorex::stMailInfo* store = Mail_GetMailInfo())
        if (stMailRecord* r = store->GetMailByID(ack.mailid(), SYSTEM_REPORT))
            r->GetSubParam()->SetInt("Status", APPEND_HAVE_GET);
    if (engine::Widget* row = Mail_Sys_List_Page().findRow(ack.mailid()))
        UI_SetVisibleByTag(UI_GetNode(row, kMailSysRowAwardHead), kMailSysRowCollect, false);
    if (ack.code() == 0) RewardShowManager_ShowItemReward(ack.items());
    WaitingConnnect_End();
}
