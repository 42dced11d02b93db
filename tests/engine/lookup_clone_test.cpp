// Widget lookup by tag and name, and clones of whole subtrees.
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Checks how widgets are found in a tree and how whole subtrees are copied. Lookups go breadth
// first over the descendants of a start node and return raw pointers, so the shared pointers held
// by a test must outlive the results. The typed lookups add a check of the widget's class. The
// clone tests build a template, copy it, then change each side to show that nothing but the
// listener's captured state is shared. tagged() makes the labelled widgets that both halves use.
template <class T>
std::shared_ptr<T> tagged(int tag, std::string name = "") {
    auto n = T::create();
    n->setTag(tag);
    n->setName(std::move(name));
    return n;
}

// page
//   panelA (1)            -- branch visited first
//     deep (7)            -- depth 2
//       deeper (999)      -- depth 3
//   container (999)       -- depth 1, holds a child tagged 999
//     inner (999)
//   panelB (2)
//     shallow7 (7)        -- depth 2 as well, later branch
//   late (7)              -- depth 1, after the others
struct Tree {
    // Tags 7 and 999 repeat at different depths on purpose, so each search order would give a
    // different answer. The members are only created here; the constructor links them.
    std::shared_ptr<Layout> page = tagged<Layout>(100, "page");
    std::shared_ptr<Layout> panelA = tagged<Layout>(1, "panelA");
    std::shared_ptr<Widget> deep = tagged<Widget>(7, "deep");
    std::shared_ptr<Button> deeper = tagged<Button>(999, "deeper");
    std::shared_ptr<Layout> container = tagged<Layout>(999, "container");
    std::shared_ptr<Button> inner = tagged<Button>(999, "inner");
    std::shared_ptr<Layout> panelB = tagged<Layout>(2, "panelB");
    std::shared_ptr<Text> shallow7 = tagged<Text>(7, "shallow7");
    std::shared_ptr<ImageView> late = tagged<ImageView>(7, "late");

    // The order of the addChild calls matters. With panelA first, a depth-first search would meet
    // deep (7) and deeper (999) before it came to late and container, and the lookup cases would
    // fail.
    Tree() {
        page->addChild(panelA);
        panelA->addChild(deep);
        deep->addChild(deeper);
        page->addChild(container);
        container->addChild(inner);
        page->addChild(panelB);
        panelB->addChild(shallow7);
        page->addChild(late);
    }
};

