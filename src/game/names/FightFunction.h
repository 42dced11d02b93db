// The names by which floors below the module `Fight/FightFunction` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include "script/Registry.h"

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
}  // namespace byname
