// The emoji panel under a chat window's input box: built once per window with pages of 20 emoji
// and a delete button, page dots kept in step with the page view, and the edits an emoji or the
// delete button makes to the input box.
#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/ChatWindowManager.h"
#include "game/ui/chat/Chat_RedBag.h"
#include "game/ui/chat/Chat_Window/Chat_Window.h"
#include "game/ui/chat/Chat_Window/WindowState.h"
#include "qorex/CChatManager.h"
#include "qorex/CQXUtils.h"
#include "script/Registry.h"

#include <algorithm>

using chatwindow::find;

namespace {

// Builds the emoji pages on first show and later turns presses into edits of the input box's text.
// SetEmojiPanelVisibale is the way in: its first show runs InitEmojiMainPanel, which clones a page
// template and a dot template and has InitEmojiBtnToOnePageView fill each page. The handlers keep
// only the window's tag and look the window up again on each event, so a window that is gone makes
// them do nothing. Dots and pages are matched by number from 1, which the slider handler relies on
// when it repaints the dots.
constexpr int kPageView = 1916;
constexpr int kPageTemplate = 1917;
constexpr int kDotStrip = 238;
constexpr int kDotTemplate = 239;
constexpr const char* kEmojiSet = "emoji";

engine::EditBox* editBox(const engine::Node* window) {
    return find<engine::EditBox>(UI_GetNode(window, kChatWindowInputPanel), kChatWindowEditBox);
}

engine::Node* windowNode(int tag) {
    ChatWindowHandler h;
    return ChatWindowManager_GetChatWindowHandler(tag, h) ? h.ptrUINode : nullptr;
}

void dot(engine::ImageView* image, bool current) {
    image->loadTexture(current ? "ui_sign_spot2.png" : "ui_sign_spot1.png",
                       engine::TextureResType::Plist);
}

}  // namespace

// A prefix other than the one known set has 0 emoji, which InitEmojiMainPanel would turn into no
// pages and no dots.
int Chat_Window_GetMaxEmojiID(std::string_view prefix) {
    return prefix == kEmojiSet ? kChatEmojiCount : 0;
}

void SetEmojiPanelVisibale(const ChatWindowHandler& h, bool show) {
    auto* panel = find<engine::Widget>(h.ptrUINode, kChatWindowEmojiPanel);
    if (!h.ptrInfo || !panel) return;
    // Only a public window can offer the red envelope send area: it needs a bound room, a non-zero
    // window index, or a chat channel found for its jid. For other window types maySend stays
    // false.
    const bool isPublic = h.ptrInfo->windowType == qorex::CHANNEL_TYPE_PUBLIC;
    const bool maySend = isPublic && (!h.ptrInfo->jid.empty() || h.ptrInfo->windowIndex != 0 ||
                                      Chat_Helper_GetChatChannel(h.ptrInfo->jid));
    // The pages are built once per window, on the first show. That build also sets up the send
    // area, so the branch below is needed only for later shows.
    if (show && !h.ptrInfo->bEmojiPanelInit) {
        InitEmojiMainPanel(h.ptrUINode, maySend, h.ptrInfo->jid, h.ptrInfo->windowIndex);
        h.ptrInfo->bEmojiPanelInit = true;
    } else if (show && isPublic) {
        // The tab may be bound to another room since (a new alliance or god within the login):
        // the send area offers the room bound now.
        byname::Chat_Window_InitRedBagSendArea(h.ptrUINode, maySend, h.ptrInfo->jid);
    }
    if (show && isPublic) byname::RefreshRedBagCostInfo(h.ptrUINode);
    // AdjustInputPanelPos hides this panel whenever it moves the input area, so a caller that
    // lifts the input must do so before showing the panel here.
    panel->setVisible(show);
    SetEmojiPanelShowFlag(h.ptrInfo, show);
}

