// A copy of a rich text that was never laid out lays itself out when read.
#include "engine/Layout.h"
#include "engine/RichText.h"

#include <gtest/gtest.h>

namespace {

TEST(RichTextClone, ACopyMadeBeforeTheLayoutShowsTheText) {
    auto holder = engine::Layout::create();
    auto rich = engine::RichText::create();
    rich->pushBackElement(engine::RichElement::makeText(1, {255, 255, 255}, 255, "hello", "", 18));
    holder->addChild(rich);
    auto copy = holder->clone();
    auto* copied = dynamic_cast<engine::RichText*>(copy->getChildren().front().get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->getLines(), std::vector<std::string>{"hello"});
    EXPECT_EQ(rich->getLines(), std::vector<std::string>{"hello"});
}

}  // namespace
