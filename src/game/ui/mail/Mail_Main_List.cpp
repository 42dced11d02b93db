// The mail store's protocol and the mail main page. Answers update the account's mail container
// first; the list and report pages are then reached by name, so a page that is not built simply
// hears nothing.
#include "game/ui/mail/Mail_Main_List.h"

#include "CProto1.pb.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MailConst.h"
#include "game/UISystem/TipsManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/mail/Mail_Combat_List.h"
#include "game/ui/mail/Mail_Combat_List_Detail_Fight.h"
#include "game/ui/mail/Mail_Inbox_List.h"
#include "game/ui/mail/Mail_Inbox_List_Detail.h"
#include "game/ui/mail/Mail_Save_List.h"
#include "game/ui/mail/Mail_SetData.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CUIManger.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "qorex/UIConstants.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <vector>

namespace {

using qorex::stMailInfo;
using qorex::stMailRecord;

// The fewest records a category keeps of the newest, whatever its limits.
constexpr int kMailMainListNoticeKeptMin = 100;

// The categories whose limits are read from the data table and whose maximum bounds a list answer.
// pages() and the maps of MailState use the same keys, so a new category has to be added in all of
// them.
constexpr std::array<int, 6> kCategories = {INBOX,      SAVEBOX,        SYSTEM_REPORT,
                                            RES_REPORT, MONSTER_REPORT, COMBAT_REPORT};
// The main page's rows; -1 is the heading between the inbox and the reports.
constexpr std::array<int, 6> kMainOrder = {INBOX,          -1,           SYSTEM_REPORT, RES_REPORT,
                                           MONSTER_REPORT, COMBAT_REPORT};

// How one category's list page is reached: the layout name tells whether the page exists, and the
// other two are registry names called as strings.
struct Category {
    const char* page;
    const char* open;
    const char* refresh;
};
// The names must match what the list modules register, and so must the signatures behind them:
// each refresh takes one int, except the saved box's, which takes a mail id as well.
const std::map<int, Category>& pages() {
    static const std::map<int, Category> m = {
        {INBOX,
         {"UI/Mail_Inbox_List", "Mail_Inbox_List_OpenMailPage", "Mail_Inbox_List_RefreshMailList"}},
        {SAVEBOX,
         {"UI/Mail_Save_List", "Mail_Save_List_OpenMailPage", "Mail_Save_List_RefreshMailList"}},
        {SYSTEM_REPORT,
         {"UI/Mail_Sys_List", "Mail_Sys_List_OpenPage", "Mail_Sys_List_RefreshMailList"}},
        {RES_REPORT,
         {"UI/Mail_Res_List", "Mail_Res_List_OpenPage", "Mail_Res_List_RefreshMailList"}},
        {MONSTER_REPORT,
         {"UI/Mail_Monster_List", "Mail_Monster_List_OpenPage",
          "Mail_Monster_List_RefreshMailList"}},
        {COMBAT_REPORT,
         {"UI/Mail_Combat_List", "Mail_Combat_List_OpenMailPage",
          "Mail_Combat_List_RefreshMailList"}},
    };
    return m;
}

struct RowLook {
    const char* name;
    const char* icon;
};
// The saved box has no entry because it is opened by a button of its own. Every positive value in
// kMainOrder needs one: the rows are looked up with at(), which throws on a missing key.
const std::map<int, RowLook>& rowLooks() {
    static const std::map<int, RowLook> m = {
        {INBOX, {"LC_MAIL_Mail_title1", "icon_Mail.png"}},
        {SYSTEM_REPORT, {"LC_MAIL_Mail_classification_1", "ui_mail_system.png"}},
        {RES_REPORT, {"LC_MAIL_Mail_reports_gatherReport", "ui_mail_resource.png"}},
        {MONSTER_REPORT, {"LC_MAIL_Mail_Monster", "ui_mail_monster.png"}},
        {COMBAT_REPORT, {"LC_MAIL_Mail_Combat", "ui_mail_combat.png"}},
    };
    return m;
}

struct MailState {
    // The value shown here holds until Mail_Main_List_InitLimitData finds a row for the category
    // in the data table.
    std::map<int, int> showMax = {{INBOX, 50},      {SAVEBOX, 50},        {SYSTEM_REPORT, 50},
                                  {RES_REPORT, 50}, {MONSTER_REPORT, 50}, {COMBAT_REPORT, 50}};
    // The page size of a category. It decides whether the store holds enough to open a list at
    // once, and whether a list answer was the last page.
    std::map<int, int> initShowNum = {{INBOX, 20},     {SAVEBOX, 50},       {SYSTEM_REPORT, 20},
                                      {RES_REPORT, 5}, {MONSTER_REPORT, 5}, {COMBAT_REPORT, 20}};
    // Set once a list answer has arrived, so that a category with few mails opens from the store
    // instead of being asked for again on every tap.
    std::map<int, bool> fetched = {{INBOX, false},          {SAVEBOX, false},
                                   {SYSTEM_REPORT, false},  {RES_REPORT, false},
                                   {MONSTER_REPORT, false}, {COMBAT_REPORT, false}};
    // Whether the server may hold older mails. It starts true, turns false on a page shorter than
    // the page size, and turns true again when the store drops mails over its maximum.
    std::map<int, bool> hasMore = {{INBOX, true},          {SAVEBOX, true},
                                   {SYSTEM_REPORT, true},  {RES_REPORT, true},
                                   {MONSTER_REPORT, true}, {COMBAT_REPORT, true}};
};

script::ModuleState<MailState>& mailMainListState() {
    static auto* s = new script::ModuleState<MailState>();
    return *s;
}

script::Registry& reg() {
    return script::Registry::instance();
}

// Kinds are numbered in hundreds by category, and the integer division drops the rest: a kind of
// 512 belongs to category 5.
int categoryOfKind(int kind) {
    return kind / 100;
}

bool isCategory(int c) {
    return pages().count(c) > 0;
}

// On false the message may be partly filled, so callers must not read it. The name passed in is
// used for the log line alone.
template <class M>
bool parse(M& message, const std::string& body, const char* what) {
    if (game::proto::Parse(message, body)) return true;
    script::log().warn("{}: body is no valid message, dropped", what);
    return false;
}

// Passing false updates the numbers on the rows that stand and does not build them again. Call it
// after the store's counts have changed, since the rows read them from there.
void refreshBadges() {
    Mail_Main_List_RefreshMailList(false);
    byname::MainMenuBar_RefreshMailUnreadRedTip();
}

// One mail can lie in its own box, in the saved box and in the detail cache as separate records,
// so a mark has to be set in each. A box without the mail is skipped, and a category named twice
// does no harm: the same value is written again.
void setKeyInBoxes(stMailInfo& store, int64_t id, const char* key, bool value,
                   std::initializer_list<int> categories) {
    for (int c : categories)
        if (stMailRecord* r = store.GetMailByID(id, c)) r->GetSubParam()->SetBoolean(key, value);
    if (stMailRecord* d = store.GetMailDetailInfo(id)) d->GetSubParam()->SetBoolean(key, value);
}

// A count of zero or below hides the badge and its number. The old text stays in the hidden label
// and is replaced before the label is next of use.
void fillBadge(engine::Node* row, int count) {
    engine::Node* badge = UI_GetNode(row, kMailMainRowBadge);
    engine::Node* number = UI_GetNode(row, kMailMainRowCount);
    if (!badge || !number) return;
    badge->setVisible(count > 0);
    number->setVisible(count > 0);
    if (count > 0) UI_SetTextByTag(row, kMailMainRowCount, std::to_string(count));
}

void loadMailMainList() {
    // A reload starts again from the built-in limits and flags, so table limits have to be read in
    // again through Mail_Main_List_InitLimitData.
    mailMainListState().reset();
    script::Registry& r = reg();
    r.define(byname::Mail_Main_List_InitLimitData, Mail_Main_List_InitLimitData);
    r.define(byname::Mail_Main_List_ClearMailData, Mail_Main_List_ClearMailData);
    r.define(byname::Mail_Main_List_ClearDataForVMBug, Mail_Main_List_ClearDataForVMBug);
    r.define(byname::Mail_Main_List_GetTotalUnreadCount, Mail_Main_List_GetTotalUnreadCount);
    r.define(byname::Mail_Main_List_ClearOnePageMailUnreadCnt,
             Mail_Main_List_ClearOnePageMailUnreadCnt);
    r.define(byname::Mail_Main_List_OpenMailPage, Mail_Main_List_OpenMailPage);
    r.define(byname::Mail_Main_List_RefreshMailList, Mail_Main_List_RefreshMailList);
    r.define(byname::Mail_Main_List_OpenMailTypePage, Mail_Main_List_OpenMailTypePage);
    r.define(byname::Mail_Main_List_RefreshOpendMailList, Mail_Main_List_RefreshOpendMailList);
    r.define(byname::Mail_Main_List_EventGoTo, Mail_Main_List_EventGoTo);
    r.define(byname::Mail_Main_List_EventGetMoreMail, Mail_Main_List_EventGetMoreMail);
    // This table and the function table below are paired by position: entry 2 here,
    // UNREAD_MAIL_COUNT_NTF, goes with entry 2 there. A new message must be put at the same place
    // in both.
    const std::pair<int, const script::Fn<qorex::calls::PacketHandler>*> handlers[] = {
        {GET_MAIL_LIST_ACK, &byname::Mail_Main_List_OnMailListAck},
        {NEW_MAIL_NTF, &byname::Mail_Main_List_OnNewMailNtf},
        {UNREAD_MAIL_COUNT_NTF, &byname::Mail_Main_List_OnUnreadMailCountNtf},
        {READ_MAIL_ACK, &byname::Mail_Main_List_OnMailDetailAck},
        {DELETE_MAIL_ACK, &byname::Mail_Main_List_OnDeleteMailAck},
        {MARK_MAIL_READED_ACK, &byname::Mail_Main_List_OnSignReadMailAck},
        {SAVE_MAIL_ACK, &byname::Mail_Main_List_OnSaveMailAck},
        {CREATE_MAIL_ACK, &byname::Mail_Main_List_OnCreateMailAck},
        {FIGHT_MAIL_DETAIL_ACK, &byname::Mail_Main_List_OnFightDetailInfoAck},
        {SHARE_FIGHT_REPORT_ACK, &byname::Mail_Main_List_OnFightShareSaveAck},
        {READ_REPLAY_ACK, &byname::Mail_Main_List_OnGetFightShareMailAck},
    };
    qorex::calls::PacketHandler* const fns[] = {
        Mail_Main_List_OnMailListAck,         Mail_Main_List_OnNewMailNtf,
        Mail_Main_List_OnUnreadMailCountNtf,  Mail_Main_List_OnMailDetailAck,
        Mail_Main_List_OnDeleteMailAck,       Mail_Main_List_OnSignReadMailAck,
        Mail_Main_List_OnSaveMailAck,         Mail_Main_List_OnCreateMailAck,
        Mail_Main_List_OnFightDetailInfoAck,  Mail_Main_List_OnFightShareSaveAck,
        Mail_Main_List_OnGetFightShareMailAck};
    // The loop runs to the length of the first table, so the second must not be shorter. Each
    // function is defined under its name before that name is handed to the message callbacks.
    for (size_t i = 0; i < std::size(handlers); ++i) {
        r.define(*handlers[i].second, fns[i]);
        qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(handlers[i].first,
                                                                        *handlers[i].second);
    }
}

script::ModuleRegistrar mailMainListModule({"ui/Mail_Main_List", {}, loadMailMainList, nullptr});

}  // namespace

