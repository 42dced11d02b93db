// The native actor manager.
#include "qorex/CActorManger.h"
#include "qorex/CityChangeCounts.h"

#include "engine/Director.h"

#include <algorithm>

namespace qorex {

// Marking doesn't destroy anything: the actor stays in the lookups until the scheduled removal
// runs, and other states only get stored.
void CBaseActor::SetUseState(int state) {
    useState_ = state;
    if (state == enUseState_NeedRemove) CActorManger::GetInstance()->RequestRemoval();
}

CActorManger* CActorManger::GetInstance() {
    static CActorManger manager;
    return &manager;
}

CMainCityBuilding* CActorManger::CreateMainCityBuilding(int64_t id, int type, int posId,
                                                        int showState) {
    // The vector owns each actor through a unique_ptr, so the raw pointers in the indexes stay
    // valid when it grows.
    CMainCityBuilding* actor =
        buildings_.emplace_back(std::make_unique<CMainCityBuilding>(id, type, posId, showState))
            .get();
    // emplace keeps the first actor of a key.
    byId_.emplace(id, actor);
    byType_.emplace(type, actor);
    byPos_.emplace(posId, actor);
    NoteCityInputsChanged();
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

void CActorManger::RequestRemoval() {
    engine::Scheduler& scheduler = engine::Director::instance().getScheduler();
    // One pending pass serves every mark made before it runs; an id the scheduler no longer knows
    // doesn't block a new one.
    if (removalSchedule_ != 0 && scheduler.isScheduled(removalSchedule_)) return;
    removalSchedule_ = scheduler.schedule(
        [this](double) {
            // Cleared before the pass, so that a mark made while it runs can schedule another.
            removalSchedule_ = 0;
            RemoveMarkedActors();
        },
        0, 0);
}

void CActorManger::RemoveMarkedActors() {
    // Armies come first because the return below skips the rest when no building is marked.
    RemoveMarkedArmies();
    const auto marked = [](const std::unique_ptr<CMainCityBuilding>& actor) {
        return actor->GetUseState() == enUseState_NeedRemove;
    };
    if (std::none_of(buildings_.begin(), buildings_.end(), marked)) return;
    std::erase_if(buildings_, marked);
    // The indexes still point at the erased actors until this rebuild. If two actors share id 7
    // and the first goes, the second is now found under 7.
    ReindexMainCityBuildings();
}

void CActorManger::ReindexMainCityBuildings() {
    NoteCityInputsChanged();
    byId_.clear();
    byType_.clear();
    byPos_.clear();
    // Walking in creation order lets the earliest remaining actor win each key.
    for (const auto& actor : buildings_) {
        byId_.emplace(actor->GetUniID(), actor.get());
        byType_.emplace(actor->GetBuildType(), actor.get());
        byPos_.emplace(actor->GetBuildPosId(), actor.get());
    }
}

void CActorManger::Reset() {
    if (removalSchedule_ != 0) {
        engine::Director::instance().getScheduler().unschedule(removalSchedule_);
        removalSchedule_ = 0;
    }
    byId_.clear();
    byType_.clear();
    byPos_.clear();
    buildings_.clear();
    NoteCityInputsChanged();
    touchAreas_.clear();
    // Armies are not dropped here; ClearArmies does that.
    ClearWildMapActors();
}

}  // namespace qorex
