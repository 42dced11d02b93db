// The resource report list: gathering cards on the shared list mechanics.
#include "game/ui/mail/Mail_Res_List.h"

#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "game/Enum/MailConst.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/mail/MailListPage.h"
#include "game/ui/mail/Mail_Main_List.h"
#include "game/ui/mail/ReportRows.h"
#include "qorex/CMailInfo.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

namespace {

using qorex::QXProperty;
using qorex::stMailRecord;

// Draws the gathering report list by giving the shared list page a config with two card callbacks.
// One callback works out a card's height from its record and the templates alone; the other fills
// the card and sizes it last. Both must count the same content, a head plus item pairs or nothing,
// or the computed height and the drawn card drift apart. A single page object sits in the module
// state, which is reset at load, and the public open, refresh and close calls all act on it.
float mailResCardHeight(mail::ListPage& owner, const engine::Widget& model, stMailRecord& record);
void bindMailResCard(mail::ListPage& owner, engine::Widget& card, const engine::Widget& model,
                     stMailRecord& record);

// The callbacks are declared ahead of this struct because their bodies reach the page through the
// state that holds it. Both the open and the close hook clear the RES_REPORT unread count, so a
// count raised in between is cleared too.
struct ResState {
    mail::ListPage list{mail::ListPageConfig{
        .page = kMailResPage,
        .category = RES_REPORT,
        .titleKey = "LC_MAIL_Mail_reports_gatherReport",
        .moreTemplateTag = kMailResMoreTemplate,
        .emptyPanelTag = kMailResEmpty,
        .rowMargin = 20,
        .optionBar = false,
        .markRead = false,
        .bindRow = bindMailResCard,
        .heightOf = mailResCardHeight,
        .onOpen = [] { Mail_Main_List_ClearOnePageMailUnreadCnt(RES_REPORT); },
        .onClose = [] { Mail_Main_List_ClearOnePageMailUnreadCnt(RES_REPORT); },
    }};
};

// Created on the first call, so it does not depend on static initialisation order, and never
// deleted, so no destructor runs at exit.
script::ModuleState<ResState>& mailResListState() {
    static auto* s = new script::ModuleState<ResState>();
    return *s;
}

// The cast gives null when the node under the tag is not a Layout.
const engine::Layout* pageTemplate(int tag) {
    return dynamic_cast<const engine::Layout*>(UI_GetNode(mailResListState()->list.page(), tag));
}

// As tall as SizeCard makes the card: its header over the bonus head and item pairs.
float mailResCardHeight(mail::ListPage& owner, const engine::Widget& model, stMailRecord& record) {
    // With three pair rows the list has 1 + 3 = 4 rows and is one head plus three pairs tall; with
    // none, both figures are zero, as the binder then adds no head either.
    const int pairs = mail::PairRows(record.GetItemLen());
    const int rows = pairs > 0 ? 1 + pairs : 0;
    const float rowsHeight =
        pairs > 0
            ? mail::TemplateHeight(owner.page(), kMailResBonusHead) +
                  static_cast<float>(pairs) * mail::TemplateHeight(owner.page(), kMailResBonusPair)
            : 0.0f;
    return mail::InnerListHeight(model, kMailResBonusList, rowsHeight, rows) +
           mail::TemplateHeight(&model, kMailResHeader);
}

// The header texts come first, then the bonus rows, and the card is sized last because its height
// depends on the rows in the list.
void bindMailResCard(mail::ListPage&, engine::Widget& card, const engine::Widget& model,
                     stMailRecord& record) {
    // The keys read here, and the position, resource and items below, are written by
    // Mail_SetData_SetCollectResReport.
    const QXProperty* b = record.GetSubParam();
    engine::Node* header = UI_GetNode(&card, kMailResHeader);
    UI_SetTextByTag(header, kMailResTitle, GetGameTextChar("LC_MAIL_Mail_reports_gatherReport"));
    UI_SetTextByTag(header, kMailResDesc, GetGameTextChar(Mail_Res_List_DescriptionKey(record)));
    mail::FillTile(header, b->GetInt64("CreateTime"), *record.GetPos(), kMailResTime, kMailResPos,
                   kMailResGoTo);
    UI_SetTextByTag(header, kMailResResTitle, GetGameTextChar("LC_MAIL_Mail_scout_EnemyRss"));
    const QXProperty* res = record.GetResInfo();
    // The first-grade image of the kind, whatever the amount.
    Util_SetIconInWidget(dynamic_cast<engine::Widget*>(UI_GetNode(header, kMailResIcon)),
                         CommUIFunc_GetBigIconByResType(res->GetInt("Type")), 1);
    UI_SetTextByTag(header, kMailResAmount,
                    GetFormatNumberString(static_cast<double>(res->GetInt64("Amount")), false));
    engine::ListView* bonus = mail::ResetInnerList(&card, model, kMailResBonusList);
    if (record.GetItemLen() > 0 && bonus) {
        // The head is appended before the pairs so that it stands above them. If it cannot be
        // cloned, the pairs are still added.
        if (std::shared_ptr<engine::Layout> head =
                UI_GetCloneLayout(pageTemplate(kMailResBonusHead))) {
            UI_SetTextByTag(head.get(), kMailResBonusHeadText,
                            GetGameTextChar("LC_MAIL_Mail_gatherReport_bonus"));
            bonus->pushBackCustomItem(head);
        }
        mail::AddItemPairs(bonus, pageTemplate(kMailResBonusPair), record.items());
    }
    mail::SizeCard(&card, bonus, header, UI_GetNode(header, kMailResTitle),
                   UI_GetNode(&card, kMailResBack));
}

// Open and refresh can be reached by name; closing is not defined in the registry and goes through
// the C++ function.
void loadMailResList() {
    mailResListState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Mail_Res_List_OpenPage, Mail_Res_List_OpenPage);
    r.define(byname::Mail_Res_List_RefreshMailList, Mail_Res_List_RefreshMailList);
}

script::ModuleRegistrar mailResListModule({"ui/Mail_Res_List", {}, loadMailResList, nullptr});

}  // namespace

// The page belongs to the module state, which loading resets, so fetch it for each use instead of
// keeping the reference.
mail::ListPage& Mail_Res_List_Page() {
    return mailResListState()->list;
}

void Mail_Res_List_OpenPage() {
    Mail_Res_List_Page().open();
}

void Mail_Res_List_RefreshMailList(int operation) {
    // An insert ends here and never reaches the page; other operations are passed on unchanged.
    if (operation == g_Mail_Main_List_optInsert) return;
    Mail_Res_List_Page().refresh(operation);
}

void Mail_Res_List_ClosePage() {
    Mail_Res_List_Page().close();
}

const char* Mail_Res_List_DescriptionKey(const stMailRecord& report) {
    // The gathering report carries one flag, whether the march was attacked and sent back; it
    // picks the card's wording.
    return report.GetSubParam()->GetBoolean("IsAttackBack") ? "LC_MAIL_Mail_reports_gather_result2"
                                                            : "LC_MAIL_Mail_reports_gather_back";
}