// Null as long as there is no account, so callers check the result before they use it.
qorex::stMailInfo* Mail_GetMailInfo() {
    qorex::CAccountData* account = GetAccountData();
    return account ? account->GetMailInfo() : nullptr;
}

int Mail_Main_List_GetShowMax(int category) {
    auto& m = mailMainListState()->showMax;
    auto it = m.find(category);
    return it == m.end() ? 0 : it->second;
}

// Leaves room for one more page beyond the shown maximum. With the built-in inbox limits 50 + 20 =
// 70, which the floor raises to 100; table values of 200 and 20 would give 220. An unknown
// category gets 100.
int Mail_Main_List_GetKeptMax(int category) {
    return std::max(Mail_Main_List_GetShowMax(category) + Mail_Main_List_GetInitShowNum(category),
                    kMailMainListNoticeKeptMin);
}

int Mail_Main_List_GetInitShowNum(int category) {
    auto& m = mailMainListState()->initShowNum;
    auto it = m.find(category);
    return it == m.end() ? 0 : it->second;
}

// An unknown category has no more mails, so no further page is offered for it.
bool Mail_Main_List_GetHasMore(int category) {
    auto& m = mailMainListState()->hasMore;
    auto it = m.find(category);
    return it != m.end() && it->second;
}

bool Mail_Main_List_GetFetched(int category) {
    auto& m = mailMainListState()->fetched;
    auto it = m.find(category);
    return it != m.end() && it->second;
}

