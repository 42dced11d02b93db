// The module `ui/Task_Detail`: the quest answers that change one quest (completion, claims,
// starts, speed-ups), a main quest's title and brief, the claim particle, and the detail page
// "UI/Task_Detail" of one quest group with its claim, start, speed-up and reset buttons.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qorex/HostCalls.h"
#include "script/Registry.h"

namespace engine {
class Layout;
class Node;
}  // namespace engine

inline constexpr const char* kTaskDetailPage = "UI/Task_Detail";

// Widgets of the page.
inline constexpr int kDetailTitle = 6000;
inline constexpr int kDetailBackNode = 1164;
inline constexpr int kDetailBack = 30;
inline constexpr int kDetailHead = 326;
inline constexpr int kDetailHeadClose = 400;
inline constexpr int kDetailHeadIcon = 433;
inline constexpr int kDetailHeadTitle = 434;
inline constexpr int kDetailList = 5000;
inline constexpr int kDetailEmpty = 603;
inline constexpr int kDetailReset = 1338;
inline constexpr int kDetailResetLabel = 1339;
inline constexpr int kDetailResetCount = 1340;
inline constexpr int kDetailResetButton = 1342;
inline constexpr int kDetailResetText = 1343;
// Row templates: timed quests, activities, main quests, group titles, empty rows.
inline constexpr int kDetailTimedTemplate = 3001;
inline constexpr int kDetailEventTemplate = 1217;
inline constexpr int kDetailMainTemplate = 1228;
inline constexpr int kDetailTitleTemplate = 1237;
inline constexpr int kDetailTitleText = 1238;
inline constexpr int kDetailEmptyTemplate = 130;
inline constexpr int kDetailEmptyName = 132;
inline constexpr int kDetailEmptyBrief = 141;
// Timed-quest rows.
inline constexpr int kTimedIcon = 3003;
inline constexpr int kTimedName = 3004;
inline constexpr int kTimedClaim = 1213;
inline constexpr int kTimedClaimText = 1214;
inline constexpr int kTimedStart = 3010;
inline constexpr int kTimedStartText = 3011;
inline constexpr int kTimedTime = 1212;
inline constexpr int kTimedSpeed = 1501;
inline constexpr int kTimedSpeedText = 1502;
inline constexpr int kTimedBar = 1216;
inline constexpr int kTimedBarBack = 1017;
inline constexpr int kTimedCount = 1500;
inline constexpr int kTimedParticle = 451;
inline constexpr int kTimedRewards = 23900;
// Activity rows.
inline constexpr int kEventName = 343;
inline constexpr int kEventIcon = 237;
inline constexpr int kEventBar = 1220;
inline constexpr int kEventPoints = 1227;
inline constexpr int kEventClaim = 1222;
inline constexpr int kEventClaimImage = 240;
inline constexpr int kEventParticle = 452;
// Main-quest rows.
inline constexpr int kMainName = 1229;
inline constexpr int kMainBrief = 1231;
inline constexpr int kMainClaim = 1235;
inline constexpr int kMainGoTo = 1233;
inline constexpr int kMainParticle = 4530;
// A reward slot's image and amount.
inline constexpr int kSlotImage = 413;
inline constexpr int kSlotText = 414;
inline constexpr int kMainSlots[5] = {411, 415, 419, 423, 427};
inline constexpr int kTimedSlots[5] = {219, 223, 227, 231, 235};

// Answer handlers.
void Task_Detail_OnQuestCompleteNtf(const std::string& body);
void Task_Detail_OnQuestAwardAck(const std::string& body);
void Task_Detail_OnDailyQuestBeginAck(const std::string& body);
void Task_Detail_OnDailyQuestAwardNtf(const std::string& body);
void Task_Detail_OnDailyQuestSpeedAck(const std::string& body);
void Task_Detail_OnDailyQuestSingleUpdateAck(const std::string& body);
void Task_Detail_OnDailyEventAwardAck(const std::string& body);

// Title and brief of a main quest with their placeholders filled; two empty texts without a row.
std::pair<std::string, std::string> Task_Detail_SetQuestNameAndDesc(int questID);
// The filling rule: `name` is the looked-up name of the quest's target (types 1, 3, 4, 7; none
// when its row is missing, which leaves every placeholder).
std::pair<std::string, std::string> Task_Detail_FillQuestTexts(
    std::string title, std::string brief, int type, int param2, int param3,
    const std::optional<std::string>& name);
