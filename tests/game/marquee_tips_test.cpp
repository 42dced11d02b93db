// The marquee (its queue, where and when it shows, how long a text scrolls, touches through it),
// the shutdown notice that feeds it, and the toast tips.
#include "CProto.pb.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Layout.h"
#include "engine/Lookup.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/TipsManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CUIManger.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/UILayoutReader.h"
#include "script/Log.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"
#include "tests/support/RegistryFaults.h"
#include "tests/support/ScreenFit.h"
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using polis::test::Harness;
using polis::test::PageProbe;

constexpr const char* kMarquee = "UI/RunHorseLight";
constexpr const char* kTips = "UI/UI_Tips";

// The request and the update are made together, so the new state is in force when this returns and
// a marquee step right after it is judged by that state.
void enterState(int state) {
    qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    logic->SetNextState(state);
    logic->UpdateState();
}

// Gives null when the marquee page has no widget tagged 90 or that widget is not a Text, so a
// caller asserts on the result before using it.
engine::Text* marqueeLabel() {
    return dynamic_cast<engine::Text*>(PageProbe::widget(kMarquee, 90));
}

// The marquee and the tips alone, over the real layouts, with a clock of our own.
class Notices : public ::testing::Test {
  protected:
    // The screen is emptied before the two modules are loaded, so each test starts with no page
    // left by an earlier one.
    void SetUp() override {
        PageProbe::freshScreen();
        harness.loader().require("UISystem/UIManger");
        harness.loader().require("UISystem/TipsManager");
    }

    // Engine frames of 5 ms up to `t` seconds after the test began.
    void runTo(double t) {
        // `t` is a point on the test's clock, not a duration; a point already passed runs no
        // frame. The small tolerance absorbs the rounding that builds up from adding 0.005 again
        // and again: runTo(1.0) from 0 is 200 frames, where a bare comparison could run one more.
        while (now < t - 1e-9) {
            PageProbe::frame(kFrame);
            now += kFrame;
        }
    }
    // What the frame tick does about once a second: a second of frames, then a marquee step.
    void marqueeSecond() {
        // The frames come first, so a text whose scroll ends within this second is already gone
        // when the step looks for the next one.
        runTo(now + 1.0);
        RunHorseLigth_Update();
    }

    // The 0.02 s margins used around expected end times are four of these frames.
    static constexpr double kFrame = 0.005;
    Harness harness{Harness::Options{false}};
    // The game states are switched here with none of their modules loaded: their entry and
    // leave functions are called by name and reach nothing, on purpose.
    const polis::test::RegistryFaultsAllowed statesWithoutTheirModules;
    // Advanced only by runTo. Googletest builds a new fixture for each test, so it starts at 0
    // every time.
    double now = 0;
};

TEST_F(Notices, LayoutsCarryEveryTagTheyUse) {
    // A path is a chain of tags from the page inwards: {111, 113} is the widget tagged 113 inside
    // the one tagged 111.
    const struct {
        const char* page;
        std::vector<int> path;
        const char* kind;
    } cases[] = {
        {kMarquee, {90}, "Text"},
        {kTips, {999}, "Layout"},
        {kTips, {111}, "Layout"},
        {kTips, {111, 113}, "Text"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PageProbe::layoutKind(c.page, c.path), c.kind) << c.page << " " << c.path.back();
    }
    // This widget is looked up by name rather than by tag, so it needs a layout object of its own,
    // held here while it is searched.
    engine::WidgetPtr marquee = qorex::UILayoutReader::instance().createLayout(kMarquee);
    EXPECT_NE(engine::findByNameAs<engine::Layout>(marquee.get(), "BGLayout"), nullptr);
}

