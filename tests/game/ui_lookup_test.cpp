// Widgets by tag and name under a node, typed by kind, and copies of templates.
#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "qorex/UILayoutReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A page with a container tagged 999 that holds a button tagged 999, ten reward panels that each
// hold an icon 1 and a number 2, one widget of every kind, and hidden templates.
engine::WidgetPtr buildPage() {
    // Each pass appends one panel, with the comma put before it from the second on, so the list
    // has no trailing comma for the JSON reader to meet. For i = 3 the text describes a Layout
    // tagged 103 that holds an image named icon3 and a text reading 3.
    std::string panels;
    for (int i = 1; i <= 10; ++i) {
        if (i > 1) panels += ",";
        panels += R"({"kind": "Layout", "tag": )" + std::to_string(100 + i) +
                  R"(, "children": [{"kind": "ImageView", "tag": 1, "name": "icon)" +
                  std::to_string(i) + R"("}, {"kind": "Text", "tag": 2, "text": ")" +
                  std::to_string(i) + R"("}]})";
    }
    // The container tagged 999 has to stay the first child, because the kind table further down
    // reaches the inner button through getChildren()[0]. Tags 1 and 2 repeat in all ten panels, so
    // a tag alone does not identify an icon; the search must begin at its panel.
    const std::string json = R"({"kind": "Layout", "children": [
        {"kind": "Layout", "tag": 999, "name": "outer", "children": [{"kind": "Button", "tag": 999}]},
        {"kind": "Layout", "tag": 50, "children": [)" +
                             panels + R"(]},
        {"kind": "TextBMFont", "tag": 11}, {"kind": "TextAtlas", "tag": 12},
        {"kind": "LoadingBar", "tag": 13}, {"kind": "EditBox", "tag": 14},
        {"kind": "Slider", "tag": 15}, {"kind": "ScrollView", "tag": 16},
        {"kind": "ListView", "tag": 17}, {"kind": "PageView", "tag": 18},
        {"kind": "Text", "tag": 19, "name": "label"},
        {"kind": "Layout", "tag": 30, "name": "rowTemplate", "visible": false,
         "children": [{"kind": "Text", "tag": 31, "name": "rowText", "text": "row"}]},
        {"kind": "ImageView", "tag": 32, "visible": false},
        {"kind": "ListView", "tag": 33, "visible": false},
        {"kind": "Text", "tag": 34, "visible": false, "text": "hidden"}
    ]})";
    return qorex::UILayoutReader::buildFromText(json, "lookup page");
}

class WidgetLookup : public ::testing::Test {
  protected:
    // A fatal failure in SetUp keeps the test body from running, so the bodies may use page
    // without checking it again. The page is built anew for each test, since a fixture object
    // serves one test.
    void SetUp() override { ASSERT_NE(page, nullptr); }
    engine::WidgetPtr page = buildPage();
};

TEST_F(WidgetLookup, ANodeIsFoundBeforeItsOwnDescendants) {
    // Both the container and its button carry tag 999; the name outer, which the button lacks,
    // proves which of them was returned.
    engine::Node* outer = UI_GetNode(page.get(), 999);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->getName(), "outer");
    EXPECT_NE(UI_GetLayout(page.get(), 999), nullptr);
    // From the container, the search starts below it.
    engine::Button* inner = UI_GetButton(outer, 999);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getParent(), outer);
}

TEST_F(WidgetLookup, APanelFindsItsOwnIconAmongTenAlike) {
    engine::Node* panels = UI_GetLayout(page.get(), 50);
    ASSERT_NE(panels, nullptr);
    for (int i = 1; i <= 10; ++i) {
        // For i = 7 this takes panel 107, and the lookups of tags 1 and 2 below it must give icon7
        // and the text 7, not those of an earlier panel.
        engine::Layout* panel = UI_GetLayout(panels, 100 + i);
        ASSERT_NE(panel, nullptr);
        engine::ImageView* icon = UI_GetImageView(panel, 1);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getName(), "icon" + std::to_string(i));
        ASSERT_NE(UI_GetText(panel, 2), nullptr);
        EXPECT_EQ(UI_GetText(panel, 2)->getString(), std::to_string(i));
    }
}

