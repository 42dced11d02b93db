// The names by which floors below the module `ChatHelper` reach it; it defines them. Including this
// header ties no floor to that module.
#pragma once

#include "script/Registry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace qorex {
class CChatChannel;
class CChatMessage;
}  // namespace qorex

namespace byname {
inline const script::Fn<void()> Chat_Helper_DoLogOut{"Chat_Helper_DoLogOut"};
inline const script::Fn<void()> Chat_Helper_CreateIconFileNameMap{
    "Chat_Helper_CreateIconFileNameMap"};
inline const script::Fn<void()> Chat_Helper_ReconnectWhileGSDisConnect{
    "Chat_Helper_ReconnectWhileGSDisConnect"};
}  // namespace byname
