// Item icons on their grade backgrounds, icons put into widgets, portrait pictures, the item
// description bubble kept on the screen, and the description page.
#include "game/Enum/DataFileType.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/Lookup.h"
#include "engine/RichText.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/UILayoutReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using polis::test::PageProbe;

constexpr const char* kInfoPage = "UI/item_info";
constexpr const char* kDescriptionPage = "UI/simple_info";

class ItemIcons : public ::testing::Test {
  protected:
    void SetUp() override {
        PageProbe::freshScreen();
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileItem));
        ASSERT_TRUE(polis::test::loadShippedTable(qorex::kDataFileText, "text_en.bin",
                                                  qorex::enDataKeyType_text));
    }

    // Every icon has the same two parts, told apart by tag: 2 for the picture, 1 for the grade
    // background behind it.
    static engine::ImageView* picture(engine::Node* icon) { return UI_GetImageView(icon, 2); }
    static engine::ImageView* background(engine::Node* icon) { return UI_GetImageView(icon, 1); }

    // A 100 x 100 node in the scene, centred on (x, y), carrying item 96.
    static engine::Widget* itemNodeAt(float x, float y) {
        // The user int carries the item ID that the description bubble looks up. The scene takes
        // shared ownership of the node, which is why a raw pointer may be returned: it stays valid
        // as long as the node is in the running scene.
        auto node = engine::Widget::create();
        node->setContentSize({100, 100});
        node->setPosition(x, y);
        node->setUserInt(96);
        engine::Widget* raw = node.get();
        engine::Director::instance().getRunningScene()->addChild(node);
        return raw;
    }
    static engine::Node* bubble() { return PageProbe::widget(kInfoPage, 213); }

    polis::test::Harness harness;
};

TEST_F(ItemIcons, GradeBackgroundsOneToSixAndNoneOutside) {
    // The range is tested on both sides: 1 and 6 are the outermost grades with a picture, while 0,
    // 7 and -1 must hide the background and still give a usable icon.
    const struct {
        int grade;
        const char* background;  // nullptr: hidden
    } cases[] = {{0, nullptr},
                 {1, "ui_icon_BG_Gray.png"},
                 {2, "ui_icon_BG_Green.png"},
                 {3, "ui_icon_BG_Blue.png"},
                 {4, "ui_icon_BG_Purple.png"},
                 {5, "ui_icon_BG_Golden.png"},
                 {6, "ui_icon_BG_Red.png"},
                 {7, nullptr},
                 {-1, nullptr}};
    for (const auto& c : cases) {
        std::shared_ptr<engine::Widget> icon = Util_CreateItemIcon("item_9.png", c.grade, 80, 60);
        ASSERT_NE(icon, nullptr) << c.grade;
        ASSERT_NE(picture(icon.get()), nullptr);
        ASSERT_NE(background(icon.get()), nullptr);
        EXPECT_EQ(picture(icon.get())->getTextureFile(), "item_9.png");
        EXPECT_EQ(picture(icon.get())->getTextureResType(), engine::TextureResType::Plist);
        EXPECT_TRUE(picture(icon.get())->isVisible());
        EXPECT_EQ(background(icon.get())->isVisible(), c.background != nullptr) << c.grade;
        // For a hidden background the texture name is left open; only its visibility is fixed.
        if (c.background) {
            EXPECT_EQ(background(icon.get())->getTextureFile(), c.background) << c.grade;
            EXPECT_EQ(background(icon.get())->getTextureResType(), engine::TextureResType::Plist);
        }
        // The casts give the list one element type. Root, picture and background must all take the
        // asked size, since resizing only the root would leave its parts at the template's size.
        for (engine::Node* n : {static_cast<engine::Node*>(icon.get()),
                                static_cast<engine::Node*>(picture(icon.get())),
                                static_cast<engine::Node*>(background(icon.get()))}) {
            EXPECT_EQ(n->getContentSize(), (engine::Size{80, 60})) << c.grade;
        }
    }
}