TEST_F(Notices, MarqueeShowsOnlyInTheCityAndOnTheWorldMap) {
    const struct {
        int state;
        bool shows;
    } cases[] = {
        {qorex::enGameState_Logo, false},     {qorex::enGameState_Login, false},
        {qorex::enGameState_Download, false}, {qorex::enGameState_Loading, false},
        {qorex::enGameState_BeginMap, false}, {qorex::enGameState_MainCity, true},
        {qorex::enGameState_WildMap, true},
    };
    for (const auto& c : cases) {
        // A queue of its own for every case.
        harness.loader().unload("UISystem/TipsManager");
        harness.loader().require("UISystem/TipsManager");
        // No frames run in this test, so the page opened by the main city case would still be
        // there for the world map case, which could not tell its own marquee from it.
        UI_ClosePageLayerByName(kMarquee);
        enterState(c.state);
        RunHorseLigth_Add("news");
        RunHorseLigth_Update();
        EXPECT_EQ(PageProbe::isOpen(kMarquee), c.shows) << c.state;
        // A text that may not show keeps waiting.
        EXPECT_EQ(g_runHorseLight_List().size(), c.shows ? 0u : 1u) << c.state;
        if (c.shows) {
            // The whole list for that layer is compared, so a second page opened there would fail
            // as well.
            EXPECT_EQ(PageProbe::openPages(enZorderMsgBox), std::vector<std::string>{kMarquee});
            EXPECT_EQ(PageProbe::text(kMarquee, 90), "news");
        }
    }
}

TEST_F(Notices, TwentyTextsWaitAndShowOneAfterTheOtherOldestFirst) {
    // The marquee does not show in this state, so nothing leaves the queue while it is being
    // filled.
    enterState(qorex::enGameState_Loading);
    // One text more than the queue holds. The newcomer is the one refused: the last entry is "text
    // 20", and "text 1" is still first when the texts are shown below.
    for (int i = 1; i <= 21; ++i) RunHorseLigth_Add("text " + std::to_string(i));
    ASSERT_EQ(g_runHorseLight_List().size(), 20u);
    EXPECT_EQ(g_runHorseLight_List().back(), "text 20");
    for (int i = 0; i < 3; ++i) marqueeSecond();
    EXPECT_FALSE(PageProbe::isOpen(kMarquee));
    EXPECT_EQ(g_runHorseLight_List().size(), 20u);

    enterState(qorex::enGameState_MainCity);
    std::vector<std::string> shown;
    // The bound ends the loop if the marquee gets stuck. A scroll takes at least 640 / 120 = 5.33
    // s, and 400 s leaves 20 s for each of the 20 texts.
    for (int second = 0; second < 400 && shown.size() < 20; ++second) {
        RunHorseLigth_Update();
        if (PageProbe::isOpen(kMarquee)) {
            const std::string text = PageProbe::text(kMarquee, 90);
            // The same text is seen on several steps while it scrolls, so it is noted only when it
            // changes. This works because all the texts differ.
            if (shown.empty() || shown.back() != text) shown.push_back(text);
        }
        // While a text scrolls the queue does not move, however many steps come.
        EXPECT_EQ(g_runHorseLight_List().size(), 20u - shown.size());
        runTo(now + 1.0);
    }
    std::vector<std::string> expected;
    for (int i = 1; i <= 20; ++i) expected.push_back("text " + std::to_string(i));
    EXPECT_EQ(shown, expected);
}

TEST_F(Notices, TextScrollsItsWidthPlusTheScreenAtOneHundredTwentyPerSecond) {
    const struct {
        std::string text;
        std::optional<double> seconds;  // when the width is known beforehand
    } cases[] = {
        {"", 640.0 / 120.0},
        {"ABCDEFGHIJ", std::nullopt},
        {"The royal city opens its gates", std::nullopt},
    };
    // One of the two states in which the marquee shows, so each text below goes up on its first
    // step.
    enterState(qorex::enGameState_WildMap);
    for (const auto& c : cases) {
        // Each case ends once its page has closed, so the next one finds the marquee free and
        // counts from here.
        const double start = now;
        RunHorseLigth_Add(c.text);
        RunHorseLigth_Update();
        engine::Text* label = marqueeLabel();
        ASSERT_NE(label, nullptr) << c.text;
        // The width depends on the font, so it is measured from the label once the text is set
        // rather than written into the table.
        const float width = label->getContentSize().width;
        const float x0 = label->getPositionX();
        // The text travels its own width plus the 640 of the screen. A text 200 wide covers 840
        // and takes 7 s.
        const double seconds = (width + 640.0) / 120.0;
        // For the empty text this amounts to checking that the label has no width: only then is
        // the time 640 / 120.
        if (c.seconds) {
            EXPECT_NEAR(seconds, *c.seconds, 1e-6);
        }

        runTo(start + seconds / 2);
        // Half the distance at half the time shows an even speed. One frame moves the text 0.6, so
        // stopping up to a frame late stays within the tolerance of 1.
        EXPECT_NEAR(label->getPositionX(), x0 - (width + 640.0) / 2, 1.0) << c.text;
        runTo(start + seconds - 0.02);
        EXPECT_TRUE(PageProbe::isOpen(kMarquee)) << c.text;
        runTo(start + seconds + 0.02);
        EXPECT_FALSE(PageProbe::isOpen(kMarquee)) << c.text;
    }
}

