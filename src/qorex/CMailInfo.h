// The native mail container and mail records: the player's mail held per category, newest first,
// the cache of full records by mail id, and the unread count of each category.
#pragma once

#include "qorex/CQXBaseData.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qorex {

// A list of strings in message order (the title and content parameters of a mail).
class stStringArray {
  public:
    void AddStringInArray(std::string value) { values_.push_back(std::move(value)); }
    int GetArraySize() const { return static_cast<int>(values_.size()); }
    // The entry at `index` from 0, or the empty text past the end.
    const std::string& GetArrayValue(int index) const;
    const std::vector<std::string>& values() const { return values_; }

  private:
    std::vector<std::string> values_;
};

// One mail record: the header and body keys in its bag, its tiles, its fighters (battle reports)
// and its entry lists. Every mail kind uses the parts it needs; the others stay empty.
class stMailRecord : public CQXBaseData {
  public:
    static std::unique_ptr<stMailRecord> create() { return std::make_unique<stMailRecord>(); }

    QXProperty* GetPos() { return &pos_; }
    const QXProperty* GetPos() const { return &pos_; }
    QXProperty* GetAttackerPos() { return &attackerPos_; }
    const QXProperty* GetAttackerPos() const { return &attackerPos_; }
    QXProperty* GetResInfo() { return &resInfo_; }
    const QXProperty* GetResInfo() const { return &resInfo_; }
    stStringArray* GetTitlePara() { return &titlePara_; }
    const stStringArray* GetTitlePara() const { return &titlePara_; }
    stStringArray* GetContentPara() { return &contentPara_; }
    const stStringArray* GetContentPara() const { return &contentPara_; }

    // The two fighters of a battle report, made on first use.
    stMailRecord* GetAttacker();
    stMailRecord* GetDefender();
    const stMailRecord* GetAttacker() const { return attacker_.get(); }
    const stMailRecord* GetDefender() const { return defender_.get(); }

    // Entry lists, read by length and by index from 0 (nothing past the end).
    QXPropertyList& adds() { return adds_; }
    QXPropertyList& resources() { return resources_; }
    QXPropertyList& participants() { return participants_; }
    QXPropertyList& troops() { return troops_; }
    QXPropertyList& rallyTroops() { return rallyTroops_; }
    QXPropertyList& reinforTroops() { return reinforTroops_; }
    QXPropertyList& items() { return items_; }
    QXPropertyList& members() { return members_; }
    QXPropertyList& awardItems() { return awardItems_; }
    const QXPropertyList& adds() const { return adds_; }
    const QXPropertyList& resources() const { return resources_; }
    const QXPropertyList& participants() const { return participants_; }
    const QXPropertyList& troops() const { return troops_; }
    const QXPropertyList& rallyTroops() const { return rallyTroops_; }
    const QXPropertyList& reinforTroops() const { return reinforTroops_; }
    const QXPropertyList& items() const { return items_; }
    const QXPropertyList& members() const { return members_; }
    const QXPropertyList& awardItems() const { return awardItems_; }

    int GetAddLen() const { return adds_.Count(); }
    QXProperty* GetAddByIndex(int i) const { return adds_.At(i); }
    int GetResInfoLen() const { return resources_.Count(); }
    QXProperty* GetResInfoByIndex(int i) const { return resources_.At(i); }
    int GetParticipantLen() const { return participants_.Count(); }
    QXProperty* GetParticipantByIndex(int i) const { return participants_.At(i); }
    int GetTroopLen() const { return troops_.Count(); }
    QXProperty* GetTroopByIndex(int i) const { return troops_.At(i); }
    int GetRallyTroopLen() const { return rallyTroops_.Count(); }
    QXProperty* GetRallyTroopByIndex(int i) const { return rallyTroops_.At(i); }
    int GetReinforTroopLen() const { return reinforTroops_.Count(); }
    QXProperty* GetReinforTroopByIndex(int i) const { return reinforTroops_.At(i); }
    int GetItemLen() const { return items_.Count(); }
    QXProperty* GetItemByIndex(int i) const { return items_.At(i); }

    // Troop lists ordered by army type, the total entry (army type 0) last, so that pages pairing
    // two typed entries to a row never split the typed entries.
    void SortTroop() { sortTroops(troops_); }
    void SortRallyTroop() { sortTroops(rallyTroops_); }
    void SortReinforTroop() { sortTroops(reinforTroops_); }

  private:
    static void sortTroops(QXPropertyList& list);

    QXProperty pos_, attackerPos_, resInfo_;
    stStringArray titlePara_, contentPara_;
    std::unique_ptr<stMailRecord> attacker_, defender_;
    QXPropertyList adds_, resources_, participants_, troops_, rallyTroops_, reinforTroops_, items_,
        members_, awardItems_;
};

// The full records kept by mail id: the least recently used leaves first past the cap, so a long
// login reading thousands of reports holds a bounded number.
inline constexpr size_t kMailDetailCacheCap = 300;

class stMailInfo {
  public:
    int GetMailLenByType(int category) const;
    stMailRecord* GetMailByIndex(int index, int category) const;
    stMailRecord* GetMailByID(int64_t mailId, int category) const;
    // The id of the category's last (oldest) record; 0 for an empty category, which the server
    // answers with the newest page.
    int64_t GetLastMailIDByType(int category) const;
    // Files the record under the category and writes the category into its "SubType". A record
    // with the same id replaces the one held, in its place: a page fetched twice or a
    // notification racing a page never holds a mail twice.
    stMailRecord* AddMailByType(std::unique_ptr<stMailRecord> record, int category);
    // Highest mail id first.
    void SortMailByType(int category);
    // Files a record at its place in a category kept highest id first (as AddMailByType, a
    // record with the same id is replaced), then drops the oldest records past `cap` (0: no
    // cap). Returns how many were dropped; the server keeps them and pages them in again.
    int InsertMailByType(std::unique_ptr<stMailRecord> record, int category, size_t cap);
    // Drops the oldest records of a category past `cap`; returns how many.
    int TrimMailByType(int category, size_t cap);
    void RemoveMailByType(int64_t mailId, int category);
    // The same for many mails in one pass over the category.
    void RemoveMailsByType(const std::vector<int64_t>& mailIds, int category);

    stMailRecord* GetMailDetailInfo(int64_t mailId);
    void AddMailDetailInfo(int64_t mailId, std::unique_ptr<stMailRecord> record);
    void RemoveMailDetailInfo(int64_t mailId);
    size_t GetMailDetailCount() const { return details_.size(); }

    int GetMailUnreadCnt(int category) const;
    void UpdateMailUnreadCnt(int category, int count) { unread_[category] = count; }
    void ClearMailUnreadCnt() { unread_.clear(); }
    void ClearMailData() { boxes_.clear(); }
    void ClearMailDetailInfo() {
        details_.clear();
        ages_.clear();
    }

  private:
    struct Box {
        std::vector<std::unique_ptr<stMailRecord>> records;
        std::unordered_map<int64_t, stMailRecord*> byId;
    };
    const Box* box(int category) const;

    std::map<int, Box> boxes_;
    struct Detail {
        std::unique_ptr<stMailRecord> record;
        std::list<int64_t>::iterator age;
    };
    std::unordered_map<int64_t, Detail> details_;
    std::list<int64_t> ages_;  // the least recently used first
    std::map<int, int> unread_;
};

}  // namespace qorex