void InitEmojiMainPanel(engine::Node* window, bool maySend, const std::string& jid, int tag) {
    auto* panel = find<engine::Widget>(window, kChatWindowEmojiPanel);
    if (!window || !panel || tag == 0) return;
    panel->setPosition(0, 0);
    // Done before the page view is looked up, so the send area is set up even in a layout without
    // emoji pages.
    byname::Chat_Window_InitRedBagSendArea(window, maySend, jid);
    auto* pages = find<engine::PageView>(panel, kPageView);
    auto* model = find<engine::Layout>(panel, kPageTemplate);
    auto* strip = UI_GetNode(panel, kDotStrip);
    auto* dotModel = find<engine::ImageView>(window, kDotTemplate);
    if (!pages || !model) return;
    model->setVisible(false);
    const int count = Chat_Window_GetMaxEmojiID(kEmojiSet);
    // Rounds up so that a partly filled last page still counts: with 20 per page, 45 emoji give
    // (45 + 19) / 20 = 3 pages, and 40 give exactly 2.
    const int pageCount = (count + m_REAL_EMOJI_NUM_PER_PAGE - 1) / m_REAL_EMOJI_NUM_PER_PAGE;
    for (int i = 1; i <= pageCount; ++i) {
        auto page = UI_GetCloneLayout(model);
        page->setTag(i);
        InitEmojiBtnToOnePageView(tag, page.get(), kEmojiSet,
                                  (i - 1) * m_REAL_EMOJI_NUM_PER_PAGE + 1,
                                  std::min(i * m_REAL_EMOJI_NUM_PER_PAGE, count));
        pages->addPage(std::move(page));
    }
    pages->setCustomScrollThreshold(40.0f);
    // Captures the tag by value, not the node, since the listener runs long after this call has
    // returned.
    pages->addEventListener([tag](engine::PageView*) { OnEmojiPageViewSlider(tag); });
    // Without a strip or a dot template the pages still work; only the dots are left out.
    if (!strip || !dotModel) return;
    const float gap = dotModel->getContentSize().width * 2;
    const engine::Size area = strip->getContentSize();
    // Centres the row of dots on the strip. With a strip 400 wide, dots 10 wide and 3 pages, gap
    // is 20 and left is 200 - 20 = 180, so the dots stand at 180, 200 and 220.
    const float left = area.width / 2 - gap * static_cast<float>(pageCount - 1) / 2;
    for (int i = 1; i <= pageCount; ++i) {
        auto d = UI_GetCloneImageView(dotModel);
        d->setVisible(true);
        // The tag is the page number from 1; OnEmojiPageViewSlider finds the dots by it.
        d->setTag(i);
        dot(d.get(), i == 1);
        d->setPosition(left + gap * static_cast<float>(i - 1), area.height / 2);
        strip->addChild(std::move(d));
    }
}

void InitEmojiBtnToOnePageView(int tag, engine::Node* page, std::string_view prefix, int first,
                               int last) {
    if (!page) return;
    // First pass: wires the last slot as the delete button and hides the others. The second pass
    // shows only the slots that get an emoji, so a short last page has no stray buttons.
    for (int slot = 1; slot <= m_EMOJI_NUM_PER_PAGE; ++slot) {
        auto* button = find<engine::Button>(page, slot);
        if (!button) return;
        if (slot == m_EMOJI_NUM_PER_PAGE) {
            UI_OnRelease(button, [tag] { OnEmojiDeleteBtnClick(tag); });
        } else {
            button->setVisible(false);
            button->setEnabled(false);
        }
    }
    for (int j = first; j <= last; ++j) {
        // Maps an emoji number to its slot on the page, counted from 1. With 20 per page, 21 goes
        // to slot 1 and 40 to slot 20, as the remainder 0 stands for the last emoji slot.
        const int slot = j % m_REAL_EMOJI_NUM_PER_PAGE == 0 ? m_REAL_EMOJI_NUM_PER_PAGE
                                                            : j % m_REAL_EMOJI_NUM_PER_PAGE;
        auto* button = find<engine::Button>(page, slot);
        if (!button) return;
        // The button carries its emoji number, which the release handler below reads back from the
        // widget.
        button->setUserInt(j);
        button->loadTextureNormal(std::string(prefix) + "_" + std::to_string(j) + ".png",
                                  engine::TextureResType::Plist);
        UI_OnRelease(button, [tag](engine::Widget* w) { OnEmojiBtnClick(tag, w->getUserInt()); });
        button->setVisible(true);
        button->setEnabled(true);
    }
}

// Emoji 21 enters the text as "<21>", so the input box holds plain text and no image.
void OnEmojiBtnClick(int tag, int emoji) {
    if (engine::Node* window = windowNode(tag))
        AppendEditBoxInputStr(window, "<" + std::to_string(emoji) + ">");
}

void OnEmojiDeleteBtnClick(int tag) {
    if (engine::EditBox* box = editBox(windowNode(tag)))
        box->setText(qorex::CQXUtils::BackupUtf8String(box->getText()));
}

// Adds at the end of the text, wherever the cursor stands.
void AppendEditBoxInputStr(engine::Node* window, std::string_view text) {
    if (engine::EditBox* box = editBox(window)) box->setText(box->getText() + std::string(text));
}

void OnEmojiPageViewSlider(int tag) {
    engine::Node* window = windowNode(tag);
    engine::Node* panel = window ? UI_GetNode(window, kChatWindowEmojiPanel) : nullptr;
    auto* pages = find<engine::PageView>(panel, kPageView);
    engine::Node* strip = panel ? UI_GetNode(panel, kDotStrip) : nullptr;
    if (!pages || !strip) return;
    // The page view counts from 0 and the dot tags from 1.
    const int current = pages->getCurrentPageIndex() + 1;
    const int n = static_cast<int>(strip->getChildrenCount());
    for (int i = 1; i <= n; ++i)
        if (auto* d = dynamic_cast<engine::ImageView*>(strip->getChildByTag(i)))
            dot(d, i == current);
}
