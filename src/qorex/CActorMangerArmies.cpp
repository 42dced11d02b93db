// The army actors of the actor manager, by unique id: made from march records, moved on server
// time every frame, removed once the layer marks them.
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "qorex/CFightUserData.h"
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

CArmy* CActorManger::CreateArmyByData(const CFightUserData* record, bool, int fightResult, bool) {
    if (!record) return nullptr;
    const QXProperty* bag = record->GetSubParam();
    CArmy* army = CreateArmy(bag->GetInt("ArmyID"));
    const int64_t owner = bag->GetInt64("UserID");
    army->SetHomeUID(owner);
    const CAccountData* account = CAccountData::GetInstance();
    army->SetTeamFlag(account && owner == account->GetInt64Param("ID") ? kTeamFlagSelf : 0);
    army->SetFightResult(fightResult);
    army->SetTeamCount(static_cast<int>(record->GetProArmyList().Count()));
    return army;
}

CArmy* CActorManger::FindArmyByUniID(int uniId) const {
    auto it = armies().find(uniId);
    return it == armies().end() ? nullptr : it->second.get();
}

int CActorManger::GetArmyCount() const {
    return static_cast<int>(armies().size());
}

void CActorManger::UpdateArmies(int64_t nowMs) {
    for (auto& [id, army] : armies()) {
        army->Update(nowMs);
        TeamsFollowArmy(*army);
    }
}

void CActorManger::RemoveMarkedArmies() {
    std::erase_if(armies(), [](const auto& entry) {
        return entry.second->GetUseState() == enUseState_NeedRemove;
    });
}

void CActorManger::ClearArmies() {
    armies().clear();
}

void CActorManger::RemoveArmy(int uniId) {
    armies().erase(uniId);
}

}  // namespace qorex
