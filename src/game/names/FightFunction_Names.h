// The names by which floors below the module `Fight/FightFunction` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "script/Registry.h"

#include <cstdint>
#include <memory>
#include <string>

namespace google::protobuf {
template <typename Element>
class RepeatedPtrField;
}
namespace protocol {
class ProFightTroop;
class MarchNtfInfo;
}  // namespace protocol
namespace qorex {
class CArmy;
class CFightData;
class CFightUserData;
class CProgData;
class CTeam;
}  // namespace qorex

namespace byname {
inline const script::Fn<void(qorex::CTeam*, int64_t, int)> FightFunction_ComputeTeamDisplayNum{
    "FightFunction_ComputeTeamDisplayNum"};
inline const script::Fn<void(qorex::CTeam*, int, int, int)> FightFunction_ComputeHeroDisplayNum{
    "FightFunction_ComputeHeroDisplayNum"};
inline const script::Fn<std::unique_ptr<qorex::CFightUserData>(
    const google::protobuf::RepeatedPtrField<protocol::ProFightTroop>&)>
    FightFunction_CreateArmyData{"FightFunction_CreateArmyData"};
}  // namespace byname
