// The army actors of the actor manager, by unique id.
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "qorex/CoreReset.h"

#include <memory>
#include <unordered_map>

namespace qorex {

namespace {

std::unordered_map<int, std::unique_ptr<CArmy>>& armies() {
    static std::unordered_map<int, std::unique_ptr<CArmy>> store;
    return store;
}

CoreResetRegistrar resetArmies([] { armies().clear(); });

}  // namespace

CArmy* CActorManger::CreateArmy(int uniId) {
    auto& slot = armies()[uniId];
    slot = std::make_unique<CArmy>(uniId);
    return slot.get();
}

CArmy* CActorManger::FindArmyByUniID(int uniId) const {
    auto it = armies().find(uniId);
    return it == armies().end() ? nullptr : it->second.get();
}

void CActorManger::ClearArmies() {
    armies().clear();
}

void CActorManger::RemoveArmy(int uniId) {
    armies().erase(uniId);
}

}  // namespace qorex
