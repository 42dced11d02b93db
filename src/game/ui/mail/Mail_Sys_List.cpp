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
#include "game/UISystem/UIManger/UIManger.h"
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

// Shows system notices as rows of a shared mail::ListPage and claims their attachments. The page
// is steered by callbacks that sort a record, measure its row from the template, and fill a row.
// Measuring and filling both start from mailSysRowParts and have to reach the same height. The
// collect button sends the mail's ID to the server, and the answer, delivered to a handler
// registered at load, updates the stored record before its row is bound again.
int mailSysRowKind(const stMailRecord& record);
float mailSysRowHeight(mail::ListPage& owner, const engine::Widget& model, stMailRecord& record);
void bindMailSysRow(mail::ListPage& owner, engine::Widget& row, const engine::Widget& model,
                    stMailRecord& record);

struct SysState {
    // The category's unread count is cleared on close as well as on open, so notices that arrive
    // while the page is up do not stay counted after it.
    mail::ListPage list{mail::ListPageConfig{
        .page = kMailSysPage,
        .category = SYSTEM_REPORT,
        .titleKey = "LC_MAIL_Mail_classification_1",
        .moreTemplateTag = kMailSysMoreTemplate,
        .emptyPanelTag = kMailSysEmpty,
        .rowMargin = 20,
        .optionBar = false,
        .markRead = false,
        .kindOf = mailSysRowKind,
        .bindRow = bindMailSysRow,
        .heightOf = mailSysRowHeight,
        .onOpen = [] { Mail_Main_List_ClearOnePageMailUnreadCnt(SYSTEM_REPORT); },
        .onClose = [] { Mail_Main_List_ClearOnePageMailUnreadCnt(SYSTEM_REPORT); },
    }};
};

// Built on first use, so it is ready whenever the loader runs, and never deleted, so no destructor
// touches it at program exit.
script::ModuleState<SysState>& mailSysListState() {
    static auto* s = new script::ModuleState<SysState>();
    return *s;
}

// Both strings are text keys to pass through GetGameTextChar, not display text. A custom notice
// has no KindLook at all.
struct KindLook {
    const char* subject;
    const char* content;
    bool named;        // the content's first placeholder takes the record's "Name"
    bool collectable;  // the collect button may show
};

