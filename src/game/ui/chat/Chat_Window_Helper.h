// The module `ui/Chat_Window_Helper`: the widget of one chat message in a window's list. It hands
// out bubble frames by kind (recycled from the chat store's cache, or cloned from the window
// layout's hidden templates), picks the own or the other sender's sub-bubble, fills the sender
// line, lays the message's rich text out and sizes the bubble around it, and switches a bubble
// between the untranslated text and the translation.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Node;
class Widget;
class Text;
class ImageView;
class Button;
class Layout;
class TextBMFont;
}  // namespace engine

namespace qorex {
class CChatMessage;
}

// Templates under a window node, one per frame kind.
inline constexpr int kChatBubbleTemplateNormal = 781;
inline constexpr int kChatBubbleTemplatePresident = 312;
inline constexpr int kChatBubbleTemplateRedBag = 927;
// Sub-bubbles: others' and own, in text frames and in red-envelope frames.
inline constexpr int kChatSubBubbleOther = 121;
inline constexpr int kChatSubBubbleOwn = 122;
inline constexpr int kChatRedBagBubbleOther = 95;
inline constexpr int kChatRedBagBubbleOwn = 105;
// The first rich-text element tag of the module; each rich text takes the next one.
inline constexpr int DEFUALT_BUBBLE_TAG = 10000;

// The widgets of one sub-bubble; an absent widget stays null.
struct UIBubbleWidgetTable {
    engine::Text* txtTimeNode = nullptr;          // 3
    engine::Text* txtNameNode = nullptr;          // 2
    engine::ImageView* imageHeadNode = nullptr;   // 1
    engine::ImageView* imageBackgroud = nullptr;  // 7
    engine::ImageView* imageTrans = nullptr;      // 94, spinner
    engine::ImageView* imageConvert = nullptr;    // 155
    engine::Button* buttonTrans = nullptr;        // 4
    engine::Button* buttonIcon = nullptr;         // 5
    engine::Layout* panelRich = nullptr;          // 6
    engine::Button* buttonTop = nullptr;          // 174
    engine::Widget* boubleNode = nullptr;
    engine::Widget* bounderNode = nullptr;
    engine::ImageView* imgGod = nullptr;   // 100
    engine::ImageView* imgVip = nullptr;   // 102 under the head
    engine::TextBMFont* txtVip = nullptr;  // 101 under the head
};

struct ChatBubble {
    engine::Widget* frame = nullptr;
    engine::Widget* bubble = nullptr;
    explicit operator bool() const { return frame && bubble; }
};

// The frame kind of a message: red envelope, the president's ordinary text, or any other.
int Chat_Window_Helper_FrameKind(const qorex::CChatMessage* message);
// A frame of that kind: from the cache, else a clone of the window's template (kept alive by
// its owner). Null without a template.
std::shared_ptr<engine::Widget> Chat_Window_Helper_GetChatBubbleTemplate(engine::Node* window,
                                                                         int kind);
// A frame for a new message, tagged with its local id and carrying its frame kind as its user
// integer; `frame` holds the only strong reference until the caller adds it to a list.
struct NewChatBubble {
    std::shared_ptr<engine::Widget> frame;
    engine::Widget* bubble = nullptr;
    explicit operator bool() const { return frame && bubble; }
};
NewChatBubble Chat_Window_Helper_GetChatBubbleNode(engine::Node* window, int kind, bool own,
                                                   const qorex::CChatMessage* message);
// The sub-bubble again in a frame already in a list; empty for a body type without a row.
ChatBubble Chat_Window_Helper_GetChatBubble(engine::Widget* frame, int bodyType, bool own);
bool Chat_Window_Helper_GetUIBubbleWidgetTable(engine::Widget* frame, engine::Widget* bubble,
                                               UIBubbleWidgetTable& out);
void Chat_Window_Helper_SetUIBubbleSenderInfo(const UIBubbleWidgetTable& w,
                                              const qorex::CChatMessage* message);
void Chat_Window_Helper_SetUIBubbleRichText(const UIBubbleWidgetTable& w, std::string_view markup,
                                            const qorex::CChatMessage* message);
void Chat_Window_Helper_UpdateChatBubbleTextInfo(engine::Node* window, const UIBubbleWidgetTable& w,
                                                 qorex::CChatMessage* message, bool translation);
// The next rich-text element tag (10001 first).
int Chat_Window_Helper_AllocBubbleRichTxtTag();
