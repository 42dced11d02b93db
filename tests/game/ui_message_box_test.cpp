// Message boxes: what the one-button, two-button, support and cost boxes show, which callback a
// press runs (once, and always the pressed box's own), and the ring of the last ten records.
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/RichText.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Support.h"
#include "qorex/CDataManager.h"
#include "qorex/CQXUtils.h"
#include "script/Log.h"
#include "script/Registry.h"
#include "tests/support/BoxCalls.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace {

using polis::test::PageProbe;

// BoxCalls supplies note, which makes a callback, and calls, the list it writes to. An entry joins
// the note's word and the box parameter: note("mid") with 5 gives mid:5, and an empty parameter
// shows as a dash, as in mid:-.
class MessageBoxes : public ::testing::Test, protected polis::test::BoxCalls {
  protected:
    void SetUp() override {
        PageProbe::freshScreen();
        ASSERT_TRUE(polis::test::loadShippedTable(qorex::kDataFileText, "text_en.bin",
                                                  qorex::enDataKeyType_text));
    }
    void TearDown() override {
        // The data manager is a singleton that outlives the fixture, so the table loaded in SetUp
        // is dropped here and the next test loads it afresh.
        qorex::CDataManager::GetInstance()->ClearDataFile(qorex::kDataFileText);
    }

    // The open movement of a box page plays before its buttons can be hit.
    static void settle() { PageProbe::run(0.3); }

    // A member, so it is up before SetUp loads the table and is destroyed only after TearDown has
    // cleared it.
    polis::test::Harness harness;
};

TEST_F(MessageBoxes, OneButtonBoxShowsItsTextsAndRunsItsCallbackOnce) {
    MessageBox_CreateOne("Body text", "Title", "OK", note("mid"), 5);
    ASSERT_TRUE(PageProbe::isOpen(kMessageBoxPage));
    EXPECT_EQ(PageProbe::openPages(enZorderMsgBox),
              std::vector<std::string>{std::string(kMessageBoxPage)});
    EXPECT_EQ(PageProbe::text(kMessageBoxPage, 431), "Title");
    // Three panels share the page and a box shows the ones it needs: 1484 holds the single button,
    // 1486 the pair and 2580 the support button.
    EXPECT_TRUE(PageProbe::visible(kMessageBoxPage, 1484));
    EXPECT_FALSE(PageProbe::visible(kMessageBoxPage, 1486));
    EXPECT_FALSE(PageProbe::visible(kMessageBoxPage, 2580));
    // A list of tags is a path walked from the page down: panel 1484, its button 16, the caption
    // 23 inside that.
    EXPECT_EQ(PageProbe::text(kMessageBoxPage, {1484, 16, 23}), "OK");

    // The body: one rich text in the panel, its lines in the panel's middle.
    engine::Node* body = PageProbe::widget(kMessageBoxPage, 1485);
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->getChildrenCount(), 1u);
    auto* rich = dynamic_cast<engine::RichText*>(body->getChildren()[0].get());
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(PageProbe::textOf(rich), "Body text");
    ASSERT_EQ(rich->getElements().size(), 1u);
    const engine::RichElement& e = rich->getElements()[0];
    EXPECT_EQ(e.color, (engine::Color3B{0x3d, 0x2f, 0x24}));
    EXPECT_EQ(e.opacity, 255);
    EXPECT_EQ(e.fontName, "font/myfont_nocn.ttf");
    EXPECT_FLOAT_EQ(e.fontSize, 22);
    EXPECT_TRUE(rich->isTouchEnabled());
    const engine::Size panel = body->getContentSize();
    const engine::Size lines = rich->getVirtualRendererSize();
    EXPECT_EQ(rich->getContentSize(), lines);
    // Centred in both directions by half of the spare room: a text 300 wide in a panel 400 wide
    // would sit at x = 50.
    EXPECT_FLOAT_EQ(rich->getPositionX(), (panel.width - lines.width) / 2);
    EXPECT_FLOAT_EQ(rich->getPositionY(), (panel.height - lines.height) / 2);
    ASSERT_EQ(rich->getRuns().size(), 1u);
    EXPECT_EQ(rich->getRuns()[0].rect.getMaxY(), lines.height);  // drawn inside its box

    EXPECT_EQ(MessageBox_GetMessagesLen(), 1);
    settle();
    ASSERT_TRUE(PageProbe::tap(kMessageBoxPage, {1484, 16}));
    EXPECT_EQ(calls, std::vector<std::string>{"mid:5"});
    EXPECT_FALSE(PageProbe::isOpen(kMessageBoxPage));
    EXPECT_EQ(MessageBox_GetMessagesLen(), 0);
}