// A category without a row in the table keeps its current limits, and without the data manager all
// of them do.
void Mail_Main_List_InitLimitData() {
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    if (!data) return;
    for (int c : kCategories) {
        const qorex::CDataRow* row = data->GetGameData(DataFileMailLimit, c);
        if (!row) continue;
        mailMainListState()->showMax[c] = row->GetInt("MaxNum");
        mailMainListState()->initShowNum[c] = row->GetInt("Refresh");
    }
}

// Empties the store: mails, unread counts and cached details. The fetched flags belong to this
// module and are put back by Mail_Main_List_ClearDataForVMBug.
void Mail_Main_List_ClearMailData() {
    stMailInfo* store = Mail_GetMailInfo();
    if (!store) return;
    store->ClearMailData();
    store->ClearMailUnreadCnt();
    store->ClearMailDetailInfo();
}

// Replay 42 is cached under -42, so it cannot replace the details of mail 42. An id of 0 or below
// gives 0, which is no valid key.
int64_t Mail_Main_List_ReplayCacheKey(int64_t replayId) {
    // The handlers keep only mails whose id is above 0, so the negative keys are the replays'.
    return replayId > 0 ? -replayId : 0;
}

// After this, a category holding less than one page is requested again when it is next opened.
void Mail_Main_List_ClearDataForVMBug() {
    for (auto& [c, f] : mailMainListState()->fetched) f = false;
}

