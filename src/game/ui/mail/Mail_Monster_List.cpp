// The monster report list: rebel scout and kill cards on the shared list mechanics.
#include "game/ui/mail/Mail_Monster_List.h"

#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MailConst.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/mail/MailListPage.h"
#include "game/ui/mail/Mail_Main_List.h"
#include "game/ui/mail/ReportRows.h"
#include "qorex/CDataManager.h"
#include "qorex/CMailInfo.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

namespace {

using qorex::QXProperty;
using qorex::stMailRecord;

// The card kinds: a rebel scout and a rebel kill report.
enum EMailMonsterCardKind { kMailMonsterScoutKind, kMailMonsterKillKind };

// The two card kinds below need these declarations first, because the page configuration in
// MonsterState takes the functions' addresses before they are defined.
int mailMonsterCardKind(const stMailRecord& record);
float mailMonsterCardHeight(mail::ListPage& owner, const engine::Widget& model,
                            stMailRecord& record);
void bindMailMonsterCard(mail::ListPage& owner, engine::Widget& card, const engine::Widget& model,
                         stMailRecord& record);

// Holds the one list page and its configuration. The template tags stand in the order of
// EMailMonsterCardKind, scout before kill, so a new kind needs its tag at the matching place. The
// unread count is cleared on opening and again on closing, which also covers reports counted while
// the page was up.
struct MonsterState {
    mail::ListPage list{mail::ListPageConfig{
        .page = kMailMonsterPage,
        .category = MONSTER_REPORT,
        .titleKey = "LC_MAIL_Mail_Monster",
        .moreTemplateTag = kMailMonsterMoreTemplate,
        .emptyPanelTag = kMailMonsterEmpty,
        .rowMargin = 20,
        .optionBar = false,
        .markRead = false,
        .rowTemplateTags = {kMailMonsterScoutCard, kMailMonsterKillCard},
        .kindOf = mailMonsterCardKind,
        .bindRow = bindMailMonsterCard,
        .heightOf = mailMonsterCardHeight,
        .onOpen = [] { Mail_Main_List_ClearOnePageMailUnreadCnt(MONSTER_REPORT); },
        .onClose = [] { Mail_Main_List_ClearOnePageMailUnreadCnt(MONSTER_REPORT); },
    }};
};

// Built on first use and never deleted, so it doesn't depend on the order of static initialization
// and no destructor runs at exit.
script::ModuleState<MonsterState>& mailMonsterListState() {
    static auto* s = new script::ModuleState<MonsterState>();
    return *s;
}

// Looks the template up in the list's current page at each call. The result is null when the page
// has no such node or the node isn't a Layout, and callers have to allow for that.
const engine::Layout* pageTemplate(int tag) {
    return dynamic_cast<const engine::Layout*>(
        UI_GetNode(mailMonsterListState()->list.page(), tag));
}

// Clones a template and appends it to the list. Without a list the clone is still returned, but
// then the returned pointer is what keeps it alive.
std::shared_ptr<engine::Layout> appendRow(engine::ListView* list, int tag) {
    std::shared_ptr<engine::Layout> row = UI_GetCloneLayout(pageTemplate(tag));
    if (row && list) list->pushBackCustomItem(row);
    return row;
}

// The monster's name: the first warrior of its enemy row; empty when a row is missing.
std::string monsterName(int cfgId) {
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    const qorex::CDataRow* enemy = data ? data->GetGameData(DataFileTypePVEEnemy, cfgId) : nullptr;
    if (!enemy) return {};
    // Only the first entry of the "#"-separated list counts: "12#15" looks up warrior 12. An empty
    // list looks up id 0, and if that has no row the name is empty.
    const std::vector<std::string> warriors = StringSplite(enemy->GetChar("WarriorList"), "#");
    const int first = warriors.empty() ? 0 : static_cast<int>(ToNumber(warriors.front()));
    // Data can't be null here, since a null manager leaves enemy null and has already returned.
    const qorex::CDataRow* w = data->GetGameData(DataFileWarriorData, first);
    return w ? GetGameTextChar(w->GetChar("STR_LC_T")) : std::string();
}

// Level 5 gives "LV.5", the monster's name and the kind's text, parted by single spaces. A missing
// name leaves two spaces in a row.
std::string cardTitle(const QXProperty& b, const char* kindKey) {
    return "LV." + std::to_string(b.GetInt("Level")) + " " + monsterName(b.GetInt("CfgID")) + " " +
           GetGameTextChar(kindKey);
}

// Fills a scout card from top to bottom. The record must have its sub-parameters and position, as
// both are dereferenced without a check. Rows added here must also be counted in
// mailMonsterCardHeight.
void setScoutCard(engine::Widget& card, const engine::Widget& model, stMailRecord& r) {
    const QXProperty* b = r.GetSubParam();
    engine::Node* header = UI_GetNode(&card, kMailMonsterScoutHeader);
    UI_SetTextByTag(header, kMailMonsterScoutTitle, cardTitle(*b, "LC_MAIL_Mail_scout"));
    UI_SetTextByTag(header, kMailMonsterScoutDesc, GetGameTextChar("LC_COMMON_Location"));
    mail::FillTile(header, b->GetInt64("CreateTime"), *r.GetPos(), kMailMonsterScoutTime,
                   kMailMonsterScoutPos, kMailMonsterScoutGoTo);
    engine::ListView* troops = mail::ResetInnerList(&card, model, kMailMonsterScoutTroops);
    if (b->GetBoolean("CanGet")) {
        // A successful scout that found no troops adds no rows at all, not even the title. The
        // height calculation has the same condition.
        if (r.GetTroopLen() > 0) {
            std::shared_ptr<engine::Layout> title = appendRow(troops, kMailMonsterTroopTitle);
            UI_SetTextByTag(title.get(), kMailMonsterTroopTitleName,
                            GetGameTextChar("LC_MAIL_Mail_scout_DefenseTroop"));
            // The title row is passed along with the tag of its number, so it has to be appended
            // before the pairs, which also puts it above them.
            mail::AddTroopPairs(troops, pageTemplate(kMailMonsterTroopPair), title.get(),
                                kMailMonsterTroopTitleNumber, r.troops(), b->GetBoolean("IsExact"));
        }
    } else {
        std::shared_ptr<engine::Layout> title = appendRow(troops, kMailMonsterTroopTitle);
        UI_SetTextByTag(title.get(), kMailMonsterTroopTitleName,
                        GetGameTextChar("LC_MAIL_Mail_scout_DefenseTroop"));
        // The scout learned no total: the title shows no number.
        UI_SetVisibleByTag(title.get(), kMailMonsterTroopTitleNumber, false);
        UI_SetTextByTag(appendRow(troops, kMailMonsterNoInfo).get(), kMailMonsterNoInfoText,
                        GetGameTextChar("LC_MAIL_Mail_investigation_4"));
    }
    // Sizing comes last because it works from the inner list, which must already hold its rows.
    mail::SizeCard(&card, troops, header, UI_GetNode(header, kMailMonsterScoutTitle),
                   UI_GetNode(&card, kMailMonsterScoutBack));
}

// Fills a kill card: one row per member, the reward heading, a notice if the monster survived,
// then the reward items. It has the same preconditions as setScoutCard.
void setKillCard(engine::Widget& card, const engine::Widget& model, stMailRecord& r) {
    const QXProperty* b = r.GetSubParam();
    engine::Node* header = UI_GetNode(&card, kMailMonsterKillHeader);
    UI_SetTextByTag(header, kMailMonsterKillTitle, cardTitle(*b, "LC_MAIL_Mail_kill"));
    mail::FillTile(header, b->GetInt64("CreateTime"), *r.GetPos(), kMailMonsterKillTime,
                   kMailMonsterKillPos, kMailMonsterKillGoTo);
    UI_SetTextByTag(header, kMailMonsterKillDesc,
                    GetGameTextChar("LC_OTHER_Leaderboards_content5"));
    UI_SetTextByTag(header, kMailMonsterKillMembersHead,
                    GetGameTextChar("LC_EVENT_GVE_Result_Title5"));
    UI_SetTextByTag(header, kMailMonsterKillDamageHead, GetGameTextChar("LC_EVENT_GVE_Mail_D1"));

    engine::ListView* inner = mail::ResetInnerList(&card, model, kMailMonsterKillList);
    const qorex::QXPropertyList& members = r.members();
    for (int i = 0; i < members.Count(); ++i) {
        const QXProperty* m = members.At(i);
        std::shared_ptr<engine::Layout> row = appendRow(inner, kMailMonsterMember);
        // A missing template would fail for every later member too, so the loop stops, while the
        // rest of the card is still filled.
        if (!row) break;
        UI_SetTextByTag(row.get(), kMailMonsterMemberName, m->GetChar("UserName"));
        const int role = m->GetInt("Type");
        // Attacker and finder share one label and the killer has its own. With another role the
        // row keeps the text of its template.
        if (role == REBEL_PLAYER_ATTACKER || role == REBEL_PLAYER_FINDER)
            UI_SetTextByTag(row.get(), kMailMonsterMemberRole,
                            GetGameTextChar("LC_EVENT_GVE_Result_Title5"));
        else if (role == REBEL_PLAYER_KILLER)
            UI_SetTextByTag(row.get(), kMailMonsterMemberRole,
                            GetGameTextChar("LC_EVENT_GVE_Result_Title2"));
        UI_SetTextByTag(row.get(), kMailMonsterMemberDamage,
                        std::to_string(Mail_Monster_List_DamagePercent(m->GetInt64("KilledHP"),
                                                                       m->GetInt64("MaxHP"))) +
                            "%");
    }
    UI_SetTextByTag(appendRow(inner, kMailMonsterRewardHead).get(), kMailMonsterRewardHeadText,
                    GetGameTextChar("LC_HINT_GetDailyReward"));
    // The notice goes between the reward heading and the items. The header description set above
    // is overwritten here, so this step has to stay after that one.
    if (b->GetInt("Result") == REBEL_SUMMARY_REPORT_FAILED) {
        UI_SetTextByTag(appendRow(inner, kMailMonsterNotKilled).get(), kMailMonsterNotKilledText,
                        GetGameTextChar("LC_MAIL_Mail_Failureshows"));
        UI_SetTextByTag(header, kMailMonsterKillDesc,
                        GetGameTextChar("LC_OTHER_File_Battle_details2002"));
    }
    mail::AddItemPairs(inner, pageTemplate(kMailMonsterRewardPair), r.awardItems());
    mail::SizeCard(&card, inner, header, UI_GetNode(header, kMailMonsterKillTitle),
                   UI_GetNode(&card, kMailMonsterKillBack));
}

// Maps the mail type to a card kind, with -1 for types that have no card on this page. The height
// and bind functions test only for the scout kind and handle anything else as a kill report.
int mailMonsterCardKind(const stMailRecord& record) {
    switch (record.GetSubParam()->GetInt("MailType")) {
        case REPORT_PLAYER_REBEL_SCOUT:
            return kMailMonsterScoutKind;
        case REPORT_REBEL_SUMMARY:
            return kMailMonsterKillKind;
        default:
            return -1;
    }
}

// As tall as SizeCard makes the card: its header over the inner list of the rows its record
// gives.
float mailMonsterCardHeight(mail::ListPage&, const engine::Widget& model, stMailRecord& r) {
    // A template that can't be found counts as zero height.
    const auto rowHeight = [](int tag) {
        const engine::Layout* t = pageTemplate(tag);
        return t ? t->getContentSize().height : 0.0f;
    };
    float rows = 0;
    int count = 0;
    // Adds n rows of one template to both totals: three rows of height 40 add 120 to rows and 3 to
    // count.
    const auto add = [&](int tag, int n) {
        rows += rowHeight(tag) * static_cast<float>(n);
        count += n;
    };
    // The branches below repeat the row conditions of setScoutCard and setKillCard without
    // building widgets. A change to the rows there needs the same change here, or the predicted
    // height no longer fits the card.
    int listTag = 0, headerTag = 0;
    if (mailMonsterCardKind(r) == kMailMonsterScoutKind) {
        listTag = kMailMonsterScoutTroops;
        headerTag = kMailMonsterScoutHeader;
        if (!r.GetSubParam()->GetBoolean("CanGet")) {
            add(kMailMonsterTroopTitle, 1);
            add(kMailMonsterNoInfo, 1);
        } else if (r.GetTroopLen() > 0) {
            add(kMailMonsterTroopTitle, 1);
            add(kMailMonsterTroopPair, mail::TroopPairRows(r.troops()));
        }
    } else {
        listTag = kMailMonsterKillList;
        headerTag = kMailMonsterKillHeader;
        add(kMailMonsterMember, r.members().Count());
        add(kMailMonsterRewardHead, 1);
        if (r.GetSubParam()->GetInt("Result") == REBEL_SUMMARY_REPORT_FAILED)
            add(kMailMonsterNotKilled, 1);
        // Items are laid out in pairs, so PairRows turns the item count into a row count first.
        // This applies to failed reports as well, since setKillCard adds the items in both cases.
        add(kMailMonsterRewardPair, mail::PairRows(r.awardItems().Count()));
    }
    return mail::InnerListHeight(model, listTag, rows, count) +
           mail::TemplateHeight(&model, headerTag);
}

void bindMailMonsterCard(mail::ListPage&, engine::Widget& card, const engine::Widget& model,
                         stMailRecord& record) {
    if (mailMonsterCardKind(record) == kMailMonsterScoutKind)
        setScoutCard(card, model, record);
    else
        setKillCard(card, model, record);
}

// Resets the page state before publishing the two entry points by name. Closing isn't registered,
// so it can only be reached by a direct call.
void loadMailMonsterList() {
    mailMonsterListState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Mail_Monster_List_OpenPage, Mail_Monster_List_OpenPage);
    r.define(byname::Mail_Monster_List_RefreshMailList, Mail_Monster_List_RefreshMailList);
}