TEST_F(Notices, TouchesGoThroughTheMarqueeToThePageBelow) {
    // The button covers the full 640 by 1136 from the corner, so a tap anywhere on the screen
    // lands on it unless something above takes the touch.
    auto below = engine::Button::create();
    below->setAnchorPoint({0, 0});
    below->setContentSize({640, 1136});
    int clicks = 0;
    below->addClickEventListener([&clicks](engine::Widget*) { ++clicks; });
    // This layer is not the one the marquee opens on, which is enZorderMsgBox.
    qorex::CUIManger::GetInstance()->GetLayerNode(enZorderUI)->addChild(below);

    enterState(qorex::enGameState_MainCity);
    RunHorseLigth_Add("ABCDEFGHIJ");
    RunHorseLigth_Update();
    ASSERT_TRUE(PageProbe::isOpen(kMarquee));
    // Two seconds at 120 per second have moved the text 240 from where it started.
    runTo(2.0);  // the text is on screen by now
    auto* background = engine::findByNameAs<engine::Widget>(PageProbe::page(kMarquee), "BGLayout");
    ASSERT_NE(background, nullptr);
    EXPECT_FALSE(background->isTouchEnabled());
    EXPECT_TRUE(PageProbe::tap(kMarquee, 90));
    EXPECT_TRUE(engine::Director::instance().getTouchDispatcher().tapNode(background));
    // One click from the tap at the text and one from the tap at the background: neither was
    // swallowed.
    EXPECT_EQ(clicks, 2);
}

TEST_F(Notices, TipGrowsFromTheCentreStaysItsTimeAndGoes) {
    const struct {
        std::optional<double> seconds;  // none: the default
        double stays;
    } cases[] = {{std::nullopt, 1.0}, {2.0, 2.0}, {3, 3.0}};
    for (const auto& c : cases) {
        const double start = now;
        // The default is tested by leaving the argument out, so the two calls cannot be merged
        // into one.
        if (c.seconds) {
            TipsManager_ShowTips("Saved", *c.seconds);
        } else {
            TipsManager_ShowTips("Saved");
        }
        ASSERT_TRUE(PageProbe::isOpen(kTips));
        EXPECT_EQ(PageProbe::openPages(enZorderUI), std::vector<std::string>{kTips});
        engine::Node* container = PageProbe::widget(kTips, 999);
        ASSERT_NE(container, nullptr);
        // The page holds one tip at a time, also after the tips of the earlier cases.
        ASSERT_EQ(container->getChildrenCount(), 1u);
        engine::Node* tip = container->getChildren()[0].get();
        EXPECT_TRUE(tip->isVisible());
        // The middle of a 640 by 1136 screen. No frame has run yet, so this and the scales below
        // are the starting values, with only the width growing from nothing.
        EXPECT_EQ(tip->getPosition(), (engine::Vec2{320, 568}));
        EXPECT_EQ(tip->getScaleX(), 0.0f);
        EXPECT_EQ(tip->getScaleY(), 1.0f);
        EXPECT_EQ(PageProbe::textOf(engine::findByTag(tip, 113)), "Saved");
        // The template stays hidden in its place.
        EXPECT_FALSE(PageProbe::visible(kTips, 111));

        // Back-out growth: past its size for a moment, then settled on it.
        float largest = 0;
        // Sampled on each of the 40 frames, because the overshoot is over by the end of the growth
        // and a single look at 0.2 s would miss it.
        while (now < start + 0.2 - 1e-9) {
            runTo(now + kFrame);
            largest = std::max(largest, tip->getScaleX());
        }
        EXPECT_GT(largest, 1.0f);
        EXPECT_FLOAT_EQ(tip->getScaleX(), 1.0f);

        // The stay is counted from the end of the growth, so the default tip lives 0.2 + 1.0 = 1.2
        // s and the longest here 3.2 s.
        runTo(start + 0.2 + c.stays - 0.02);
        EXPECT_TRUE(PageProbe::isOpen(kTips)) << c.stays;
        runTo(start + 0.2 + c.stays + 0.02);
        EXPECT_FALSE(PageProbe::isOpen(kTips)) << c.stays;
    }
}

