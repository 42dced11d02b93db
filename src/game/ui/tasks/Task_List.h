// The module `ui/Task_List`: the server's quest lists (main quests, timed
// quests, daily activities) into the account's stores, the running-quest mirror and its timers,
// the claimable counts, the quest list page "UI/Task_List" and the recommended main quest.
#pragma once

#include "game/names/Task_List_Names.h"

#include "game/ui/tasks/Task_Store.h"

namespace qorex {
class CQXBaseData;
}
namespace protocol {
class DailyQuestInfo;
}

inline constexpr const char* kTaskListPage = "UI/Task_List";

// Widgets of the list page and of its rows.
inline constexpr int kTaskListTitle = 6000;
inline constexpr int kTaskListBackNode = 4000;
inline constexpr int kTaskListBack = 30;
inline constexpr int kTaskListList = 5000;
inline constexpr int kTaskListTemplate = 3001;
inline constexpr int kTaskRowIcon = 3003;
inline constexpr int kTaskRowTitle = 3004;
inline constexpr int kTaskRowButton = 3010;
inline constexpr int kTaskRowBadge = 70;
inline constexpr int kTaskRowBadgeCount = 276;
inline constexpr int kTaskRowRenewLabel = 78;
inline constexpr int kTaskRowRenewCount = 79;
inline constexpr int kTaskRowRenewBack = 2760;
inline constexpr int kTaskRowRunCount = 76;
inline constexpr int kTaskRowRunBar = 74;
inline constexpr int kTaskRowRunBarBack = 73;

// Answer handlers.
void Task_List_OnQuestListAck(const std::string& body);
void Task_List_OnDailyQuestListAck(const std::string& body);
void Task_List_OnDailyEventAck(const std::string& body);
void Task_List_OnUpdateDailyEventNtf(const std::string& body);

// Claimable rewards of a group (0 for a number outside 1 to 4), and of all four.
int Task_List_GetCanGettingCount(int taskType);
int Task_List_GetTotalCanGettingCount();

// Rebuilds the progress records and the end timers of the running timed quests.
void Task_List_UpdateDailyQuestProg();
// The timer id of a running timed quest, or 0 for an id that does not fit the low 16 bits (such a
// quest gets no timer: its id would reach into another kind's ids).
int64_t Task_List_RunningQuestTimerID(int questId);
// Called by the timer manager when a quest timer ends: ask for the lists again.
void Task_List_TimerDailyQuestCallback(int64_t timeID);
void Task_List_TimerDailyEventCallback(int64_t timeID);

// The page.
void Task_List_EventOpenTask(engine::Widget* sender, int eventType);
void Task_List_OpenTaskPage();
void Task_List_RefreshList();
engine::Layout* Task_List_GetCacheItemBuIndex(int index);
void Task_List_PerClear();

// One main quest as the recommendation weighs it.
struct RecommendCandidate {
    int id = 0;
    int status = 0;
    bool hasRow = false;  // the quest has a data row
    int priority1 = 0;
    int priority2 = 0;
};
// The recommended quest's id and status among candidates in store order: the lowest first
// priority, then the lowest second; the first of equals; only quests in progress or finished;
// (0, QSTATUS_NORMAL) when none is below (100000, 100000).
std::pair<int, int> Task_List_PickRecommended(const std::vector<RecommendCandidate>& candidates);
// The same over the main quest store and the quest table.
std::pair<int, int> Task_List_GetCurrRecommendTaskID();