TEST_F(MessageBoxes, ALinkInTheBodyReachesTheHyperlinkCommands) {
    std::vector<std::string> links;
    // The command is defined before the link is pressed, under the name that the press looks up.
    // It takes the href as one string, which must arrive unsplit.
    script::Registry::instance().define<void(const std::string&)>(
        "Hyperlinkcmd_Callback", [&](const std::string& param) { links.push_back(param); });
    MessageBox_CreateOne(R"(See <a href="1#0#10#20">the tile</a> now)", "", "OK", note("mid"), {});
    settle();
    engine::Node* body = PageProbe::widget(kMessageBoxPage, 1485);
    ASSERT_NE(body, nullptr);
    auto* rich = dynamic_cast<engine::RichText*>(body->getChildren()[0].get());
    ASSERT_NE(rich, nullptr);
    ASSERT_EQ(rich->getLinks().size(), 1u);
    const engine::Rect r = rich->getLinks()[0].rects.at(0);
    // The rectangle is in the rich text's own coordinates, while the dispatcher is given a point
    // on the screen, hence the conversion of its middle.
    const engine::Vec2 at = rich->convertToWorldSpace({r.getMidX(), r.getMidY()});
    engine::Director::instance().getTouchDispatcher().tap(at);
    EXPECT_EQ(links, std::vector<std::string>{"1#0#10#20"});
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(PageProbe::isOpen(kMessageBoxPage));
}

TEST_F(MessageBoxes, TwoButtonBoxRunsThePressedButtonsCallback) {
    const struct {
        int button;
        const char* expected;
    } cases[] = {{1489, "left:1"}, {1487, "right:2"}};
    for (const auto& c : cases) {
        // Both records outlive a round, so they are emptied first; otherwise the cancel sound of
        // the left button would still be counted in the round of the right one.
        calls.clear();
        engine::Audio::instance().clear();
        MessageBox_CreateTwo("Sure?", "", "Cancel", note("left"), 1, "Yes", note("right"), 2);
        EXPECT_TRUE(PageProbe::visible(kMessageBoxPage, 1486));
        EXPECT_FALSE(PageProbe::visible(kMessageBoxPage, 1484));
        EXPECT_EQ(PageProbe::text(kMessageBoxPage, 431), "");
        EXPECT_EQ(PageProbe::text(kMessageBoxPage, {1489, 1490}), "Cancel");
        EXPECT_EQ(PageProbe::text(kMessageBoxPage, {1487, 1488}), "Yes");
        settle();
        ASSERT_TRUE(PageProbe::tap(kMessageBoxPage, {1486, c.button}));
        EXPECT_EQ(calls, std::vector<std::string>{c.expected});
        EXPECT_FALSE(PageProbe::isOpen(kMessageBoxPage));
        EXPECT_EQ(engine::Audio::instance().effectCount("UI_GameMenu_Cancel.ogg"),
                  c.button == 1489 ? 1u : 0u);
    }
}

TEST_F(MessageBoxes, OnlyAGreenBoxGivesTheRightButtonTheGreenImage) {
    MessageBox_CreateTwo("a", "", "No", {}, {}, "Yes", {}, {}, false);
    auto* right = dynamic_cast<engine::Button*>(PageProbe::widget(kMessageBoxPage, 1487));
    ASSERT_NE(right, nullptr);
    // Taken as a copy, since the button's texture name changes under the next box and is compared
    // with this one at the end.
    const std::string own = right->getNormalTexture();
    EXPECT_NE(own, "ui_button_2.png");

    // The page is still open and is refilled, not rebuilt, so the pointer right remains good for
    // all three boxes.
    MessageBox_CreateTwo("b", "", "No", {}, {}, "Get", {}, {}, true);
    EXPECT_EQ(right->getNormalTexture(), "ui_button_2.png");
    EXPECT_EQ(right->getNormalTextureResType(), engine::TextureResType::Plist);

    // The page refilled by a box that is not green shows the button's own image again.
    MessageBox_CreateTwo("c", "", "No", {}, {}, "Yes", {}, {}, false);
    EXPECT_EQ(right->getNormalTexture(), own);
}

TEST_F(MessageBoxes, SupportButtonOpensTheSupportScreenAndTheBoxStays) {
    // The support screen exists on the phone platforms.
    const int platform = qorex::CQXUtils::GetPlatform();
    // The platform is global state; the value saved above is put back at the end so that later
    // tests see their own platform.
    qorex::CQXUtils::SetPlatform(qorex::Platform_IOS);
    game::util::HelpshiftBridge::instance().reset();

    MessageBox_CreateTwoWithHelpShift("Lost", "Network", "Cancel", {}, {}, "Retry", note("retry"),
                                      {});
    EXPECT_TRUE(PageProbe::visible(kMessageBoxPage, 2580));
    EXPECT_EQ(PageProbe::text(kMessageBoxPage, {2580, 1}), "Help and support");
    settle();
    ASSERT_TRUE(PageProbe::tap(kMessageBoxPage, 2580));
    EXPECT_EQ(game::util::HelpshiftBridge::instance().faqShownCount(), 1);
    EXPECT_TRUE(PageProbe::isOpen(kMessageBoxPage));
    EXPECT_TRUE(calls.empty());

    // A box without support hides the panel again.
    MessageBox_CreateOne("x", "", "OK");
    // The page is the same one that showed the panel a moment ago, so each box has to set the
    // panel's visibility both ways.
    EXPECT_FALSE(PageProbe::visible(kMessageBoxPage, 2580));
    MessageBox_CreateOneWithHelpShift("y", "", "OK");
    EXPECT_TRUE(PageProbe::visible(kMessageBoxPage, 2580));
    qorex::CQXUtils::SetPlatform(platform);
}

TEST_F(MessageBoxes, CostBoxShowsTheLongPriceAndACancelWithoutCallback) {
    MessageBoxCost_Create("Finish now?", "Speed up", "Finish", note("buy"), 9, 1234567);
    ASSERT_TRUE(PageProbe::isOpen(kMessageBoxCostPage));
    EXPECT_FALSE(PageProbe::isOpen(kMessageBoxPage));
    EXPECT_EQ(PageProbe::text(kMessageBoxCostPage, 431), "Speed up");
    EXPECT_EQ(PageProbe::text(kMessageBoxCostPage, {1489, 1490}), "Cancel");
    EXPECT_EQ(PageProbe::text(kMessageBoxCostPage, {1487, 1488}), "Finish");
    EXPECT_EQ(PageProbe::text(kMessageBoxCostPage, {1487, 18}), "1,234,567");
    // Records are numbered from 1, so the length is also the number of the newest one, here 1.
    const MessageBoxRecord* record = MessageBox_GetRecord(MessageBox_GetMessagesLen());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Type, MessageBoxType_Two);
    EXPECT_EQ(record->Cost, 1234567);

    settle();
    ASSERT_TRUE(PageProbe::tap(kMessageBoxCostPage, 1489));
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(PageProbe::isOpen(kMessageBoxCostPage));

    MessageBoxCost_Create("Finish now?", "Speed up", "Finish", note("buy"), 9, 50);
    settle();
    ASSERT_TRUE(PageProbe::tap(kMessageBoxCostPage, 1487));
    EXPECT_EQ(calls, std::vector<std::string>{"buy:9"});
}

