// The names by which floors below the module `ui/Chat_Private` reach it; it defines them. Including
// this header ties no floor to that module.
#pragma once

#include "script/Registry.h"

#include <cstdint>
#include <functional>
#include <string>

namespace byname {
inline const script::Fn<void(const std::string&, const std::string&, int)> Chat_Private_OpenWindow{
    "Chat_Private_OpenWindow"};
inline const script::Fn<void(int64_t, const std::string&, int)> Chat_Private_OpenWindow2{
    "Chat_Private_OpenWindow2"};
inline const script::Fn<void()> Chat_Private_CloseWindow{"Chat_Private_CloseWindow"};
inline const script::Fn<void(int)> Chat_Private_Delete{"Chat_Private_Delete"};
inline const script::Fn<bool(int64_t)> Chat_PrivateRecruitMsg{"Chat_PrivateRecruitMsg"};
}  // namespace byname
