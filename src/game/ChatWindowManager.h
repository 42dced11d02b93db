// The chat window registry (module `ChatWindowManager`): one window record per chat tab (kingdom,
// alliance, faith, private), saying which chat address is bound to the tab, where its window
// lives on screen and the window's interface state; and the expiry of the rally mark on the
// menu bar's chat strip. Built when the module loads and rebuilt at chat logout.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Node;
}

struct ChatWindowInfo {
    int windowType = 0;
    int windowIndex = 0;
    std::string jid;  // the bound channel's address, empty when none
    bool bEmojiPanelInit = false;
    bool bKeyboardAdjustFlag = false;
    bool bEmojiPanelShow = false;
    bool bNeedHideEmojiPanel = true;
    int64_t iRedBagTipsExpiredSec = 0;  // device second; 0: no mark
    float inputPanelHeight = 0;
    int64_t timestamp = 0;  // start of the send-count period, server seconds
    int count = 0;
};

struct ChatWindowHandler {
    ChatWindowInfo* ptrInfo = nullptr;
    engine::Node* ptrUINode = nullptr;
};

// The window node tags of the chat pages.
inline constexpr int kChatWindowNodeTags[] = {335, 336, 337};
inline constexpr int kChatPrivateWindowNodeTag = 991;
inline constexpr const char* kChatPrivatePage = "UI/Chat_Private";

void ChatWindowManager_Init();
void ChatWindowManager_Destroy();
// The record of tags 1 to 4; nothing before the registry is built or for any other tag.
ChatWindowInfo* ChatWindowManager_GetChatWindowInfo(int index);
bool ChatWidnowManager_RegistChatWindow(int index, int type);
// The window's node on its page; nothing while the page is not there.
engine::Node* ChatWindowManager_GetChatWindowUINode(const ChatWindowInfo* info);
// Record and node; nothing without both.
bool ChatWindowManager_GetChatWindowHandler(int index, ChatWindowHandler& out);
void ChatWindowManager_SetChatWindowJid(ChatWindowInfo* info, std::string_view jid);
void ChatWindowManager_ResetChatWindowInfo(int index);
// Empties every open window's list and unbinds and closes the private window.
void ChatWindowManager_ClearUIWindowInfo();
int64_t ChatWidnowManager_GetRedBagExpiredSec(int index);
// `aliveSec` from now, 0 clearing it.
void ChatWidnowManager_SetRedBagExpiredSec(int index, int64_t aliveSec);
int64_t ChatWindowManager_GetRallyFlagExpirdSec();
void ChatWindowManager_SetRallyFlagExpirdSec(int64_t aliveSec);
// The epoch second now, on the device clock.
int64_t ChatWindowManager_NowSec();
