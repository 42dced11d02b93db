// The module `ui/Chat_Window`: the window that every chat channel shows its messages in (a
// message list above an input panel), as the chat pages use it by channel tag. It prepares,
// opens, hides and closes a window node; fills its list from the chat store a few messages a
// tick, trims it and hands every bubble that leaves it back to the bubble cache; pages in older
// messages; builds the bubbles with their taps, pop bar and translation switch; runs the input
// panel (lifted over the keyboard or the emoji panel), the emoji panel and sending with its spam
// rule.
#pragma once

#include "game/names/Chat_Window_Names.h"

namespace qorex {
class CChatMessage;
}

struct ChatWindowInfo;
struct ChatWindowHandler;

inline constexpr int kChatWindowListTouchThrough = 396;
inline constexpr int kChatWindowListCover = 214;
inline constexpr int kChatWindowInputPanel = 86;
inline constexpr int kChatWindowEditBox = 939;
inline constexpr int kChatWindowEmojiButton = 937;
inline constexpr int kChatWindowSendButton = 2088;
inline constexpr int kChatWindowTextInputButton = 634;
inline constexpr int kChatWindowInputMethodButton = 941;
inline constexpr int kChatWindowVoiceButton = 104;
inline constexpr int kChatWindowInputMethodImage = 938;
inline constexpr int kChatWindowEmojiPanel = 126;
inline constexpr int kChatWindowPopBar = 243;
inline constexpr int kChatWindowGodBackground = 305;
// The layout a window node is filled from when its page gives only the bare node.
inline constexpr const char* kChatWindowLayout = "UI/Chat_Window";

// Input-area statuses, one for all windows.
inline constexpr int g_TOUCH_PANEL_CLOSE = 0;
inline constexpr int g_TOUCH_PANEL_EMOJI = 1;
inline constexpr int g_TOUCH_PANEL_KEYBOARD = 2;
// Per-tick loader modes (kept by the chat page).
inline constexpr int g_FRAME_DO_NOTHING = 0;
inline constexpr int g_FRAME_DO_LOAD_NEW_MSG = 1;
inline constexpr int g_FRAME_DO_LOAD_HISTORY_MSG = 2;

inline constexpr int MAX_INDEX_WHILE_NEW_MSG_RECEIVED = 5;
inline constexpr int kChatListMaxBubbles = 100;
inline constexpr int kChatListFirstFill = 5;
inline constexpr int kChatListPerTick = 4;
inline constexpr int kChatHistoryPage = 20;
inline constexpr int kChatDefaultKeyboardHeight = 512;

// Scroll events of a message list.
enum class ChatListScroll { ScrollToTop, Scrolling, ScrollEnded, BounceTop };

// ---- The page (Chat_Window.cpp) -------------------------------------------------------------
// Prepares the window node of a tag once its page is open: fills a bare node from the window
// layout, wires the list, the buttons and the edit box, shows the faith channel's god
// background, hides the node.
void Chat_Window_InitUIPageInfo(int channelTag);
// Shows the window and makes the per-tick loader fill it; `force` jumps to the newest message.
// Clears the channel's red-envelope mark on the menu bar.
void Chat_Window_Open(int channelTag, bool force = false);
void Chat_Window_Hide(int channelTag);
// The private window before its page closes: unbound, input state reset, list emptied into the
// bubble cache.
void Chat_Window_Close(int channelTag);
// Trims the list to `maxBubbles` from the top, each removed bubble going to the cache.
void Chat_Window_RecycleChatBubble(engine::Node* window, int maxBubbles);
// Empties the window's list into the cache; the list's last id stays.
void Chat_Window_ClearListView(engine::Node* window);
void Chat_Window_LoadNewMsgEveryFrame(int channelTag);
void Chat_Window_LoadOldMsgEveryFrame(int channelTag);
void Chat_Window_OnScrollViewEvent(int channelTag, ChatListScroll event);
// Hands a frame that left a list to the cache under its kind; a frame of no message is dropped.
void recycleOneChatBubble(std::shared_ptr<engine::Widget> frame);
void Chat_Window_JumpToButtom(engine::Node* window);
void Chat_Window_ClearFlag();
bool Chat_Window_GetLoadHistoryFlag();
// The largest local id appended at the bottom of the list (0 for a new list).
int Chat_Window_GetListLastID(const engine::ListView* list);
// The index of the bottommost item in view, -1 when none is.
int Chat_Window_GetBottomItemInView(const engine::ListView* list);

