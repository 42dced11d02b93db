// The native progress manager: every running timer of the game (builds, training, research,
// healing, wall defenders, timed quests, marches) as a progress record, at most one per kind and
// id, read by kind and index in the order added. Other players' marches are kept apart.
#pragma once

#include "qorex/CQXBaseData.h"
#include "script/Registry.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qorex {

// Progress kinds; the layer's constants mirror these values. Timer ids use a kind as their type
// (kind x 65536 + id), so none of these equals another timer type in use (3, 99999).
enum enProgType {
    enProgType_Build = 1,
    enProgType_Troops = 2,
    enProgType_Research = 4,
    enProgType_March = 5,
    enProgType_Treat = 6,
    enProgType_Wall = 7,
    enProgType_DailyQuest = 8,
};

// A progress record. Its bag holds ProgType, ProgID, ProgStart, ProgEnd and the keys of its
// kind; training and wall batches list their soldiers, healing batches the soldiers healed,
// marches their heroes.
class CProgData : public CQXBaseData {
  public:
    static std::unique_ptr<CProgData> create() { return std::make_unique<CProgData>(); }

    int GetProgType() const { return GetSubParam()->GetInt("ProgType"); }
    int GetProgID() const { return GetSubParam()->GetInt("ProgID"); }
    int64_t GetProgStart() const { return GetSubParam()->GetInt64("ProgStart"); }
    int64_t GetProgEnd() const { return GetSubParam()->GetInt64("ProgEnd"); }
    // The alliance-help counters (helps received, most helps): -1 while the record holds none,
    // as it does until help is asked, and for ever for a player in no alliance.
    int GetHelpTimes() const { return helpCounter("Times"); }
    int GetHelpMaxTimes() const { return helpCounter("MaxTimes"); }

    // Entries with ArmyType and ArmyCount.
    void AddTroops(int armyType, int count) { addArmy(troops_, armyType, count); }
    void AddRepair(int armyType, int count) { addArmy(repairs_, armyType, count); }
    const QXPropertyList& GetTroops() const { return troops_; }
    const QXPropertyList& GetRepairs() const { return repairs_; }
    // One bag per hero (HeroID, AdvLevel).
    void AddHeroList(std::unique_ptr<QXProperty> hero) { heroes_.Add(std::move(hero)); }
    const QXPropertyList& GetHeroList() const { return heroes_; }

  private:
    int helpCounter(std::string_view key) const {
        return GetSubParam()->Has(key) ? GetSubParam()->GetInt(key) : -1;
    }
    static void addArmy(QXPropertyList& list, int armyType, int count) {
        QXProperty* e = list.Add();
        e->SetInt("ArmyType", armyType);
        e->SetInt("ArmyCount", count);
    }
    QXPropertyList troops_;
    QXPropertyList repairs_;
    QXPropertyList heroes_;
};

// The record classes by kind; one class serves them all.
using stBuildingProgInfo = CProgData;
using stTroopProgInfo = CProgData;
using stResearchProgInfo = CProgData;
using stRepairProgInfo = CProgData;
using stGarrisonProgInfo = CProgData;
using stDailyQuestProgInfo = CProgData;

// The layer's placement of one march record on the world map: false when the march gets no army
// (ended, inverted times, or not begun yet).
using MarchArmyPlacement = bool(CProgData* record);

class CProgManager {
  public:
    static CProgManager* GetInstance();

    // Takes a record, filed under its bag's ProgType and ProgID as they are now. A record of
    // the same kind and id is replaced (and keeps its place in the order). False for nothing.
    bool AddProgData(std::unique_ptr<CProgData> record);
    CProgData* GetProgData(int type, int id) const;
    int GetProgDataCount(int type) const;
    // The record at `index` from 0 among those of `type`, in the order added; or nothing.
    CProgData* GetProgDataByTypeIndex(int type, int index) const;
    // The first training record whose AttackerType is `attackerType`.
    CProgData* GetTroopProgDataByAttackerType(int attackerType) const;
    void RemoveProgDataByType(int type);
    void RemoveProgDataByTypeID(int type, int id);

    // Other players' marches, by march id.
    bool AddOtherMarchData(std::unique_ptr<CProgData> record);
    CProgData* GetOtherMarchProgObj(int marchId) const;
    void RemoveOtherMarchData(int marchId);
    int GetOtherMarchCount() const { return static_cast<int>(otherMarches_.size()); }

    // Creates or updates the army actors of the march records on the world map: hands every
    // march record, the own ones in the order added and then the others', to the layer's
    // FightFunction_AddMarchArmyInWildMap (MarchArmyPlacement), which decides per record.
    void AddMarchArmyInWildMap();

    void reset();

  private:
    static int64_t keyOf(int type, int id) {
        return (static_cast<int64_t>(type) << 32) | static_cast<uint32_t>(id);
    }
    std::unordered_map<int64_t, std::unique_ptr<CProgData>> records_;
    // Per kind, in the order added: the key each record was filed under, and the record.
    std::unordered_map<int, std::vector<std::pair<int64_t, CProgData*>>> byType_;
    std::unordered_map<int, std::unique_ptr<CProgData>> otherMarches_;
};

}  // namespace qorex

// Reached by name.
namespace byname {
inline const script::Fn<qorex::MarchArmyPlacement> FightFunction_AddMarchArmyInWildMap{
    "FightFunction_AddMarchArmyInWildMap"};
}  // namespace byname
