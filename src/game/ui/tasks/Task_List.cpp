// The module `ui/Task_List`: quest lists into the account's stores, the running-quest mirror, the
// claimable counts, the quest list page and the recommended main quest.
#include "game/ui/tasks/Task_List.h"

#include "CProto.pb.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/Touch.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/ProgManager/ProgManager.h"
#include "game/TimerManager/TimerManager.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Saturating.h"
#include "game/Util/ServerTime.h"
#include "game/Util/Util.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/city/SpeedUpPage.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/tasks/Task_Detail.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CProgManager.h"
#include "qorex/CTimedWidgets.h"
#include "qorex/CTimerManager.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "qorex/UIConstants.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace {

// Both maps outlive the page. Rows are keyed by group number and filled by the page code, and ask
// times are keyed by callback name. Answers fill the account's stores, then the refresh functions
// redraw from those stores, so nothing here copies quest data. The transparent comparator lets
// armTimer look a name up without building a string.
struct TaskListState {
    // Group rows cloned once from the template and kept across closings.
    std::map<int, std::shared_ptr<engine::Layout>> rows;
    // When each list was last asked for again by its timer (server ms), by the timer's function.
    std::map<std::string, int64_t, std::less<>> lastAskMs;
};

// A list is asked for again no sooner than this after its last ask: a renewal or an end the
// server gives in the past (or a client clock a little ahead) would otherwise ask every frame.
constexpr int64_t kTaskListReaskFloorMs = 1000;

// Built on first use and never deleted, so no destructor of the holder runs at program exit. The
// module's load and unload steps reset and drop its contents instead.
script::ModuleState<TaskListState>& taskListState() {
    static auto* s = new script::ModuleState<TaskListState>();
    return *s;
}

qorex::CAccountData* account() {
    return GetAccountData();
}

// Splits 0xRRGGBB by shifting and keeping the low eight bits of each result: 0x3366CC becomes 51,
// 102, 204.
engine::Color3B tintOf(uint32_t rgb) {
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
            static_cast<uint8_t>(rgb)};
}

// Takes an absolute server time and hands the label the seconds left until then. A row without
// that label is left alone.
void startCountDown(const engine::Node* row, int tag, int64_t endMs) {
    if (engine::TextBMFont* label = UI_GetTextBMFont(row, tag)) {
        label->setVisible(true);
        qorex::StartCountDown(label, SecondsUntilServerTime(endMs));
    }
}

// The list's last update plus its length, the same sum the list answer arms its timer with, so the
// label counts down to the moment the list is asked for again. The sum saturates, so a huge value
// cannot wrap into the past. With neither value set it is 0, which fillRow reads as no renewal.
int64_t timedRenewal(const qorex::stDailyQuestListInfo& timed) {
    const qorex::QXProperty* own = timed.GetSubParam();
    return game::util::SaturatingAdd(own->GetInt64("LastUpdateTime"),
                                     own->GetInt("UpdateTimeLength"));
}

