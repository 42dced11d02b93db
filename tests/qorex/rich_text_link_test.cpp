// Link taps in a rich text handed to the game logic reach the layer's Hyperlinkcmd_Callback by
// name, with the link's parameter text.
#include "engine/Director.h"
#include "engine/RichText.h"
#include "qorex/CGameLogic.h"
#include "script/Registry.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void tapLink(engine::RichText& rich, size_t index) {
    const engine::Rect r = rich.getLinks().at(index).rects.at(0);
    engine::Director::instance().getTouchDispatcher().tap(
        rich.convertToWorldSpace({r.getMidX(), r.getMidY()}));
}

TEST(RichTextLinks, ATapOnALinkCallsTheHyperlinkCommandsByName) {
    polis::test::Harness harness({.boot = false});
    auto rich = engine::RichText::create();
    rich->pushBackElement(engine::RichElement::makeText(
        1, {255, 255, 255}, 255, R"(<a href="1#0#10#20">here</a> or <a href="1#0#3#4">there</a>)",
        "font/myfont_nocn.ttf", 22));
    engine::Director::instance().getRunningScene()->addChild(rich);
    qorex::CGameLogic::GetInstance()->SetRichtextHyperlinkTouchCallBack(rich.get());
    qorex::CGameLogic::GetInstance()->SetRichtextHyperlinkTouchCallBack(nullptr);
    ASSERT_EQ(rich->getLinks().size(), 2u);

    tapLink(*rich, 1);  // not defined yet: logged, nothing else
    std::vector<std::string> params;
    script::Registry::instance().define<void(const std::string&)>(
        "Hyperlinkcmd_Callback", [&](const std::string& param) { params.push_back(param); });
    tapLink(*rich, 0);
    tapLink(*rich, 1);
    EXPECT_EQ(params, (std::vector<std::string>{"1#0#10#20", "1#0#3#4"}));

    // Defined again (a reload): the same rich text reaches the new definition.
    std::vector<std::string> again;
    script::Registry::instance().define<void(const std::string&)>(
        "Hyperlinkcmd_Callback", [&](const std::string& param) { again.push_back(param); });
    tapLink(*rich, 0);
    EXPECT_EQ(again, std::vector<std::string>{"1#0#10#20"});
    EXPECT_EQ(params.size(), 2u);
}

}  // namespace
