// Timed events: the store of what the server told of them (the list, read flags, the last
// detail and rankings, the invasion, world-boss and monster-wave states), its answer handlers,
// and the events page, rankings, detail and reward pages built from it.
#pragma once

#include "game/names/event_Names.h"

namespace engine {
class Widget;
}

using MonsterEventInfo = protocol::MonsterEventInfo;

// Page layouts.
inline constexpr const char* kEventAllPage = "UI/Event_all";
inline constexpr const char* kEventRankPage = "UI/Event_rank";
inline constexpr const char* kEventRankAllPage = "UI/Event_RankAll";
inline constexpr const char* kEventPointPage = "UI/Event_Point";
inline constexpr const char* kEventInvadePage = "UI/Event_invade";
inline constexpr const char* kEventMonsterPage = "UI/Event_monster";
inline constexpr const char* kEventRankAwardPage = "UI/Event_rankaward";
inline constexpr const char* kBossRankAwardPage = "UI/Boss_rankaward";
inline constexpr const char* kEventChestPage = "UI/Event_chest";
inline constexpr const char* kBossHurtAwardPage = "UI/Boss_hurtaward";

// ---- Shared state: read by the menu bar and the world map; nothing means no such event.
std::optional<protocol::MonsterEventInfo>& g_MonsterEventInfo();
std::optional<protocol::PVEEventInfo>& g_PVEEventInfo();
std::optional<protocol::PersianInvasionStatusNtf>& g_PersianInvasionStatusNtf();
// Set by the world map when it asks for the status in order to open the invasion page.
bool& g_isNeedOpenEventPersinMonster();

// ---- The store.
// The current events in the order shown; nothing until the first EVENT_LIST_NTF.
const std::optional<std::vector<protocol::EventInfo>>& Event_GetEventList();
const std::optional<std::vector<protocol::EventRead>>& Event_GetReadFlags();
const std::optional<protocol::ProEventDetailInfo>& Event_GetEventDetail();
const std::optional<protocol::ProEventRankListInfo>& Event_GetRankList();
const std::optional<protocol::LastEventListInfo>& Event_GetLastRankList();
const std::optional<protocol::ProWeekEventRank>& Event_GetWeekRank();
const std::optional<protocol::MonsterReward>& Event_GetKillReward();
// The quality of an event type ("INT_Order" of its client row), 0 without a row.
int Event_GetQuality(int type);

bool Event_HasUnreadEvent();
bool Event_HasReaded(int eventID);
bool Event_EventListCompare(const protocol::EventInfo& a, const protocol::EventInfo& b);
void Event_ShowItem(const std::string& text, int itemID);
void Event_PerClear();

// Answer handlers, each bound to its command when the module loads.
void Event_ListNtf(const std::string& body);
void Event_StartNtf(const std::string& body);
void Event_StopNtf(const std::string& body);
void Event_EventDetailAck(const std::string& body);
void Event_ReadNtf(const std::string& body);
void Event_RankListAck(const std::string& body);
void Event_LastListAck(const std::string& body);
void Event_WeekEventRankAck(const std::string& body);
void Event_PersianInvasionStatusNtf(const std::string& body);
void Event_SearchPersianCampAck(const std::string& body);
void Event_MonsterEventNtf(const std::string& body);
void Event_PVEEventNtf(const std::string& body);
void Event_MonsterKillRewardNtf(const std::string& body);
void Event_MonsterHurtRewardNtf(const std::string& body);
void Event_MonsterHurtRewardList(const std::string& body);

// ---- The events page.
int Event_GetSelectedTab();
void Event_Open();
void Event_OpenInner();
void Event_Refresh(engine::Widget* mainPage = nullptr);
void Event_TabRefresh(engine::Widget* mainPage = nullptr);
// The held events of one quality (all of them below 0), in list order; the pointers stay valid
// until the list next changes.
std::optional<std::vector<const protocol::EventInfo*>> Event_GetEventListInfoByQuality(
    std::optional<int> quality);
engine::Widget* Event_GetEventPanel(int index);

// ---- Rankings.
void Event_RankOpen(std::optional<int> eventType, std::optional<int> eventID);
void Event_RankOpenInner();
void Event_RankRereshMore(engine::Widget* mainPage = nullptr);
engine::Widget* Event_GetRankPanel(int index);
std::string Event_GetNameByType(std::optional<int> type);
void Event_RankAll_Open();
void Event_RankAll_RefreshList(engine::Widget* mainPage = nullptr);
engine::Widget* Event_RankAll_GetCacheItemBuIndex(int index);
void Event_RankAll__PerClear();

// ---- Detail pages.
void Event_EventDetailOpen();
void Event_InvadeOpen(bool isBoss = false);
void Event_MonsterOpen();
void Event_Monster_Refresh();
void Event_Goto();

// ---- Reward pages.
using RankRewards = google::protobuf::RepeatedPtrField<protocol::EventRankRewardInfo>;
using PointTiers = google::protobuf::RepeatedPtrField<protocol::EventRewardParamInfo>;
using HurtTiers = google::protobuf::RepeatedPtrField<protocol::MonsterHurtReward>;
void Event_AwardOpen(const RankRewards& rankRewards, int pointLimit);
void Event_BoosAwardOpen(const RankRewards& rankRewards, int pointLimit);
void Event_AwardPointOpen(const PointTiers& rankRewards);
void Event_AwardBossHurtListOpen(const HurtTiers& rankRewards);
void Event_OpenAwardBox(const protocol::EventRewardParamInfo& awardBoxData, int index);
engine::Widget* Event_GetRankAwardPanel(int index, const engine::Widget* panelListItem);
