// The native actor manager.
#include "qorex/CActorManger.h"

namespace qorex {

CActorManger* CActorManger::GetInstance() {
    static CActorManger manager;
    return &manager;
}

CMainCityBuilding* CActorManger::CreateMainCityBuilding(int64_t id, int type, int posId,
                                                        int showState) {
    CMainCityBuilding* actor =
        buildings_.emplace_back(std::make_unique<CMainCityBuilding>(id, type, posId, showState))
            .get();
    // emplace keeps the first actor of a key.
    byId_.emplace(id, actor);
    byType_.emplace(type, actor);
    byPos_.emplace(posId, actor);
    return actor;
}

CMainCityBuilding* CActorManger::FindMainCityBuildingById(int64_t id) const {
    return find(byId_, id);
}

CMainCityBuilding* CActorManger::FindMainCityBuildingByType(int type) const {
    return find(byType_, type);
}

CMainCityBuilding* CActorManger::FindMainCityBuildingByPos(int posId) const {
    return find(byPos_, posId);
}

void CActorManger::Reset() {
    byId_.clear();
    byType_.clear();
    byPos_.clear();
    buildings_.clear();
}

}  // namespace qorex
