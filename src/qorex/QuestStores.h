// The account's three quest stores: main quests, daily activities and timed (daily and alliance)
// quests. Records are property bags keyed by "ID", kept in the order added and found by id in
// constant time; the server's answers rewrite them through the layer.
#pragma once

#include "qorex/CQXBaseData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qorex {

// Status values the stores count by, shared with the server (the layer's constants mirror them).
inline constexpr int kQuestStatusFinish = 1;       // main quest or activity claimable
inline constexpr int kTimedQuestStatusOpened = 1;  // timed quest running
inline constexpr int kTimedQuestStatusFinish = 2;  // timed quest claimable

using stQuestBasicInfo = CQXBaseData;  // ID, Status
using stDailyEventNode = CQXBaseData;  // ID, Type, CurPoints, NeedPoints, Status
using stDailyQuestInfo = CQXBaseData;  // the 20 fields of a timed quest

// Records by "ID" in the order added; adding an id held replaces that record in its place.
class CQuestRecordList {
  public:
    int Count() const { return static_cast<int>(order_.size()); }
    CQXBaseData* At(int index) const {
        return index >= 0 && index < Count() ? order_[static_cast<size_t>(index)].get() : nullptr;
    }
    CQXBaseData* ByID(int id) const;
    void Add(std::unique_ptr<CQXBaseData> record);
    void Remove(int id);
    void Clear();
    // Records whose Status is `status` (and, with `dclass` above 0, whose DClass is it).
    int CountStatus(int status, int dclass = 0) const;
    // Reorders the records stably by `rank` of each (lower first).
    void SortBy(const std::function<int64_t(const CQXBaseData&)>& rank);

  private:
    std::vector<std::unique_ptr<CQXBaseData>> order_;
    std::unordered_map<int, CQXBaseData*> byId_;
};

class stQuestListInfo {
  public:
    int GetQuestLen() const { return list_.Count(); }
    stQuestBasicInfo* GetQuestByIndex(int index) const { return list_.At(index); }
    stQuestBasicInfo* GetQuestByID(int id) const { return list_.ByID(id); }
    void AddQuestrScript(std::unique_ptr<stQuestBasicInfo> q) { list_.Add(std::move(q)); }
    void ClearQuestDataScript() { list_.Clear(); }
    void RemoveQuestBylD(int id) { list_.Remove(id); }
    int GetSuccCount() const { return list_.CountStatus(kQuestStatusFinish); }

  private:
    CQuestRecordList list_;
};

class stDailyEventInfo {
  public:
    QXProperty* GetSubParam() { return &own_; }
    const QXProperty* GetSubParam() const { return &own_; }
    int GetDailyEventLen() const { return list_.Count(); }
    stDailyEventNode* GetDailyEventByIndex(int index) const { return list_.At(index); }
    stDailyEventNode* GetDailyEventByID(int id) const { return list_.ByID(id); }
    void AddDailyEventScript(std::unique_ptr<stDailyEventNode> e) { list_.Add(std::move(e)); }
    void ClearDailyEventDataScript() { list_.Clear(); }
    int GetSuccCount() const { return list_.CountStatus(kQuestStatusFinish); }
    void Reset() {
        own_.Clear();
        list_.Clear();
    }

  private:
    QXProperty own_;  // NextUpdateTime
    CQuestRecordList list_;
};

class stDailyQuestListInfo {
  public:
    QXProperty* GetSubParam() { return &own_; }
    const QXProperty* GetSubParam() const { return &own_; }
    int GetDailyQuestLen() const { return list_.Count(); }
    stDailyQuestInfo* GetDailyQuestByIndex(int index) const { return list_.At(index); }
    stDailyQuestInfo* GetDailyQuestByID(int id) const { return list_.ByID(id); }
    void AddDailyQuestrScript(std::unique_ptr<stDailyQuestInfo> q) { list_.Add(std::move(q)); }
    void ClearDailyQuestDataScript() { list_.Clear(); }
    void RemoveQuestBylD(int id) { list_.Remove(id); }
    int GetSuccCountByType(int dclass) const {
        return list_.CountStatus(kTimedQuestStatusFinish, dclass);
    }
    // The first running quest of the class, or nothing.
    stDailyQuestInfo* GetCurrRunningTaskByType(int dclass) const;
    // Listing order: claimable, running, the rest; by id inside each.
    void SortData();
    void Reset() {
        own_.Clear();
        list_.Clear();
    }

  private:
    QXProperty own_;  // LastUpdateTime, UpdateTimeLength
    CQuestRecordList list_;
};

// The three stores together, as the account data holds them.
struct QuestStores {
    stQuestListInfo quests;
    stDailyEventInfo events;
    stDailyQuestListInfo timed;
    void clear() {
        quests.ClearQuestDataScript();
        events.Reset();
        timed.Reset();
    }
};

}  // namespace qorex
