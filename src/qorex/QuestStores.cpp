// The account's quest stores: lists of records by id.
#include "qorex/QuestStores.h"

#include <algorithm>

namespace qorex {

CQXBaseData* CQuestRecordList::ByID(int id) const {
    const auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

void CQuestRecordList::Add(std::unique_ptr<CQXBaseData> record) {
    if (!record) return;
    const int id = record->GetSubParam()->GetInt("ID");
    // Taken before the move empties `record`; the index needs the address afterwards.
    CQXBaseData* raw = record.get();
    if (CQXBaseData* held = ByID(id)) {
        for (auto& slot : order_) {
            if (slot.get() == held) {
                // The assignment destroys the record held before, so pointers to it handed out
                // earlier end here.
                slot = std::move(record);
                break;
            }
        }
    } else {
        order_.push_back(std::move(record));
    }
    // Keyed by the ID read above: a later change of "ID" in the bag does not move the record in
    // the index.
    byId_[id] = raw;
}

void CQuestRecordList::Remove(int id) {
    const auto it = byId_.find(id);
    if (it == byId_.end()) return;
    CQXBaseData* held = it->second;
    byId_.erase(it);
    // Both containers hold the same records, so the search finds one; erasing at end() would be
    // undefined.
    order_.erase(
        std::find_if(order_.begin(), order_.end(), [&](const auto& r) { return r.get() == held; }));
}

void CQuestRecordList::Clear() {
    order_.clear();
    byId_.clear();
}

int CQuestRecordList::CountStatus(int status, int dclass) const {
    int n = 0;
    for (const auto& r : order_) {
        const QXProperty* bag = r->GetSubParam();
        if (bag->GetInt("Status") != status) continue;
        if (dclass > 0 && bag->GetInt("DClass") != dclass) continue;
        ++n;
    }
    return n;
}

void CQuestRecordList::SortBy(const std::function<int64_t(const CQXBaseData&)>& rank) {
    // Only the owning pointers move, not the records, so the addresses in byId_ stay valid.
    std::stable_sort(order_.begin(), order_.end(),
                     [&](const auto& a, const auto& b) { return rank(*a) < rank(*b); });
}

stDailyQuestInfo* stDailyQuestListInfo::GetCurrRunningTaskByType(int dclass) const {
    for (int i = 0; i < list_.Count(); ++i) {
        const QXProperty* bag = list_.At(i)->GetSubParam();
        // The first match in the present order wins: after SortData that is the running quest with
        // the lowest ID.
        if (bag->GetInt("DClass") == dclass && bag->GetInt("Status") == kTimedQuestStatusOpened)
            return list_.At(i);
    }
    return nullptr;
}

void stDailyQuestListInfo::SortData() {
    list_.SortBy([](const CQXBaseData& r) {
        const int status = r.GetSubParam()->GetInt("Status");
        const int64_t group = status == kTimedQuestStatusFinish   ? 0
                              : status == kTimedQuestStatusOpened ? 1
                                                                  : 2;
        // The group outweighs any int ID: a claimable quest with ID 900 ranks 900, a running one
        // with ID 7 ranks 4294967296 + 7, so the claimable one comes first.
        return (group << 32) + r.GetSubParam()->GetInt("ID");
    });
}

}  // namespace qorex