TEST_F(MessageBoxes, ASecondBoxOnTheSamePageReplacesTheFirst) {
    MessageBox_CreateOne("first", "", "OK", note("first"), {});
    MessageBox_CreateOne("second", "", "OK", note("second"), {});
    // Both boxes have a record although the page shows one. The single child below proves that the
    // first body was taken out and not just covered.
    EXPECT_EQ(MessageBox_GetMessagesLen(), 2);
    ASSERT_NE(PageProbe::widget(kMessageBoxPage, 1485), nullptr);
    EXPECT_EQ(PageProbe::widget(kMessageBoxPage, 1485)->getChildrenCount(), 1u);

    settle();
    ASSERT_TRUE(PageProbe::tap(kMessageBoxPage, 16));
    EXPECT_EQ(calls, std::vector<std::string>{"second:-"});
    EXPECT_FALSE(PageProbe::isOpen(kMessageBoxPage));
    // One press steps back by one, from 2 to 1. The first box was replaced without a press, so
    // nothing took its record off.
    EXPECT_EQ(MessageBox_GetMessagesLen(), 1);
}

TEST_F(MessageBoxes, TheEleventhBoxReusesSlotOne) {
    // The ring has ten slots, so number 11 wraps round to ((11 - 1) mod 10) + 1 = 1 and overwrites
    // box 1. The length follows the slot and falls back to 1, which makes it a write position, not
    // a count of the records held.
    for (int i = 1; i <= 11; ++i)
        MessageBox_CreateOne("box " + std::to_string(i), "", "OK", note("box"), i);
    EXPECT_EQ(MessageBox_GetMessagesLen(), 1);
    ASSERT_NE(MessageBox_GetRecord(1), nullptr);
    EXPECT_EQ(MessageBox_GetRecord(1)->info, "box 11");
    // Slot 10 lies beyond the length yet can still be read; numbers outside 1 to 10 give null.
    EXPECT_EQ(MessageBox_GetRecord(10)->info, "box 10");
    EXPECT_EQ(MessageBox_GetRecord(0), nullptr);
    EXPECT_EQ(MessageBox_GetRecord(11), nullptr);

    settle();
    ASSERT_TRUE(PageProbe::tap(kMessageBoxPage, 16));
    EXPECT_EQ(calls, std::vector<std::string>{"box:11"});
    EXPECT_EQ(MessageBox_GetMessagesLen(), 0);
}

