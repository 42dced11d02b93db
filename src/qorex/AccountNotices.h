// Parts of the native account data that the server's common notifications keep: the elite-troop
// unlocks, the buffs, the worshipped god, and the troop counts. Each is replaced whole by its
// notification.
#pragma once

#include "qorex/CQXBaseData.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace qorex {

// A list of records in the order added.
class CRecordList {
  public:
    int Count() const { return static_cast<int>(items_.size()); }
    CQXBaseData* At(int index) const {
        return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
    }
    void Add(std::unique_ptr<CQXBaseData> record) {
        if (record) items_.push_back(std::move(record));
    }
    void Clear() { items_.clear(); }

  private:
    std::vector<std::unique_ptr<CQXBaseData>> items_;
};

// An elite unlock: AtkType, IsEnhance3, IsEnhance4.
using stArmyEnhance = CQXBaseData;
// Which tiers of an attacker type are open.
class CHigherSoldierOpenInfo {
  public:
    void ClearOpenInfo() { list_.Clear(); }
    void AddOpen(std::unique_ptr<stArmyEnhance> entry) { list_.Add(std::move(entry)); }
    const CRecordList& GetList() const { return list_; }
    // The entry of an attacker type, or nothing.
    const stArmyEnhance* Find(int atkType) const {
        for (int i = 0; i < list_.Count(); ++i) {
            if (list_.At(i)->GetSubParam()->GetInt("AtkType") == atkType) return list_.At(i);
        }
        return nullptr;
    }

  private:
    CRecordList list_;
};

// A buff: Source, EffectType, EffectNum, Duration, OpenOrClose, ProgStart, ProgEnd.
using stBuffNtfInfo = CQXBaseData;
class CBuffInfo {
  public:
    void ClearBuffInfo() { list_.Clear(); }
    void AddBuffScript(std::unique_ptr<stBuffNtfInfo> buff) { list_.Add(std::move(buff)); }
    const CRecordList& GetList() const { return list_; }

  private:
    CRecordList list_;
};

// Troop counts by army type: the totals and those in the city, in the order added (or sorted).
class CTroopInfo {
  public:
    struct Entry {
        int armyType;
        int64_t count;
    };
    void ClearTroopInfoDataScript() {
        totals_.clear();
        inCity_.clear();
    }
    void AddTotalTroopsScript(int armyType, int64_t count) { add(totals_, armyType, count); }
    void AddCityTroopsScript(int armyType, int64_t count) { add(inCity_, armyType, count); }
    // 0 for a type not held.
    int64_t GetTotlalTroopsNumByType(int armyType) const { return countOf(totals_, armyType); }
    int64_t GetCityTroopsNumByType(int armyType) const { return countOf(inCity_, armyType); }
    // By army type, ascending.
    void SortTotalTroop() { sort(totals_); }
    void SortCityTroop() { sort(inCity_); }
    const std::vector<Entry>& GetTotalTroops() const { return totals_; }
    const std::vector<Entry>& GetCityTroops() const { return inCity_; }

  private:
    // A type named twice adds up.
    static void add(std::vector<Entry>& list, int armyType, int64_t count) {
        for (Entry& e : list) {
            if (e.armyType == armyType) {
                e.count += count;
                return;
            }
        }
        list.push_back({armyType, count});
    }
    static int64_t countOf(const std::vector<Entry>& list, int armyType) {
        for (const Entry& e : list) {
            if (e.armyType == armyType) return e.count;
        }
        return 0;
    }
    static void sort(std::vector<Entry>& list) {
        std::stable_sort(list.begin(), list.end(),
                         [](const Entry& a, const Entry& b) { return a.armyType < b.armyType; });
    }
    std::vector<Entry> totals_;
    std::vector<Entry> inCity_;
};

// What the account notifications keep, reset together with the account data.
struct AccountNotices {
    double marchSpeed = 0;
    double rebelMarchSpeed = 0;
    CHigherSoldierOpenInfo higherSoldierOpen;
    CBuffInfo buffs;
    CQXBaseData god;  // ID, Level, Exp
    CTroopInfo troops;

    void clear() {
        marchSpeed = 0;
        rebelMarchSpeed = 0;
        higherSoldierOpen.ClearOpenInfo();
        buffs.ClearBuffInfo();
        god.GetSubParam()->Clear();
        troops.ClearTroopInfoDataScript();
    }
};

}  // namespace qorex
