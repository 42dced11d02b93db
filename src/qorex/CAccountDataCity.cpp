// The account data's reads for the city: buildings by level and slot, the running build, the
// wounded list.
#include "qorex/CAccountData.h"
#include "qorex/CProgManager.h"

namespace qorex {

// Answers the city's lookups by scanning the buildings in the order added, hands the running
// build's lookup to the progress manager, and keeps the wounded as a plain list read by index.
CQXBaseData* CAccountData::GetBuildingInfoByTypeGreaterOrEqualLevel(int type, int level) const {
    for (const auto& b : buildings_) {
        const QXProperty* bag = b->GetSubParam();
        // Takes the first match, not the closest level: asked for level 5 with 3, 7 and 5 held in
        // that order, it returns the 7.
        if (bag->GetInt("Type") == type && bag->GetInt("Level") >= level) return b.get();
    }
    return nullptr;
}

CQXBaseData* CAccountData::GetBuildingInfoByPosId(int posId) const {
    for (const auto& b : buildings_) {
        if (b->GetSubParam()->GetInt("Pos") == posId) return b.get();
    }
    return nullptr;
}

CQXBaseData* CAccountData::GetBuildingProgInfoByIndex(int index) const {
    return CProgManager::GetInstance()->GetProgDataByTypeIndex(enProgType_Build, index);
}

void CAccountData::AddRepairInfoScript(int armyType, int count) {
    // Entries are not merged, so the same army type added twice takes two indexes.
    auto& e = repairs_.emplace_back(std::make_unique<CQXBaseData>());
    e->GetSubParam()->SetInt("ArmyType", armyType);
    e->GetSubParam()->SetInt("ArmyCount", count);
}

CQXBaseData* CAccountData::GetRepairInfo(int index) const {
    return index >= 0 && index < static_cast<int>(repairs_.size()) ? repairs_[index].get()
                                                                   : nullptr;
}

}  // namespace qorex
