// The chat strip: three channel panels (world, alliance, faith) in five slots one screen width
// apart, the active channel in the middle; a swipe brings the neighbour to the middle, a tap opens
// the chat page; a new latest message slides up into its channel's panel.
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/RichText.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/ChatMarkup.h"
#include "game/ChatWindowManager.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/chat/Chat_Main/Chat_Main.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/menubar/MainMenuBar/MenuBarState.h"
#include "qorex/CChatManager.h"

#include <cmath>

using mainmenubar::bar;
using mainmenubar::find;
using mainmenubar::menuBarState;
using mainmenubar::screenSize;

namespace {

// Child tags at different levels. The select windows hang on the strip beside the channel panels;
// the message panel and both marks sit in a channel panel; the sender name, rich text holder and
// head sit in the message panel. While a line slides out, a channel panel holds both an old and a
// current message panel, told apart only by these tags.
enum : int {
    kPanelBackground = 1,
    kMessagePanel = 225,
    kOldMessagePanel = 1214,
    kSenderName = 3,
    kRichHolder = 8,
    kHead = 9,
    kRedBagMark = 10,
    kRallyMark = 11,
    kSelectWindows = 4,
};

// Slots: 1 left bound .. 3 middle .. 5 right bound.
constexpr int kSlotLeftBound = 1, kSlotMid = 3, kSlotRightBound = 5;
// Distance a line travels: the old one leaves from 0 to 65 while the new one comes from -65 to 0,
// so the two move as one block.
constexpr float kLineRise = 65;
// Each channel gets its own range of 100 tags above this base: channel 2 starts at 100200.
constexpr int kRichTextTagBase = 100000;
constexpr float kSummaryFontSize = 18;
constexpr float kSenderFontSize = 14;

// Also the bounds check for chatSlots, which is indexed by tag - 1.
bool publicChannel(int tag) {
    return tag >= CHANNEL_TAG_WORLD && tag <= CHANNEL_TAG_PARLIAMENT;
}

engine::Node* strip() {
    return UI_GetNode(bar(), EUIMainMenuBar_ChatStrip);
}

// Channel panel i, a direct child of the strip.
engine::Node* channelPanel(engine::Node* chat, int i) {
    return chat ? chat->getChildByTag(i) : nullptr;
}

// The middle slot lies at x 0. With a width of 640, slot 1 is at -1280, slot 4 at 640 and slot 5
// at 1280.
float slotX(int slot) {
    return static_cast<float>(slot - kSlotMid) * screenSize().width;
}

// The chat page may have a channel active that the strip has no panel for; the strip then shows
// the world channel.
int activeChannel() {
    const int active = Chat_Main_GetActiveChannel();
    return publicChannel(active) ? active : CHANNEL_TAG_WORLD;
}

// Puts the panels where they belong for the active channel at once, without a slide, and records
// their slots for the next swipe. With showAll false the visibility of each panel stays as it was.
void place(bool showAll) {
    engine::Node* chat = strip();
    if (!chat) return;
    const int active = activeChannel();
    for (int i = CHANNEL_TAG_WORLD; i <= CHANNEL_TAG_PARLIAMENT; ++i) {
        // Neighbours keep their order around the active channel: with tag 2 active, tags 1, 2, 3
        // take slots 2, 3, 4; with tag 1 active they take 3, 4, 5.
        const int slot = kSlotMid + (i - active);
        menuBarState().chatSlots[static_cast<size_t>(i - 1)] = slot;
        engine::Node* panel = channelPanel(chat, i);
        if (!panel) continue;
        panel->setPosition(slotX(slot), 0);
        if (showAll) panel->setVisible(true);
    }
    MainMenuBar_ShowChatSelectWindow(active);
}

// Runs once the panel bound for the middle has arrived. Until then further swipes and taps are
// ignored, and the select window still shows the previous channel.
void slideEnd() {
    menuBarState().chatSliding = false;
    MainMenuBar_ShowChatSelectWindow(activeChannel());
}

// Writes a message line into a message panel: its rich text, and the sender's name.
void writeLine(engine::Node* messagePanel, int channel, const std::string& sender,
               const std::string& summary) {
    if (auto* holder = find<engine::Widget>(messagePanel, kRichHolder)) {
        // The holder is reused when a line is rewritten, so the earlier text must go first or both
        // would be drawn over each other.
        holder->removeAllChildren();
        auto rich = engine::RichText::create();
        rich->ignoreContentAdaptWithSize(false);
        rich->setContentSize(holder->getContentSize());
        rich->setAnchorPoint({0, 0});
        rich->setPosition(0, 0);
        rich->setTouchEnabled(true);
        ChatMarkup_Push(*rich, summary, kRichTextTagBase + channel * 100, {255, 255, 255},
                        kSummaryFontSize);
        holder->addChild(rich);
    }
    if (auto* name = find<engine::Text>(messagePanel, kSenderName)) {
        name->setFontSize(kSenderFontSize);
        name->setFontName("");
        name->setString(sender);
    }
}

// Callers must have checked that latest.message is set, since it is read here without a test. The
// sender's own avatar is preferred; until its texture is ready the numbered icon stands in.
void showHead(engine::Node* messagePanel, const ChatLatestMessage& latest) {
    auto* head = find<engine::ImageView>(messagePanel, kHead);
    if (!head) return;
    head->setVisible(true);
    // Without an icon number the head keeps the picture it already has, and no avatar is asked
    // for.
    if (latest.senderIcon <= 0) return;
    const qorex::QXProperty* bag = latest.message->GetSubParam();
    const std::string& avatar = bag->GetChar("sender_avatar");
    const int64_t sender = bag->GetInt64("sender_id");
    if (!avatar.empty()) {
        // Asks for the avatar first, then looks whether its texture is there. If not, the plain
        // icon below is used, and MainMenuBar_ShowChatHeadOf can repeat this step for the user
        // later.
        Chat_Helper_GetIcon(sender, avatar);
        if (Chat_Helper_GetIconTextureReady(sender)) {
            head->loadTexture(Chat_Helper_GetIconTexture(sender), engine::TextureResType::Local);
            return;
        }
    }
    head->loadTexture(Util_GetIconImageFile(latest.senderIcon), engine::TextureResType::Plist);
}

engine::ActionPtr lineMove(engine::Vec2 to) {
    return engine::EaseAction::create(engine::MoveTo::create(kChatLineMoveSeconds, to),
                                      engine::Easing::Out, 3);
}

// Replaces a channel's line by a clone that slides in from below while the old one slides out and
// removes itself. A channel without a window or with an empty jid keeps its line.
void newLine(engine::Node* chat, int channel) {
    const ChatWindowInfo* window = ChatWindowManager_GetChatWindowInfo(channel);
    if (!window || window->jid.empty()) return;
    engine::Node* panel = channelPanel(chat, channel);
    auto* old =
        panel ? dynamic_cast<engine::Layout*>(panel->getChildByTag(kMessagePanel)) : nullptr;
    if (!old) return;
    const qorex::CChatChannel* record =
        qorex::CChatManager::GetInstance()->GetChatChannel(window->jid);
    // The old line gives up its tag before the clone takes it over, so lookups by kMessagePanel
    // find the new line even while both are on screen.
    old->setTag(kOldMessagePanel);
    std::shared_ptr<engine::Layout> line = UI_GetCloneLayout(old);
    panel->addChild(line, old->getLocalZOrder(), kMessagePanel);
    panel->setVisible(true);
    if (record) {
        const ChatLatestMessage latest = Chat_Helper_GetLatestMessageText(record);
        if (!latest.summary.empty() && latest.message) {
            writeLine(line.get(), channel, latest.senderName, latest.summary);
            showHead(line.get(), latest);
        }
    } else {
        UI_SetVisible(UI_GetNode(line.get(), kHead), false);
    }
    // The old line may still be sliding in from an earlier message. Its move is dropped, and the
    // new one starts from wherever the line stands.
    old->stopAllActions();
    old->runAction(
        engine::Sequence::create({lineMove({0, kLineRise}), engine::RemoveSelf::create()}));
    line->setPosition(0, -kLineRise);
    line->runAction(lineMove({0, 0}));
}

}  // namespace

