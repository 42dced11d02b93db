// The native account data.
#include "qorex/CAccountData.h"
#include "qorex/CityChangeCounts.h"

#include "qorex/CProgManager.h"

#include <algorithm>

namespace qorex {

// Holds the player's records for the whole run in one object, filled by the Add and Update calls
// and read back by id or index. Several stores come in pairs that must change together: buildings_
// owns the records buildingById_ points at, itemOrder_ gives items_ its index order, and each
// bounded cache pairs its entries with an age list. The getters lend pointers, which end when
// their record is removed or its store cleared. Item changes also set bagDirty_, which makes the
// bag's page lists rebuild on their next read.
CAccountData* CAccountData::GetInstance() {
    static CAccountData data;
    return &data;
}

void CAccountData::AddBuildingInfoScript(int64_t id, int type, int status, int level, int pos,
                                         int64_t cdTime, int bonus, int chest) {
    CQXBaseData* record = GetBuildingInfoByID(id);
    if (!record) {
        // The index keeps a plain pointer to the heap record, so it stays good when the vector
        // grows and moves its owning pointers.
        record = buildings_.emplace_back(CQXBaseData::create()).get();
        buildingById_[id] = record;
    }
    NoteCityInputsChanged();
    QXProperty* bag = record->GetSubParam();
    // A held record is reused, so it is emptied first; keys other than the eight below would
    // otherwise survive the replacement.
    bag->Clear();
    bag->SetInt64("ID", id);
    bag->SetInt("Type", type);
    bag->SetInt("Status", status);
    bag->SetInt("Level", level);
    bag->SetInt("Pos", pos);
    bag->SetInt64("CDTime", cdTime);
    bag->SetInt("Bonus", bonus);
    bag->SetInt("Chest", chest);
}

void CAccountData::ClearBuildingInfoScript() {
    NoteCityInputsChanged();
    buildings_.clear();
    // Cleared along with buildings_, since its pointers would otherwise lead to destroyed records.
    buildingById_.clear();
}

CQXBaseData* CAccountData::GetBuildingInfoByType(int type) const {
    // A city has a few dozen buildings; a pass over them is cheaper than an index kept in step
    // with bags that callers may change in place.
    for (const auto& b : buildings_) {
        if (b->GetSubParam()->GetInt("Type") == type) return b.get();
    }
    return nullptr;
}

CQXBaseData* CAccountData::GetBuildingInfoByID(int64_t id) const {
    auto it = buildingById_.find(id);
    return it == buildingById_.end() ? nullptr : it->second;
}

CQXBaseData* CAccountData::GetBuildingInfoByIndex(int index) const {
    // The range is checked before the cast, which would turn a negative index into a huge one.
    if (index < 0 || index >= GetBuildingCount()) return nullptr;
    return buildings_[static_cast<size_t>(index)].get();
}

void CAccountData::ClearBuildingProgInfoScript() {
    CProgManager::GetInstance()->RemoveProgDataByType(enProgType_Build);
}

void CAccountData::ClearResearchProgInfoScript() {
    CProgManager::GetInstance()->RemoveProgDataByType(enProgType_Research);
}

void CAccountData::AddProItemDataScript(int id, int count) {
    auto& slot = items_[id];
    if (!slot) {
        slot = std::make_unique<CProItemData>();
        slot->GetSubParam()->SetInt("ID", id);
        // Only a new id is appended, so itemOrder_ names each held item once and a repeated add
        // keeps its index.
        itemOrder_.push_back(id);
    }
    slot->SetItemCnt(count);
    bagDirty_ = true;
}

void CAccountData::UpdateProItemData(int id, int count) {
    if (count > 0) {
        const CProItemData* held = GetProItemById(id);
        // Compared before the add, because held is the very record the add overwrites. With 5
        // held, an update to 8 marks the item new; an update to 3 leaves the mark as it was.
        const bool rose = !held || count > held->GetItemCnt();
        AddProItemDataScript(id, count);
        if (rose) GetProItemById(id)->SetIsNew(true);
        return;
    }
    // The order list is searched only if a record was really erased, so the find always hits.
    // Later items move down one index.
    if (items_.erase(id) > 0) itemOrder_.erase(std::find(itemOrder_.begin(), itemOrder_.end(), id));
    bagDirty_ = true;
}

void CAccountData::ClearProItemScript() {
    items_.clear();
    itemOrder_.clear();
    bagDirty_ = true;
}

CProItemData* CAccountData::GetProItemById(int id) const {
    auto it = items_.find(id);
    return it == items_.end() ? nullptr : it->second.get();
}

CProItemData* CAccountData::GetProItemByIndex(int index) const {
    if (index < 0 || index >= GetProItemCount()) return nullptr;
    return GetProItemById(itemOrder_[static_cast<size_t>(index)]);
}

void CAccountData::AddMapGroupInfoScript(int tileType, int x, int y, int mapTroopId, int totalCount,
                                         int heroId, int64_t rallyUserId) {
    // Nothing is matched against held groups, so adding the same group twice gives two entries.
    QXProperty* bag = mapGroups_.emplace_back(CQXBaseData::create())->GetSubParam();
    bag->SetInt("TileType", tileType);
    bag->SetInt("TilePosX", x);
    bag->SetInt("TilePosY", y);
    bag->SetInt("MapTroopID", mapTroopId);
    bag->SetInt("TotalCount", totalCount);
    bag->SetInt("HeroID", heroId);
    bag->SetInt64("RallyUserID", rallyUserId);
}

CQXBaseData* CAccountData::GetMapGroupInfoByIndex(int index) const {
    if (index < 0 || index >= GetMapGroupInfoLen()) return nullptr;
    return mapGroups_[static_cast<size_t>(index)].get();
}

void CAccountData::AddSimpleMapUserScript(int64_t userId, std::string_view name, int x, int y) {
    QXProperty* bag = findOrAdd(mapUsers_, userId)->GetSubParam();
    bag->SetInt64("UserID", userId);
    bag->SetChar("Name", name);
    bag->SetInt("XPos", x);
    bag->SetInt("YPos", y);
}

CQXBaseData* CAccountData::find(const Cache& cache, int64_t id) {
    auto it = cache.find(id);
    return it == cache.end() ? nullptr : it->second.get();
}

CQXBaseData* CAccountData::findOrAdd(Cache& cache, int64_t id) {
    auto& slot = cache[id];
    if (!slot) slot = CQXBaseData::create();
    return slot.get();
}

CQXBaseData* CAccountData::BoundedCache::find(int64_t id) const {
    auto it = entries_.find(id);
    if (it == entries_.end()) return nullptr;
    // Moves the id to the young end without copying; splice keeps the stored iterator valid.
    ages_.splice(ages_.end(), ages_, it->second.age);
    return it->second.record.get();
}

CQXBaseData* CAccountData::BoundedCache::findOrAdd(int64_t id) {
    if (CQXBaseData* held = find(id)) return held;
    Entry& entry = entries_[id];
    entry.record = CQXBaseData::create();
    entry.age = ages_.insert(ages_.end(), id);
    // The new id is the youngest and the limit is at least 1, so trimming cannot drop it. With a
    // limit of 2 and ages 7, 9, adding 4 drops 7 and leaves 9, 4.
    CQXBaseData* added = entry.record.get();
    enforceLimit();
    return added;
}

void CAccountData::BoundedCache::setLimit(size_t limit) {
    limit_ = std::max<size_t>(limit, 1);
    enforceLimit();
}

void CAccountData::BoundedCache::enforceLimit() {
    while (entries_.size() > limit_) {
        // The map entry goes first, as the front of the age list is what names it.
        entries_.erase(ages_.front());
        ages_.pop_front();
    }
}

void CAccountData::BoundedCache::clear() {
    entries_.clear();
    ages_.clear();
}

void CAccountData::SetSummaryLimit(int count) {
    // Raised to 1 before the cast, so a count of -5 gives a limit of 1 and not a huge unsigned
    // number.
    const auto limit = static_cast<size_t>(std::max(count, 1));
    simpleUsers_.setLimit(limit);
    simpleAlliances_.setLimit(limit);
}

void CAccountData::reset() {
    params_.Clear();
    ClearBuildingInfoScript();
    ClearProItemScript();
    mapGroups_.clear();
    simpleUsers_.clear();
    simpleAlliances_.clear();
    SetSummaryLimit(static_cast<int>(kDefaultSummaryLimit));
    mapUsers_.clear();
    helps_.clear();
    repairs_.clear();
    notices_.clear();
    quests_.clear();
    // Assigned in place, so a pointer from GetMailInfo still points at the live member.
    mail_ = stMailInfo();
    research_.ClearResearchInfo();
    talents_.reset();
    tradingPost_.GetSubParam()->Clear();
}

}  // namespace qorex
