// The names by which floors below the module `Rezerur/Rezerur_Job` reach it; it defines them.
// Including this header ties no floor to that module.
#pragma once

#include "script/Registry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace protocol {
class GovernmentInfo;
class TitleInfo;
}  // namespace protocol
namespace engine {
class Node;
class Widget;
}  // namespace engine

namespace byname {
inline const script::Fn<void()> Rezerur_Job_ShowAnnounce{"Rezerur_Job_ShowAnnounce"};
inline const script::Fn<std::string(int64_t)> Rezerur_Job_GetJobIconByUserID{
    "Rezerur_Job_GetJobIconByUserID"};
inline const script::Fn<bool(int64_t)> Rezerur_Job_CheckCanEmploy{"Rezerur_Job_CheckCanEmploy"};
inline const script::Fn<void(int64_t)> Rezerur_Job_OpenForEmploy{"Rezerur_Job_OpenForEmploy"};
}  // namespace byname
