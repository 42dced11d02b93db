// The native map manager: the level-sign spots.
#include "qorex/CMapManager.h"
#include "qorex/CityChangeCounts.h"

namespace qorex {

CMapManager* CMapManager::GetInstance() {
    static CMapManager manager;
    return &manager;
}

void CMapManager::SetBuildLvInfo(int posId, engine::Vec2 position) {
    NoteCityInputsChanged();
    // The second value is true only for a new id, so a slot set again takes the new position but
    // keeps its one place in signOrder_.
    if (levelSigns_.insert_or_assign(posId, CMapPosInfo(posId, position)).second)
        signOrder_.push_back(posId);
}

const CMapPosInfo* CMapManager::GetBuildLvInfoByPosId(int posId) const {
    auto it = levelSigns_.find(posId);
    return it == levelSigns_.end() ? nullptr : &it->second;
}

const CMapPosInfo* CMapManager::GetBuildingLvInfoByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(signOrder_.size())) return nullptr;
    // Each id in signOrder_ is also a key of levelSigns_, so at() finds it.
    return &levelSigns_.at(signOrder_[index]);
}

}  // namespace qorex
