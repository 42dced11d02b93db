// The names by which floors below the module `union/union_research` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "script/Registry.h"

#include <array>
#include <string>

namespace engine {
class Widget;
}  // namespace engine

namespace byname {
inline const script::Fn<void(const std::string&)> Union_Research_ResearchListAck{
    "Union_Research_ResearchListAck"};
inline const script::Fn<void()> Union_Research{"Union_Research"};
inline const script::Fn<void()> Union_Research_ClearAllInfoWhileQuiteUnion{
    "Union_Research_ClearAllInfoWhileQuiteUnion"};
inline const script::Fn<void()> union_research_logout{"union_research_logout"};
inline const script::Fn<void(int)> Union_Reseach_JumpToPreCondTech_2{
    "Union_Reseach_JumpToPreCondTech_2"};
}  // namespace byname
