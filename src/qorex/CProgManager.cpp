// The native progress manager.
#include "qorex/CProgManager.h"

#include <algorithm>

namespace qorex {

// The one manager is built on the first call and shared from then on. It owns the records it is
// given, so a pointer from any getter is good only until that record is replaced, removed or
// reset.
CProgManager* CProgManager::GetInstance() {
    static CProgManager manager;
    return &manager;
}

bool CProgManager::AddProgData(std::unique_ptr<CProgData> record) {
    if (!record) return false;
    const int type = record->GetProgType();
    const int id = record->GetProgID();
    // The kind fills the upper 32 bits and the id the lower: kind 2 with id 7 gives 2 * 4294967296
    // + 7 = 8589934599.
    const int64_t key = keyOf(type, id);
    auto& slot = records_[key];
    auto& order = byType_[type];
    // A filled slot means the key is already listed, so its entry is pointed at the new record in
    // place and later indexes do not shift.
    if (slot) {
        for (auto& entry : order) {
            if (entry.first == key) entry.second = record.get();
        }
    } else {
        order.emplace_back(key, record.get());
    }
    // Comes last: this assignment destroys a replaced record, which the order list must no longer
    // point to by then.
    slot = std::move(record);
    return true;
}

CProgData* CProgManager::GetProgData(int type, int id) const {
    auto it = records_.find(keyOf(type, id));
    return it == records_.end() ? nullptr : it->second.get();
}

int CProgManager::GetProgDataCount(int type) const {
    auto it = byType_.find(type);
    // A kind whose records were removed one by one keeps an empty list and counts 0, like a kind
    // never filed.
    return it == byType_.end() ? 0 : static_cast<int>(it->second.size());
}

CProgData* CProgManager::GetProgDataByTypeIndex(int type, int index) const {
    auto it = byType_.find(type);
    if (it == byType_.end() || index < 0 || index >= static_cast<int>(it->second.size())) {
        return nullptr;
    }
    return it->second[static_cast<size_t>(index)].second;
}

CProgData* CProgManager::GetTroopProgDataByAttackerType(int attackerType) const {
    auto it = byType_.find(enProgType_Troops);
    if (it == byType_.end()) return nullptr;
    for (const auto& [key, r] : it->second) {
        if (r->GetSubParam()->GetInt("AttackerType") == attackerType) return r;
    }
    return nullptr;
}

void CProgManager::RemoveProgDataByType(int type) {
    auto it = byType_.find(type);
    if (it == byType_.end()) return;
    // Uses the key kept at filing, since a record's bag can change afterwards and no longer lead
    // back to its slot.
    for (const auto& entry : it->second) records_.erase(entry.first);
    byType_.erase(it);
}

void CProgManager::RemoveProgDataByTypeID(int type, int id) {
    auto it = records_.find(keyOf(type, id));
    if (it == records_.end()) return;
    auto& order = byType_[type];
    const int64_t key = it->first;
    order.erase(std::remove_if(order.begin(), order.end(),
                               [key](const auto& entry) { return entry.first == key; }),
                order.end());
    records_.erase(it);
}

bool CProgManager::AddOtherMarchData(std::unique_ptr<CProgData> record) {
    if (!record) return false;
    const int id = record->GetProgID();
    // Keyed by ProgID alone, whatever the record's kind; an earlier march with this id is
    // destroyed.
    otherMarches_[id] = std::move(record);
    return true;
}

CProgData* CProgManager::GetOtherMarchProgObj(int marchId) const {
    auto it = otherMarches_.find(marchId);
    return it == otherMarches_.end() ? nullptr : it->second.get();
}

void CProgManager::RemoveOtherMarchData(int marchId) {
    otherMarches_.erase(marchId);
}

void CProgManager::AddMarchArmyInWildMap() {
    // Copied first: a placement may add or remove records.
    std::vector<CProgData*> marches;
    if (auto it = byType_.find(enProgType_March); it != byType_.end()) {
        for (const auto& entry : it->second) marches.push_back(entry.second);
    }
    // These follow in the hash map's own order, which is unspecified.
    for (const auto& [id, record] : otherMarches_) marches.push_back(record.get());
    for (CProgData* record : marches) byname::FightFunction_AddMarchArmyInWildMap(record);
}

void CProgManager::reset() {
    records_.clear();
    byType_.clear();
    otherMarches_.clear();
}

}  // namespace qorex