int Mail_Main_List_GetTotalUnreadCount() {
    const stMailInfo* store = Mail_GetMailInfo();
    if (!store) return 0;
    // Server counts: a negative one counts as none, and the sum stops at the top.
    int64_t total = 0;
    // The saved box is left out, as its mails are copies of mails from the other boxes. Counts of
    // 5, -3 and 2 add up to 7.
    for (int c : {INBOX, SYSTEM_REPORT, RES_REPORT, MONSTER_REPORT, COMBAT_REPORT})
        total += std::max(0, store->GetMailUnreadCnt(c));
    // The sum is kept in 64 bits, so five large counts cannot overflow before the cut to int.
    return static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max()));
}

// The local count drops to zero at once, without waiting for an answer. The next
// UNREAD_MAIL_COUNT_NTF replaces it with the server's number.
void Mail_Main_List_ClearOnePageMailUnreadCnt(int category) {
    protocol::MailSubType req;
    req.set_subtype(category);
    Packet_Full(ALL_TYPE_MAIL_READED, req);
    if (stMailInfo* store = Mail_GetMailInfo()) store->UpdateMailUnreadCnt(category, 0);
    refreshBadges();
}

std::unique_ptr<stMailRecord> Mail_Main_List_SetOneMailData(const protocol::OneMail& mail,
                                                            int subType) {
    return Mail_SetData_BuildBrief(mail, subType);
}

std::unique_ptr<stMailRecord> Mail_Main_List_SetOneMailData(const protocol::OneMail& mail) {
    return Mail_SetData_BuildFull(mail);
}

// Asks for the page that follows the last mail the store holds in this category. The answer
// arrives in Mail_Main_List_OnMailListAck, which opens the list or refreshes it.
void Mail_Main_List_RequestPage(int category) {
    const stMailInfo* store = Mail_GetMailInfo();
    protocol::GetMailListReqInfo req;
    req.set_startid(store ? store->GetLastMailIDByType(category) : 0);
    req.set_direction(false);
    req.set_type(category);
    Packet_Full(GET_MAIL_LIST_REQ, req);
}

// The row that was tapped carries its category in the user int, so whoever builds a "more" row
// must set it.
void Mail_Main_List_EventGetMoreMail(engine::Widget* sender) {
    if (sender) Mail_Main_List_RequestPage(sender->getUserInt());
}

void Mail_Main_List_EventGoTo(engine::Widget* sender) {
    if (sender)
        CommUIFunc_JumpToWorldMap(sender->getUserInt(), static_cast<int>(sender->getUserInt64()));
}

// ---------------------------------------------------------------------------------------------
// The page.

void Mail_Main_List_OpenMailPage() {
    engine::Widget* page = UI_GetPageLayerByName(kMailMainPage);
    // The page outlives its closing, because the back button just hides it. Texts, handlers and
    // rows are therefore set up when it is created and not on later openings, which would add the
    // rows twice.
    const bool created = !page;
    if (created)
        page = UI_CreatePageLayerByFileName(kMailMainPage, qorex::EUIOpenAction_None,
                                            qorex::enZorderUI, true);
    if (!page) return;
    page->addSubFlag(qorex::EUIWidgetFlag_HideMapLevel);
    if (qorex::CUIManger* ui = qorex::CUIManger::GetInstance()) ui->SetOnTop(kMailMainPage);
    // Must come before the refresh at the end, which returns without doing anything on a hidden
    // page.
    page->setVisible(true);
    if (created) {
        UI_SetTextByTag(page, kMailMainTitle, GetGameTextChar("LC_COMMON_Ui_Mail"));
        UI_OnRelease(UI_GetNode(UI_GetNode(page, 305), 30), [] {
            if (engine::Widget* p = UI_GetPageLayerByName(kMailMainPage)) p->setVisible(false);
            Script_gc();
        });
        UI_OnRelease(UI_GetNode(page, kMailMainSaveBox),
                     [] { Mail_Main_List_OpenMailTypePage(SAVEBOX); });
        if (engine::ListView* list = UI_GetListView(page, kMailMainList)) list->setItemsMargin(0);
    }
    Mail_Main_List_RefreshMailList(created);
}

