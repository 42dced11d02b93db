// The actor manager's city parts: the actors by index, their place in the map scene, the touch
// areas.
#include "qorex/CActorManger.h"
#include "qorex/CGameLogic.h"

namespace qorex {

CMainCityBuilding* CActorManger::GetMainCityBuildingByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(buildings_.size())) return nullptr;
    return buildings_[index].get();
}

void CActorManger::AddActorInMap(CMainCityBuilding* actor, bool sort) {
    CGameMapLevel* level = CGameLogic::GetInstance()->GetCurGameMapLevel();
    if (!actor || !level) return;
    level->AddInMap(actor->GetNodePtr(), actor->GetZOrder());
    actor->AttachTopFloatToMap();
    if (sort) level->SetSortScrollViewContainer();
}

CMainCityTouchArea* CActorManger::CreateMainCityTouchArea(int id) {
    auto& slot = touchAreas_[id];
    slot = std::make_unique<CMainCityTouchArea>(id);
    return slot.get();
}

CMainCityTouchArea* CActorManger::FindMainCityTouchArea(int id) const {
    auto it = touchAreas_.find(id);
    return it == touchAreas_.end() ? nullptr : it->second.get();
}

}  // namespace qorex