TEST_F(ItemIcons, SizeGreyAndMissingPicture) {
    const engine::Size own = Util_GetItemIconWidget()->getContentSize();
    // One side of zero is enough to drop the whole request: 0 x 50 does not become a 50 high icon
    // but keeps the template's own width and height.
    for (const engine::Size asked : {engine::Size{0, 50}, engine::Size{50, 0}}) {
        std::shared_ptr<engine::Widget> icon =
            Util_CreateItemIcon("item_9.png", 2, asked.width, asked.height);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getContentSize(), own);
        EXPECT_EQ(picture(icon.get())->getContentSize(), own);
    }
    // Grey has to reach both parts, and passing false must leave both in colour.
    for (bool grey : {true, false}) {
        std::shared_ptr<engine::Widget> icon = Util_CreateItemIcon("item_9.png", 3, 0, 0, grey);
        EXPECT_EQ(picture(icon.get())->isGray(), grey);
        EXPECT_EQ(background(icon.get())->isGray(), grey);
    }
    // Without a picture name there is no icon at all, not an empty one, so callers have to expect
    // a null pointer.
    EXPECT_EQ(Util_CreateItemIcon("", 3, 40, 40), nullptr);
    // Icons are copies: changing one leaves the template as it was.
    std::shared_ptr<engine::Widget> icon = Util_CreateItemIcon("item_9.png", 6, 40, 40, true);
    // The icon just made is 40 x 40, grey and of grade 6. Had the shared template been changed
    // instead of a copy, its size would no longer be the one noted at the start and its picture
    // name would not be empty.
    EXPECT_EQ(Util_GetItemIconWidget()->getContentSize(), own);
    EXPECT_EQ(picture(Util_GetItemIconWidget())->getTextureFile(), "");
}

TEST_F(ItemIcons, ASecondIconInAWidgetReplacesTheFirst) {
    auto slot = engine::ImageView::create("slot_frame.png");
    // With adaptation to the content switched off, the view keeps the 120 x 90 set next; the icon
    // is later expected to take exactly this size.
    slot->ignoreContentAdaptWithSize(false);
    slot->setContentSize({120, 90});
    auto label = engine::Text::create("x");
    slot->addChild(label);

    // The first icon is put in by file name and grade, the second through an item row, so the
    // replacement is checked across both ways of setting an icon.
    Util_SetIconInWidget(slot.get(), "item_1.png", 1);
    EXPECT_EQ(slot->getTextureFile(), "");  // the icon stands in for the view's own picture
    Util_SetIcon(slot.get(), qorex::CDataManager::GetInstance()->GetGameData(DataFileItem, 96));

    // The children are counted by hand because a lookup by tag returns a single child and would
    // not reveal a second icon left underneath.
    int icons = 0;
    for (const engine::NodePtr& child : slot->getChildren()) {
        if (child->getTag() == kItemIconChildTag) ++icons;
    }
    EXPECT_EQ(icons, 1);
    engine::Node* icon = slot->getChildByTag(kItemIconChildTag);
    ASSERT_NE(icon, nullptr);
    // An order of -1 places the icon below the label, which was added with the default order, so a
    // text on the slot stays readable.
    EXPECT_EQ(icon->getLocalZOrder(), -1);
    EXPECT_EQ(icon->getContentSize(), (engine::Size{120, 90}));
    EXPECT_EQ(picture(icon)->getTextureFile(), "item_96.png");
    EXPECT_EQ(background(icon)->getTextureFile(), "ui_icon_BG_Blue.png");  // grade 3
    EXPECT_EQ(slot->getChildrenCount(), 2u);                               // the label stays

    // Nothing without a widget, a picture or a row.
    Util_SetIconInWidget(nullptr, "item_1.png", 1);
    Util_SetIconInWidget(slot.get(), "", 1);
    Util_SetIcon(slot.get(), nullptr);
    // After the three calls that do nothing, the icon of item 96 must still be in place: bad input
    // may not clear a widget that was filled before.
    EXPECT_EQ(picture(slot->getChildByTag(kItemIconChildTag))->getTextureFile(), "item_96.png");
}

TEST_F(ItemIcons, PortraitPictures) {
    // Only a positive ID is appended to the file name, so 7 gives "ui_icon_head7.png"; zero and
    // negative IDs share the plain head.
    const struct {
        int id;
        const char* file;
    } cases[] = {{0, "ui_icon_head.png"}, {-3, "ui_icon_head.png"}, {7, "ui_icon_head7.png"}};
    for (const auto& c : cases) EXPECT_EQ(Util_GetIconImageFile(c.id), c.file) << c.id;
    // The account has no "Icon" value yet, which counts like the ID 0. Setting 12 must show at
    // once, as the name is worked out on each call.
    EXPECT_EQ(Util_GetMyIconImageFile(), "ui_icon_head.png");
    qorex::CAccountData::GetInstance()->SetIntParam("Icon", 12);
    EXPECT_EQ(Util_GetMyIconImageFile(), "ui_icon_head12.png");
}

