// Parts of the native account data that the server's common notifications keep: the elite-troop
// unlocks, the buffs, the worshipped god, and the troop counts. Each is replaced whole by its
// notification.
#pragma once

#include "qorex/CQXBaseData.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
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

// One role (a player) of the platform account, as the role list answer gives it.
class stRoleInfo {
  public:
    static std::unique_ptr<stRoleInfo> create() { return std::make_unique<stRoleInfo>(); }
    void SetUserID(int64_t v) { userId_ = v; }
    void SetServerID(int v) { serverId_ = v; }
    void SetName(std::string v) { name_ = std::move(v); }
    void SetIcon(int v) { icon_ = v; }
    void SetPower(int64_t v) { power_ = v; }
    void SetAvatar(std::string v) { avatar_ = std::move(v); }
    void SetForbiddentFlag(bool v) { forbidden_ = v; }
    void SetGodID(int v) { godId_ = v; }
    void SetAllianceID(int64_t v) { allianceId_ = v; }
    int64_t GetUserID() const { return userId_; }
    int GetServerID() const { return serverId_; }
    const std::string& GetName() const { return name_; }
    int GetIcon() const { return icon_; }
    int64_t GetPower() const { return power_; }
    const std::string& GetAvatar() const { return avatar_; }
    bool GetForbiddentFlag() const { return forbidden_; }
    int GetGodID() const { return godId_; }
    int64_t GetAllianceID() const { return allianceId_; }

  private:
    int64_t userId_ = 0;
    int serverId_ = 0;
    std::string name_;
    int icon_ = 0;
    int64_t power_ = 0;
    std::string avatar_;
    bool forbidden_ = false;
    int godId_ = 0;
    int64_t allianceId_ = 0;
};

// The roles of the account, in the order of the last role list.
class CRoleListInfo {
  public:
    void ClearRoleListInfo() { roles_.clear(); }
    // Adds the role, or replaces the role of the same user id in its place.
    void UpdataeRoleInfo(std::unique_ptr<stRoleInfo> role) {
        if (!role) return;
        for (auto& held : roles_) {
            if (held->GetUserID() == role->GetUserID()) {
                held = std::move(role);
                return;
            }
        }
        roles_.push_back(std::move(role));
    }
    int GetRoleListInfoNum() const { return static_cast<int>(roles_.size()); }
    stRoleInfo* GetRoleInfoByIndex(int index) const {
        return index >= 0 && index < GetRoleListInfoNum() ? roles_[static_cast<size_t>(index)].get()
                                                          : nullptr;
    }
    stRoleInfo* GetRoleInfoByUID(int64_t userId) const {
        for (const auto& r : roles_) {
            if (r->GetUserID() == userId) return r.get();
        }
        return nullptr;
    }

  private:
    std::vector<std::unique_ptr<stRoleInfo>> roles_;
};

// What the account notifications keep, reset together with the account data.
struct AccountNotices {
    double marchSpeed = 0;
    double rebelMarchSpeed = 0;
    CHigherSoldierOpenInfo higherSoldierOpen;
    CBuffInfo buffs;
    CQXBaseData god;  // ID, Level, Exp
    CTroopInfo troops;
    CRoleListInfo roles;

    void clear() {
        roles.ClearRoleListInfo();
        marchSpeed = 0;
        rebelMarchSpeed = 0;
        higherSoldierOpen.ClearOpenInfo();
        buffs.ClearBuffInfo();
        god.GetSubParam()->Clear();
        troops.ClearTroopInfoDataScript();
    }
};

}  // namespace qorex