namespace mainmenubar {

// Needs the world panel from the layout, as the other two are cloned from it. The clones are added
// before the loop so that all panels get the same starting state. The world panel starts in the
// middle with the others to its right; chatSlots is not written here but by place().
void setUpChatStrip(engine::Widget* page) {
    engine::Node* chat = UI_GetNode(page, EUIMainMenuBar_ChatStrip);
    auto* first = dynamic_cast<engine::Layout*>(channelPanel(chat, CHANNEL_TAG_WORLD));
    if (!first) return;
    for (int tag : {CHANNEL_TAG_CLUB, CHANNEL_TAG_PARLIAMENT}) {
        chat->addChild(UI_GetCloneLayout(first), -1, tag);
    }
    const float width = screenSize().width;
    for (int i = CHANNEL_TAG_WORLD; i <= CHANNEL_TAG_PARLIAMENT; ++i) {
        engine::Node* panel = channelPanel(chat, i);
        if (!panel) continue;
        panel->setVisible(true);
        UI_SetVisible(UI_GetNode(panel, kPanelBackground), true);
        if (auto* rally = find<engine::ImageView>(panel, kRallyMark)) {
            rally->loadTexture("ui_icon_Fight.png", engine::TextureResType::Plist);
            rally->setVisible(false);
        }
        UI_SetVisible(UI_GetNode(UI_GetNode(panel, kMessagePanel), kHead), false);
        UI_SetVisible(UI_GetNode(panel, kRedBagMark), false);
        panel->setPosition(static_cast<float>(i - 1) * width, 0);
    }
}

// Splits a touch by its horizontal travel: beyond kChatSwipePoints either way it is a swipe,
// otherwise a tap. A finger moving left gives a negative dx and brings the right neighbour in.
void onChatTouch(engine::Widget* sender) {
    const float dx = sender->getTouchEndPosition().x - sender->getTouchBeganPosition().x;
    if (dx < -kChatSwipePoints) {
        MainMenuBar_Chat_SlideRun(true);
        return;
    }
    if (dx > kChatSwipePoints) {
        MainMenuBar_Chat_SlideRun(false);
        return;
    }
    if (menuBarState().chatSliding) return;
    // A value of 0 means no rally is flagged. While the guide runs, the flag is left standing and
    // the page opens on the channel already active.
    if (ChatWindowManager_GetRallyFlagExpirdSec() == 0 || Gamelogic_IsGuideRunning()) {
        Chat_Main_OpenMainWindow();
        return;
    }
    // A flagged rally leads to the club channel, so that channel is made active before the page
    // opens. Flag and marks are then cleared together, and the next tap opens the page normally.
    Chat_Main_SetActiveChannel(CHANNEL_TAG_CLUB);
    Chat_Main_OpenMainWindow();
    ChatWindowManager_SetRallyFlagExpirdSec(0);
    MainManue_ShowRallyChatTips(false);
}

}  // namespace mainmenubar

