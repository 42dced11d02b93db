// The native map manager.
#include "qorex/CMapManager.h"

namespace qorex {

CMapManager* CMapManager::GetInstance() {
    static CMapManager manager;
    return &manager;
}

void CMapManager::SetBuildLvInfo(int posId, engine::Vec2 position) {
    levelSigns_.insert_or_assign(posId, CMapPosInfo(posId, position));
}

const CMapPosInfo* CMapManager::GetBuildLvInfoByPosId(int posId) const {
    auto it = levelSigns_.find(posId);
    return it == levelSigns_.end() ? nullptr : &it->second;
}

}  // namespace qorex