TEST_F(Notices, NewTipReplacesTheOneOnScreenAndStaysItsFullTime) {
    TipsManager_ShowTips("first");
    runTo(0.7);
    TipsManager_ShowTips("second");
    engine::Node* container = PageProbe::widget(kTips, 999);
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->getChildrenCount(), 1u);
    engine::Node* tip = container->getChildren()[0].get();
    EXPECT_EQ(PageProbe::textOf(engine::findByTag(tip, 113)), "second");
    // The second tip starts its growth afresh instead of taking over the full size of the first.
    EXPECT_EQ(tip->getScaleX(), 0.0f);
    // The first tip's end, 1.2 s after it began, leaves the second alone.
    runTo(0.7 + 1.2 - 0.02);
    EXPECT_TRUE(PageProbe::isOpen(kTips));
    EXPECT_EQ(PageProbe::text(kTips, {999, 113}), "second");
    // Shown at 0.7, the second tip goes at 1.9.
    runTo(0.7 + 1.2 + 0.02);
    EXPECT_FALSE(PageProbe::isOpen(kTips));
}

TEST_F(Notices, TipWithoutTextChangesNothingAndAnEmptyOneShows) {
    // No text and an empty text are different things: the first is ignored, the second is shown as
    // a tip with nothing written in it.
    TipsManager_ShowTips(std::nullopt);
    EXPECT_FALSE(PageProbe::isOpen(kTips));

    TipsManager_ShowTips("shown");
    engine::Node* tip = PageProbe::widget(kTips, 999)->getChildren()[0].get();
    runTo(0.5);
    TipsManager_ShowTips(std::nullopt, 5);
    ASSERT_TRUE(PageProbe::isOpen(kTips));
    // The node itself is compared, not just its text, so a tip rebuilt with the same words would
    // fail. The duration passed along with the missing text has no effect either.
    EXPECT_EQ(PageProbe::widget(kTips, 999)->getChildren()[0].get(), tip);
    EXPECT_EQ(PageProbe::text(kTips, {999, 113}), "shown");

    TipsManager_ShowTips("");
    ASSERT_TRUE(PageProbe::isOpen(kTips));
    EXPECT_EQ(PageProbe::widget(kTips, 999)->getChildrenCount(), 1u);
    EXPECT_EQ(PageProbe::text(kTips, {999, 113}), "");
}

// The shutdown notice, through the whole layer as it boots.
class ShutDownNotice : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here makes googletest skip the test body, so no notice is checked
        // without the table its keys are looked up in.
        ASSERT_TRUE(
            polis::test::loadShippedTable(DataFileText, "text_en.bin", qorex::enDataKeyType_text));
    }

    static std::string notice(const std::string& message) {
        protocol::ShutDownMessage body;
        body.set_message(message);
        return body.SerializeAsString();
    }

    Harness harness;
};

