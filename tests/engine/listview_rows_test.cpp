// A list view's rows bound from data: only the rows in view (and a margin) exist, every way of
// scrolling binds them to the right data, rows of several kinds stack at their own heights, and
// appended items are laid out once, on the first read.
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class ListViewRows : public ::testing::Test {
  protected:
    void SetUp() override { Director::instance().reset(); }
    void TearDown() override { Director::instance().reset(); }

    // A list 500 high of `count` rows 50 high whose row i shows the text "row i".
    std::shared_ptr<ListView> longList(int count) {
        auto list = ListView::create();
        list->setContentSize({300, 500});
        auto model = Layout::create();
        model->setContentSize({300, 50});
        auto label = Text::create();
        label->setTag(1);
        model->addChild(label);
        list->setRowSource(model, [this](Widget& row, int index) {
            ++binds;
            static_cast<Text*>(row.getChildByTag(1))->setString("row " + std::to_string(index));
        });
        list->setRowCount(count);
        return list;
    }
    // The text of the item drawn at the view's top edge and at its bottom edge.
    static std::pair<std::string, std::string> edges(ListView& list) {
        std::string top, bottom;
        const float viewTop = list.getContentSize().height;
        for (const auto& item : list.getItems()) {
            const Rect box = item->getBoundingBox();
            const float y = list.getInnerContainerPosition().y;
            const std::string text = static_cast<Text*>(item->getChildByTag(1))->getString();
            if (box.origin.y + y < viewTop && box.origin.y + box.size.height + y >= viewTop)
                top = text;
            if (box.origin.y + y <= 0 && box.origin.y + box.size.height + y > 0) bottom = text;
        }
        return {top, bottom};
    }
    int binds = 0;
};

TEST_F(ListViewRows, ALongListShowsTheRightRowsAtTopMiddleAndEnd) {
    auto list = longList(20000);
    EXPECT_EQ(list->getInnerContainerSize(), (Size{300, 20000 * 50}));
    // Ten rows in view, the margins beyond: never near 20,000 copies.
    const size_t most = 10 + 2 + 2 * ListView::kRowMargin;
    EXPECT_LE(list->getItems().size(), most);
    EXPECT_EQ(edges(*list), (std::pair<std::string, std::string>{"row 0", "row 9"}));

    list->jumpToRow(10000);
    EXPECT_EQ(edges(*list), (std::pair<std::string, std::string>{"row 10000", "row 10009"}));
    ASSERT_NE(list->getRowWidget(10005), nullptr);
    EXPECT_EQ(static_cast<Text*>(list->getRowWidget(10005)->getChildByTag(1))->getString(),
              "row 10005");
    EXPECT_EQ(list->getRowWidget(0), nullptr);

    list->jumpToBottom();
    EXPECT_EQ(edges(*list).first, "row 19990");
    EXPECT_EQ(list->getItems().back()->getPosition().y, 0);
    EXPECT_LE(list->getItems().size(), most);

    // A scroll over time follows every step; a drag moves by a row and binds about one.
    list->scrollToTop(1.0, true);
    Director::instance().update(0.5);
    EXPECT_NE(edges(*list).first, "row 19990");
    Director::instance().update(0.6);
    EXPECT_EQ(edges(*list).first, "row 0");
    binds = 0;
    list->onTouchMoved(Touch{1, {150, 300}, {150, 250}, {150, 250}});
    EXPECT_EQ(edges(*list).first, "row 1");
    EXPECT_LE(binds, 2);
}

TEST_F(ListViewRows, NewDataRebindsAndRowsOfKindsStackAtTheirHeights) {
    auto list = ListView::create();
    list->setContentSize({300, 500});
    list->setItemsMargin(10);
    auto title = Layout::create();
    title->setContentSize({300, 80});
    title->setTag(1);
    auto entry = Layout::create();
    entry->setContentSize({300, 40});
    entry->setTag(2);
    std::vector<int> data{7, 8, 9};
    list->setRowSource(
        {title, entry}, [](int index) { return index == 0 ? 0 : 1; },
        [&data](Widget& row, int index) { row.setUserInt(index == 0 ? -1 : data[index - 1]); });
    list->setRowCount(1 + static_cast<int>(data.size()));
    ASSERT_EQ(list->getItems().size(), 4u);
    // 80 + 3 x 40 + 3 x 10 = 230; the view is 500 high, so the rows start at its top.
    EXPECT_EQ(list->getItem(0)->getTag(), 1);
    EXPECT_EQ(list->getItem(0)->getPosition().y, 500 - 80);
    EXPECT_EQ(list->getItem(1)->getPosition().y, 500 - 80 - 10 - 40);
    EXPECT_EQ(list->getItem(3)->getUserInt(), 9);

    data = {5, 6};
    list->setRowCount(3);
    ASSERT_EQ(list->getItems().size(), 3u);
    EXPECT_EQ(list->getItem(1)->getUserInt(), 5);
    EXPECT_EQ(list->getItem(2)->getUserInt(), 6);
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    list->setRowCount(1);
    EXPECT_EQ(list->getItem(0)->getTag(), 1);
}

TEST_F(ListViewRows, AppendedItemsAreLaidOutOnTheFirstRead) {
    auto list = ListView::create();
    list->setContentSize({100, 100});
    for (int i = 0; i < 1000; ++i) {
        auto w = Layout::create();
        w->setContentSize({100, 20});
        list->pushBackCustomItem(w);
    }
    // Not placed yet; reading an item's position, the inner size or scrolling places them all.
    EXPECT_EQ(list->getItem(999)->getPosition(), (Vec2{0, 0}));
    EXPECT_EQ(list->getItem(0)->getPosition(), (Vec2{0, 20 * 999}));
    list->removeItem(0);
    list->jumpToBottom();
    EXPECT_EQ(list->getInnerContainerPosition(), (Vec2{0, 0}));
    EXPECT_EQ(list->getInnerContainerSize().height, 20 * 999);
    EXPECT_EQ(list->getItem(0)->getWorldPosition().y, 20 * 998);
}

}  // namespace
}  // namespace engine
