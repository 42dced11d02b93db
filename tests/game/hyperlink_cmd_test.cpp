// Link parameter texts: command 1 jumps to the tile of fields 3 and 4; anything else, and any
// tile off the map, does nothing. The jump is watched on the world map, where it takes effect at
// once (the UI layer's pages close), and from the city, where it sets the map's entry tile.
#include "engine/Widget.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/hyperlink/hyperlinkCmd.h"
#include "game/login/Login/LoginSteps.h"
#include "qorex/CGameLogic.h"
#include "qorex/CUIManger.h"
#include "script/Registry.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace {

class HyperlinkCmd : public ::testing::Test {
  protected:
    void SetUp() override {
        logic()->SetNextState(enGameState_MainCity);
        logic()->UpdateState();
    }
    static qorex::CGameLogic* logic() { return qorex::CGameLogic::GetInstance(); }
    // The tile the link took the player to, or (-1, -1).
    static std::pair<int, int> jumpedTo() {
        return {logic()->GetEnterWildMapFocusTileX(), logic()->GetEnterWildMapFocusTileY()};
    }

    polis::test::Harness harness;
};

TEST_F(HyperlinkCmd, JumpReadsFieldsThreeAndFour) {
    const struct {
        const char* link;
        std::pair<int, int> tile;
    } cases[] = {
        {"1#x#5#7", {5, 7}},
        {"1##5#7", {5, 7}},                         // field 2 is not read
        {"1#anything#12#900#99#extra", {12, 900}},  // nor are fields after the fourth
        {"1#x#a#b", {0, 0}},                        // fields that are no number read as 0
        {"1#x#0#1023", {0, 1023}},
        {" 1 #x# 5 # 7 ", {5, 7}},
    };
    g_WildMapWidth() = 1024;  // a big map
    g_WildMapHeight() = 1024;
    for (const auto& c : cases) {
        logic()->SetEnterWildMapFocusTilePos(-1, -1);
        Hyperlinkcmd_Callback(c.link);
        EXPECT_EQ(jumpedTo(), c.tile) << c.link;
    }
}

TEST_F(HyperlinkCmd, OtherCommandsShortLinksAndTilesOffTheMapDoNothing) {
    const char* ignored[] = {
        "",           "1",         "1#x#5",       "1#5#7",
        "0#x#5#7",    "2#x#5#7",   "a#x#5#7",     "1.5#x#5#7",
        "#x#5#7",     "1#x#-1#7",  "1#x#5#-7",    "1#x#1024#7",
        "1#x#5#4096", "1#x#5.5#7", "1#x#1e400#7", "99999999999999999999#x#5#7",
        "1#x#512#7",  "1#x#5#600",  // off the small map the login set
    };
    for (const char* link : ignored) {
        logic()->SetEnterWildMapFocusTilePos(-1, -1);
        Hyperlinkcmd_Callback(link);
        EXPECT_EQ(jumpedTo(), std::make_pair(-1, -1)) << link;
        EXPECT_FALSE(UI_HasPageLayer("UI/Waiting_connect")) << link;
    }
}

TEST_F(HyperlinkCmd, TheCoreReachesItByName) {
    logic()->SetNextState(enGameState_WildMap);
    logic()->UpdateState();
    // A bare page of the UI layer, of the tests' own.
    ASSERT_NE(polis::test::PageProbe::openFixturePage("commonui/layouts", "UI/PageA"), nullptr);
    EXPECT_TRUE(script::Registry::instance().call<void(const std::string&)>(
        "Hyperlinkcmd_Callback", std::string("1#x#5#7")));
    EXPECT_FALSE(UI_HasPageLayer("UI/PageA"));
}

TEST_F(HyperlinkCmd, WhileLoadingOnlyTheMenuBarShows) {
    logic()->SetNextState(enGameState_Loading);
    logic()->UpdateState();
    engine::Widget* bar =
        UI_CreatePageLayerByFileName("ui_mainmenubar", EUIOpenAction_None, enZorderMainMenuBar);
    ASSERT_NE(bar, nullptr);
    bar->setVisible(false);
    // A bare page of the UI layer, of the tests' own.
    ASSERT_NE(polis::test::PageProbe::openFixturePage("commonui/layouts", "UI/PageA"), nullptr);
    Hyperlinkcmd_Callback("1#x#5#7");
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(UI_HasPageLayer("UI/PageA"));
    EXPECT_EQ(jumpedTo(), std::make_pair(-1, -1));
}

}  // namespace
