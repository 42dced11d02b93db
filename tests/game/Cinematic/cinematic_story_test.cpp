// The opening's story commands: story pages and their timeline, the two dialog boxes with their
// stacking, the player's name, the tap to go on, timed waits shared by every runner, the skip
// control, and the layouts of the opening's pages.
#include "game/Cinematic/Cinematic_func_Begin/Cinematic_func_Begin.h"
#include "game/Cinematic/City_Cinematic_main.h"
#include "game/TimerManager/TimerManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "tests/support/SourceDir.h"

#include "qorex/CQXUtils.h"
#include "tests/support/PageProbe.h"
#include "tests/support/TutorialFixture.h"

#include "engine/Text.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace polis::test {
namespace {

std::string say(int uid, int pos, const std::string& text, bool clear = false, bool player = false,
                const std::string& name = "LC_TUT_Persianking") {
    return R"({"cmd": 117, "uid": )" + std::to_string(uid) + R"(, "pos": )" + std::to_string(pos) +
           R"(, "name": ")" + name + R"(", "IsEnemy": true, "IsPlayer": )" +
           (player ? "true" : "false") + R"(, "clear": )" + (clear ? "true" : "false") +
           R"(, "textStrIndex": ")" + text + R"("})";
}

bool shown(int box, int panel) {
    return PageProbe::visible(kBeginDialogPage, {box, panel});
}

TEST(CinematicDialog, LinesStackUpToTheirBoxAndANewSpeakerOrClearEmptiesIt) {
    TutorialFixture fixture;
    // Upper box: three lines of one speaker, the fourth starts it again.
    ASSERT_TRUE(runCommand(say(2002, 0, "LC_TUT_guide_2_5")));
    ASSERT_TRUE(runCommand(say(2002, 0, "LC_TUT_guide_2_6")));
    ASSERT_TRUE(runCommand(say(2002, 0, "LC_TUT_guide_2_22")));
    EXPECT_EQ(Cinematic_func_Begin_GetUpDialogNum(), 3);
    EXPECT_TRUE(shown(60, 214));
    EXPECT_EQ(PageProbe::text(kBeginDialogPage, {60, 69}),
              "You have beaten my vanguard. It changes nothing.");
    ASSERT_TRUE(runCommand(say(2002, 0, "LC_TUT_guide_2_22_1")));
    EXPECT_EQ(Cinematic_func_Begin_GetUpDialogNum(), 1);
    EXPECT_TRUE(shown(60, 212));
    EXPECT_FALSE(shown(60, 213));
    EXPECT_FALSE(shown(70, 220));  // the lower box was never shown

    // Lower box: two lines; a third, a new speaker or `clear` empties it first.
    struct Case {
        const char* what;
        std::string line;
        int lines;
    };
    ASSERT_TRUE(runCommand(say(2002, 1, "LC_TUT_guide_2_5")));
    for (const Case& c : std::vector<Case>{
             {"same speaker stacks", say(2002, 1, "LC_TUT_guide_2_6"), 2},
             {"the third line starts again", say(2002, 1, "LC_TUT_guide_2_5"), 1},
             {"a new speaker empties the box", say(1002, 1, "LC_TUT_guide_2_6"), 1},
             {"same speaker again", say(1002, 1, "LC_TUT_guide_2_5"), 2},
             {"clear empties the box", say(1002, 1, "LC_TUT_guide_2_6", true), 1},
             {"neither box", say(1002, 2, "LC_TUT_guide_2_6"), 1},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(runCommand(c.line));
        EXPECT_EQ(Cinematic_func_Begin_GetDownDialogNum(), c.lines);
    }
    EXPECT_TRUE(PageProbe::visible(kBeginDialogPage, 72));    // enemy: the red plate
    EXPECT_FALSE(PageProbe::visible(kBeginDialogPage, 216));  // not the blue one
    EXPECT_EQ(Cinematic_func_Begin_GetUpDialogNum(), 1);      // both boxes kept their own lines
}

TEST(CinematicDialog, ThePlayersNameGoesInLiterally) {
    TutorialFixture fixture;
    Cinematic_func_Begin_SetInputNameCache("50%1 %%2");
    Cinematic_func_Begin_SetInputNameSuc();
    ASSERT_TRUE(runCommand(say(1002, 1, "LC_TUT_guide_2_23", false, true)));
    EXPECT_EQ(PageProbe::text(kBeginDialogPage, {70, 75}), "Then come, king. 50%1 %%2 is waiting.");
    ASSERT_TRUE(runCommand(say(1002, 1, "LC_TUT_guide_2_23")));  // not marked as the player
    EXPECT_EQ(PageProbe::text(kBeginDialogPage, {70, 219}), "Then come, king. %1 is waiting.");
}

// The player's first speech comes before the naming: its plate, whose text is the player's name,
// is left out rather than show "%1"; once named, the plate names the player.
TEST(CinematicDialog, ThePlayersPlateWaitsForTheName) {
    TutorialFixture fixture;
    ASSERT_TRUE(runCommand(say(1002, 1, "LC_TUT_guide_1_1", false, true, "LC_TUT_Player")));
    EXPECT_FALSE(PageProbe::visible(kBeginDialogPage, {70, 73}));
    EXPECT_FALSE(PageProbe::visible(kBeginDialogPage, {70, 72}));
    EXPECT_FALSE(PageProbe::visible(kBeginDialogPage, {70, 216}));
    EXPECT_TRUE(shown(70, 220));  // the line itself shows
    Cinematic_func_Begin_SetInputNameCache("Lysander");
    Cinematic_func_Begin_SetInputNameSuc();
    ASSERT_TRUE(runCommand(say(1002, 1, "LC_TUT_guide_2_8", false, true, "LC_TUT_Player")));
    EXPECT_EQ(PageProbe::text(kBeginDialogPage, {70, 73}), "Lysander");
    EXPECT_TRUE(PageProbe::visible(kBeginDialogPage, {70, 73}));
    EXPECT_TRUE(PageProbe::visible(kBeginDialogPage, {70, 72}));  // this speaker's red plate
}

// The speeches the opening's scripts give the dialog boxes.
std::vector<std::string> openingSpeeches() {
    std::vector<std::string> keys;
    for (const char* script : {"begin_firstFight", "begin_secondFight", "begin_fourthFight"}) {
        std::ifstream in(polis::test::sourceDir() + "/assets/cinematic/" + script + ".json");
        const nlohmann::json steps = nlohmann::json::parse(in, nullptr, false)["steps"];
        for (const nlohmann::json& step : steps)
            if (step.value("cmd", 0) == 117) keys.push_back(step.value("textStrIndex", ""));
    }
    return keys;
}

// Each speech, with the longest name a player may take, in every line of both boxes: its lines
// fit the line's text, which lies in its panel, in its box, on the screen.
TEST(CinematicDialog, EverySpeechOfTheOpeningShowsWholeInEveryLine) {
    TutorialFixture fixture;
    Cinematic_func_Begin_SetInputNameCache("Aristogeitonidas");  // 16 letters, the most
    Cinematic_func_Begin_SetInputNameSuc();
    const engine::Rect screen{0, 0, 640, 1136};
    const auto inside = [](const engine::Rect& in, const engine::Rect& out) {
        return in.getMinX() >= out.getMinX() && in.getMaxX() <= out.getMaxX() &&
               in.getMinY() >= out.getMinY() && in.getMaxY() <= out.getMaxY();
    };
    struct Box {
        int box;
        std::vector<std::pair<int, int>> lines;  // panel, text
    };
    const std::vector<std::string> speeches = openingSpeeches();
    ASSERT_EQ(speeches.size(), 10u);
    for (const Box& b :
         {Box{60, {{212, 67}, {213, 68}, {214, 69}}}, Box{70, {{220, 75}, {217, 219}}}})
        for (const std::string& speech : speeches)
            for (size_t line = 0; line < b.lines.size(); ++line) {
                SCOPED_TRACE(speech + " in line " + std::to_string(line + 1) + " of box " +
                             std::to_string(b.box));
                ASSERT_TRUE(runCommand(say(2002, b.box == 60 ? 0 : 1, speech, line == 0, true)));
                const auto [panelTag, textTag] = b.lines[line];
                const engine::Node* box = PageProbe::widget(kBeginDialogPage, b.box);
                const engine::Node* panel = PageProbe::widget(kBeginDialogPage, {b.box, panelTag});
                const auto* text = dynamic_cast<const engine::Text*>(
                    PageProbe::widget(kBeginDialogPage, {b.box, panelTag, textTag}));
                ASSERT_TRUE(box && panel && text);
                ASSERT_TRUE(PageProbe::visible(kBeginDialogPage, {b.box, panelTag, textTag}));
                EXPECT_FALSE(text->getString().empty());
                EXPECT_LE(text->getVirtualRendererSize().height, text->getContentSize().height);
                EXPECT_LE(text->getVirtualRendererSize().width, text->getContentSize().width);
                EXPECT_TRUE(inside(text->getWorldBoundingBox(), panel->getWorldBoundingBox()));
                EXPECT_TRUE(inside(panel->getWorldBoundingBox(), box->getWorldBoundingBox()));
                EXPECT_TRUE(inside(box->getWorldBoundingBox(), screen));
            }
}

TEST(CinematicDialog, TheTapFlagIsClearedByTheNextDialogOnly) {
    TutorialFixture fixture;
    const char* tap = R"({"cmd": 118})";
    ASSERT_TRUE(runCommand(say(2002, 1, "LC_TUT_guide_2_5")));
    EXPECT_FALSE(runCommand(tap));
    ASSERT_TRUE(PageProbe::press(kBeginDialogPage, EUIBeginDialog_Advance));
    EXPECT_TRUE(runCommand(tap));
    EXPECT_TRUE(runCommand(tap));  // a second wait without a dialog between ends at once
    ASSERT_TRUE(runCommand(say(2002, 1, "LC_TUT_guide_2_6")));
    EXPECT_FALSE(runCommand(tap));  // a tap given before this dialog does not count for it

    // The client that names the player itself skips the name prompt, opening no page.
    UI_ClosePageLayerByName(kBeginDialogPage);
    fixture.frames(15);
    qorex::CQXUtils::SetIntitleFlag(1);
    EXPECT_TRUE(runCommand(say(2002, 1, "LC_TUT_guide_2_3")));
    EXPECT_FALSE(PageProbe::isOpen(kBeginDialogPage));
    EXPECT_TRUE(runCommand(tap));
}

TEST(CinematicStory, AStoryPageFillsItsTextsAndItsTimelineEnds) {
    TutorialFixture fixture;
    const char* ended = R"({"cmd": 116})";
    EXPECT_FALSE(runCommand(ended));  // before any story
    EXPECT_FALSE(runCommand(R"({"cmd": 115, "storyCsd": "Beginmap_NoSuchStory"})"));
    ASSERT_TRUE(runCommand(R"({"cmd": 115, "storyCsd": "Beginmap_gobattle"})"));
    EXPECT_EQ(PageProbe::text("UI/Beginmap_gobattle", 24), "You lead them.");
    EXPECT_NE(PageProbe::widget("UI/Beginmap_gobattle", {90, 102, 188}), nullptr);  // the light
    EXPECT_FALSE(runCommand(ended));
    fixture.frames(50);
    EXPECT_TRUE(runCommand(ended));
    ASSERT_TRUE(runCommand(R"({"cmd": 115, "storyCsd": "Beginmap_Thermopylae"})"));
    EXPECT_EQ(PageProbe::text("UI/Beginmap_Thermopylae", {6, 5}), "Thermopylae");
    EXPECT_FALSE(runCommand(ended));
}

TEST(CinematicWait, TimedWaitsShareTheirStatesAcrossRunners) {
    TutorialFixture fixture;
    const char* half = R"({"cmd": 125, "id": 7, "time": 0.5})";
    EXPECT_TRUE(runCommand(R"({"cmd": 125, "id": 7})"));  // no time: done at once
    EXPECT_FALSE(Cinematic_func_Begin_GetTimeState(7).has_value());
    EXPECT_FALSE(runCommand(half));
    EXPECT_EQ(Cinematic_func_Begin_GetTimeState(7), TIME_WAITING);
    fixture.frames(10);
    EXPECT_FALSE(runCommand(half));
    fixture.frames(6);
    EXPECT_EQ(Cinematic_func_Begin_GetTimeState(7), TIME_OVER);
    // An ambient slot waiting on the same id finishes it first; the runner's wait then starts
    // a timer of its own.
    City_Cinematic_StartScript(1, TutorialFixture::script({TutorialFixture::step(half)}), false);
    City_Cinematic_Run();
    EXPECT_EQ(Cinematic_func_Begin_GetTimeState(7), TIME_NONE);
    EXPECT_FALSE(runCommand(half));
    EXPECT_EQ(Cinematic_func_Begin_GetTimeState(7), TIME_WAITING);
    // A wait of 0 ends no earlier than the next frame; the timer's id carries the wait id.
    EXPECT_FALSE(runCommand(R"({"cmd": 125, "id": 8, "time": 0})"));
    Cinematic_TimeOver((g_TimerManager_Cinematic << 16) + 8);
    EXPECT_TRUE(runCommand(R"({"cmd": 125, "id": 8, "time": 0})"));
}

TEST(CinematicSkip, TheSkipControlSetsTheFlagOnceItIsTapped) {
    TutorialFixture fixture;
    ASSERT_TRUE(runCommand(R"({"cmd": 129})"));
    ASSERT_TRUE(PageProbe::isOpen(kBeginSkipPage));
    EXPECT_TRUE(runCommand(R"({"cmd": 129})"));  // already open: nothing more
    EXPECT_FALSE(Cinematic_func_Begin_IsSkipCinematic());
    ASSERT_TRUE(PageProbe::press(kBeginSkipPage, EUIBeginSkip_Image));
    EXPECT_TRUE(Cinematic_func_Begin_IsSkipCinematic());
    Cinematic_func_Begin_SetIsSkipCinematic(std::nullopt);
    EXPECT_FALSE(Cinematic_func_Begin_IsSkipCinematic());
}

TEST(CinematicPages, TheOpeningsLayoutsHoldTheirWidgets) {
    PageProbe::expectLayoutKinds({
        {"UI/Beginmap_gobattle", {234}, "Text"},
        {"UI/Beginmap_gobattle", {24}, "Text"},
        {"UI/Beginmap_gobattle", {90}, "ScrollView"},
        {"UI/Beginmap_gobattle", {90, 102}, "Layout"},
        {"UI/Beginmap_persiaFall", {298}, "Text"},
        {"UI/Beginmap_persiaFall", {277}, "Text"},
        {"UI/Beginmap_back", {300}, "Text"},
        {"UI/Beginmap_Thermopylae", {6}, "Layout"},
        {"UI/Beginmap_Thermopylae", {6, 5}, "Text"},
        {kBeginDialogPage, {232}, "Button"},
        {kBeginDialogPage, {60}, "Layout"},
        {kBeginDialogPage, {60, 61}, "ImageView"},
        {kBeginDialogPage, {60, 63}, "Text"},
        {kBeginDialogPage, {60, 62}, "ImageView"},
        {kBeginDialogPage, {60, 215}, "ImageView"},
        {kBeginDialogPage, {60, 214, 69}, "Text"},
        {kBeginDialogPage, {70, 71}, "ImageView"},
        {kBeginDialogPage, {70, 73}, "Text"},
        {kBeginDialogPage, {70, 72}, "ImageView"},
        {kBeginDialogPage, {70, 216}, "ImageView"},
        {kBeginDialogPage, {70, 220, 75}, "Text"},
        {kBeginDialogPage, {70, 217, 219}, "Text"},
        {kBeginSkipPage, {4}, "ImageView"},
        {kSelectGodPage, {1}, "ImageView"},
        {kSelectGodPage, {2, 1}, "Text"},
        {kSelectGodPage, {3, 2}, "Layout"},
        {kSelectGodPage, {23}, "Text"},
        {kSelectGodPage, {4}, "ImageView"},
        {kSelectGodPage, {1440}, "Layout"},
        {kSelectGodPage, {1440, 277}, "Text"},
        {kSelectGodPage, {1440, 139}, "Text"},
        {kSelectGodPage, {1440, 273}, "Button"},
        {kSelectGodPage, {9393}, "ImageView"},
    });
}

}  // namespace
}  // namespace polis::test