TEST_F(WidgetLookup, EachGetterHandsOutItsKind) {
    const engine::Node* p = page.get();
    // The lookups run while the table is filled, and each typed result is held as a plain Node so
    // that kindName can report its real kind. The button row starts at the container, since 999
    // searched from the page meets the Layout first.
    const struct {
        const char* kind;
        engine::Node* found;
    } cases[] = {
        {"TextBMFont", UI_GetTextBMFont(p, 11)},
        {"TextAtlas", UI_GetTextAtlas(p, 12)},
        {"LoadingBar", UI_GetLoadingBar(p, 13)},
        {"EditBox", UI_GetTextField(p, 14)},
        {"Slider", UI_GetSlider(p, 15)},
        {"ScrollView", UI_GetScrollView(p, 16)},
        {"ListView", UI_GetListView(p, 17)},
        {"PageView", UI_GetPageView(p, 18)},
        {"Text", UI_GetText(p, 19)},
        {"Button", UI_GetButton(p->getChildren()[0].get(), 999)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_NE(c.found, nullptr);
        EXPECT_STREQ(c.found->kindName(), c.kind);
    }
}

TEST_F(WidgetLookup, MissesAndOtherKindsGiveNothing) {
    EXPECT_EQ(UI_GetNode(page.get(), 123456), nullptr);
    EXPECT_EQ(UI_GetButton(page.get(), 123456), nullptr);
    // A null parent counts as a miss and gives null.
    EXPECT_EQ(UI_GetText(nullptr, 19), nullptr);
    EXPECT_EQ(UI_GetNodeByName(page.get(), "nobody"), nullptr);
    // A label asked for as a button: no pointer of the wrong type comes back.
    EXPECT_EQ(UI_GetButton(page.get(), 19), nullptr);
    EXPECT_EQ(UI_GetImageView(page.get(), 19), nullptr);
}

TEST_F(WidgetLookup, NameGetters) {
    ASSERT_NE(UI_GetTextByName(page.get(), "label"), nullptr);
    EXPECT_EQ(UI_GetTextByName(page.get(), "label")->getTag(), 19);
    // The icon lies three levels down, under container 50 and panel 103, so the name search has to
    // go below the direct children.
    EXPECT_EQ(UI_GetImageViewByName(page.get(), "icon3")->getTag(), 1);
    EXPECT_EQ(UI_GetLayoutByName(page.get(), "rowTemplate")->getTag(), 30);
    EXPECT_EQ(UI_GetNodeByName(page.get(), "outer")->getTag(), 999);
}

TEST_F(WidgetLookup, CopiesAreUnattachedAndOnlyALayoutCopyIsMadeVisible) {
    auto row = UI_GetCloneLayout(UI_GetLayout(page.get(), 30));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isVisible());
    EXPECT_EQ(row->getParent(), nullptr);
    EXPECT_EQ(row->getName(), "rowTemplate");
    ASSERT_NE(UI_GetTextByName(row.get(), "rowText"), nullptr);
    EXPECT_EQ(UI_GetText(row.get(), 31)->getString(), "row");
    // The template itself stays hidden.
    EXPECT_FALSE(UI_GetLayout(page.get(), 30)->isVisible());

    // These three kinds keep the hidden state of their template, so whoever copies one has to show
    // it. The Layout copy above came out visible from a hidden template.
    auto image = UI_GetCloneImageView(UI_GetImageView(page.get(), 32));
    auto list = UI_GetCloneListView(UI_GetListView(page.get(), 33));
    auto text = UI_GetCloneText(UI_GetText(page.get(), 34));
    ASSERT_NE(image, nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(image->isVisible());
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(text->isVisible());
    EXPECT_EQ(text->getString(), "hidden");
    EXPECT_EQ(text->getTag(), 34);

    EXPECT_EQ(UI_GetCloneLayout(nullptr), nullptr);
    EXPECT_EQ(UI_GetCloneText(nullptr), nullptr);
}

}  // namespace