// Redraws one cached row from the account's stores. It runs again on the same row at each refresh,
// so it must undo whatever an earlier fill left showing.
void fillRow(engine::Layout* row, int group) {
    qorex::CAccountData* a = account();
    if (!a) return;
    if (engine::Node* icon = UI_GetNode(row, kTaskRowIcon))
        icon->setColor(tintOf(Task_List_GroupTint(group)));
    UI_SetTextByTag(row, kTaskRowTitle, GetGameTextChar(Task_List_GroupTitle(group)));
    UI_SetTextByTag(row, kTaskRowRenewLabel, GetGameTextChar("LC_QUEST_Quest_reset"));
    // Hide every optional widget first; the blocks below show only what applies now. Without this,
    // a badge or bar from the last fill would stay after its claim or quest is gone.
    for (int tag : {kTaskRowRenewLabel, kTaskRowRenewCount, kTaskRowRunCount, kTaskRowRunBar,
                    kTaskRowRunBarBack, kTaskRowBadge, kTaskRowBadgeCount, kTaskRowRenewBack})
        UI_SetVisibleByTag(row, tag, false);
    // The tag carries the group number to onCheckDetail, which has only the pressed button to
    // start from.
    row->setTag(group);

    // 0 and null stand for nothing to show. Main quests keep both, so their row has neither
    // countdown nor bar.
    int64_t renewal = 0;
    const qorex::CQXBaseData* running = nullptr;
    qorex::stDailyQuestListInfo* timed = a->GetDailyQuestListInfo();
    switch (group) {
        case g_Task_List_Task2:
            renewal = a->GetDailyEventInfo()->GetSubParam()->GetInt64("NextUpdateTime");
            break;
        // Groups 3 and 4 share one timed-quest store and one renewal time; class 1 or 2 tells
        // their quests apart.
        case g_Task_List_Task3:
            renewal = timedRenewal(*timed);
            running = timed->GetCurrRunningTaskByType(1);
            break;
        case g_Task_List_Task4:
            // Without an alliance the renewal stays 0, so the row shows no renewal countdown.
            if (a->GetPlayerAllianceID() > 0) renewal = timedRenewal(*timed);
            running = timed->GetCurrRunningTaskByType(2);
            break;
        default:
            break;
    }
    const int claimable = Task_List_GetCanGettingCount(group);
    if (claimable > 0) {
        UI_SetVisibleByTag(row, kTaskRowBadge, true);
        UI_SetVisibleByTag(row, kTaskRowBadgeCount, true);
        UI_SetTextByTag(row, kTaskRowBadgeCount, std::to_string(claimable));
    }
    if (renewal > 0) {
        UI_SetVisibleByTag(row, kTaskRowRenewLabel, true);
        UI_SetVisibleByTag(row, kTaskRowRenewBack, true);
        startCountDown(row, kTaskRowRenewCount, renewal);
    }
    // A running quest without an end time gets no bar, as there would be nothing to count towards.
    if (running && running->GetSubParam()->GetInt64("ProgEnd") > 0) {
        const qorex::QXProperty* q = running->GetSubParam();
        UI_SetVisibleByTag(row, kTaskRowRunBarBack, true);
        if (engine::LoadingBar* bar = UI_GetLoadingBar(row, kTaskRowRunBar)) {
            bar->setVisible(true);
            // The bar takes absolute start and end times, while the label beside it is given the
            // seconds left.
            qorex::StartTimedLoadingBar(bar, q->GetInt64("ProgStart"), q->GetInt64("ProgEnd"));
        }
        startCountDown(row, kTaskRowRunCount, q->GetInt64("ProgEnd"));
    }
}

// Expects the button to be a direct child of the row, because the group number is read from the
// parent's tag that fillRow sets.
void onCheckDetail(engine::Widget* sender) {
    const engine::Node* row = sender ? sender->getParent() : nullptr;
    if (!row) return;
    const int group = row->getTag();
    qorex::CAccountData* a = account();
    // The alliance group opens only for members; others get a notice and stay on the list. A
    // missing account counts as having no alliance.
    if (group == g_Task_List_Task4 && (!a || a->GetPlayerAllianceID() <= 0)) {
        MessageBox_CreateOne(GetGameTextChar("LC_COMMON_No_Alliance"),
                             GetGameTextChar("LC_ALERT_CommonNoticeTitle"),
                             GetGameTextChar("LC_COMMON_Ok"));
        return;
    }
    Task_Detail_OpenTaskDetailPage(group);
}

// The cached rows stay in the module state, so the next opening fills them again instead of
// cloning new ones.
void closePage() {
    UI_ClosePageLayerByName(kTaskListPage);
    Script_gc();
}

// Arms the timer that asks for a list again: never for a time of 0 or less (no renewal, and any
// earlier timer of that id is dropped), and never sooner than the floor after the last ask.
void armTimer(int64_t id, int64_t endMs, const script::Fn<qorex::calls::TimerFired>& callback) {
    if (endMs <= 0) {
        if (qorex::CTimerManager* timers = qorex::CTimerManager::GetInstance())
            timers->RemoveTimerData(id);
        return;
    }
    const auto& asked = taskListState()->lastAskMs;
    // The floor goes by callback name, not timer id, so the list's renewal timer and the end
    // timers of running quests share one. With a last ask at 10000, an end of 9500 moves to 11000,
    // while an end of 20000 stays.
    if (auto last = asked.find(std::string_view(callback.name())); last != asked.end())
        endMs = std::max(endMs, game::util::SaturatingAdd(last->second, kTaskListReaskFloorMs));
    TimerManager_AddTimer(id, endMs, callback);
}