// Shifts every panel by one slot. Starting from slots 3, 4, 5, a move to the left gives 2, 3, 4,
// and the second channel becomes active. The slots and the active channel change when the slide
// starts, not when it ends.
void MainMenuBar_Chat_SlideRun(bool toLeft) {
    engine::Node* chat = strip();
    if (menuBarState().chatSliding || !chat) return;
    auto& slots = menuBarState().chatSlots;
    const int edge = toLeft ? CHANNEL_TAG_PARLIAMENT : CHANNEL_TAG_WORLD;
    // The last channel in this direction is already in the middle, so there is no neighbour to
    // bring in.
    if (slots[static_cast<size_t>(edge - 1)] == kSlotMid) return;
    for (int i = CHANNEL_TAG_WORLD; i <= CHANNEL_TAG_PARLIAMENT; ++i) {
        int& slot = slots[static_cast<size_t>(i - 1)];
        if (toLeft && slot > kSlotLeftBound) --slot;
        if (!toLeft && slot < kSlotRightBound) ++slot;
        engine::Node* panel = channelPanel(chat, i);
        if (!panel) continue;
        auto moveTo = engine::MoveTo::create(m_CHAT_CHANNEL_SLIDE_TIME, {slotX(slot), 0});
        // Exactly one panel can reach the middle, so slideEnd hangs on its move alone and runs
        // once per slide.
        if (slot == kSlotMid) {
            Chat_Main_SetActiveChannel(i);
            panel->runAction(
                engine::Sequence::create({moveTo, engine::CallFunc::create(slideEnd)}));
        } else {
            panel->runAction(moveTo);
        }
    }
    menuBarState().chatSliding = true;
}