// With true it appends the heading and the rows to an empty list; with false it updates the badges
// of the rows that stand. A second call with true would append them again.
void Mail_Main_List_RefreshMailList(bool isCreate) {
    engine::Widget* page = UI_GetPageLayerByName(kMailMainPage);
    const stMailInfo* store = Mail_GetMailInfo();
    if (!page || !page->isVisible() || !store) return;
    engine::ListView* list = UI_GetListView(page, kMailMainList);
    if (!list) return;
    if (!isCreate) {
        // The items stand in the order of kMainOrder, so the same index serves both: item 1 is the
        // heading and is skipped, item 2 is the system reports.
        for (size_t i = 0; i < kMainOrder.size(); ++i)
            if (kMainOrder[i] > 0)
                if (engine::Widget* row = list->getItem(static_cast<int>(i)))
                    fillBadge(row, store->GetMailUnreadCnt(kMainOrder[i]));
        return;
    }
    const auto* heading = dynamic_cast<const engine::Layout*>(UI_GetNode(page, kMailMainHeading));
    const auto* tmpl = dynamic_cast<const engine::Layout*>(UI_GetNode(page, kMailMainRow));
    if (!heading || !tmpl) return;
    for (int c : kMainOrder) {
        if (c < 0) {
            std::shared_ptr<engine::Layout> h = UI_GetCloneLayout(heading);
            if (!h) continue;
            UI_SetTextByTag(h.get(), kMailMainHeadingText, GetGameTextChar("LC_MAIL_Mail_title2"));
            list->pushBackCustomItem(h);
            continue;
        }
        std::shared_ptr<engine::Layout> row = UI_GetCloneLayout(tmpl);
        if (!row) continue;
        // The tag holds the category, and the open handler reads it back on the tap. The handler
        // takes a plain pointer, so it does not share ownership of the row.
        row->setTag(c);
        const RowLook& look = rowLooks().at(c);
        engine::Layout* raw = row.get();
        UI_OnRelease(UI_GetNode(raw, kMailMainRowOpen),
                     [raw] { Mail_Main_List_OpenMailTypePage(raw->getTag()); });
        UI_SetTextByTag(raw, kMailMainRowName, GetGameTextChar(look.name));
        if (engine::ImageView* icon = UI_GetImageView(raw, kMailMainRowIcon))
            icon->loadTexture(look.icon, engine::TextureResType::Plist);
        fillBadge(raw, store->GetMailUnreadCnt(c));
        list->pushBackCustomItem(row);
    }
}

// Opens from the store when a full page is there or the server has been asked before. With a page
// size of 20, an inbox of 12 mails not yet fetched is requested first; the same 12 after an answer
// open at once.
void Mail_Main_List_OpenMailTypePage(int category) {
    const stMailInfo* store = Mail_GetMailInfo();
    if (!store || !isCategory(category)) return;
    if (store->GetMailLenByType(category) < Mail_Main_List_GetInitShowNum(category) &&
        !Mail_Main_List_GetFetched(category)) {
        // Nothing opens yet: Mail_Main_List_OnMailListAck opens the page when the mails are in the
        // store.
        Mail_Main_List_RequestPage(category);
        return;
    }
    Mail_Main_List_OpenPageByType(category);
}

// Tells whether the page exists, not whether it is visible.
bool Mail_Main_List_IsPageOpened(int category) {
    auto it = pages().find(category);
    return it != pages().end() && UI_GetPageLayerByName(it->second.page) != nullptr;
}

void Mail_Main_List_OpenPageByType(int category) {
    auto it = pages().find(category);
    if (it != pages().end()) reg().call<void()>(it->second.open);
}

void Mail_Main_List_RefreshOpendMailList(int operation) {
    for (int c : {INBOX, SAVEBOX, SYSTEM_REPORT, RES_REPORT, MONSTER_REPORT, COMBAT_REPORT}) {
        const char* refresh = pages().at(c).refresh;
        // The saved box's refresh is registered with a mail id as second argument, and the call
        // has to use that same signature. The 0 stands for no particular mail;
        // Mail_Main_List_OnSaveMailAck passes a real id.
        if (c == SAVEBOX)
            reg().call<void(int, int64_t)>(refresh, operation, int64_t{0});
        else
            reg().call<void(int)>(refresh, operation);
    }
}

// ---------------------------------------------------------------------------------------------
// Answers and notifications.

void Mail_Main_List_OnMailListAck(const std::string& body) {
    protocol::GetMailListAckInfo ack;
    stMailInfo* store = Mail_GetMailInfo();
    // The category comes with the list, so the parse keeps what the largest category may hold;
    // the category then keeps its own maximum of the newest.
    int most = 0;
    // With the built-in limits each category comes to 100, so a longer list is bounded at 100
    // mails.
    for (int category : kCategories) most = std::max(most, Mail_Main_List_GetKeptMax(category));
    if (!store ||
        !game::proto::ParseAnswerBounded(ack, body, "GET_MAIL_LIST_ACK",
                                         protocol::GetMailListAckInfo::kListFieldNumber, most))
        return;
    const int c = ack.subtype();
    for (const protocol::OneMail& mail : ack.list()) {
        // A list row of value 0 is the "more" row: a mail without a usable id is dropped.
        if (mail.baseinfo().mailid() <= 0) continue;
        std::unique_ptr<stMailRecord> r;
        // Combat and inbox rows get a brief record, and the full one follows when the mail is
        // opened. A saved mail is built as its own kind asks but stored under the saved box. The
        // other reports are built in full here.
        if (c == COMBAT_REPORT || c == INBOX)
            r = Mail_SetData_BuildBrief(mail, c);
        else if (c == SAVEBOX)
            r = Mail_SetData_BuildBrief(mail, categoryOfKind(mail.baseinfo().mailtype()));
        else
            r = Mail_SetData_BuildFull(mail);
        if (r) store->AddMailByType(std::move(r), c);
    }
    // One sort after the whole batch, rather than one for every mail added.
    store->SortMailByType(c);
    // The check keeps an unknown category from the server from adding an entry to the map.
    if (isCategory(c)) mailMainListState()->fetched[c] = true;
    const int pageSize = Mail_Main_List_GetInitShowNum(c);
    // Fewer mails than a page means the server has run out: with a page size of 20, 13 mails end
    // the paging, while exactly 20 leave the flag as it was. The size is that of the answer,
    // before mails without a usable id are dropped.
    if (pageSize > 0 && ack.list_size() < pageSize) mailMainListState()->hasMore[c] = false;
    // Mails let go past the category's maximum are still the server's to page in.
    if (isCategory(c) &&
        store->TrimMailByType(c, static_cast<size_t>(Mail_Main_List_GetKeptMax(c))) > 0)
        mailMainListState()->hasMore[c] = true;
    // The first answer opens the page that Mail_Main_List_OpenMailTypePage held back. Later ones,
    // asked for by the "more" row, refresh the lists.
    if (!Mail_Main_List_IsPageOpened(c))
        Mail_Main_List_OpenPageByType(c);
    else
        Mail_Main_List_RefreshOpendMailList(g_Mail_Main_List_optMore);
}

