// The names by which floors below the module `ui/Chat_Share` reach it; it defines them. Including
// this header ties no floor to that module.
#pragma once

#include "script/Registry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace byname {
inline const script::Fn<void()> Chat_Share_CloseWindow{"Chat_Share_CloseWindow"};
inline const script::Fn<int()> Chat_Share_PrivateChatCount{"Chat_Share_PrivateChatCount"};
inline const script::Fn<void(const std::string&, const std::string&, int)> Chat_Share_OpenWindow{
    "Chat_Share_OpenWindow"};
inline const script::Fn<void(int, const std::string&, const std::string&)>
    Chat_Helper_ShareMapInfo2PublicChannel{"Chat_Helper_ShareMapInfo2PublicChannel"};
}  // namespace byname
