// The names by which floors below the module `Cinematic/Guide_SpecialProcessFunc` reach it; it
// defines them. Including this header ties no floor to that module.
#pragma once

#include "qorex/Cjson.h"
#include "script/Registry.h"

#include <optional>

namespace byname {
inline const script::Fn<void(int)> Guide_SpecialProcessFunc_SetLockScreenArmyUID{
    "Guide_SpecialProcessFunc_SetLockScreenArmyUID"};
inline const script::Fn<void(int, int)> Guide_SpecialProcessFunc_SetGuideMonsterPos{
    "Guide_SpecialProcessFunc_SetGuideMonsterPos"};
inline const script::Fn<void()> Guide_SpecialProcessFunc_Update{"Guide_SpecialProcessFunc_Update"};
}  // namespace byname