TEST(Lookup, ByTagFindsDescendantsBreadthFirst) {
    Tree t;
    struct Case {
        const char* what;
        const Node* from;
        int tag;
        const Node* expected;
    };
    // Searching the page for 7 goes through its children 1, 999, 2 and 7 first and stops at late;
    // deep and shallow7, one level further down, are not the answer. A null start node gives a
    // null result.
    const Case cases[] = {
        {"outer container before its own child", t.page.get(), 999, t.container.get()},
        {"from the container, its child", t.container.get(), 999, t.inner.get()},
        {"depth 1 before depth 2 of an earlier branch", t.page.get(), 7, t.late.get()},
        {"inside a panel, that panel's widget", t.panelB.get(), 7, t.shallow7.get()},
        {"never the node itself", t.panelA.get(), 1, nullptr},
        {"a tag nobody has", t.page.get(), 4242, nullptr},
        {"the invalid tag", t.page.get(), kInvalidTag, nullptr},
        {"a leaf has no descendants", t.inner.get(), 999, nullptr},
        {"from nothing", nullptr, 999, nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(findByTag(c.from, c.tag), c.expected) << c.what;
}

TEST(Lookup, ByNameFollowsTheSameRules) {
    Tree t;
    EXPECT_EQ(findByName(t.page.get(), "inner"), t.inner.get());
    // The start node is left out of the search by name just as it is by tag.
    EXPECT_EQ(findByName(t.page.get(), "page"), nullptr);
    EXPECT_EQ(findByName(t.page.get(), ""), nullptr);
    EXPECT_EQ(findByName(t.page.get(), "missing"), nullptr);
    // Two of one name: the shallower wins even from a later branch.
    t.late->setName("deep");
    EXPECT_EQ(findByName(t.page.get(), "deep"), t.late.get());
}

TEST(Lookup, TypedLookupChecksTheKind) {
    Tree t;
    EXPECT_EQ(findByTagAs<Button>(t.container.get(), 999), t.inner.get());
    // The widget tagged 999 in there is a Button. Asking for a Text gives null instead of a
    // pointer of the wrong type, so callers have to check the result.
    EXPECT_EQ(findByTagAs<Text>(t.container.get(), 999), nullptr);
    EXPECT_EQ(findByNameAs<Layout>(t.page.get(), "container"), t.container.get());
}

TEST(Lookup, SearchesInsideScrollContainers) {
    auto page = Layout::create();
    auto list = tagged<ListView>(10);
    page->addChild(list);
    auto item = tagged<Layout>(20);
    item->setContentSize({100, 40});
    list->pushBackCustomItem(item);
    auto label = tagged<Text>(30);
    item->addChild(label);
    // An item's parent is the list's inner container, not the list, so the search has to pass
    // through that extra level to reach the label.
    EXPECT_EQ(findByTag(page.get(), 30), label.get());
    EXPECT_EQ(findByTag(list.get(), 20), item.get());
}

TEST(Clone, HiddenLayoutGivesWholeIndependentCopy) {
    auto tpl = tagged<Layout>(111, "template");
    tpl->setVisible(false);
    tpl->setContentSize({200, 80});
    tpl->setPosition(5, 6);
    // The number is larger than 32 bits can hold, so a copy that narrowed it would not compare
    // equal.
    tpl->setUserInt64(6553534465);
    tpl->setBackGroundImage("bg.png", TextureResType::Plist);
    auto label = tagged<Text>(113, "label");
    label->setString("hello");
    label->setTextColor({10, 20, 30, 255});
    // The z-orders run against the order of adding: the label comes first with 2, the button next
    // with 1, and the list last with the default. Copied children that lost their z-order would
    // come out in another order.
    tpl->addChild(label, 2);
    auto button = tagged<Button>(999, "btn");
    button->loadTextures("n.png", "p.png", "d.png", TextureResType::Plist);
    button->setSwallowTouches(false);
    int clicks = 0;
    button->addClickEventListener([&](Widget*) { ++clicks; });
    tpl->addChild(button, 1);
    auto icon = tagged<ImageView>(13);
    icon->loadTexture("icon.png");
    // Sits one level below the button, so the copy has to go down the whole tree and not stop at
    // the template's direct children.
    button->addChild(icon, -1);
    auto list = tagged<ListView>(40);
    list->setContentSize({100, 100});
    list->setItemsMargin(3);
    auto item = tagged<Text>(41);
    item->setString("row");
    list->pushBackCustomItem(item);
    tpl->addChild(list);

    auto copy = tpl->cloneAs<Layout>();
    ASSERT_NE(copy, nullptr);
    // A copy starts without a parent, and its owner has to add it to a tree.
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_FALSE(copy->isVisible()) << "visibility is copied as it is";
    EXPECT_EQ(copy->getTag(), 111);
    EXPECT_EQ(copy->getContentSize(), (Size{200, 80}));
    EXPECT_EQ(copy->getPosition(), (Vec2{5, 6}));
    EXPECT_EQ(copy->getUserInt64(), 6553534465);
    EXPECT_EQ(copy->getBackGroundImage(), "bg.png");

    auto* cLabel = findByTagAs<Text>(copy.get(), 113);
    auto* cButton = findByTagAs<Button>(copy.get(), 999);
    auto* cIcon = findByTagAs<ImageView>(copy.get(), 13);
    auto* cList = findByTagAs<ListView>(copy.get(), 40);
    ASSERT_TRUE(cLabel && cButton && cIcon && cList);
    EXPECT_NE(cLabel, label.get());
    EXPECT_EQ(cLabel->getString(), "hello");
    EXPECT_EQ(cLabel->getTextColor(), (Color4B{10, 20, 30, 255}));
    EXPECT_EQ(cLabel->getName(), "label");
    EXPECT_EQ(cButton->getPressedTexture(), "p.png");
    EXPECT_FALSE(cButton->isSwallowTouches());
    EXPECT_EQ(cIcon->getParent(), cButton);
    EXPECT_EQ(cIcon->getLocalZOrder(), -1);
    EXPECT_EQ(cIcon->getTextureFile(), "icon.png");
    // Children keep their drawing order.
    ASSERT_EQ(copy->getChildren().size(), 3u);
    // Sorted by z-order: the list, then the button with 1, then the label with 2.
    EXPECT_EQ(copy->getChildren()[0]->getTag(), 40);
    EXPECT_EQ(copy->getChildren()[1]->getTag(), 999);
    EXPECT_EQ(copy->getChildren()[2]->getTag(), 113);
    // The list's items live in the copy's own inner container.
    ASSERT_EQ(cList->getItems().size(), 1u);
    EXPECT_EQ(cList->getItems()[0]->getParent(), cList->getInnerContainer());
    EXPECT_NE(cList->getInnerContainer(), list->getInnerContainer());
    EXPECT_FLOAT_EQ(cList->getItemsMargin(), 3);

    // Listeners come along; they are the template's handlers, now on the copy.
    cButton->fireTouchEvent(TouchEventType::Ended);
    // The copied handler still refers to the test's own counter, so a click on the copy counts
    // there. Handlers that captured the template's widgets would likewise keep acting on the
    // template.
    EXPECT_EQ(clicks, 1);

    // Changing the copy leaves the template alone, and the other way round.
    cLabel->setString("changed");
    copy->setVisible(true);
    // Empties the copy's button; the template's button must keep its icon, which shows that
    // children are copied and not shared.
    cButton->removeAllChildren();
    cList->pushBackCustomItem(Text::create("more"));
    // The other direction: a new tag on the template's label must not reach the copy, which keeps
    // 113.
    label->setTag(5);
    EXPECT_EQ(label->getString(), "hello");
    EXPECT_FALSE(tpl->isVisible());
    EXPECT_EQ(button->getChildrenCount(), 1u);
    EXPECT_EQ(list->getItems().size(), 1u);
    EXPECT_EQ(cLabel->getTag(), 113);
}

TEST(Clone, DoesNotCarryRunningActions) {
    auto n = Node::create();
    n->runAction(MoveBy::create(1, {10, 0}));
    auto copy = n->clone();
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(copy->getNumberOfRunningActions(), 0u);
    // The move is still running in the shared Director, and these tests have no fixture to clear
    // it, so the test does so itself before the next one starts.
    Director::instance().reset();
}

}  // namespace
}  // namespace engine