TEST_F(MessageBoxes, EachBoxActsOnItsOwnRecordNotOnTheNewest) {
    // A purchase shows on top of a plain box; then a confirmation refills the plain page beneath
    // it and becomes the newest record, while the purchase is what the player sees and presses.
    MessageBox_CreateOne("Note", "", "OK", note("note"), {});
    MessageBoxCost_Create("Buy?", "", "Buy", note("buy"), 500, 500);
    MessageBox_CreateTwo("Leave?", "", "Cancel", {}, {}, "Leave", note("leave"), {});
    EXPECT_EQ(
        PageProbe::openPages(enZorderMsgBox),
        (std::vector<std::string>{std::string(kMessageBoxPage), std::string(kMessageBoxCostPage)}));

    settle();
    // Records 1, 2 and 3 are now the note, the purchase and the confirmation. The press on the
    // cost page must use record 2, tied to that page, though 3 is the newest.
    ASSERT_TRUE(PageProbe::tap(kMessageBoxCostPage, 1487));
    EXPECT_EQ(calls, std::vector<std::string>{"buy:500"});
    EXPECT_FALSE(PageProbe::isOpen(kMessageBoxCostPage));
    // The confirmation beneath is still there, and still its own.
    ASSERT_TRUE(PageProbe::isOpen(kMessageBoxPage));
    EXPECT_TRUE(PageProbe::visible(kMessageBoxPage, 1486));

    ASSERT_TRUE(PageProbe::tap(kMessageBoxPage, 1487));
    EXPECT_EQ(calls, (std::vector<std::string>{"buy:500", "leave:-"}));
    EXPECT_FALSE(PageProbe::isOpen(kMessageBoxPage));
    // Three boxes were stored and two pressed, which leaves 1; the plain note was filled over and
    // never pressed.
    EXPECT_EQ(MessageBox_GetMessagesLen(), 1);
}

TEST_F(MessageBoxes, AnItemRecordRunsItsConfirmAndClosesTheItemPage) {
    MessageBoxRecord item;
    item.Type = MessageBoxType_Item;
    item.confirmFun = note("use");
    item.params = 42;
    // The steps a box needs, done one by one: store the record, open the page, then tie the two
    // together. Without the last step a press on the page would find no record to run.
    auto stored = MessageBox_StoreRecord(item);
    engine::Widget* page =
        UI_CreatePageLayerByFileName(kMessageBoxItemPage, EUIOpenAction_None, enZorderMsgBox);
    ASSERT_NE(page, nullptr);
    MessageBox_SetPageRecord(kMessageBoxItemPage, stored);
    auto button = engine::Button::create();
    // The press finds its page through the button's parents, so the button has to hang below the
    // page. The button without a parent in the next test finds no record.
    page->addChild(button);
    MessageBox_CallBack(button.get(), engine::TouchEventType::Ended);
    EXPECT_EQ(calls, std::vector<std::string>{"use:42"});
    EXPECT_EQ(MessageBox_GetMessagesLen(), 0);
}