void Mail_Main_List_OnNewMailNtf(const std::string& body) {
    protocol::OneMail mail;
    stMailInfo* store = Mail_GetMailInfo();
    if (!parse(mail, body, "NEW_MAIL_NTF") || !store || mail.baseinfo().mailid() <= 0) return;
    // The notification names no category, so it is worked out from the mail's kind.
    const int c = categoryOfKind(mail.baseinfo().mailtype());
    std::unique_ptr<stMailRecord> r = (c == COMBAT_REPORT || c == INBOX)
                                          ? Mail_SetData_BuildBrief(mail, c)
                                          : Mail_SetData_BuildFull(mail);
    if (!r) return;
    // The store keeps the category's maximum of the newest; the server pages the older ones in.
    const size_t cap = static_cast<size_t>(Mail_Main_List_GetKeptMax(c));
    if (store->InsertMailByType(std::move(r), c, cap) > 0) mailMainListState()->hasMore[c] = true;
    // Refreshes the lists without opening one. The unread numbers are not touched here; they come
    // in a notification of their own.
    Mail_Main_List_RefreshOpendMailList(g_Mail_Main_List_optNewIn);
}

void Mail_Main_List_OnUnreadMailCountNtf(const std::string& body) {
    protocol::UnreadMailCountNtfInfo ntf;
    stMailInfo* store = Mail_GetMailInfo();
    if (!parse(ntf, body, "UNREAD_MAIL_COUNT_NTF") || !store) return;
    // The notification carries the whole set, so the old counts go first: a category it does not
    // name ends up with none.
    store->ClearMailUnreadCnt();
    for (const protocol::UnreadMailCountInfo& e : ntf.list())
        store->UpdateMailUnreadCnt(e.type(), e.num());
    refreshBadges();
}

void Mail_Main_List_OnMailDetailAck(const std::string& body) {
    protocol::ReadMailAckInfo ack;
    stMailInfo* store = Mail_GetMailInfo();
    if (!parse(ack, body, "READ_MAIL_ACK") || !store) return;
    const protocol::OneMail& mail = ack.mailcontent();
    const int kind = mail.baseinfo().mailtype();
    const int64_t id = mail.baseinfo().mailid();
    // The box the mail was opened from. It can be the saved box, and then differs from the
    // category of the mail's kind.
    const int c = ack.subtype();
    const char* open = nullptr;
    // Every kind outside the inbox is marked through the combat list.
    const char* mark = categoryOfKind(kind) == INBOX ? "Mail_Inbox_List_SignReadMail"
                                                     : "Mail_Combat_List_SignReadMail";
    // Whether the page takes the box as a second argument. The relocation and common report pages
    // take the mail id alone, and the call below must match the signature they registered.
    bool withCategory = true;
    switch (kind) {
        case REPORT_PLAYER_BATTLE:
            open = "Mail_Combat_List_Detail_Fight_OpenPage";
            break;
        case REPORT_PLAYER_BE_SCOUT:
        case REPORT_PLAYER_SCOUT:
            open = "Mail_Combat_List_Detail_Scout_OpenPage";
            break;
        case INBOX_RECIVED_PRES:
        case INBOX_SYSTEM_MAIL:
            open = "Mail_Inbox_List_Detail_OpenPage";
            break;
        case REPORT_PLAYER_FORCE_RELOCATE:
            open = "Mail_Combat_List_Detail_ForceRelocate_OpenPage";
            withCategory = false;
            break;
        case REPORT_PLAYER_COMMON_COMBAT:
            open = "Mail_Combat_List_Detail_Common_OpenPage";
            withCategory = false;
            break;
        default:
            break;
    }
    // The server counts the mail read whether or not a page opens (alliance and player mail
    // have none): its rows grey now too, so a list built later never shows it unread.
    if (open) {
        // The page finds its record in the detail cache, so the record has to be stored before the
        // page is called. If it cannot be built, the handler stops before a mark is set.
        std::unique_ptr<stMailRecord> full = Mail_SetData_BuildFull(mail);
        if (!full) return;
        full->GetSubParam()->SetBoolean("Readed", true);
        store->AddMailDetailInfo(id, std::move(full));
    }
    // Covers the box it was opened from, its own box and the saved copy. Opened from its own box,
    // the first two are the same.
    setKeyInBoxes(*store, id, "Readed", true, {c, categoryOfKind(kind), SAVEBOX});
    if (open && withCategory)
        reg().call<void(int64_t, int)>(open, id, c);
    else if (open)
        reg().call<void(int64_t)>(open, id);
    // Tells the list after the store has been marked, and also for mails that have no page.
    reg().call<void(int64_t)>(mark, id);
}

