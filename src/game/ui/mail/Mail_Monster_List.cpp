// The monster report list: rebel scout and kill cards on the shared list mechanics.
#include "game/ui/mail/Mail_Monster_List.h"

#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MailConst.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger.h"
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

void buildCard(engine::ListView* list, const engine::Layout* killTemplate, stMailRecord* record,
               int position);

struct MonsterState {
    mail::ListPage list{mail::ListPageConfig{
        kMailMonsterPage, MONSTER_REPORT, "LC_MAIL_Mail_Monster", kMailMonsterMoreTemplate,
        kMailMonsterEmpty, 20, false, false, true, buildCard,
        [] { Mail_Main_List_ClearOnePageMailUnreadCnt(MONSTER_REPORT); },
        [] { Mail_Main_List_ClearOnePageMailUnreadCnt(MONSTER_REPORT); }}};
};

script::ModuleState<MonsterState>& mailMonsterListState() {
    static auto* s = new script::ModuleState<MonsterState>();
    return *s;
}

const engine::Layout* pageTemplate(int tag) {
    return dynamic_cast<const engine::Layout*>(
        UI_GetNode(mailMonsterListState()->list.page(), tag));
}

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
    const std::vector<std::string> warriors = StringSplite(enemy->GetChar("WarriorList"), "#");
    const int first = warriors.empty() ? 0 : static_cast<int>(ToNumber(warriors.front()));
    const qorex::CDataRow* w = data->GetGameData(DataFileWarriorData, first);
    return w ? GetGameTextChar(w->GetChar("STR_LC_T")) : std::string();
}

std::string cardTitle(const QXProperty& b, const char* kindKey) {
    return "LV." + std::to_string(b.GetInt("Level")) + " " + monsterName(b.GetInt("CfgID")) + " " +
           GetGameTextChar(kindKey);
}

void place(engine::ListView* list, std::shared_ptr<engine::Layout> card, int position) {
    if (position >= 0 && position <= static_cast<int>(list->getItems().size()))
        list->insertCustomItem(card, position);
    else
        list->pushBackCustomItem(card);
}

void setScoutCard(engine::ListView* list, stMailRecord& r, int position) {
    std::shared_ptr<engine::Layout> card = UI_GetCloneLayout(pageTemplate(kMailMonsterScoutCard));
    if (!card) return;
    const QXProperty* b = r.GetSubParam();
    card->setUserInt64(b->GetInt64("MailID"));
    engine::Node* header = UI_GetNode(card.get(), kMailMonsterScoutHeader);
    UI_SetTextByTag(header, kMailMonsterScoutTitle, cardTitle(*b, "LC_MAIL_Mail_scout"));
    UI_SetTextByTag(header, kMailMonsterScoutDesc, GetGameTextChar("LC_COMMON_Location"));
    mail::FillTile(header, b->GetInt64("CreateTime"), *r.GetPos(), kMailMonsterScoutTime,
                   kMailMonsterScoutPos, kMailMonsterScoutGoTo);
    engine::ListView* troops = UI_GetListView(card.get(), kMailMonsterScoutTroops);
    if (b->GetBoolean("CanGet")) {
        if (r.GetTroopLen() > 0) {
            std::shared_ptr<engine::Layout> title = appendRow(troops, kMailMonsterTroopTitle);
            UI_SetTextByTag(title.get(), kMailMonsterTroopTitleName,
                            GetGameTextChar("LC_MAIL_Mail_scout_DefenseTroop"));
            mail::AddTroopPairs(troops, pageTemplate(kMailMonsterTroopPair), title.get(),
                                kMailMonsterTroopTitleNumber, r.troops(), b->GetBoolean("IsExact"));
        }
    } else {
        std::shared_ptr<engine::Layout> title = appendRow(troops, kMailMonsterTroopTitle);
        UI_SetTextByTag(title.get(), kMailMonsterTroopTitleName,
                        GetGameTextChar("LC_MAIL_Mail_scout_DefenseTroop"));
        UI_SetTextByTag(title.get(), kMailMonsterTroopTitleNumber, "");
        UI_SetTextByTag(appendRow(troops, kMailMonsterNoInfo).get(), kMailMonsterNoInfoText,
                        GetGameTextChar("LC_MAIL_Mail_investigation_4"));
    }
    mail::SizeCard(card.get(), troops, header, UI_GetNode(header, kMailMonsterScoutTitle),
                   UI_GetNode(card.get(), kMailMonsterScoutBack));
    place(list, card, position);
}