// Uses server time because armTimer compares it with end times the server gave.
void noteAsk(const script::Fn<qorex::calls::TimerFired>& callback) {
    taskListState()->lastAskMs[callback.name()] = GetCurrServerTime();
}

// Starts from fresh state, then defines the functions under their names, then ties four server
// answers to their handlers.
void loadTaskList() {
    taskListState().reset();
    script::Registry& r = script::Registry::instance();
    using qorex::calls::PacketHandler;
    r.define(byname::Task_List_OnQuestListAck, Task_List_OnQuestListAck);
    r.define(byname::Task_List_OnDailyQuestListAck, Task_List_OnDailyQuestListAck);
    r.define(byname::Task_List_OnDailyEventAck, Task_List_OnDailyEventAck);
    r.define(byname::Task_List_OnUpdateDailyEventNtf, Task_List_OnUpdateDailyEventNtf);
    r.define(byname::Task_List_GetCanGettingCount, Task_List_GetCanGettingCount);
    r.define(byname::Task_List_GetTotalCanGettingCount, Task_List_GetTotalCanGettingCount);
    r.define(byname::Task_List_GetCurrRecommendTaskID, Task_List_GetCurrRecommendTaskID);
    r.define(byname::Task_List_TimerDailyQuestCallback, Task_List_TimerDailyQuestCallback);
    r.define(byname::Task_List_TimerDailyEventCallback, Task_List_TimerDailyEventCallback);
    r.define(byname::Task_List_EventOpenTask, Task_List_EventOpenTask);
    r.define(byname::Task_List_OpenTaskPage, Task_List_OpenTaskPage);
    r.define(byname::Task_List_RefreshList, Task_List_RefreshList);
    r.define(byname::Task_List_UpdateDailyQuestProg, Task_List_UpdateDailyQuestProg);
    r.define(byname::Task_List_PerClear, Task_List_PerClear);
    qorex::ClientSinkCallbackMgr* sink = qorex::ClientSinkCallbackMgr::GetInstance();
    sink->RegisterScriptFunc(QUEST_LIST_ACK, byname::Task_List_OnQuestListAck);
    sink->RegisterScriptFunc(GET_DAILY_QUEST_LIST_ACK, byname::Task_List_OnDailyQuestListAck);
    sink->RegisterScriptFunc(DAILY_EVENT_ACK, byname::Task_List_OnDailyEventAck);
    sink->RegisterScriptFunc(DAILY_EVENT_UPDATE_NTF, byname::Task_List_OnUpdateDailyEventNtf);
}

// The final function drops the state at unload, releasing the cached rows and the ask times
// together.
script::ModuleRegistrar taskListModule({"ui/Task_List", {}, loadTaskList, [] {
                                            taskListState().drop();
                                        }});

}  // namespace

// A type of 0 or less replaces the whole list; a positive type merges into what is held. An answer
// that does not parse, or a missing account, leaves the store untouched.
void Task_List_OnQuestListAck(const std::string& body) {
    protocol::QuestListAckInfo ack;
    qorex::CAccountData* a = account();
    if (!game::proto::ParseAnswer(ack, body, "QUEST_LIST_ACK") || !a) return;
    qorex::stQuestListInfo* store = a->GetQuestListInfo();
    if (ack.type() <= 0) store->ClearQuestDataScript();
    for (const protocol::QuestBasicInfo& q : ack.listinfo()) {
        // A quest already held only takes the new status, so a merge does not add a second record
        // for the same id.
        if (qorex::stQuestBasicInfo* held = store->GetQuestByID(q.id())) {
            held->GetSubParam()->SetInt("Status", q.status());
            continue;
        }
        auto record = qorex::CQXBaseData::create();
        record->GetSubParam()->SetInt("ID", q.id());
        record->GetSubParam()->SetInt("Status", q.status());
        store->AddQuestrScript(std::move(record));
    }
    // Both calls read the store, so they must come after the loop has finished.
    MainMenuBar_RefreshRecommandTask();
    Task_List_RefreshList();
}