void Mail_Main_List_OnDeleteMailAck(const std::string& body) {
    protocol::MailReqInfo ack;
    stMailInfo* store = Mail_GetMailInfo();
    if (!parse(ack, body, "DELETE_MAIL_ACK") || !store) return;
    const int c = ack.subtype();
    // A plain copy of the ids, since the store and the lists all take them as a vector.
    const std::vector<int64_t> ids(ack.idlist().begin(), ack.idlist().end());
    // The store first, then each list takes its rows out, each in one pass.
    store->RemoveMailsByType(ids, c);
    std::vector<int64_t> savedCopies;
    for (int64_t id : ids) {
        // Deleting from the saved box means un-saving: the mail stays in its own box and its
        // cached details are kept, with the mark cleared in both.
        if (c == SAVEBOX) {
            // The rows show the store's mark: the mail is un-saved before they are drawn again.
            setKeyInBoxes(*store, id, "Saved", false, {COMBAT_REPORT, INBOX});
            continue;
        }
        // A saved copy is the same mail under the saved box: deleting the mail from its own
        // box deletes the copy too, as the server does, so no row is left that it cannot find.
        if (store->GetMailByID(id, SAVEBOX)) savedCopies.push_back(id);
        store->RemoveMailDetailInfo(id);
    }
    store->RemoveMailsByType(savedCopies, SAVEBOX);
    // By now the store no longer has the mails, so the lists drop rows that have nothing behind
    // them. For the system, resource and monster reports no row removal is called here.
    if (c == COMBAT_REPORT) {
        byname::Mail_Combat_List_RemoveMails(ids);
    } else if (c == INBOX) {
        byname::Mail_Inbox_List_RemoveMails(ids);
    } else if (c == SAVEBOX) {
        byname::Mail_Save_List_RemoveMails(ids);
        // The answer holds bare ids that do not tell where a saved mail came from, so both lists
        // are asked to redraw its mark.
        for (int64_t id : ids) {
            byname::Mail_Combat_List_SaveMail(id, false);
            byname::Mail_Inbox_List_SaveMail(id, false);
        }
    }
    // Runs when a mail was deleted from its own box while a saved copy existed, so that the copy's
    // row goes as well.
    if (!savedCopies.empty()) byname::Mail_Save_List_RemoveMails(savedCopies);
}

void Mail_Main_List_OnSignReadMailAck(const std::string& body) {
    protocol::MailReqInfo ack;
    stMailInfo* store = Mail_GetMailInfo();
    if (!parse(ack, body, "MARK_MAIL_READED_ACK") || !store) return;
    const int c = ack.subtype();
    for (int64_t id : ack.idlist()) {
        // The saved copy and the cached record are the same mail: read there too.
        setKeyInBoxes(*store, id, "Readed", true, {c, SAVEBOX});
        // These two lists redraw the row at once. For the other boxes the mark is set in the
        // store.
        if (c == COMBAT_REPORT) byname::Mail_Combat_List_SignReadMail(id);
        if (c == INBOX) byname::Mail_Inbox_List_SignReadMail(id);
    }
}

