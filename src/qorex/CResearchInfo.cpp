// The research container: records in the order added, found by research id in one lookup.
#include "qorex/CResearchInfo.h"

namespace qorex {

CQXBaseData* stResearchInfo::GetstResearchByType(int type) const {
    const auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

void stResearchInfo::ClearResearchInfo() {
    byType_.clear();
    order_.clear();
}

void stResearchInfo::AddResearchScript(std::unique_ptr<CQXBaseData> record) {
    if (!record) return;
    const int type = record->GetSubParam()->GetInt("Type");
    if (CQXBaseData* held = GetstResearchByType(type)) {
        for (auto& slot : order_)
            if (slot.get() == held) {
                slot = std::move(record);
                byType_[type] = slot.get();
                return;
            }
    }
    byType_[type] = record.get();
    order_.push_back(std::move(record));
}

}  // namespace qorex