// Replaces the timed list completely: quests absent from the answer disappear along with their
// progress entries. The renewal values go into the store before the refreshes at the end, since
// fillRow computes its countdown from them.
void Task_List_OnDailyQuestListAck(const std::string& body) {
    protocol::GetDailyQuestListAckInfo ack;
    qorex::CAccountData* a = account();
    if (!game::proto::ParseAnswer(ack, body, "GET_DAILY_QUEST_LIST_ACK") || !a) return;
    qorex::stDailyQuestListInfo* store = a->GetDailyQuestListInfo();
    store->ClearDailyQuestDataScript();
    if (qorex::CProgManager* progs = qorex::CProgManager::GetInstance())
        progs->RemoveProgDataByType(qorex::enProgType_DailyQuest);
    store->GetSubParam()->SetInt64("LastUpdateTime", ack.lastupdatetime());
    store->GetSubParam()->SetInt("UpdateTimeLength", ack.updatetimelength());
    for (const protocol::DailyQuestInfo& q : ack.questlist()) {
        auto record = qorex::CQXBaseData::create();
        Task_List_SetSingleDailyQuestInfo(record.get(), q);
        store->AddDailyQuestrScript(std::move(record));
    }
    // A renewal sum of 0 or less removes this timer instead of arming it.
    armTimer(TimerManager_MakeID(g_TimerManager_OtherType, g_TimerManager_DailyQuestID),
             game::util::SaturatingAdd(ack.lastupdatetime(), ack.updatetimelength()),
             byname::Task_List_TimerDailyQuestCallback);
    // Rebuild the progress entries from the new store first, then redraw the detail page and the
    // list.
    Task_List_UpdateDailyQuestProg();
    Task_Detail_RefreshRichangLianMengTask();
    Task_List_RefreshList();
}

namespace {
// Shared by the full answer and the update, so both write the same five keys. Points are kept in
// 64 bits.
void writeNode(qorex::QXProperty* bag, const protocol::DailyEventNode& e) {
    bag->SetInt("ID", e.id());
    bag->SetInt("Type", e.type());
    bag->SetInt64("CurPoints", e.curpoints());
    bag->SetInt64("NeedPoints", e.needpoints());
    bag->SetInt("Status", e.status());
}
// Both event answers arm under this one id, so a renewal time of 0 in either drops the timer the
// other set.
void armEventTimer(int64_t endMs) {
    armTimer(TimerManager_MakeID(g_TimerManager_OtherType, g_TimerManager_DailyEventID), endMs,
             byname::Task_List_TimerDailyEventCallback);
}
}  // namespace

// Clears the store and rebuilds it from the answer, unlike the update handler below, which edits
// nodes in place.
void Task_List_OnDailyEventAck(const std::string& body) {
    protocol::DailyEventInfo ack;
    qorex::CAccountData* a = account();
    if (!game::proto::ParseAnswer(ack, body, "DAILY_EVENT_ACK") || !a) return;
    qorex::stDailyEventInfo* store = a->GetDailyEventInfo();
    store->ClearDailyEventDataScript();
    store->GetSubParam()->SetInt64("NextUpdateTime", ack.nextupdatetime());
    for (const protocol::DailyEventNode& e : ack.events()) {
        auto node = qorex::CQXBaseData::create();
        writeNode(node->GetSubParam(), e);
        store->AddDailyEventScript(std::move(node));
    }
    armEventTimer(ack.nextupdatetime());
    Task_List_RefreshList();
}

// Changes only nodes already held: ids the store does not know are skipped, and nodes the message
// leaves out keep their values. The renewal time is overwritten each time, so the timer is armed
// again as well.
void Task_List_OnUpdateDailyEventNtf(const std::string& body) {
    protocol::DailyEventUpdateNtf ntf;
    qorex::CAccountData* a = account();
    if (!game::proto::ParseAnswer(ntf, body, "DAILY_EVENT_UPDATE_NTF") || !a) return;
    qorex::stDailyEventInfo* store = a->GetDailyEventInfo();
    store->GetSubParam()->SetInt64("NextUpdateTime", ntf.nextupdatetime());
    for (const protocol::DailyEventNode& e : ntf.events())
        if (qorex::stDailyEventNode* node = store->GetDailyEventByID(e.id()))
            writeNode(node->GetSubParam(), e);
    armEventTimer(ntf.nextupdatetime());
    Task_Detail_RefreshHuoyueTask();
    Task_List_RefreshList();
}

