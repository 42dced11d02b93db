// The module `Fight/FightFunction`: so far the army data of march records.
#include "game/Fight/FightFunction.h"

#include "CProto.pb.h"
#include "qorex/CFightUserData.h"
#include "script/Module.h"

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

namespace {
script::ModuleRegistrar registrar({"Fight/FightFunction", {}, nullptr, nullptr});
}  // namespace