script::ModuleRegistrar mailMonsterListModule(
    {"ui/Mail_Monster_List", {}, loadMailMonsterList, nullptr});

}  // namespace

// Goes through the module state on each call, so callers should ask again and not keep the
// reference across a module load, which resets that state.
mail::ListPage& Mail_Monster_List_Page() {
    return mailMonsterListState()->list;
}

void Mail_Monster_List_OpenPage() {
    Mail_Monster_List_Page().open();
}

void Mail_Monster_List_RefreshMailList(int operation) {
    // Insert operations (4) end here and leave the list as it is; create, new-in and more (1 to 3)
    // go on to the shared page.
    if (operation == g_Mail_Main_List_optInsert) return;
    Mail_Monster_List_Page().refresh(operation);
}

void Mail_Monster_List_ClosePage() {
    Mail_Monster_List_Page().close();
}

// The result is rounded down: 1 of 3 gives 33 and 199 of 200 gives 99, so the members' shares may
// add up to less than 100. It isn't capped, so 300 of 200 gives 150. A maximum of zero or less
// gives 0, which also rules out division by zero.
int64_t Mail_Monster_List_DamagePercent(int64_t killedHp, int64_t maxHp) {
    // Whole per cents of server numbers, worked in a wider type so no product overflows; a
    // negative killed amount shows none.
    if (maxHp <= 0 || killedHp <= 0) return 0;
    // Multiplying before dividing keeps the fraction, as 1 / 3 in integers would already be 0. In
    // 64 bits the product would overflow from about 9.2e16 killed points.
    return static_cast<int64_t>(static_cast<__int128>(killedHp) * 100 / maxHp);
}