// Shows one of three select windows, each with its own row of three dots. Any tag other than world
// or club selects the third.
void MainMenuBar_ShowChatSelectWindow(int channelTag) {
    engine::Node* windows = UI_GetNode(strip(), kSelectWindows);
    if (!windows) return;
    for (int i = 1; i <= 3; ++i) UI_SetVisible(windows->getChildByTag(i), false);
    const int k = channelTag == CHANNEL_TAG_WORLD ? 1 : channelTag == CHANNEL_TAG_CLUB ? 2 : 3;
    engine::Node* shown = windows->getChildByTag(k);
    if (!shown) return;
    shown->setVisible(true);
    // Child 2 x dot is the dot's normal look and child 2 x dot - 1 its highlight. For k = 2,
    // children 2, 4 and 6 are shown together with 3, while 1 and 5 stay hidden.
    for (int dot = 1; dot <= 3; ++dot) {
        UI_SetVisible(UI_GetNode(shown, 2 * dot), true);
        UI_SetVisible(UI_GetNode(shown, 2 * dot - 1), false);
    }
    UI_SetVisible(UI_GetNode(shown, 2 * k - 1), true);
}

void MainMenuBar_RefreshActiveChatPanel() {
    place(true);
}

// Bit tag - 1 of the flag marks a channel with a new message: a flag of 5 slides new lines into
// the panels of tags 1 and 3. The panels are placed again even when no bit is set.
void MainMenuBar_ShowChatSimpleInfoPanel(int dirtyFlag) {
    engine::Node* chat = strip();
    if (!chat) return;
    for (int i = CHANNEL_TAG_WORLD; i <= CHANNEL_TAG_PARLIAMENT; ++i) {
        if ((dirtyFlag & (1 << (i - 1))) != 0) newLine(chat, i);
    }
    place(false);
}

// Redraws the head in place, without a slide, and only on lines whose latest message comes from
// this user. One user may be the latest sender in several channels, so the loop does not stop at
// the first match.
void MainMenuBar_ShowChatHeadOf(int64_t userId) {
    engine::Node* chat = strip();
    if (!chat) return;
    for (int i = CHANNEL_TAG_WORLD; i <= CHANNEL_TAG_PARLIAMENT; ++i) {
        const ChatWindowInfo* window = ChatWindowManager_GetChatWindowInfo(i);
        engine::Node* panel = channelPanel(chat, i);
        engine::Node* line = panel ? panel->getChildByTag(kMessagePanel) : nullptr;
        if (!window || window->jid.empty() || !line) continue;
        const qorex::CChatChannel* record =
            qorex::CChatManager::GetInstance()->GetChatChannel(window->jid);
        if (!record) continue;
        const ChatLatestMessage latest = Chat_Helper_GetLatestMessageText(record);
        if (latest.summary.empty() || !latest.message ||
            latest.message->GetSubParam()->GetInt64("sender_id") != userId)
            continue;
        showHead(line, latest);
    }
}

// Rewrites the current line where it stands: no clone, no slide, and the head is left alone.
void MainMenuBar_UpdateChatMenuMessageWithTranslateRes(int channelTag,
                                                       const qorex::CChatMessage* message) {
    if (!publicChannel(channelTag)) return;
    engine::Node* chat = strip();
    engine::Node* panel = channelPanel(chat, channelTag);
    engine::Node* line = panel ? panel->getChildByTag(kMessagePanel) : nullptr;
    if (!line) return;
    writeLine(line, channelTag, Chat_Helper_GetChatMessageSenderName(message),
              Chat_Helper_GetChatSimpleStr(message, true));
}

void MainManue_ShowRedBagChatTips(int channelTag, bool show) {
    UI_SetVisible(UI_GetNode(channelPanel(strip(), channelTag), kRedBagMark), show);
}

// The mark goes on or off in all three panels at once, so it can be seen whichever channel is in
// the middle.
void MainManue_ShowRallyChatTips(bool show) {
    engine::Node* chat = strip();
    for (int i = CHANNEL_TAG_WORLD; i <= CHANNEL_TAG_PARLIAMENT; ++i) {
        UI_SetVisible(UI_GetNode(channelPanel(chat, i), kRallyMark), show);
    }
}

// Gives 1 to 5, or 0 for a channel the strip does not show. During a slide this is already the
// slot the panel is moving to.
int MainMenuBar_GetChatPanelSlot(int channelTag) {
    if (!publicChannel(channelTag)) return 0;
    return menuBarState().chatSlots[static_cast<size_t>(channelTag - 1)];
}

bool MainMenuBar_IsChatChannelSliding() {
    return menuBarState().chatSliding;
}