void Mail_Main_List_OnSaveMailAck(const std::string& body) {
    protocol::SaveMailAckInfo ack;
    stMailInfo* store = Mail_GetMailInfo();
    if (!parse(ack, body, "SAVE_MAIL_ACK") || !store) return;
    const int64_t id = ack.mailid();
    // The mail's own box, taken from its kind. The mark belongs there, while the copy goes into
    // the saved box.
    const int s = categoryOfKind(ack.mailcontent().baseinfo().mailtype());
    const bool saved = ack.action();
    // The store is marked before a list is called, because Mail_Inbox_List_SaveMail ignores its
    // flag and shows the mark the store holds.
    if (stMailRecord* r = store->GetMailByID(id, s)) r->GetSubParam()->SetBoolean("Saved", saved);
    if (stMailRecord* d = store->GetMailDetailInfo(id))
        d->GetSubParam()->SetBoolean("Saved", saved);
    // Null for the kinds whose lists have no save mark to redraw, so it is checked before each
    // call.
    const char* rowSave = s == COMBAT_REPORT ? "Mail_Combat_List_SaveMail"
                          : s == INBOX       ? "Mail_Inbox_List_SaveMail"
                                             : nullptr;
    if (saved) {
        // The saved box gets a record of its own, built from the mail in the answer. Its mark is
        // set by hand, as the change above touched the other records and not this one.
        std::unique_ptr<stMailRecord> copy = Mail_SetData_BuildBrief(ack.mailcontent(), s);
        if (copy) {
            copy->GetSubParam()->SetBoolean("Saved", true);
            // The insert keeps the saved box within its maximum. A result above 0 means older
            // copies were dropped, which the server can page in again.
            if (store->InsertMailByType(std::move(copy), SAVEBOX,
                                        static_cast<size_t>(Mail_Main_List_GetKeptMax(SAVEBOX))) >
                0)
                mailMainListState()->hasMore[SAVEBOX] = true;
            // Comes after the insert, since the id names a mail the saved list must be able to
            // find in the store.
            byname::Mail_Save_List_RefreshMailList(g_Mail_Main_List_optInsert, id);
            if (rowSave) reg().call<void(int64_t, bool)>(rowSave, id, true);
        }
    } else {
        // Un-saving needs the id alone: the copy leaves the store first, then its row, and last
        // the mark on the row in the mail's own list.
        store->RemoveMailByType(id, SAVEBOX);
        byname::Mail_Save_List_RemoveMails({id});
        if (rowSave) reg().call<void(int64_t, bool)>(rowSave, id, false);
    }
    // Called for saving and un-saving alike. The pages are not told which mail changed; the inbox
    // one checks its own record for the mark.
    byname::Mail_Combat_List_Detail_Fight_RefreshInfo();
    byname::Mail_Inbox_List_Detail_RefreshInfo();
}

// The answer's content is not read: its arrival is taken as the sign that the mail was sent.
void Mail_Main_List_OnCreateMailAck(const std::string&) {
    WaitingConnnect_End();
    TipsManager_ShowTips(GetGameTextChar("LC_HINT_Mail_mailsent"));
    UI_ClosePageLayerByName("UI/union_mail");
}

void Mail_Main_List_OnFightDetailInfoAck(const std::string& body) {
    protocol::FightMailAck ack;
    if (parse(ack, body, "FIGHT_MAIL_DETAIL_ACK")) {
        // The details are handed over before the page is opened under the same mail and fighter
        // ids, so it has them when it draws.
        byname::Mail_Combat_List_Detail_Fight_SetFightDetailInfo(ack.mailid(), ack.fighterid(),
                                                                 ack);
        byname::Mail_Combat_List_Detail_Fight_OpenDetailPage(ack.mailid(), ack.fighterid());
    }
    // Stands outside the condition so that an unreadable answer ends the waiting display too.
    WaitingConnnect_End();
}

void Mail_Main_List_OnFightShareSaveAck(const std::string& body) {
    protocol::ReplayInfo ack;
    if (parse(ack, body, "SHARE_FIGHT_REPORT_ACK"))
        byname::Mail_Combat_List_Detail_Fight_ShareFightConfirm(ack.replayid());
    // The share page closes and the waiting ends even when the answer cannot be read; the
    // confirmation is then left out.
    UI_ClosePageLayerByName("UI/wildbuilding_share");
    WaitingConnnect_End();
}

void Mail_Main_List_OnGetFightShareMailAck(const std::string& body) {
    protocol::ReplayDetailInfo ack;
    stMailInfo* store = Mail_GetMailInfo();
    if (parse(ack, body, "READ_REPLAY_ACK") && store) {
        // Only battle reports are shared; any other record would not fit the battle page.
        std::unique_ptr<stMailRecord> r;
        if (ack.mail().baseinfo().mailtype() == REPORT_PLAYER_BATTLE)
            r = Mail_SetData_BuildFull(ack.mail());
        if (r) {
            // The player who shared: the page shows that side's resources.
            r->GetSubParam()->SetInt64("ShareUserID", ack.owner());
            // Stored under the negative key but opened with the plain id: replay 42 lies under
            // -42, and the page is called with 42 and -1. The -1 is no mail category and sets a
            // replay apart from a mail of the player's own.
            store->AddMailDetailInfo(Mail_Main_List_ReplayCacheKey(ack.replayid()), std::move(r));
            byname::Mail_Combat_List_Detail_Fight_OpenPage(ack.replayid(), -1);
        }
    }
    // Reached on every path, so a wrong kind of record or a bad answer also ends the waiting
    // display.
    WaitingConnnect_End();
}