TEST_F(ShutDownNotice, QueuesTheLocalisedTextOrTheMessageAsSent) {
    EXPECT_EQ(qorex::ClientSinkCallbackMgr::GetInstance()->ScriptFuncsOf(SHUT_DOWN_NTF),
              std::vector<std::string>{"ShutDownNtf"});
    // A key found in the table is queued as its text; a key that is not there, plain words and an
    // empty message are queued unchanged.
    const struct {
        std::string message;
        std::string queued;
    } cases[] = {
        {"LC_POPBOX_Acc_kickoff_detail2",
         "The server is under maintenance. Please come back later."},
        {"LC_NOTICE_Not_In_The_Table", "LC_NOTICE_Not_In_The_Table"},
        {"Maintenance at 10:00", "Maintenance at 10:00"},
        {"", ""},
    };
    for (const auto& c : cases) {
        harness.injectPacket(SHUT_DOWN_NTF, notice(c.message));
        // Guards the next line: back() on an empty queue is undefined.
        ASSERT_FALSE(g_runHorseLight_List().empty());
        EXPECT_EQ(g_runHorseLight_List().back(), c.queued) << c.message;
    }
    // No marquee step runs between the packets, so four entries mean that each notice added
    // exactly one.
    EXPECT_EQ(g_runHorseLight_List().size(), 4u);
}

TEST_F(ShutDownNotice, BodyThatIsNoNoticeIsLoggedAndQueuesNothing) {
    // Must be in place before the packet is injected to catch what its handling logs.
    script::LogCapture log;
    // The length is given outright, so the body is exactly these three bytes.
    harness.injectPacket(SHUT_DOWN_NTF, std::string("\x0a\xff\xff", 3));
    EXPECT_TRUE(g_runHorseLight_List().empty());
    EXPECT_TRUE(log.contains("ShutDownMessage"));
}

// The text keys the game's calls show as tips: each key written in a tip's call of the source.
std::set<std::string> tipKeys() {
    namespace fs = std::filesystem;
    const std::regex key("\"(LC_[A-Za-z0-9_]+)\"");
    // A set, so a key used by several calls is checked once.
    std::set<std::string> keys;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(polis::test::sourceDir()) / "src")) {
        if (entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        // The inner parentheses keep this from being read as a function declaration; the empty
        // braces are the end-of-stream iterator.
        const std::string code((std::istreambuf_iterator<char>(in)), {});
        for (size_t at = code.find("TipsManager_ShowTips("); at != std::string::npos;
             at = code.find("TipsManager_ShowTips(", at + 1)) {
            // A call is read up to its first semicolon, so one spread over several lines is taken
            // whole and may yield several keys. Only keys written out as literals inside the call
            // are collected.
            const std::string call = code.substr(at, code.find(';', at) - at);
            for (std::sregex_iterator m(call.begin(), call.end(), key), end; m != end; ++m)
                keys.insert((*m)[1]);
        }
    }
    return keys;
}

// Every tip text the game shows reads whole inside its background: the longest fill each could
// take (a name of 16 letters for a placeholder), shown and held to the screen once grown.
TEST_F(Notices, EveryTipTheGameShowsReadsWholeInsideItsBackground) {
    ASSERT_TRUE(
        polis::test::loadShippedTable(DataFileText, "text_en.bin", qorex::enDataKeyType_text));
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    const std::set<std::string> keys = tipKeys();
    // With an empty set the loop below would pass without having checked a single tip.
    ASSERT_GE(keys.size(), 30u);  // the calls were found
    const std::regex placeholder("\\[p[0-9]\\]");
    for (const std::string& key : keys) {
        const std::string& text = data->GetTextChar(key);
        ASSERT_FALSE(text.empty()) << key << " is not in the text table";
        // Every placeholder is filled, not just the first: "[p0] joined" becomes "Lysandermaximusx
        // joined", 23 characters.
        TipsManager_ShowTips(std::regex_replace(text, placeholder, "Lysandermaximusx"));
        // Past the 0.2 s of growth, so the tip has its full width, and well before it goes at 1.2
        // s. The next key's tip then replaces it.
        runTo(now + 0.25);
        ASSERT_TRUE(PageProbe::isOpen(kTips)) << key;
        polis::test::FitOptions read;
        read.texts = true;
        // These failures do not stop the test, so one run reports every text that does not fit,
        // unlike the assertions above, which end it at once.
        for (const polis::test::FitFailure& f :
             polis::test::FitCheck(*PageProbe::page(kTips), read))
            ADD_FAILURE() << key << ": " << f.widget << " " << f.detail;
    }
}

}  // namespace