void setKillCard(engine::ListView* list, const engine::Layout* killTemplate, stMailRecord& r,
                 int position) {
    std::shared_ptr<engine::Layout> card = UI_GetCloneLayout(killTemplate);
    if (!card) return;
    const QXProperty* b = r.GetSubParam();
    card->setUserInt64(b->GetInt64("MailID"));
    engine::Node* header = UI_GetNode(card.get(), kMailMonsterKillHeader);
    UI_SetTextByTag(header, kMailMonsterKillTitle, cardTitle(*b, "LC_MAIL_Mail_kill"));
    mail::FillTile(header, b->GetInt64("CreateTime"), *r.GetPos(), kMailMonsterKillTime,
                   kMailMonsterKillPos, kMailMonsterKillGoTo);
    UI_SetTextByTag(header, kMailMonsterKillDesc,
                    GetGameTextChar("LC_OTHER_Leaderboards_content5"));
    UI_SetTextByTag(header, kMailMonsterKillMembersHead,
                    GetGameTextChar("LC_EVENT_GVE_Result_Title5"));
    UI_SetTextByTag(header, kMailMonsterKillDamageHead, GetGameTextChar("LC_EVENT_GVE_Mail_D1"));

    engine::ListView* inner = UI_GetListView(card.get(), kMailMonsterKillList);
    const qorex::QXPropertyList& members = r.members();
    for (int i = 0; i < members.Count(); ++i) {
        const QXProperty* m = members.At(i);
        std::shared_ptr<engine::Layout> row = appendRow(inner, kMailMonsterMember);
        if (!row) break;
        UI_SetTextByTag(row.get(), kMailMonsterMemberName, m->GetChar("UserName"));
        const int role = m->GetInt("Type");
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
    if (b->GetInt("Result") == REBEL_SUMMARY_REPORT_FAILED) {
        UI_SetTextByTag(appendRow(inner, kMailMonsterNotKilled).get(), kMailMonsterNotKilledText,
                        GetGameTextChar("LC_MAIL_Mail_Failureshows"));
        UI_SetTextByTag(header, kMailMonsterKillDesc,
                        GetGameTextChar("LC_OTHER_File_Battle_details2002"));
    }
    mail::AddItemPairs(inner, pageTemplate(kMailMonsterRewardPair), r.awardItems());
    mail::SizeCard(card.get(), inner, header, UI_GetNode(header, kMailMonsterKillTitle),
                   UI_GetNode(card.get(), kMailMonsterKillBack));
    place(list, card, position);
}

void buildCard(engine::ListView* list, const engine::Layout* killTemplate, stMailRecord* record,
               int position) {
    if (!list || !record) return;
    const int kind = record->GetSubParam()->GetInt("MailType");
    if (kind == REPORT_PLAYER_REBEL_SCOUT)
        setScoutCard(list, *record, position);
    else if (kind == REPORT_REBEL_SUMMARY)
        setKillCard(list, killTemplate, *record, position);
}

void loadMailMonsterList() {
    mailMonsterListState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Mail_Monster_List_OpenPage, Mail_Monster_List_OpenPage);
    r.define(byname::Mail_Monster_List_RefreshMailList, Mail_Monster_List_RefreshMailList);
}

script::ModuleRegistrar mailMonsterListModule(
    {"ui/Mail_Monster_List", {}, loadMailMonsterList, nullptr});

}  // namespace

mail::ListPage& Mail_Monster_List_Page() {
    return mailMonsterListState()->list;
}

void Mail_Monster_List_OpenPage() {
    Mail_Monster_List_Page().open();
}

void Mail_Monster_List_RefreshMailList(int operation) {
    if (operation == g_Mail_Main_List_optInsert) return;
    Mail_Monster_List_Page().refresh(operation);
}

void Mail_Monster_List_ClosePage() {
    Mail_Monster_List_Page().close();
}

int64_t Mail_Monster_List_DamagePercent(int64_t killedHp, int64_t maxHp) {
    // Whole per cents of server numbers, worked in a wider type so no product overflows; a
    // negative killed amount shows none.
    if (maxHp <= 0 || killedHp <= 0) return 0;
    return static_cast<int64_t>(static_cast<__int128>(killedHp) * 100 / maxHp);
}