TEST_F(MessageBoxes, APressWithoutARecordRunsNothingAndClosesEveryBoxPage) {
    MessageBox_CreateOne("one", "", "OK", note("one"), {});
    MessageBoxCost_Create("cost", "", "Buy", note("buy"), {}, 1);
    auto stray = engine::Button::create();
    // The tag is that of the single button on a box page, but the button hangs in no page, so the
    // tag alone must not select a record.
    stray->setTag(16);
    MessageBox_CallBack(stray.get(), engine::TouchEventType::Ended);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(PageProbe::isOpen(kMessageBoxPage));
    EXPECT_FALSE(PageProbe::isOpen(kMessageBoxCostPage));
    EXPECT_EQ(MessageBox_GetMessagesLen(), 1);

    // From 1 the next press gives 0 and the one after it stays there, so the length does not
    // become negative.
    MessageBox_CallBack(stray.get(), engine::TouchEventType::Ended);
    MessageBox_CallBack(stray.get(), engine::TouchEventType::Ended);
    EXPECT_EQ(MessageBox_GetMessagesLen(), 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(MessageBoxes, SteppingBackRunsNothingAndStopsAtZero) {
    MessageBox_CreateOne("one", "", "OK", note("one"), {});
    // This moves the length only. The page holds its own link to the record, which is why the
    // later tap still runs the callback.
    MessageBox_StepBack();
    EXPECT_EQ(MessageBox_GetMessagesLen(), 0);
    MessageBox_StepBack();
    EXPECT_EQ(MessageBox_GetMessagesLen(), 0);
    EXPECT_TRUE(calls.empty());
    // The box itself is left as it is, and still acts.
    EXPECT_TRUE(PageProbe::isOpen(kMessageBoxPage));
    settle();
    ASSERT_TRUE(PageProbe::tap(kMessageBoxPage, {1484, 16}));
    EXPECT_EQ(calls, std::vector<std::string>{"one:-"});
}

TEST_F(MessageBoxes, OnlyAFinishedTouchActsAndOnlyOnce) {
    MessageBox_CreateOne("one", "", "OK", note("one"), {});
    auto* mid = dynamic_cast<engine::Widget*>(PageProbe::widget(kMessageBoxPage, 16));
    ASSERT_NE(mid, nullptr);
    for (auto type : {engine::TouchEventType::Began, engine::TouchEventType::Moved,
                      engine::TouchEventType::Canceled}) {
        MessageBox_CallBack(mid, type);
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(PageProbe::isOpen(kMessageBoxPage));
    EXPECT_EQ(MessageBox_GetMessagesLen(), 1);

    // Two ended events on the same button: the box acts once.
    auto keep = mid->shared_from_this();
    // The first call closes the page that owns the button; keep holds a reference so that the
    // second call does not get a dangling pointer.
    MessageBox_CallBack(mid, engine::TouchEventType::Ended);
    MessageBox_CallBack(mid, engine::TouchEventType::Ended);
    EXPECT_EQ(calls, std::vector<std::string>{"one:-"});
}

TEST_F(MessageBoxes, ACallbackThatOpensTheNextBoxKeepsItOpen) {
    MessageBox_CreateTwo("Step 1", "", "Cancel", {}, {}, "Next",
                         [this](const MessageBoxParam&) {
                             // This runs in the middle of the press on Step 1 and refills the same
                             // page. The press must not close that page afterwards, or Step 2
                             // would vanish as soon as it opened.
                             calls.push_back("next");
                             MessageBox_CreateOne("Step 2", "", "OK", note("done"), {});
                         },
                         {});
    settle();
    ASSERT_TRUE(PageProbe::tap(kMessageBoxPage, 1487));
    ASSERT_TRUE(PageProbe::isOpen(kMessageBoxPage));
    EXPECT_TRUE(PageProbe::visible(kMessageBoxPage, 1484));
    settle();
    ASSERT_TRUE(PageProbe::tap(kMessageBoxPage, 16));
    EXPECT_EQ(calls, (std::vector<std::string>{"next", "done:-"}));
    EXPECT_FALSE(PageProbe::isOpen(kMessageBoxPage));
}

TEST_F(MessageBoxes, AReloadEmptiesTheRingAndAnOpenBoxSurvives) {
    MessageBox_CreateOne("kept", "", "OK", note("kept"), {});
    // Unloading drops the module's own state, the ring included, while the open page belongs to
    // the page manager and stays.
    harness.loader().unload("UISystem/MessageBox");
    ASSERT_TRUE(harness.loader().require("UISystem/MessageBox"));
    EXPECT_EQ(MessageBox_GetMessagesLen(), 0);
    EXPECT_EQ(MessageBox_GetRecord(1), nullptr);
    EXPECT_TRUE(PageProbe::isOpen(kMessageBoxPage));
    // Its record went with the old state: a press only closes it.
    settle();
    ASSERT_TRUE(PageProbe::tap(kMessageBoxPage, 16));
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(PageProbe::isOpen(kMessageBoxPage));
}

TEST_F(MessageBoxes, APageThatCannotBeBuiltShowsNothingAndKeepsTheRecord) {
    // No layout is found under this folder, so the page of the next box fails to build.
    PageProbe::useFixtureLayouts("ui/no-layouts-here");
    MessageBox_CreateOne("lost", "", "OK");
    EXPECT_FALSE(PageProbe::isOpen(kMessageBoxPage));
    EXPECT_EQ(MessageBox_GetMessagesLen(), 1);
    ASSERT_NE(MessageBox_GetRecord(1), nullptr);
    EXPECT_EQ(MessageBox_GetRecord(1)->info, "lost");
}

TEST_F(MessageBoxes, AHugeTextFromTheServerIsCutToAFewKilobytes) {
    // 16 MiB of a two-byte character: the box shows the first 4 KiB, no character split.
    std::string huge;
    // 16u << 20 is 16777216 bytes; at two bytes per character the loop runs 8388608 times and ends
    // exactly on that size. Reserving first avoids regrowing the string on the way.
    huge.reserve(16u << 20);
    while (huge.size() < (16u << 20)) huge += "\xC3\xA9";
    MessageBox_CreateOne(huge, huge, "OK", note("mid"), {});
    engine::Node* body = PageProbe::widget(kMessageBoxPage, 1485);
    ASSERT_NE(body, nullptr);
    auto* rich = dynamic_cast<engine::RichText*>(body->getChildren()[0].get());
    ASSERT_NE(rich, nullptr);
    const std::string& shown = rich->getElements().at(0).text;
    EXPECT_EQ(shown.size(), 4096u);
    EXPECT_EQ(shown.substr(4094), "\xC3\xA9");
    EXPECT_EQ(PageProbe::text(kMessageBoxPage, 431).size(), 4096u);
    // A count of 1 shows that the text was cut before it was laid out; cutting it afterwards would
    // take a second pass.
    EXPECT_EQ(rich->getLayoutCount(), 1);
}

}  // namespace

// The log tells when a box opens (its title, text and buttons) and when it goes, pressed or
// filled over by the next; the box up is the one on an open page.
TEST_F(MessageBoxes, TheLogSaysWhichBoxOpensAndHowItGoes) {
    script::LogCapture logs;
    EXPECT_EQ(MessageBox_GetShown(), nullptr);
    MessageBox_CreateTwo("Lost.\nTry again?", "Network", "Cancel", note("left"), 1, "OK",
                         note("right"), 2);
    // A line break in the text is written as a slash between spaces, which keeps the entry on one
    // line. The record below still holds the real line break.
    EXPECT_TRUE(logs.contains(R"(message box opens: "Network": "Lost. / Try again?" )"
                              R"(["Cancel" | "OK"])"));
    ASSERT_NE(MessageBox_GetShown(), nullptr);
    EXPECT_EQ(MessageBox_GetShown()->info, "Lost.\nTry again?");

    MessageBox_CreateOne("Stopped", "Server", "OK", note("mid"), {});
    // A box filled over by the next is logged as closed without a button; a pressed one adds the
    // name of the button.
    EXPECT_TRUE(logs.contains(R"(message box closes: "Network")"));
    EXPECT_TRUE(logs.contains(R"(message box opens: "Server": "Stopped" ["OK"])"));
    settle();
    ASSERT_TRUE(PageProbe::pressBox(PageProbe::BoxButton::Only));
    EXPECT_TRUE(logs.contains(R"(message box closes: "Server" by its "OK" button)"));
    EXPECT_EQ(calls, std::vector<std::string>{"mid:-"});
    EXPECT_EQ(MessageBox_GetShown(), nullptr);
    EXPECT_EQ(logs.count("message box opens"), 2);
    EXPECT_EQ(logs.count("message box closes"), 2);
}