// ---- Input panel and state (chatwindow/InputPanel.cpp) --------------------------------------
void SetInputPanelStatus(engine::Node* window, int status, bool keepPlaceHolder = false);
int GetInputPanelStatus();
void SetKeyboardAdjustPosFlag(ChatWindowInfo* info, bool flag);
bool GetKeyboardAdjustPosFlag(const ChatWindowInfo* info);
void SetEmojiPanelShowFlag(ChatWindowInfo* info, bool flag);
bool GetEmojiPanelShowFlag(const ChatWindowInfo* info);
void SetHideEmojiPanelFlag(ChatWindowInfo* info, bool flag);
bool GetHideEmojiPanelFlag(const ChatWindowInfo* info);
void SetInputPanelHeight(ChatWindowInfo* info, float height);
float GetInputPanelHeight(const ChatWindowInfo* info);
void AdjustInputPanelPos(ChatWindowInfo* info, engine::Node* window, float height, bool lift);
void CloseEmojiPanel(const ChatWindowHandler& handler);
void Chat_Window_Close_AllPopUpPanel(int channelTag);
void RefreshInputPanel(engine::Node* window);
void OnEmojiBtnTouchEvent(int channelTag);
void OnClickTxtInputEvent(int channelTag);
// "ended", "receive_kb_height" (with the keyboard's height in device pixels), "keyboard_close".
void OnEditBoxEvent(int channelTag, std::string_view event, float keyboardPixels = 0);
void OnSendBtnTouchEvent(int channelTag);

// ---- Bubbles and their actions (chatwindow/Bubbles.cpp) -------------------------------------
// The message of a bubble, found again by its channel and local id (a bubble outlives nothing
// it does not own: the channel may have let the message go).
qorex::CChatMessage* Chat_Window_FindMessage(std::string_view jid, int localId);
// Shows a message's sender line again (a send marked failed, or sent again) where it is shown.
void Chat_Window_RefreshMessage(std::string_view jid, int localId);
std::shared_ptr<engine::Widget> CreateTextChatBubble(int channelTag, engine::Node* window,
                                                     const std::string& jid,
                                                     qorex::CChatMessage* message);
std::shared_ptr<engine::Widget> CreateRedBagChatBubble(engine::Node* window, ChatWindowInfo* info,
                                                       qorex::CChatMessage* message);
void Chat_Window_OnShowActorInfo(int channelTag, bool own, qorex::CChatMessage* message,
                                 int frameTag);
void Chat_Widnow_OnTextMessageClick(int channelTag, int kind, bool own,
                                    qorex::CChatMessage* message, int frameTag);
void Chat_Window_ToggleTranslation(int channelTag, const std::string& jid,
                                   qorex::CChatMessage* message, int frameTag);
void Chat_Window_UpdateTextChatBubbleWithTranslateRes(engine::Node* window,
                                                      qorex::CChatMessage* message);
void Chat_Window_CloseActiveChatBubblePopBar(engine::Node* window);

// ---- Emoji panel (chatwindow/Emoji.cpp) -----------------------------------------------------
inline constexpr int m_EMOJI_NUM_PER_PAGE = 21;
inline constexpr int m_REAL_EMOJI_NUM_PER_PAGE = 20;
int Chat_Window_GetMaxEmojiID(std::string_view prefix);
void SetEmojiPanelVisibale(const ChatWindowHandler& handler, bool show);
void InitEmojiMainPanel(engine::Node* window, bool maySendRedBag, const std::string& jid,
                        int channelTag);
void InitEmojiBtnToOnePageView(int channelTag, engine::Node* page, std::string_view prefix,
                               int first, int last);
void OnEmojiBtnClick(int channelTag, int emoji);
void OnEmojiDeleteBtnClick(int channelTag);
void AppendEditBoxInputStr(engine::Node* window, std::string_view text);
void OnEmojiPageViewSlider(int channelTag);