// Groups 3 and 4 count classes 1 and 2 of the same timed store. A missing account or an unknown
// group gives 0, which hides the badge.
int Task_List_GetCanGettingCount(int taskType) {
    qorex::CAccountData* a = account();
    if (!a) return 0;
    switch (taskType) {
        case g_Task_List_Task1:
            return a->GetQuestListInfo()->GetSuccCount();
        case g_Task_List_Task2:
            return a->GetDailyEventInfo()->GetSuccCount();
        case g_Task_List_Task3:
            return a->GetDailyQuestListInfo()->GetSuccCountByType(1);
        case g_Task_List_Task4:
            return a->GetDailyQuestListInfo()->GetSuccCountByType(2);
        default:
            return 0;
    }
}

// Walks the group constants by adding one, so they must stay consecutive from Task1 to Task4; a
// new group outside that range would not be counted.
int Task_List_GetTotalCanGettingCount() {
    int total = 0;
    for (int g = g_Task_List_Task1; g <= g_Task_List_Task4; ++g)
        total += Task_List_GetCanGettingCount(g);
    return total;
}

// Only ids from 0 to 65535 get a timer id. 65536 or -1 yields 0, which the caller takes as no
// timer.
int64_t Task_List_RunningQuestTimerID(int questId) {
    if (questId < 0 || questId > 0xFFFF) return 0;
    return TimerManager_MakeID(qorex::enProgType_DailyQuest, questId);
}

// Rebuilds the progress entries of timed quests from the store: all of that type are removed, then
// each opened quest is added again. Call it after the store changes, or the entries describe the
// old list.
void Task_List_UpdateDailyQuestProg() {
    qorex::CAccountData* a = account();
    if (!a) return;
    if (qorex::CProgManager* progs = qorex::CProgManager::GetInstance())
        progs->RemoveProgDataByType(qorex::enProgType_DailyQuest);
    const qorex::stDailyQuestListInfo* store = a->GetDailyQuestListInfo();
    for (int i = 0; i < store->GetDailyQuestLen(); ++i) {
        const qorex::QXProperty* q = store->GetDailyQuestByIndex(i)->GetSubParam();
        if (q->GetInt("Status") != DAQUEST_OPENED) continue;
        const int id = q->GetInt("ID");
        AddDailyQuestProg(id, q->GetInt64("ProgStart"), q->GetInt64("ProgEnd"),
                          q->GetInt("DClass"));
        // A quest's end fires the same callback as the list's renewal, so the whole list is asked
        // for again and the server supplies the new status. An id out of range still gets its
        // progress entry, only no timer.
        if (const int64_t timer = Task_List_RunningQuestTimerID(id))
            armTimer(timer, q->GetInt64("ProgEnd"), byname::Task_List_TimerDailyQuestCallback);
        else
            script::log().warn("timed quest {}: id outside 0..65535, no end timer", id);
        Task_List_RefreshList();
    }
    MainMenu_RefreshBuildProgressBar();
    SpeedUp_UpdateData();
}

// The ask is noted before the request goes out, so the time is in place when the answer arms the
// next timer and armTimer applies its floor.
void Task_List_TimerDailyQuestCallback(int64_t) {
    noteAsk(byname::Task_List_TimerDailyQuestCallback);
    Packet_Cmd(GET_DAILY_QUEST_LIST_REQ);
}

void Task_List_TimerDailyEventCallback(int64_t) {
    noteAsk(byname::Task_List_TimerDailyEventCallback);
    Packet_Cmd(DAILY_EVENT_REQ);
}

// Reacts only to the end of a touch, so one tap opens the page once.
void Task_List_EventOpenTask(engine::Widget*, int eventType) {
    if (eventType == static_cast<int>(engine::TouchEventType::Ended)) Task_List_OpenTaskPage();
}

void Task_List_OpenTaskPage() {
    engine::Widget* page = UI_CreatePageLayerByFileName(kTaskListPage);
    if (!page) return;
    page->addSubFlag(qorex::EUIWidgetFlag_HideMapLevel);
    UI_SetTextByTag(page, kTaskListTitle, GetGameTextChar("LC_COMMON_Ui_Quest"));
    if (engine::Node* node = UI_GetNode(page, kTaskListBackNode))
        UI_OnRelease(UI_GetButton(node, kTaskListBack), [] { closePage(); });
    // Must follow the page's creation, because the refresh finds the page by name and draws no
    // rows without it.
    Task_List_RefreshList();
}

