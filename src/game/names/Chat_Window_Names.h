// The names by which floors below the module `ui/Chat_Window` reach it; it defines them. Including
// this header ties no floor to that module.
#pragma once

#include "script/Registry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
// With only these declarations the compiler knows of no inheritance between the three types, so
// passing a Widget* or ListView* where a Node* is expected needs the full engine headers.
class Node;
class Widget;
class ListView;
}  // namespace engine
namespace qorex {
class CChatMessage;
}  // namespace qorex

// Widgets of a window node.
inline constexpr int kChatWindowMessageList = 110;

namespace byname {
inline const script::Fn<void(int)> Chat_Window_InitUIPageInfo{"Chat_Window_InitUIPageInfo"};
// The int comes first and the bool second. Both convert silently in C++, so arguments (true, 5)
// would arrive as 1 and true instead of raising an error.
inline const script::Fn<void(int, bool)> Chat_Window_Open{"Chat_Window_Open"};
inline const script::Fn<void(int)> Chat_Window_Hide{"Chat_Window_Hide"};
inline const script::Fn<void(int)> Chat_Window_Close{"Chat_Window_Close"};
inline const script::Fn<void(engine::Node*, int)> Chat_Window_RecycleChatBubble{
    "Chat_Window_RecycleChatBubble"};
inline const script::Fn<void(engine::Node*)> Chat_Window_ClearListView{"Chat_Window_ClearListView"};
inline const script::Fn<void(int)> Chat_Window_LoadNewMsgEveryFrame{
    "Chat_Window_LoadNewMsgEveryFrame"};
inline const script::Fn<void(int)> Chat_Window_LoadOldMsgEveryFrame{
    "Chat_Window_LoadOldMsgEveryFrame"};
inline const script::Fn<void()> Chat_Window_ClearFlag{"Chat_Window_ClearFlag"};
inline const script::Fn<void(engine::Widget*, int)> Chat_Window_GetActorInfo{
    "Chat_Window_GetActorInfo"};
inline const script::Fn<void(engine::Node*)> Chat_Window_JumpToButtom{"Chat_Window_JumpToButtom"};
inline const script::Fn<void(engine::Node*)> Chat_Window_CloseActiveChatBubblePopBar{
    "Chat_Window_CloseActiveChatBubblePopBar"};
inline const script::Fn<void(engine::Node*, qorex::CChatMessage*)>
    Chat_Window_UpdateTextChatBubbleWithTranslateRes{
        "Chat_Window_UpdateTextChatBubbleWithTranslateRes"};
// This parameter is a std::string by value, unlike the views taken further down; a string_view
// does not convert to it implicitly, so a caller holding one must build the string first.
inline const script::Fn<int(std::string)> Chat_Window_GetMaxEmojiID{"Chat_Window_GetMaxEmojiID"};
// This name lacks the prefix its neighbours share, so a search for that prefix misses it.
inline const script::Fn<int()> GetInputPanelStatus{"GetInputPanelStatus"};
// The view owns no characters: the caller's text must stay alive during the call, and it need not
// end in a null character.
inline const script::Fn<void(std::string_view, int)> Chat_Window_RefreshMessage{
    "Chat_Window_RefreshMessage"};
inline const script::Fn<qorex::CChatMessage*(std::string_view, int)> Chat_Window_FindMessage{
    "Chat_Window_FindMessage"};
}  // namespace byname
