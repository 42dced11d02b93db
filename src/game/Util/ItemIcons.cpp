// Item icons on their grade backgrounds, portrait pictures, and the item description bubble and
// page.
#include "game/Util/Util.h"

#include "game/Enum/DataFileType.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/ExtraState.h"

#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/RichText.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"

#include <algorithm>
#include <array>

namespace {

// The template every icon is cloned from: the grade background under the picture.
constexpr std::string_view kIconTemplateLayout = "UI/ItemIcon";
constexpr int kTemplateBackgroundTag = 1;
constexpr int kTemplatePictureTag = 2;

// Indexed by grade minus one, and the array's size is also the upper bound of the grade check in
// Util_CreateItemIcon, so appending an entry widens the accepted range.
constexpr std::array<std::string_view, 6> kGradeBackgrounds = {
    "ui_icon_BG_Gray.png",   "ui_icon_BG_Green.png",  "ui_icon_BG_Blue.png",
    "ui_icon_BG_Purple.png", "ui_icon_BG_Golden.png", "ui_icon_BG_Red.png",
};

// The page is opened and closed by this same name, so closeOnTouchEnd must be given the constant
// the page was created with.
constexpr std::string_view kItemInfoPage = "UI/item_info";
constexpr int kItemInfoCloseTag = 258;
constexpr int kItemInfoBackgroundTag = 213;
constexpr int kItemInfoLabelTag = 90;
// The width the description wraps at (the label's in the layout; the label then takes the text's).
constexpr float kItemInfoTextWidth = 300;
constexpr const char* kInfoFont = "font/myfont_nocn.ttf";
constexpr float kInfoFontSize = 22;
// How far the bubble keeps from the node and from the screen's edges.
constexpr float kBubbleShiftLeft = 15;
constexpr float kBubbleAboveNode = 30;
constexpr float kBubbleSideMargin = 30;
constexpr float kBubbleTopMargin = 20;

constexpr std::string_view kDescriptionPage = "UI/simple_info";
constexpr int kDescriptionBackTag = 258;
constexpr int kDescriptionTitleTag = 83;
constexpr int kDescriptionTextTag = 84;
constexpr int kDescriptionListTag = 10;
constexpr float kDescriptionTextPadding = 10;  // 5 above and 5 below

// Does nothing when the tag is missing or its node is not a widget; the page then opens without
// this way to close it.
void closeOnTouchEnd(engine::Node* page, int tag, std::string_view pageName) {
    auto* button = dynamic_cast<engine::Widget*>(UI_GetNode(page, tag));
    if (!button) return;
    // The listener runs after this call has returned, so it keeps its own string copy of the name;
    // the view's characters need not live that long.
    button->addTouchEventListener(
        [name = std::string(pageName)](engine::Widget*, engine::TouchEventType type) {
            // Touch events other than Ended are ignored, so pressing down alone does not close the
            // page.
            if (type == engine::TouchEventType::Ended) UI_ClosePageLayerByName(name);
        });
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Item icons

void Util_InitItemIconWidget() {
    // A reference into the shared state, so the assignment below stores the template there. A
    // failed load leaves it null and the next call tries again.
    std::shared_ptr<engine::Widget>& kept = game::util::extraState().iconTemplate;
    if (!kept) kept = UI_CreatePageLayer(kIconTemplateLayout, false);
}

// Lends the template without passing on ownership, loading it on first use; nullptr when the
// layout cannot be created.
engine::Widget* Util_GetItemIconWidget() {
    Util_InitItemIconWidget();
    return game::util::extraState().iconTemplate.get();
}

// Returns nullptr for an empty picture name, a missing template or a template without a picture
// child. The background child is optional.
std::shared_ptr<engine::Widget> Util_CreateItemIcon(std::string_view picture, int grade,
                                                    float width, float height, bool grey) {
    if (picture.empty()) return nullptr;
    const engine::Widget* iconTemplate = Util_GetItemIconWidget();
    if (!iconTemplate) return nullptr;
    // Textures, grey state and size are set on a clone, so the shared template stays unchanged for
    // the next icon.
    std::shared_ptr<engine::Widget> icon = iconTemplate->cloneAs<engine::Widget>();
    if (!icon) return nullptr;
    engine::ImageView* image = UI_GetImageView(icon.get(), kTemplatePictureTag);
    engine::ImageView* background = UI_GetImageView(icon.get(), kTemplateBackgroundTag);
    if (!image) return nullptr;

    image->loadTexture(std::string(picture), engine::TextureResType::Plist);
    if (background) {
        // Grade 3 reads index 2, the blue background; grades 0 and 7 fall outside 1 to 6 and hide
        // the background instead of reading past the array.
        if (grade >= 1 && grade <= static_cast<int>(kGradeBackgrounds.size())) {
            background->loadTexture(std::string(kGradeBackgrounds[static_cast<size_t>(grade - 1)]),
                                    engine::TextureResType::Plist);
            background->setVisible(true);
        } else {
            background->setVisible(false);
        }
        background->setGray(grey);
    }
    image->setGray(grey);

    // Both sides must be positive: 80 by 0 keeps the template's size. Otherwise the picture,
    // background and root get the same size, so that they stay aligned.
    if (width > 0 && height > 0) {
        const engine::Size size{width, height};
        image->setContentSize(size);
        if (background) background->setContentSize(size);
        icon->setContentSize(size);
    }
    return icon;
}

void Util_SetIconInWidget(engine::Widget* widget, std::string_view picture, int grade, bool grey) {
    // An empty picture name leaves the widget as it is, including an icon set earlier.
    if (!widget || picture.empty()) return;
    // The icon is built to fill the widget; a widget with a zero side gets an icon of the
    // template's size.
    const engine::Size size = widget->getContentSize();
    if (std::shared_ptr<engine::Widget> icon =
            Util_CreateItemIcon(picture, grade, size.width, size.height, grey)) {
        // The old icon goes only once its replacement exists, so repeated calls do not stack icons
        // and a failed build keeps the previous one.
        widget->removeChildByTag(kItemIconChildTag);
        widget->addChild(std::move(icon), -1, kItemIconChildTag);
    }
    // The icon stands in for the widget's own picture, built or not.
    if (auto* view = dynamic_cast<engine::ImageView*>(widget)) view->loadTexture("");
}

void Util_SetIcon(engine::Widget* widget, const qorex::CDataRow* itemRow, bool grey) {
    if (!widget || !itemRow) return;
    Util_SetIconInWidget(widget, itemRow->GetChar("STR_PIC"), itemRow->GetInt("INT_Grade"), grey);
}

std::string Util_GetItemCaption(const qorex::CDataRow* itemRow) {
    if (!itemRow) return {};
    const std::string& caption = itemRow->GetChar("STR_Pic");
    // The table writes "-1" for no caption; callers get an empty string for it, as they do for a
    // null row.
    return caption == "-1" ? std::string() : caption;
}

// ---------------------------------------------------------------------------------------------
// Portraits

std::string Util_GetIconImageFile(int iconId) {
    // Zero and negative ids share the unnumbered default picture, while id 7 gives
    // "ui_icon_head7.png".
    if (iconId <= 0) return "ui_icon_head.png";
    return "ui_icon_head" + std::to_string(iconId) + ".png";
}

std::string Util_GetMyIconImageFile() {
    const qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    // Without account data the id counts as 0, which selects the default portrait.
    return Util_GetIconImageFile(account ? account->GetIntParam("Icon") : 0);
}

// ---------------------------------------------------------------------------------------------
// Information

void Util_ShowItemInfo(engine::Node* node) {
    if (!node) return;
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    // The node carries the item id in its user int, which the caller must set beforehand. The row
    // is looked up before the page is created, so an unknown id opens nothing.
    const qorex::CDataRow* row =
        data ? data->GetGameData(DataFileItem, node->getUserInt()) : nullptr;
    if (!row) return;
    engine::Widget* page = UI_CreatePageLayerByFileName(kItemInfoPage);
    if (!page) return;
    closeOnTouchEnd(page, kItemInfoCloseTag, kItemInfoPage);

    engine::Node* background = UI_GetNode(page, kItemInfoBackgroundTag);
    engine::Text* label = background ? UI_GetText(background, kItemInfoLabelTag) : nullptr;
    if (!label) return;
    // Clears both the plain text and any rich text child, so a description added by an earlier
    // call cannot show beneath the new one.
    label->setString("");
    label->removeAllChildren();
    auto rich = engine::RichText::create();
    rich->pushBackElement(engine::RichElement::makeText(1, {255, 255, 255}, 255,
                                                        GetGameTextChar(row->GetChar("STR_LC_E")),
                                                        kInfoFont, kInfoFontSize));
    // With adaptation off the rich text wraps at the size set below instead of growing along one
    // line. That size must be set before formatText, and the measurement is valid only after it.
    rich->ignoreContentAdaptWithSize(false);
    rich->setAnchorPoint({0, 0});
    rich->setContentSize({kItemInfoTextWidth, label->getContentSize().height});
    rich->formatText();
    const engine::Size text = rich->getVirtualRendererSize();
    // The label and its text take the wrapped text's size, as the bubble does around them.
    label->setContentSize(text);
    rich->setContentSize(text);
    label->addChild(rich);

    // The label's offset inside the background serves as the margin on both sides: an offset of
    // (20, 15) around a 300 by 60 text gives a bubble of 340 by 90.
    const engine::Vec2 margin = label->getPosition();
    background->setContentSize({text.width + 2 * margin.x, text.height + 2 * margin.y});
    const engine::Size bubble = background->getContentSize();

    // The reference is the node's local point at its anchor's coordinates: next to its lower
    // left corner, so the bubble stands just above the node.
    const engine::Vec2 anchor = node->getAnchorPoint();
    const engine::Vec2 at = node->convertToWorldSpace(anchor);
    const engine::Size screen = engine::Director::instance().getVisibleSize();
    // The right limit is applied last and so wins over the left one. On a 960 wide screen with a
    // 340 wide bubble, a node at 20 gives 5, raised to 30; a node at 700 gives 685, lowered to
    // 590.
    float x = std::max(at.x - kBubbleShiftLeft, kBubbleSideMargin);
    x = std::min(x, screen.width - bubble.width - kBubbleSideMargin);
    float y = at.y + node->getContentSize().height + kBubbleAboveNode;
    // Near the top the bubble is pushed down and may cover the node: at 640 high, a 90 high bubble
    // goes no higher than 530.
    y = std::min(y, screen.height - bubble.height - kBubbleTopMargin);
    background->setPosition(x, y);
}

void Util_ShowDescription(std::string_view title, std::string_view text) {
    engine::Widget* page = UI_CreatePageLayerByFileName(kDescriptionPage);
    if (!page) return;
    closeOnTouchEnd(page, kDescriptionBackTag, kDescriptionPage);
    if (engine::Text* label = UI_GetText(page, kDescriptionTitleTag))
        label->setString(std::string(title));

    engine::ListView* list = UI_GetListView(page, kDescriptionListTag);
    // Cloning leaves the page's own text unchanged as the source for later calls.
    std::shared_ptr<engine::Text> body = UI_GetCloneText(UI_GetText(page, kDescriptionTextTag));
    if (!list || !body) return;
    // The page's text is a hidden template; its copy in the list is what the player reads.
    body->setVisible(true);
    // Keeps the width for wrapping but drops the template's height before the text is set, so the
    // height measured below comes from the new text.
    body->setContentSize({body->getContentSize().width, 0});
    body->setString(std::string(text));
    const engine::Size laidOut = body->getVirtualRendererSize();
    body->setContentSize({laidOut.width, laidOut.height + kDescriptionTextPadding});
    // A page still open from an earlier call shows the new text alone.
    list->removeAllItems();
    // Ownership passes to the list; body must not be used after this.
    list->pushBackCustomItem(std::move(body));
}