// The fixed wording of the common reward notices.
const KindLook* commonLook(int kind) {
    // Static storage keeps these pointers valid after the return, as SysRowParts holds on to them.
    // The two honor looks are not collectable: their awards are listed without a button.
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

// Gives 0 for a type this list can word and -1 for any other. The later steps depend on this
// sorting, because they take a missing look to mean a custom notice and would read "Title" and
// "Content" from the record.
int mailSysRowKind(const stMailRecord& record) {
    const int kind = record.GetSubParam()->GetInt("MailType");
    return kind == SYSTEM_CUSTOM_MAIL || commonLook(kind) ? 0 : -1;
}

// What a row shows of its record, and so how tall it stands.
struct SysRowParts {
    // Null marks a custom notice.
    const KindLook* look = nullptr;
    std::string content;
    bool hasAward = false;
    // Counts rows of pairs, not awards. Items and resources each start a row of their own, so 3
    // items and 1 resource make 2 + 1 = 3 rows.
    int awardRows = 0;
};

SysRowParts mailSysRowParts(const stMailRecord& record) {
    const QXProperty* b = record.GetSubParam();
    SysRowParts p;
    p.look = commonLook(b->GetInt("MailType"));
    if (p.look) {
        p.content = GetGameTextChar(p.look->content);
        if (p.look->named) p.content = GameTextStringReplace(p.content, b->GetChar("Name"), 1);
    } else {
        // A custom notice's text is the server's own words, not a text key.
        p.content = b->GetChar("Content");
    }
    // Resources count only when there is a look, here and in awardRows, because bindMailSysRow
    // adds resource pairs under the same condition. A custom notice with resources but no items
    // therefore has no award block.
    p.hasAward = record.GetItemLen() > 0 || (p.look && record.GetResInfoLen() > 0);
    p.awardRows =
        mail::PairRows(record.GetItemLen()) + (p.look ? mail::PairRows(record.GetResInfoLen()) : 0);
    return p;
}

// The content as the row lays it out: wrapped in the template text's width, 10 below it.
float mailSysContentHeight(const engine::Widget& model, const std::string& content) {
    const engine::Text* text = UI_GetText(&model, kMailSysRowContent);
    // Without the text widget even the gap of 10 is dropped, just as binding then leaves its
    // running height alone.
    if (!text) return 0;
    // As the label takes it: cut to what any widget holds.
    const std::string_view shown =
        engine::text::cutUtf8(content, engine::text::kMaxWidgetTextBytes);
    // The 10 appears again in bindMailSysRow; changing only one of them makes the measured and the
    // bound height disagree.
    return engine::text::layout(shown, text->getFontSize(), text->getContentSize().width)
               .size.height +
           10;
}

// Stacked from the bottom: awards, their header, the content, the top block.
float mailSysRowHeight(mail::ListPage& owner, const engine::Widget& model, stMailRecord& record) {
    const SysRowParts p = mailSysRowParts(record);
    float height =
        mail::TemplateHeight(&model, kMailSysRowTop) + mailSysContentHeight(model, p.content);
    // Without awards the list and its header are hidden and add nothing. With a top of 80, content
    // of 50, a header of 40 and two award rows of 60 with a margin of 5, the row is 80 + 50 + 125
    // + 40 = 295, provided the template list is no taller than 125.
    if (p.hasAward)
        height +=
            mail::InnerListHeight(model, kMailSysRowAwards,
                                  static_cast<float>(p.awardRows) *
                                      mail::TemplateHeight(owner.page(), kMailSysAwardTemplate),
                                  p.awardRows) +
            mail::TemplateHeight(&model, kMailSysRowAwardHead);
    return height;
}

void bindMailSysRow(mail::ListPage& owner, engine::Widget& row, const engine::Widget& model,
                    stMailRecord& record) {
    const QXProperty* b = record.GetSubParam();
    const int64_t id = b->GetInt64("MailID");
    const SysRowParts p = mailSysRowParts(record);
    engine::Node* top = UI_GetNode(&row, kMailSysRowTop);
    engine::Node* head = UI_GetNode(&row, kMailSysRowAwardHead);
    UI_SetTextByTag(top, kMailSysRowTitle, GetGameTextChar("LC_MAIL_Mail_system"));
    UI_SetTextByTag(top, kMailSysRowTime, mail::MailTimeText(b->GetInt64("CreateTime")));
    UI_SetTextByTag(head, kMailSysRowCollectLabel, GetGameTextChar("LC_CHAT_Send_envelope"));
    UI_SetTextByTag(head, kMailSysRowAwardTitle,
                    GetGameTextChar("LC_OTHER_personal_code_inviter7"));
    // A custom notice's subject is the server's own words, not a text key.
    UI_SetTextByTag(top, kMailSysRowSubject,
                    p.look ? GetGameTextChar(p.look->subject) : b->GetChar("Title"));

    // The list has to be emptied before pairs are added, or binding a row again would show its
    // awards twice.
    engine::ListView* awards = mail::ResetInnerList(&row, model, kMailSysRowAwards);
    const auto* pair =
        dynamic_cast<const engine::Layout*>(UI_GetNode(owner.page(), kMailSysAwardTemplate));
    mail::AddItemPairs(awards, pair, record.items());
    if (p.look) mail::AddResourcePairs(awards, pair, record.resources());
    // A look can withhold the button, while a custom notice needs only awards and an uncollected
    // status.
    const bool collect =
        p.hasAward && b->GetInt("Status") == APPEND_NOT_GET && (!p.look || p.look->collectable);
    if (auto* button = dynamic_cast<engine::Widget*>(UI_GetNode(head, kMailSysRowCollect))) {
        // Set both ways, so that a row bound again after its claim loses the button.
        button->setVisible(collect);
        // The release handler captures nothing; the mail ID travels in this user value, where
        // Mail_Sys_List_EventGetReward reads it.
        button->setUserInt64(id);
        UI_OnRelease(button, [](engine::Widget* w) { Mail_Sys_List_EventGetReward(w); });
    }

    // y climbs from the row's bottom edge. Each block is placed at y and then adds its height, so
    // the blocks must be handled from the bottom up.
    float y = 0;
    if (head) head->setVisible(p.hasAward);
    if (awards && head && p.hasAward) {
        // The new pairs count in the inner container's height only after a layout, so this comes
        // before the size is read.
        awards->doLayout();
        const float awardHeight = awards->getInnerContainerSize().height;
        awards->setContentSize({awards->getContentSize().width, awardHeight});
        awards->setPosition(0, 0);
        head->setPosition(0, awardHeight);
        y = awardHeight + head->getContentSize().height;
    } else if (awards) {
        // Hidden explicitly, because ResetInnerList has just put back the template's visibility.
        awards->setVisible(false);
    }
    if (engine::Text* text = UI_GetText(&row, kMailSysRowContent)) {
        const engine::Text* was = UI_GetText(&model, kMailSysRowContent);
        text->ignoreContentAdaptWithSize(false);
        // The width comes from the template because the row's own is narrowed below to the text
        // shown; wrapping to that on the next binding could make the lines ever shorter. Height 0
        // leaves the text free to grow downward.
        text->setContentSize({was ? was->getContentSize().width : 0.0f, 0});
        text->setString(p.content);
        // Read only after the width and the string are set, since both decide how the text wraps.
        const engine::Size shown = text->getVirtualRendererSize();
        text->setContentSize({shown.width, shown.height + 10});
        text->setPosition(text->getPositionX(), y);
        y += shown.height + 10;
    }
    // With the sizes of the example in mailSysRowHeight, y is 125 + 40 + 50 = 215, the top block
    // sits there, and its 80 brings the row to 295. The two functions must keep agreeing like
    // this.
    const float height = (top ? top->getContentSize().height : 0) + y;
    if (top) top->setPosition(0, y);
    row.setContentSize({row.getContentSize().width, height});
    if (engine::Node* back = UI_GetNode(&row, kMailSysRowBack)) {
        engine::Node* title = UI_GetNode(top, kMailSysRowTitle);
        // The background leaves out the title's height, so the title stands above it.
        const float backHeight = height - (title ? title->getContentSize().height : 0.0f);
        back->setContentSize({back->getContentSize().width, backHeight});
        // Centred on the part of the row it backs, whatever the row's height now.
        back->setPosition(back->getPositionX(), backHeight / 2);
    }
}

void loadMailSysList() {
    mailSysListState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Mail_Sys_List_OpenPage, Mail_Sys_List_OpenPage);
    r.define(byname::Mail_Sys_List_RefreshMailList, Mail_Sys_List_RefreshMailList);
    r.define(byname::Mail_Sys_List_OnMailAppendAck, Mail_Sys_List_OnMailAppendAck);
    // The answer is routed by name, which is why the name is defined first.
    qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(
        GET_MAIL_APPEND_ACK, byname::Mail_Sys_List_OnMailAppendAck);
}

// A namespace-scope object, so its constructor hands over the loader during static initialisation,
// without a call from elsewhere.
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

// Only sends the request. The record and the button stay as they are until the answer arrives.
void Mail_Sys_List_EventGetReward(engine::Widget* button) {
    if (!button) return;
    // Ended by Mail_Sys_List_OnMailAppendAck, where each way out calls WaitingConnnect_End; a new
    // early return there has to do the same.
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
    // The status is stored before rebindRow, because binding reads it to decide on the button. If
    // the store or the record is missing, the rebind is still asked for.
    if (qorex::stMailInfo* store = Mail_GetMailInfo())
        if (stMailRecord* r = store->GetMailByID(ack.mailid(), SYSTEM_REPORT))
            r->GetSubParam()->SetInt("Status", APPEND_HAVE_GET);
    Mail_Sys_List_Page().rebindRow(ack.mailid());
    if (ack.code() == 0) RewardShowManager_ShowItemReward(ack.items());
    WaitingConnnect_End();
}
