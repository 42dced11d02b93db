// The names the module in ArmyEngage.cpp is reached by.
#pragma once

#include "script/Registry.h"

namespace qorex {
class CArmy;
}  // namespace qorex

// Reached by name.
namespace byname {
inline const script::Fn<void(qorex::CArmy*, bool, bool)> Army_DealMarchTimeEndEvent{
    "Army_DealMarchTimeEndEvent"};
inline const script::Fn<bool(qorex::CArmy*)> Army_IsAttackMission{"Army_IsAttackMission"};
inline const script::Fn<bool(int, int)> Army_CheckHasFightArmyAt{"Army_CheckHasFightArmyAt"};
}  // namespace byname