// Puts the claim particle (default "UI_Get_Shrink.bin") on a row's panel, or restarts it.
void Task_Detail_SetGetParticle(engine::Node* parentNode, const std::string& parName = "");

// A bar's percentage 0 to 100 of `current` over `need`; a need of 0 or less shows 100 once
// `reached`, else 0.
int Task_Detail_BarPercent(int64_t current, int64_t need, bool reached);

// Main quests as the page lists them.
struct MainQuestEntry {
    int id = 0;
    bool finished = false;
    int type = 0;  // INT_Type of its row
};
struct QuestSection {
    std::string titleKey;
    std::vector<int> ids;  // empty: the section shows one empty row (claimable: not listed)
};
// Claimable first (at most 5, store order), then the five type sections in page order.
std::vector<QuestSection> Task_Detail_GroupMainQuests(const std::vector<MainQuestEntry>& quests);

// Timed quests of one class as the page lists them.
struct TimedQuestEntry {
    int id = 0;
    int status = 0;
};
struct TimedQuestOrder {
    std::vector<int> claimable, running, startable;
    bool startEnabled = true;  // false while one runs
};
TimedQuestOrder Task_Detail_OrderTimedQuests(const std::vector<TimedQuestEntry>& quests);

// The page.
void Task_Detail_OpenTaskDetailPage(int taskType);
void Task_Detail_EventClosePage();
void Task_Detail_RefreshJidiTask();
void Task_Detail_RefreshHuoyueTask();
void Task_Detail_RefreshRichangLianMengTask();
engine::Layout* Task_Detail_GetCacheItemBuIndex(int panelIndex, int index);
void Task_Detail_PerClear();
int Task_Detail_GetOpenTaskType();
int Task_Detail_GetRiChangLianmengClass();
// The reset item's confirmation: uses or buys the class's reset item.
void Task_Detail_ResetDailyQuestConfirm();

// Reached by name.
namespace byname {
inline const script::Fn<qorex::calls::PacketHandler> Task_Detail_OnQuestCompleteNtf{
    "Task_Detail_OnQuestCompleteNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Task_Detail_OnQuestAwardAck{
    "Task_Detail_OnQuestAwardAck"};
inline const script::Fn<qorex::calls::PacketHandler> Task_Detail_OnDailyQuestBeginAck{
    "Task_Detail_OnDailyQuestBeginAck"};
inline const script::Fn<qorex::calls::PacketHandler> Task_Detail_OnDailyQuestAwardNtf{
    "Task_Detail_OnDailyQuestAwardNtf"};
inline const script::Fn<qorex::calls::PacketHandler> Task_Detail_OnDailyQuestSpeedAck{
    "Task_Detail_OnDailyQuestSpeedAck"};
inline const script::Fn<qorex::calls::PacketHandler> Task_Detail_OnDailyQuestSingleUpdateAck{
    "Task_Detail_OnDailyQuestSingleUpdateAck"};
inline const script::Fn<qorex::calls::PacketHandler> Task_Detail_OnDailyEventAwardAck{
    "Task_Detail_OnDailyEventAwardAck"};
inline const script::Fn<std::pair<std::string, std::string>(int)> Task_Detail_SetQuestNameAndDesc{
    "Task_Detail_SetQuestNameAndDesc"};
inline const script::Fn<void(int)> Task_Detail_OpenTaskDetailPage{"Task_Detail_OpenTaskDetailPage"};
inline const script::Fn<void()> Task_Detail_RefreshJidiTask{"Task_Detail_RefreshJidiTask"};
inline const script::Fn<void()> Task_Detail_RefreshHuoyueTask{"Task_Detail_RefreshHuoyueTask"};
inline const script::Fn<void()> Task_Detail_RefreshRichangLianMengTask{
    "Task_Detail_RefreshRichangLianMengTask"};
inline const script::Fn<void()> Task_Detail_PerClear{"Task_Detail_PerClear"};
inline const script::Fn<int()> Task_Detail_GetRiChangLianmengClass{
    "Task_Detail_GetRiChangLianmengClass"};
}  // namespace byname
