// The royal-city menu: the buttons by owner and window, the integers that tell the map handlers
// why an action cannot start, the countdowns floored at zero, the president block; the flip to
// the titles; the countdown page and its jump; the layouts of the menu's pages.
#include "engine/Button.h"
#include "engine/Text.h"
#include "game/Rezerur/Rezerur_Msg.h"
#include "game/Rezerur/Rezerur_UI.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "qorex/CMapManager.h"
#include "qorex/CTimedWidgets.h"
#include "tests/game/Rezerur/RoyalFixture.h"

namespace {

using polis::test::PageProbe;
using polis::test::PageTag;

// Each test feeds the client a monument answer, opens the menu and reads the page back, so what is
// checked is the path from the server's message to the widgets.
class RoyalMenu : public polis::test::RoyalFixture {
  protected:
    // Brings the menu up from a clean state. The old pages are closed and given 20 frames to go
    // before the server time is read, so no frames of this helper fall between setting the times
    // and reading a countdown. Both times are set whatever the window: peace counts to the
    // opening, 90 seconds ahead, and war to an end 5 seconds gone. The ASSERT leaves only this
    // helper, so a calling test runs on after a failure.
    void open(int owner, bool war, int64_t president = 2001, const std::string& abbr = "ABC") {
        UI_CloseAllPageLayerByZOrder();
        harness.runFrames(20);
        protocol::MonumentDetailInfo d =
            detail(war ? MONUMENT_STAT_OPEN : MONUMENT_STAT_CLOSE, president, owner, abbr);
        const int64_t now = GetCurrServerTime();
        d.mutable_status()->set_opentime(now + 90'000);
        d.mutable_status()->set_occupyend(now - 5'000);  // already past
        inject(MONUMENT_ACK, d);
        Rezerur_OpenMenuPage();
        ASSERT_TRUE(PageProbe::isOpen(kRezerurMenuPage));
    }
    // The label of each shown slot, "" for a hidden one.
    std::vector<std::string> slots() {
        // Always three entries in slot order, so a hidden button keeps its place and a list can be
        // compared with a table row. Each label sits inside its button under the button's tag plus
        // 3.
        std::vector<std::string> out;
        for (int tag : {kRezerurMenuSlot1, kRezerurMenuSlot2, kRezerurMenuSlot3})
            out.push_back(PageProbe::visible(kRezerurMenuPage, tag)
                              ? PageProbe::text(kRezerurMenuPage, {tag, tag + 3})
                              : "");
        return out;
    }
    // Reads the integer stored on a slot's button, which the map handlers use to choose their
    // reply. The menu must be open, because the page and the button are used without a check.
    int datum(int tag) {
        return UI_GetButton(UI_GetPageLayerByName(kRezerurMenuPage), tag)->getUserInt();
    }
};

TEST_F(RoyalMenu, ButtonsByOwnerAndWindow) {
    struct Case {
        const char* what;
        int owner;
        bool war;
        std::vector<std::string> labels;
    };
    // Owner 0 stands for an unheld city and 9 for some alliance other than the player's. The same
    // slot changes its meaning from row to row: the middle one is Occupy, Reinforce, Donate or
    // Scout.
    const Case cases[] = {
        {"unowned, peace", 0, false, {"", "", ""}},
        {"unowned, war", 0, true, {"", "Occupy", ""}},
        {"mine, peace", kMyAlliance, false, {"Fast reinforce", "Reinforce", "Donate"}},
        {"mine, war", kMyAlliance, true, {"Fast reinforce", "Reinforce", ""}},
        {"other, peace", 9, false, {"", "Donate", ""}},
        {"other, war", 9, true, {"Rally", "Scout", "Attack"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.owner, c.war);
        // The map manager's war flag has to follow the same answer as the buttons, or the map and
        // the menu would disagree about the window.
        EXPECT_EQ(qorex::CMapManager::GetInstance()->IsRezerurRoyalWarEnable(), c.war);
        EXPECT_EQ(slots(), c.labels);
    }
    // Without an alliance a held royal city is another's.
    qorex::CAccountData::GetInstance()->SetInt64Param("AllianceID", 0);
    // The same call gave three buttons in the table. With the player's alliance at 0 the owner no
    // longer matches, and the result is that of the "other, peace" row.
    open(kMyAlliance, false);
    // The inner parentheses are needed: the preprocessor would otherwise split the braced list at
    // its commas into extra macro arguments.
    EXPECT_EQ(slots(), (std::vector<std::string>{"", "Donate", ""}));
}

TEST_F(RoyalMenu, IntegersTellWhyAnActionCannotStart) {
    // No captain in the city, scouting locked.
    open(9, true);
    EXPECT_EQ(datum(kRezerurMenuSlot1), kButtonDatumNoneFree);     // rally
    EXPECT_EQ(datum(kRezerurMenuSlot2), kButtonDatumScoutLocked);  // scout
    EXPECT_EQ(datum(kRezerurMenuSlot3), kButtonDatumNoneFree);     // attack
    qorex::CAccountData::GetInstance()->SetBoolParam("ScoutFlag", true);
    // The flag is set first and the menu opened anew, so the integer is read from a page built
    // after the change.
    open(9, true);
    // Nothing about captains has changed since the first half, where rally and attack were refused
    // for want of one. Scouting therefore depends on its unlock and a march slot, not on a free
    // captain.
    EXPECT_EQ(datum(kRezerurMenuSlot2), kButtonDatumReady);  // a march slot is free
}

TEST_F(RoyalMenu, CountdownsPresidentAndFlip) {
    open(9, false, 2001, "");
    auto* left = UI_GetTextBMFont(UI_GetPageLayerByName(kRezerurMenuPage), 49);
    ASSERT_NE(left, nullptr);
    // Message times are in milliseconds and the label counts in seconds: 90'000 becomes 90.0.
    EXPECT_DOUBLE_EQ(qorex::GetCountDownLeft(left), 90.0);
    EXPECT_EQ(PageProbe::text(kRezerurMenuPage, 48), "At peace");
    // A president whose alliance has no abbreviation: the bare name.
    EXPECT_EQ(PageProbe::text(kRezerurMenuPage, {kRezerurMenuPanel, 36}), "Pres");
    open(9, true);
    // The label is fetched again because open() closed the page that the earlier pointer belonged
    // to.
    left = UI_GetTextBMFont(UI_GetPageLayerByName(kRezerurMenuPage), 49);
    // The end lies 5'000 ms back, so the plain difference would be -5 seconds; the label is
    // floored at zero.
    EXPECT_DOUBLE_EQ(qorex::GetCountDownLeft(left), 0.0);  // the war's end is past
    EXPECT_EQ(PageProbe::text(kRezerurMenuPage, {kRezerurMenuPanel, 36}), "(ABC)Pres");
    // President id 0 means that nobody holds the office: the name is empty and node 35 of the
    // panel is hidden with it.
    open(9, false, 0);
    EXPECT_EQ(PageProbe::text(kRezerurMenuPage, {kRezerurMenuPanel, 36}), "");
    EXPECT_FALSE(PageProbe::visible(kRezerurMenuPage, {kRezerurMenuPanel, 35}));

    ASSERT_TRUE(PageProbe::press(kRezerurMenuPage, {kRezerurMenuPanel, 10300}));
    // The flip button hides at once, before any time has run, while the change from panel to
    // titles is checked only after a quarter of a second.
    EXPECT_FALSE(PageProbe::visible(kRezerurMenuPage, {kRezerurMenuPanel, 10300}));
    PageProbe::run(0.25);
    EXPECT_FALSE(PageProbe::visible(kRezerurMenuPage, kRezerurMenuPanel));
    EXPECT_TRUE(PageProbe::visible(kRezerurMenuPage, kRezerurMenuTitles));
}

TEST_F(RoyalMenu, OpenPagesFollowANewWindow) {
    open(9, false);
    Rezerur_UI_OpenCountDownPage();
    ASSERT_TRUE(PageProbe::isOpen(kRezerurCountdownPage));
    EXPECT_EQ(PageProbe::text(kRezerurCountdownPage, 420), "War starts in");
    // Kept from before the new answer, to show at the end that the buttons were redrawn and not
    // just the texts.
    const std::vector<std::string> peace = slots();
    // The war opens: the answer redraws both pages without their being opened again.
    protocol::MonumentDetailInfo d = detail(MONUMENT_STAT_OPEN);
    d.mutable_status()->set_occupyend(GetCurrServerTime() + 600'000);
    // From here on neither page is opened again, so every change seen below comes from handling
    // this message.
    inject(MONUMENT_ACK, d);
    EXPECT_EQ(PageProbe::text(kRezerurMenuPage, 48), "At war");
    EXPECT_DOUBLE_EQ(
        qorex::GetCountDownLeft(UI_GetTextBMFont(UI_GetPageLayerByName(kRezerurMenuPage), 49)),
        600.0);
    EXPECT_EQ(PageProbe::text(kRezerurCountdownPage, 420), "The battle is on");
    EXPECT_DOUBLE_EQ(qorex::GetCountDownLeft(
                         UI_GetTextBMFont(UI_GetPageLayerByName(kRezerurCountdownPage), 421)),
                     600.0);
    // This holds whoever owns the city in the new answer: in the table of ButtonsByOwnerAndWindow
    // no war row equals the peace row of owner 9, a lone Donate in the middle.
    EXPECT_NE(slots(), peace);
}

TEST_F(RoyalMenu, NoDetailNoMenuAndABareCountdownPage) {
    // No monument answer has been injected in this test, and the menu refuses to open without one.
    // The countdown page below does open, with its text left empty.
    Rezerur_OpenMenuPage();
    EXPECT_FALSE(PageProbe::isOpen(kRezerurMenuPage));
    Rezerur_UI_OpenCountDownPage();
    ASSERT_TRUE(PageProbe::isOpen(kRezerurCountdownPage));
    EXPECT_EQ(PageProbe::text(kRezerurCountdownPage, 300), "");
    ASSERT_TRUE(PageProbe::press(kRezerurCountdownPage, 117));
    // Closing is checked only after the same 20 frames that open() allows for pages to go.
    harness.runFrames(20);
    EXPECT_FALSE(PageProbe::isOpen(kRezerurCountdownPage));

    protocol::MonumentDetailInfo d = detail(MONUMENT_STAT_CLOSE);
    d.mutable_status()->set_opentime(GetCurrServerTime() + 3'600'000);
    inject(MONUMENT_ACK, d);
    Rezerur_UI_OpenCountDownPage();
    auto* left = UI_GetTextBMFont(UI_GetPageLayerByName(kRezerurCountdownPage), 421);
    ASSERT_NE(left, nullptr);
    EXPECT_DOUBLE_EQ(qorex::GetCountDownLeft(left), 3600.0);
    EXPECT_EQ(PageProbe::text(kRezerurCountdownPage, 420), "War starts in");
    // The label counts down by itself under the manual clock.
    PageProbe::run(10, 0.5);
    // Ten seconds in half-second steps take 3600 down to 3590. The tolerance of 0.6 leaves room
    // for one step more or less.
    EXPECT_NEAR(qorex::GetCountDownLeft(left), 3590.0, 0.6);
}

// A missing tag or a widget of another kind in a layout would otherwise show up only where the
// code looks it up. Each entry is a path of nested tags followed by the kind expected at its end:
// {88, 113, 46} is node 46 inside 113 inside 88.
TEST_F(RoyalMenu, LayoutsHoldTheTagsTheCodeUses) {
    PageProbe::expectLayoutKinds(kRezerurMenuPage,
                                 std::vector<PageTag>{{{1140}, "Button"},
                                                      {{48}, "Text"},
                                                      {{49}, "TextBMFont"},
                                                      {{88, 10300}, "Button"},
                                                      {{88, 36}, "Text"},
                                                      {{88, 534}, "ImageView"},
                                                      {{88, 113, 46}, "ImageView"},
                                                      {{97}, "Button"},
                                                      {{97, 98}, "ImageView"},
                                                      {{111, 114}, "Text"},
                                                      {{11111, 12911}, "ListView"},
                                                      {{11111, 128}, "Button"},
                                                      {{11111, 120, 126}, "Text"},
                                                      {{13011, 103, 7}, "Button"}});
    // Node 421 has to be a TextBMFont, since the countdown tests fetch it as one and read the time
    // left from it.
    PageProbe::expectLayoutKinds(kRezerurCountdownPage, std::vector<PageTag>{{{117}, "Button"},
                                                                             {{421}, "TextBMFont"},
                                                                             {{114}, "Text"},
                                                                             {{146}, "ListView"},
                                                                             {{301, 300}, "Text"}});
    PageProbe::expectLayoutKinds(
        kRezerurTitleUILayout,
        std::vector<PageTag>{{{11, 3}, "Text"}, {{11, 1}, "ImageView"}, {{11, 2403}, "ImageView"}});
}

}  // namespace