// Returns the group's row, cloning it on first need. An uncached row needs the open page, whose
// template it copies. A failed clone is not stored, so the next call tries again.
engine::Layout* Task_List_GetCacheItemBuIndex(int index) {
    engine::Widget* page = UI_GetPageLayerByName(kTaskListPage);
    if (!page || index < 1) return nullptr;
    auto& rows = taskListState()->rows;
    if (auto it = rows.find(index); it != rows.end()) return it->second.get();
    std::shared_ptr<engine::Layout> row = UI_GetCloneLayout(UI_GetLayout(page, kTaskListTemplate));
    if (!row) return nullptr;
    // Attached once, when the row is cloned; later refreshes reuse the row and its handler.
    UI_OnRelease(UI_GetButton(row.get(), kTaskRowButton),
                 [](engine::Widget* sender) { onCheckDetail(sender); });
    rows[index] = row;
    return row.get();
}

void Task_List_RefreshList() {
    // Comes before the page check because the menu's red tip must follow the stores even while
    // this page is closed.
    MainMenuBar_RefreshTaskUnGettedRedTip();
    engine::Widget* page = UI_GetPageLayerByName(kTaskListPage);
    if (!page) return;
    engine::ListView* list = UI_GetListView(page, kTaskListList);
    if (!list) return;
    // The rows survive this, since the module state holds a shared pointer to each; they are
    // refilled and put back in group order.
    list->removeAllItems();
    for (int group = g_Task_List_Task1; group <= g_Task_List_Task4; ++group) {
        engine::Layout* row = Task_List_GetCacheItemBuIndex(group);
        if (!row) continue;
        fillRow(row, group);
        list->pushBackCustomItem(taskListState()->rows[group]);
    }
}

// Forgets the rows but keeps the ask times, so the floor on repeated requests still holds. The
// next refresh with the page open clones new rows.
void Task_List_PerClear() {
    taskListState()->rows.clear();
}

// The lowest first priority wins, and the second priority breaks ties. Of (2,5), (1,9) and (1,3)
// the last is chosen. On a full tie the earlier candidate stays, because both comparisons are
// strict. With no eligible candidate the result is id 0 with the normal status.
std::pair<int, int> Task_List_PickRecommended(const std::vector<RecommendCandidate>& candidates) {
    std::pair<int, int> result{0, QSTATUS_NORMAL};
    // These starting values are also a ceiling: a quest whose first priority is above 100000 is
    // never chosen.
    int best1 = 100000, best2 = 100000;
    for (const RecommendCandidate& c : candidates) {
        if (c.status != QSTATUS_NORMAL && c.status != QSTATUS_FINISH) continue;
        if (!c.hasRow) continue;
        if (c.priority1 < best1 || (c.priority1 == best1 && c.priority2 < best2)) {
            result = {c.id, c.status};
            best1 = c.priority1;
            best2 = c.priority2;
        }
    }
    return result;
}

// Joins each held quest with its table row and leaves the choice to Task_List_PickRecommended.
// Without an account or table data it returns the same pair that means no quest.
std::pair<int, int> Task_List_GetCurrRecommendTaskID() {
    qorex::CAccountData* a = account();
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    if (!a || !data) return {0, QSTATUS_NORMAL};
    const qorex::stQuestListInfo* store = a->GetQuestListInfo();
    std::vector<RecommendCandidate> candidates;
    candidates.reserve(static_cast<size_t>(store->GetQuestLen()));
    for (int i = 0; i < store->GetQuestLen(); ++i) {
        const qorex::QXProperty* q = store->GetQuestByIndex(i)->GetSubParam();
        RecommendCandidate c{q->GetInt("ID"), q->GetInt("Status")};
        // A quest missing from the table is still listed but without hasRow set here, and the
        // picker skips candidates lacking it.
        if (const qorex::CDataRow* row = data->GetGameData(DataFileQuest, c.id)) {
            c.hasRow = true;
            c.priority1 = row->GetInt("INT_PushPriority1");
            c.priority2 = row->GetInt("INT_PushPriority2");
        }
        candidates.push_back(c);
    }
    return Task_List_PickRecommended(candidates);
}