TEST_F(ItemIcons, TheBubbleHoldsTheDescriptionAndFitsAroundIt) {
    Util_ShowItemInfo(itemNodeAt(320, 400));
    ASSERT_TRUE(PageProbe::isOpen(kInfoPage));
    auto* label = dynamic_cast<engine::Text*>(PageProbe::widget(kInfoPage, {213, 90}));
    ASSERT_NE(label, nullptr);
    // The layout's label only lends its place and size. Its own string is emptied and the
    // description is drawn by a single RichText child.
    EXPECT_EQ(label->getString(), "");
    ASSERT_EQ(label->getChildrenCount(), 1u);
    auto* rich = dynamic_cast<engine::RichText*>(label->getChildren()[0].get());
    ASSERT_NE(rich, nullptr);
    ASSERT_EQ(rich->getElements().size(), 1u);
    const engine::RichElement& e = rich->getElements()[0];
    EXPECT_EQ(e.text, "Stops every attack and scout on your city for 8 hours.");
    EXPECT_EQ(e.color, (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(e.opacity, 255);
    EXPECT_EQ(e.fontName, "font/myfont_nocn.ttf");
    EXPECT_FLOAT_EQ(e.fontSize, 22);
    EXPECT_EQ(rich->getAnchorPoint(), (engine::Vec2{0, 0}));
    EXPECT_EQ(rich->getContentSize(), label->getContentSize());
    EXPECT_GT(rich->getLines().size(), 1u);  // wrapped inside the label

    // The bubble is sized from the text as laid out, with the label's position serving as the
    // margin on both sides. A text of 200 x 60 with the label at (10, 10) would give 220 x 80.
    const engine::Size text = rich->getVirtualRendererSize();
    const engine::Vec2 margin = label->getPosition();
    EXPECT_EQ(bubble()->getContentSize(),
              (engine::Size{text.width + 2 * margin.x, text.height + 2 * margin.y}));
    // Above the node: its reference point is the local point (0.5, 0.5), near its lower left.
    EXPECT_FLOAT_EQ(bubble()->getPositionX(), 270.5f - 15);
    EXPECT_FLOAT_EQ(bubble()->getPositionY(), 350.5f + 100 + 30);

    // Shown again for the same node: one description, not two.
    Util_ShowItemInfo(itemNodeAt(320, 400));
    // The label pointer dates from before the second call, so the open page is refilled: its old
    // description must be removed before the new one is added.
    EXPECT_EQ(label->getChildrenCount(), 1u);

    // A tap on the bubble is the bubble's; one beside it closes the page.
    const engine::Rect shown = bubble()->getWorldBoundingBox();
    PageProbe::tapAt({shown.getMidX(), shown.getMidY()});
    EXPECT_TRUE(PageProbe::isOpen(kInfoPage));
    // This point lies 20 below the bubble's lower edge and within its width, so it misses the
    // bubble but still falls on the page.
    PageProbe::tapAt({shown.getMidX(), shown.getMinY() - 20});
    EXPECT_FALSE(PageProbe::isOpen(kInfoPage));
}

TEST_F(ItemIcons, TheBubbleStaysOnTheScreen) {
    // Without bounds the right case would start at 630 - 50 + 0.5 - 15 = 565.5, the left one at
    // -54.5 and the top one at 1050.5 + 130 = 1180.5, above the 1136 high screen. The expected
    // values are written as functions because the bubble's size is known only after it has been
    // laid out.
    const struct {
        const char* where;
        float nodeX, nodeY;
        float screenWidth;
        // What the bubble's lower left corner is, given its size and the screen's.
        float (*x)(engine::Size bubble, float screenWidth);
        float (*y)(engine::Size bubble);
    } cases[] = {
        {"right edge", 630, 400, 640, [](engine::Size b, float w) { return w - b.width - 30; },
         [](engine::Size) { return 350.5f + 130; }},
        {"left edge", 10, 400, 640, [](engine::Size, float) { return 30.0f; },
         [](engine::Size) { return 350.5f + 130; }},
        {"top", 320, 1100, 640, [](engine::Size, float) { return 270.5f - 15; },
         [](engine::Size b) { return 1136 - b.height - 20; }},
        // A bubble wider than the screen less 60: the right bound wins, below 30.
        {"narrow screen", 10, 400, 300, [](engine::Size b, float w) { return w - b.width - 30; },
         [](engine::Size) { return 350.5f + 130; }},
    };
    for (const auto& c : cases) {
        // The screen size must be set before the bubble is shown, because its place is worked out
        // against that size during the call.
        engine::Director::instance().setVisibleSize({c.screenWidth, 1136});
        Util_ShowItemInfo(itemNodeAt(c.nodeX, c.nodeY));
        ASSERT_NE(bubble(), nullptr) << c.where;
        const engine::Size size = bubble()->getContentSize();
        EXPECT_FLOAT_EQ(bubble()->getPositionX(), c.x(size, c.screenWidth)) << c.where;
        EXPECT_FLOAT_EQ(bubble()->getPositionY(), c.y(size)) << c.where;
        // Applies to the 300 wide screen when the bubble is wider than 240. A width of 260 would
        // give 300 - 260 - 30 = 10, so the right bound has to be applied after the left one.
        if (c.screenWidth - 60 < size.width) {
            EXPECT_LT(bubble()->getPositionX(), 30) << c.where;
        }
        // Closing the page lets each case open a new one instead of finding the bubble placed by
        // the case before.
        UI_ClosePageLayerByName(kInfoPage);
    }
}

TEST_F(ItemIcons, NoBubbleWithoutANodeOrItsRow) {
    // Two different ways to have nothing to show: no node at all, and a node whose item ID 999 has
    // no row. Neither may leave an empty page open.
    Util_ShowItemInfo(nullptr);
    engine::Widget* unknown = itemNodeAt(320, 400);
    unknown->setUserInt(999);
    Util_ShowItemInfo(unknown);
    EXPECT_FALSE(PageProbe::isOpen(kInfoPage));
}

TEST_F(ItemIcons, TheDescriptionPageShowsTitleAndText) {
    const std::string text(130, 'a');  // wraps in the label's width
    Util_ShowDescription("Help", text);
    ASSERT_TRUE(PageProbe::isOpen(kDescriptionPage));
    EXPECT_EQ(PageProbe::text(kDescriptionPage, 83), "Help");
    auto* list = dynamic_cast<engine::ListView*>(PageProbe::widget(kDescriptionPage, 10));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItems().size(), 1u);
    auto* body = dynamic_cast<engine::Text*>(list->getItems()[0].get());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getString(), text);
    // The body takes the height of its wrapped lines plus 10, so the list scrolls over the real
    // text and not over the label's size in the layout.
    const engine::Size laidOut = body->getVirtualRendererSize();
    EXPECT_GT(body->getLines().size(), 1u);
    EXPECT_EQ(body->getContentSize(), (engine::Size{laidOut.width, laidOut.height + 10}));

    Util_ShowDescription("Again", "short");
    // The list pointer is still the first call's, so the page was kept; its old text has to go
    // before the new one is put in, or the list would hold two items.
    ASSERT_EQ(list->getItems().size(), 1u);
    EXPECT_EQ(PageProbe::textOf(list->getItems()[0].get()), "short");

    // Unlike the close by a tap beside the bubble, this page is closed here through its button
    // 258.
    ASSERT_TRUE(PageProbe::tap(kDescriptionPage, 258));
    EXPECT_FALSE(PageProbe::isOpen(kDescriptionPage));
}

TEST_F(ItemIcons, LayoutsCarryEveryWidgetOfItsKind) {
    // Tags repeat between pages, such as 258 on both the bubble and the description page, so a
    // widget is identified by page and tag together.
    const struct {
        const char* page;
        int tag;
        const char* kind;
    } widgets[] = {
        {"UI/ItemIcon", 1, "ImageView"},    {"UI/ItemIcon", 2, "ImageView"},
        {"UI/item_info", 258, "Button"},    {"UI/item_info", 213, "ImageView"},
        {"UI/item_info", 90, "Text"},       {"UI/simple_info", 258, "Button"},
        {"UI/simple_info", 83, "Text"},     {"UI/simple_info", 84, "Text"},
        {"UI/simple_info", 10, "ListView"},
    };
    for (const auto& w : widgets) {
        EXPECT_EQ(PageProbe::layoutKind(w.page, {w.tag}), w.kind) << w.page << " " << w.tag;
    }
}

}  // namespace
