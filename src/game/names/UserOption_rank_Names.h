// The names by which floors below the module `ui/UserOption_rank` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "engine/Types.h"
#include "engine/Widget.h"
#include "script/Registry.h"

#include <array>
#include <optional>
#include <string>

namespace byname {
inline const script::Fn<void()> UserOption_rank_OpenPage{"UserOption_rank_OpenPage"};
inline const script::Fn<void()> UserOption_rank_ClosePage{"UserOption_rank_ClosePage"};
inline const script::Fn<void()> UserOption_rank_PerClear{"UserOption_rank_PerClear"};
inline const script::Fn<void(const std::string&)> UserOption_rank_OnRankAck{
    "UserOption_rank_OnRankAck"};
}  // namespace byname
