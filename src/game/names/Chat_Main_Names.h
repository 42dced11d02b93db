// The names by which floors below the module `ui/Chat_Main` reach it; it defines them. Including
// this header ties no floor to that module.
#pragma once

#include "script/Registry.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qorex {
// Forward declarations are enough here, since the signature below carries only pointers to these
// types; a source that looks inside a channel or message must include the full definition itself.
class CChatChannel;
class CChatMessage;
}  // namespace qorex

inline constexpr const char* kChatMainPage = "UI/Chat_Main";

namespace byname {
// The template argument is the signature callers compile against, while the string is plain text
// the compiler does not compare with the variable's name. A rename therefore has to change both,
// in step with the defining module.
inline const script::Fn<void()> Chat_Main_PreInit{"Chat_Main_PreInit"};
inline const script::Fn<void()> Chat_Main_OpenMainWindow{"Chat_Main_OpenMainWindow"};
inline const script::Fn<void()> Chat_Main_RefreshChannelTabs{"Chat_Main_RefreshChannelTabs"};
inline const script::Fn<void()> Chat_Main_RefreshCustomList{"Chat_Main_RefreshCustomList"};
inline const script::Fn<int()> Chat_Main_GetActiveChannel{"Chat_Main_GetActiveChannel"};
inline const script::Fn<void(int)> Chat_Main_SetActiveChannel{"Chat_Main_SetActiveChannel"};
inline const script::Fn<bool(int)> Chat_Main_IsPublicChatChannel{"Chat_Main_IsPublicChatChannel"};
inline const script::Fn<void(bool)> Chat_Main_RefreshActiveChatWindow{
    "Chat_Main_RefreshActiveChatWindow"};
// Both parameters are int, so swapped arguments still compile; check the order at each call.
inline const script::Fn<void(int, int)> Chat_Main_SetEveryFrameFlag{"Chat_Main_SetEveryFrameFlag"};
inline const script::Fn<void(int)> Chat_Main_SetFrameLoadHistoryMsgBaseNum{
    "Chat_Main_SetFrameLoadHistoryMsgBaseNum"};
inline const script::Fn<int()> Chat_Main_GetFrameLoadHistoryMsgBaseNum{
    "Chat_Main_GetFrameLoadHistoryMsgBaseNum"};
inline const script::Fn<bool()> Chat_Main_IsFrameRefreshOpen{"Chat_Main_IsFrameRefreshOpen"};
inline const script::Fn<int(bool)> Chat_Main_GetKeyboardHeight{"Chat_Main_GetKeyboardHeight"};
inline const script::Fn<void(int)> Chat_Main_SetKeyboardHeight{"Chat_Main_SetKeyboardHeight"};
inline const script::Fn<void()> Chat_Main_DoEveryFrame{"Chat_Main_DoEveryFrame"};
// The string comes back by value, so a caller may keep it without depending on storage inside the
// module.
inline const script::Fn<std::string()> Chat_Main_GetPublicChannelJid{
    "Chat_Main_GetPublicChannelJid"};
// Raw pointers express neither ownership nor lifetime, and the type does not rule out null.
inline const script::Fn<void(qorex::CChatChannel*, qorex::CChatMessage*)> Chat_Main_RecvMessage{
    "Chat_Main_RecvMessage"};
inline const script::Fn<void()> Chat_Main_ClearEveryFrameWork{"Chat_Main_ClearEveryFrameWork"};
}  // namespace byname
