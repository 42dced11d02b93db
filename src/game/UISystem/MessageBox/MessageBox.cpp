// Message boxes over the pages "ui_messageBox" and "ui_messageBoxCost", and the ring of box
// records they share with the item box.
#include "game/UISystem/MessageBox/MessageBox.h"

#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Layout.h"
#include "engine/RichText.h"
#include "engine/Text.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "qorex/CGameLogic.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"

#include <array>
#include <string>
#include <unordered_map>
#include <utility>

namespace {

// Widget tags of the box pages.
constexpr int kTagTitle = 431;
constexpr int kTagBody = 1485;
constexpr int kTagOnePanel = EUIMessageBox_OnePanel;
constexpr int kTagTwoPanel = EUIMessageBox_TwoPanel;
constexpr int kTagMidButton = EUIMessageBox_MidButton;
constexpr int kTagMidLabel = 23;
constexpr int kTagLeftButton = EUIMessageBox_LeftButton;
constexpr int kTagLeftLabel = 1490;
constexpr int kTagRightButton = EUIMessageBox_RightButton;
constexpr int kTagRightLabel = 1488;
constexpr int kTagPriceLabel = 18;
constexpr int kTagSupportPanel = 2580;
constexpr int kTagSupportLabel = 1;

constexpr const char* kBodyFont = "font/myfont_nocn.ttf";
constexpr float kBodyFontSize = 22;
constexpr engine::Color3B kBodyColor{0x3d, 0x2f, 0x24};
constexpr const char* kGreenButtonImage = "ui_button_2.png";
constexpr const char* kCancelSound = "UI_GameMenu_Cancel.ogg";

// A button's picture together with the place it is loaded from; both are needed to put it back.
struct RightButtonLook {
    std::string image;
    engine::TextureResType type = engine::TextureResType::Local;
};

// Records are held twice, by the ring and by the page that shows them. The shared pointers let a
// page keep its box even when the ring has already reused the slot.
struct MessageBoxState {
    // Slots 1 to 10 at indices 0 to 9.
    std::array<std::shared_ptr<const MessageBoxRecord>, m_MessagesMaxLen> messages;
    // The slot filled last rather than a count of open boxes: 0 before the first box, then 1 to
    // 10.
    int messagesLen = 0;
    // The record each box page shows: a press on a page acts on its own box.
    std::unordered_map<std::string, std::shared_ptr<const MessageBoxRecord>> shown;
    // The right button's own picture per page, put back when a box that is not green refills
    // a page that showed a green one.
    std::unordered_map<std::string, RightButtonLook> rightLook;
};

script::ModuleState<MessageBoxState>& messageBoxState() {
    // Created on first use and never deleted, so it is still there when other static objects are
    // destroyed. Its content is renewed and dropped by the module registration at the end.
    static auto* s = new script::ModuleState<MessageBoxState>();
    return *s;
}

void runCallback(const MessageBoxFunc& fn, const MessageBoxParam& params) {
    // Calling an empty std::function would throw, and a button without an action is normal: the
    // cancel button of a cost box has none.
    if (fn) fn(params);
}

// The box page that holds a widget: the nearest ancestor named as one of the three pages.
engine::Node* boxPageOf(engine::Node* widget) {
    // The climb starts at the widget itself and ends at the root. A null widget, or one outside
    // the three pages, gives null, which MessageBox_CallBack treats as a press without a record.
    for (engine::Node* n = widget; n; n = n->getParent()) {
        const std::string& name = n->getName();
        if (name == kMessageBoxPage || name == kMessageBoxCostPage || name == kMessageBoxItemPage) {
            return n;
        }
    }
    return nullptr;
}

void setLabel(engine::Node* parent, int tag, std::string_view text) {
    if (engine::Text* label = UI_GetText(parent, tag)) label->setString(std::string(text));
}

engine::Node* findOrCreatePage(std::string_view name, int openAction) {
    // A page that is already open is refilled instead of stacked, so there is at most one box for
    // each page name at a time. The fill functions must therefore reset whatever an earlier box
    // changed.
    if (engine::Node* page = UI_GetPageLayerByName(name)) return page;
    engine::Node* page = UI_CreatePageLayerByFileName(name, openAction, enZorderMsgBox);
    if (!page) {
        script::log().warn("message box page {} could not be created", name);
        return nullptr;
    }
    // The right button's look is noted only here, on a page just created, because later a green
    // box may have replaced the picture.
    if (engine::Button* right = UI_GetButton(page, kTagRightButton)) {
        messageBoxState()->rightLook[std::string(name)] = {right->getNormalTexture(),
                                                           right->getNormalTextureResType()};
    }
    return page;
}

// A box shows a few lines: a longer text (often a server's) is cut on a character boundary.
constexpr size_t kMaxBoxTextBytes = 4096;

// Steps 4 to 6 of every box: an empty body with the text in it, no buttons yet, the title.
void fillBodyAndTitle(engine::Node* page, const MessageBoxRecord& record) {
    engine::Layout* body = UI_GetLayout(page, kTagBody);
    if (body) {
        // A reused page still holds the text of its last box.
        body->removeAllChildren();
        auto rich = engine::RichText::create();
        rich->pushBackElement(engine::RichElement::makeText(
            1, kBodyColor, 255, std::string(engine::text::cutUtf8(record.info, kMaxBoxTextBytes)),
            kBodyFont, kBodyFontSize));
        // With the automatic size off, the text wraps at the width set in the next line, which is
        // the panel's.
        rich->ignoreContentAdaptWithSize(false);
        rich->setContentSize(body->getContentSize());
        // Without touch the links in the text could not be tapped.
        rich->setTouchEnabled(true);
        // The core routes link taps to the hyperlink commands.
        if (qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance())
            logic->SetRichtextHyperlinkTouchCallBack(rich.get());
        // Lays the text out now instead of at the next draw; the size read below would not be
        // right before this.
        rich->formatText();
        // The lines, as wrapped in the panel's width, stand in the panel's middle: the box
        // shrinks onto them.
        const engine::Size panel = body->getContentSize();
        const engine::Size laidOut = rich->getVirtualRendererSize();
        rich->setContentSize(laidOut);
        rich->setAnchorPoint({0, 0});
        // With the anchor at the lower left corner, half of the free space on each axis centres
        // the text: 300 by 60 in a panel of 400 by 200 stands at (50, 70).
        rich->setPosition((panel.width - laidOut.width) / 2, (panel.height - laidOut.height) / 2);
        body->addChild(rich);
    }
    // Both panels are hidden because the page may come from a box of the other type. The caller
    // then shows the one it needs.
    if (engine::Node* one = UI_GetLayout(page, kTagOnePanel)) one->setVisible(false);
    if (engine::Node* two = UI_GetLayout(page, kTagTwoPanel)) two->setVisible(false);
    setLabel(page, kTagTitle, engine::text::cutUtf8(record.title, kMaxBoxTextBytes));
}

void bindButton(engine::Button* button) {
    // All buttons share one handler, which finds the box through the page and the action through
    // the button's tag. A button therefore needs its own tag but no data of its own.
    if (button) button->addTouchEventListener(MessageBox_CallBack);
}

// The two-button panel: labels, handlers, the cancel sound on the left.
engine::Button* showTwoButtons(engine::Node* page, const MessageBoxRecord& record) {
    engine::Layout* two = UI_GetLayout(page, kTagTwoPanel);
    // Without the panel the result is null, and so it is when the right button is missing. The
    // caller gets that button back to add its picture or price.
    if (!two) return nullptr;
    two->setVisible(true);
    engine::Button* left = UI_GetButton(two, kTagLeftButton);
    engine::Button* right = UI_GetButton(two, kTagRightButton);
    setLabel(left, kTagLeftLabel, record.leftStr);
    setLabel(right, kTagRightLabel, record.rightStr);
    bindButton(left);
    bindButton(right);
    if (left) left->setClickSound(kCancelSound);
    return right;
}

void closeBoxPage(std::string_view name) {
    UI_ClosePageLayerByName(name);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The ring

int MessageBox_GetID() {
    // Each call moves the ring on, so this is no plain getter. From 0 it gives 1, and after 10 the
    // count reaches 11 and wraps to 1; the result is always a valid slot.
    int& len = messageBoxState()->messagesLen;
    len += 1;
    if (len > m_MessagesMaxLen) len = 1;
    return len;
}

int MessageBox_GetMessagesLen() {
    return messageBoxState()->messagesLen;
}

void MessageBox_StepBack() {
    int& len = messageBoxState()->messagesLen;
    // Stops at 0 and does not wrap back to 10. The next box then takes the slot that was just
    // given up.
    if (len > 0) len -= 1;
}

const MessageBoxRecord* MessageBox_GetRecord(int slot) {
    // Slots count from 1. An unused slot gives null as well. The pointer is borrowed: it can end
    // when the slot is filled again, so do not keep it.
    if (slot < 1 || slot > m_MessagesMaxLen) return nullptr;
    return messageBoxState()->messages[slot - 1].get();
}

// Takes the next slot and replaces what is there: with ten boxes stored from slot 1 and none
// closed, the eleventh overwrites the first. The returned pointer goes on to the page, which keeps
// the box alive from then on.
std::shared_ptr<const MessageBoxRecord> MessageBox_StoreRecord(MessageBoxRecord record) {
    const int slot = MessageBox_GetID();
    auto stored = std::make_shared<const MessageBoxRecord>(std::move(record));
    messageBoxState()->messages[slot - 1] = stored;
    return stored;
}

void MessageBox_SetPageRecord(std::string_view pageName,
                              std::shared_ptr<const MessageBoxRecord> record) {
    auto& shown = messageBoxState()->shown;
    auto it = shown.find(std::string(pageName));
    // A box whose page is filled again goes unanswered.
    if (it != shown.end() && it->second != record)
        script::log().info("message box closes: \"{}\"", it->second->title);
    // A null record takes the page's entry away instead of storing null. The map therefore never
    // holds an empty pointer, and the title above can be read without a test.
    if (!record) {
        if (it != shown.end()) shown.erase(it);
        return;
    }
    script::log().info("message box opens: {}", MessageBox_Describe(*record));
    shown[std::string(pageName)] = std::move(record);
}

const MessageBoxRecord* MessageBox_GetShown() {
    const auto& shown = messageBoxState()->shown;
    // With several boxes open the plain page goes first, then the cost page, then the item page.
    // The page itself must still exist, since an entry can stay in the map after its page was
    // closed some other way.
    for (std::string_view page : {kMessageBoxPage, kMessageBoxCostPage, kMessageBoxItemPage}) {
        auto it = shown.find(std::string(page));
        if (it != shown.end() && UI_GetPageLayerByName(page)) return it->second.get();
    }
    return nullptr;
}

std::string MessageBox_Describe(const MessageBoxRecord& record) {
    // A line of the log: the text's line breaks shown as " / ", a long text cut.
    constexpr size_t kMaxLoggedBytes = 200;
    // The text is cut before the line breaks are replaced, so the logged text can be a little
    // longer than the limit.
    std::string info(engine::text::cutUtf8(record.info, kMaxLoggedBytes));
    // The search goes on from the place just replaced. The inserted text has no line break in it,
    // so the loop moves forward and ends.
    for (size_t at = info.find('\n'); at != std::string::npos; at = info.find('\n', at))
        info.replace(at, 1, " / ");
    std::string buttons;
    if (record.Type == MessageBoxType_One) {
        buttons = "\"" + record.midStr + "\"";
    } else if (record.Type == MessageBoxType_Two) {
        buttons = "\"" + record.leftStr + "\" | \"" + record.rightStr + "\"";
    } else {
        buttons = "item " + std::to_string(record.itemID);
    }
    return "\"" + record.title + "\": \"" + info + "\" [" + buttons + "]";
}

// ---------------------------------------------------------------------------------------------
// Filling the pages

void MessageBox_Create(std::shared_ptr<const MessageBoxRecord> record) {
    if (!record) return;
    // The page comes first: if it cannot be created, the record stays in the ring but is not noted
    // as shown, and no box is logged as open.
    engine::Node* page = findOrCreatePage(kMessageBoxPage, EUIOpenAction_Enlarge);
    if (!page) return;
    MessageBox_SetPageRecord(kMessageBoxPage, record);
    fillBodyAndTitle(page, *record);

    // The panel is switched both ways, because a reused page may still show it from a box that
    // offered support.
    if (engine::Layout* support = UI_GetLayout(page, kTagSupportPanel)) {
        if (record->helpShift) {
            support->setVisible(true);
            setLabel(support, kTagSupportLabel, GetGameTextChar("LC_COMMON_Mod_3"));
            support->addTouchEventListener([](engine::Widget*, engine::TouchEventType type) {
                if (type != engine::TouchEventType::Ended) return;
                // The support service's screen; the box stays open.
                Util_HelpshiftWhenDisconnect();
            });
        } else {
            support->setVisible(false);
        }
    }

    // fillBodyAndTitle has hidden both panels, so exactly the one for this type appears. A record
    // of another type would show no buttons here.
    if (record->Type == MessageBoxType_One) {
        if (engine::Layout* one = UI_GetLayout(page, kTagOnePanel)) {
            one->setVisible(true);
            engine::Button* mid = UI_GetButton(one, kTagMidButton);
            setLabel(mid, kTagMidLabel, record->midStr);
            bindButton(mid);
        }
    } else if (record->Type == MessageBoxType_Two) {
        engine::Button* right = showTwoButtons(page, *record);
        if (right) {
            // The picture is set for both cases: a reused page may still have the green one.
            // Without a remembered look the button keeps what it has.
            if (record->rightBtnIsGreen) {
                right->loadTextureNormal(kGreenButtonImage, engine::TextureResType::Plist);
            } else {
                auto it = messageBoxState()->rightLook.find(std::string(kMessageBoxPage));
                if (it != messageBoxState()->rightLook.end()) {
                    right->loadTextureNormal(it->second.image, it->second.type);
                }
            }
        }
    }
}

void MessageBox_CreateCost(std::shared_ptr<const MessageBoxRecord> record) {
    if (!record) return;
    engine::Node* page = findOrCreatePage(kMessageBoxCostPage, EUIOpenAction_FadeIn);
    if (!page) return;
    MessageBox_SetPageRecord(kMessageBoxCostPage, record);
    fillBodyAndTitle(page, *record);
    // The cost page takes no green picture, so rightBtnIsGreen has no effect here and nothing
    // needs to be put back.
    engine::Button* right = showTwoButtons(page, *record);
    // The long form: a price is never shortened.
    setLabel(right, kTagPriceLabel,
             GetFormatNumberString(static_cast<double>(record->Cost), false));
}

// ---------------------------------------------------------------------------------------------
// Public creators

namespace {

// Builds the record without showing it. Texts are copied, so the caller's views need to last only
// for the call; the callback and its parameters are moved in.
MessageBoxRecord oneRecord(std::string_view info, std::string_view title, std::string_view midStr,
                           MessageBoxFunc midFun, MessageBoxParam midParams, bool helpShift) {
    MessageBoxRecord r;
    r.Type = MessageBoxType_One;
    r.info = info;
    r.title = title;
    r.midStr = midStr;
    r.midFun = std::move(midFun);
    r.midParams = std::move(midParams);
    r.helpShift = helpShift;
    return r;
}

// The two-button counterpart of oneRecord. The cost box uses it too and sets the price afterwards.
MessageBoxRecord twoRecord(std::string_view info, std::string_view title, std::string_view leftStr,
                           MessageBoxFunc leftFun, MessageBoxParam leftParams,
                           std::string_view rightStr, MessageBoxFunc rightFun,
                           MessageBoxParam rightParams, bool rightBtnIsGreen, bool helpShift) {
    MessageBoxRecord r;
    r.Type = MessageBoxType_Two;
    r.info = info;
    r.title = title;
    r.leftStr = leftStr;
    r.leftFun = std::move(leftFun);
    r.leftParams = std::move(leftParams);
    r.rightStr = rightStr;
    r.rightFun = std::move(rightFun);
    r.rightParams = std::move(rightParams);
    r.rightBtnIsGreen = rightBtnIsGreen;
    r.helpShift = helpShift;
    return r;
}

}  // namespace

void MessageBox_CreateOne(std::string_view info, std::string_view title, std::string_view midStr,
                          MessageBoxFunc midFun, MessageBoxParam midParams) {
    // The record is stored in the ring first and then shown, as in the other creators. The last
    // argument of oneRecord is the support panel, which is off here and on in the variant below.
    MessageBox_Create(MessageBox_StoreRecord(
        oneRecord(info, title, midStr, std::move(midFun), std::move(midParams), false)));
}

void MessageBox_CreateOneWithHelpShift(std::string_view info, std::string_view title,
                                       std::string_view midStr, MessageBoxFunc midFun,
                                       MessageBoxParam midParams) {
    MessageBox_Create(MessageBox_StoreRecord(
        oneRecord(info, title, midStr, std::move(midFun), std::move(midParams), true)));
}

void MessageBox_CreateTwo(std::string_view info, std::string_view title, std::string_view leftStr,
                          MessageBoxFunc leftFun, MessageBoxParam leftParams,
                          std::string_view rightStr, MessageBoxFunc rightFun,
                          MessageBoxParam rightParams, bool rightBtnIsGreen) {
    MessageBox_Create(MessageBox_StoreRecord(
        twoRecord(info, title, leftStr, std::move(leftFun), std::move(leftParams), rightStr,
                  std::move(rightFun), std::move(rightParams), rightBtnIsGreen, false)));
}

void MessageBox_CreateTwoWithHelpShift(std::string_view info, std::string_view title,
                                       std::string_view leftStr, MessageBoxFunc leftFun,
                                       MessageBoxParam leftParams, std::string_view rightStr,
                                       MessageBoxFunc rightFun, MessageBoxParam rightParams,
                                       bool rightBtnIsGreen) {
    MessageBox_Create(MessageBox_StoreRecord(
        twoRecord(info, title, leftStr, std::move(leftFun), std::move(leftParams), rightStr,
                  std::move(rightFun), std::move(rightParams), rightBtnIsGreen, true)));
}

void MessageBoxCost_Create(std::string_view info, std::string_view title, std::string_view rightStr,
                           MessageBoxFunc rightFun, MessageBoxParam rightParams,
                           int64_t costDiamond) {
    // The left button gets the cancel text and no callback, so pressing it just closes the box.
    MessageBoxRecord r =
        twoRecord(info, title, GetGameTextChar("LC_COMMON_Cancel"), {}, {}, rightStr,
                  std::move(rightFun), std::move(rightParams), false, false);
    // The cost serves the price label alone. The box compares it with no balance and takes nothing
    // off; that is left to the right button's callback.
    r.Cost = costDiamond;
    MessageBox_CreateCost(MessageBox_StoreRecord(std::move(r)));
}

// ---------------------------------------------------------------------------------------------
// The button handler

void MessageBox_CallBack(engine::Widget* sender, engine::TouchEventType type) {
    // A touch reports several phases. Acting on the last one alone keeps a single press from
    // running the callback more than once, and a touch that is cancelled does nothing.
    if (type != engine::TouchEventType::Ended) return;
    engine::Node* page = boxPageOf(sender);
    std::shared_ptr<const MessageBoxRecord> record;
    std::string pageName;
    if (page) {
        pageName = page->getName();
        auto it = messageBoxState()->shown.find(pageName);
        if (it != messageBoxState()->shown.end()) {
            // From here the local pointer owns the record together with the ring. It must last
            // through the callback, which may open new boxes and so overwrite the ring's slot
            // while its own function is still running.
            record = std::move(it->second);
            // Taken off the page before the callback runs, so the box acts once however often
            // it is pressed, and a callback that fills the page again is seen below.
            messageBoxState()->shown.erase(it);
        }
    }
    if (record) {
        const int tag = sender ? sender->getTag() : engine::kInvalidTag;
        // This label is for the log alone. A tag that is neither left nor right is logged with the
        // middle text, even if the switch below then finds no callback for it.
        const std::string label = record->Type == MessageBoxType_Item ? std::string("confirm")
                                  : tag == kTagLeftButton             ? record->leftStr
                                  : tag == kTagRightButton            ? record->rightStr
                                                                      : record->midStr;
        script::log().info("message box closes: \"{}\" by its \"{}\" button", record->title, label);
        // An item box has one action, so it confirms without a look at the tag; the other types
        // choose by the button pressed.
        if (record->Type == MessageBoxType_Item) {
            runCallback(record->confirmFun, record->params);
        } else {
            switch (sender ? sender->getTag() : engine::kInvalidTag) {
                case kTagLeftButton:
                    runCallback(record->leftFun, record->leftParams);
                    break;
                case kTagRightButton:
                    runCallback(record->rightFun, record->rightParams);
                    break;
                case kTagMidButton:
                    runCallback(record->midFun, record->midParams);
                    break;
                // An unknown tag runs nothing, but the page still closes below, since its record
                // has already been taken off.
                default:
                    break;
            }
        }
        // The pressed box's own page closes, unless its callback has put a new box on it.
        if (!messageBoxState()->shown.count(pageName)) closeBoxPage(pageName);
    } else {
        // No record belongs to the press: the sender is outside the box pages, or its page has
        // already been answered. All three pages close and no callback runs. Entries of the other
        // pages stay in the map, which is why MessageBox_GetShown also looks for the page.
        closeBoxPage(kMessageBoxPage);
        closeBoxPage(kMessageBoxCostPage);
        closeBoxPage(kMessageBoxItemPage);
    }

    // Runs after either branch, and after the callback. If box 3 is pressed and its callback opens
    // a box in slot 4, the count goes back to 3 and the next box is stored in slot 4 again. The
    // open box still works, because its page holds the record itself.
    MessageBox_StepBack();
}

namespace {
// Loading the module starts with an empty ring and no shown boxes; the last function drops the
// state, and with it the callbacks held in the records.
script::ModuleRegistrar messageBoxModule({"UISystem/MessageBox",
                                          {},
                                          [] { messageBoxState().reset(); },
                                          [] { messageBoxState().drop(); }});
}  // namespace
