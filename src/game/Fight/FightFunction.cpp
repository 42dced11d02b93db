// The module `Fight/FightFunction`: march records and the march armies they drive.
#include "game/Fight/FightFunction.h"

#include "CProto.pb.h"
#include "game/Enum/enumdata.h"
#include "game/ProgManager/ProgManager.h"
#include "qorex/CFightUserData.h"
#include "qorex/CGameLogic.h"
#include "qorex/CProgManager.h"
#include "script/Module.h"
#include "script/Registry.h"

// Turns march notices into client state and passes arrivals on to the armies.
// FightFunction_CreateArmyData fills a fresh record that the caller then owns.
// FightFunction_DealMarchNtfSC works in a fixed order, record first and armies second, and stops
// at once when the record could not be written. An arrival is dropped off the world map, and on it
// goes to the army code through a script name.
std::unique_ptr<qorex::CFightUserData> FightFunction_CreateArmyData(
    const google::protobuf::RepeatedPtrField<protocol::ProFightTroop>& troops) {
    std::unique_ptr<qorex::CFightUserData> data = qorex::CFightUserData::create();
    int64_t total = 0;
    for (const protocol::ProFightTroop& troop : troops) {
        qorex::QXProperty* team = data->AddProArmyList();
        team->SetInt("WarriorResID", troop.warriorresid());
        team->SetInt64("WarriorNum", troop.totalcount());
        if (troop.skillid() > 0) {
            team->SetInt("SkillResID", troop.skillid());
            team->SetInt("SkillLv", troop.skilllevel());
        }
        total += troop.totalcount();
    }
    data->GetSubParam()->SetInt64("MarchTotalCount", total);
    return data;
}

bool FightFunction_DealMarchNtfSC(const protocol::MarchNtfInfo* message) {
    if (!AddMarchProgByNet(message)) return false;
    // A missing manager does not change the result: the record is already written, so the answer
    // is still true.
    if (qorex::CProgManager* manager = qorex::CProgManager::GetInstance())
        manager->AddMarchArmyInWildMap();
    return true;
}

void FightFunction_DealMarchCompleteNtf(int mapTroopId, bool needFight, bool canEnter) {
    if (mapTroopId <= 0) return;
    const qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    if (!logic || logic->GetCurrentStateType() != enGameState_WildMap) return;
    // The target is found by its name text, so that text and the argument types of the call have
    // to match the definition.
    static const script::FuncName arrival("Army_DealMarchTimeEndEvent");
    arrival.call<void(int, bool, bool)>(mapTroopId, needFight, canEnter);
}

namespace {
script::ModuleRegistrar registrar({"Fight/FightFunction", {}, nullptr, nullptr});
}  // namespace
