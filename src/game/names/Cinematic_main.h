// The names by which floors below the module `Cinematic/Cinematic_main` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include "engine/Types.h"
#include "qorex/Cjson.h"
#include "script/Registry.h"

namespace byname {
inline const script::Fn<void()> Cinematic_Run{"Cinematic_Run"};
inline const script::Fn<void()> Cinematic_Clear{"Cinematic_Clear"};
}  // namespace byname
