// The layouts of the city's pages: every tag the code looks up resolves to the kind it expects.
#include "game/SceneMap/maincity/maincity.h"
#include "game/actor/MainCityBuilding.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "game/ui/city/Harvest_Res/Harvest_Res.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using polis::test::LayoutTag;

// Checks the layouts of several pages from one table. A row holds the layout, a path of tags and
// the expected kind. For example, the path 146, kTopFloatHelpButton with the kind Button asks for
// a button of that tag below 146. Where a lookup uses a named constant the row uses it too, so a
// changed constant is checked against the layout at once.
TEST(CityLayouts, EveryTagResolvesToItsKind) {
    // Shared by the ring menu rows in the table and by the button loop at the end, so both look
    // into the same layout.
    const char* menu = kBuildingFuncMenuLayout;
    // A path need not begin at the top of a page. The ring menu's info button has a row below its
    // panel, while the row for its image starts at the button itself. Keep a container's own row
    // when adding one for its child, so that a wrong kind shows up at the level where it occurs.
    std::vector<LayoutTag> cases = {
        // Level sign.
        {"UI/BuildLvSign", {kLevelSignRed}, "ImageView"},
        {"UI/BuildLvSign", {kLevelSignRed, kLevelSignRedText}, "Text"},
        {"UI/BuildLvSign", {kLevelSignGreen}, "ImageView"},
        {"UI/BuildLvSign", {kLevelSignGreen, kLevelSignGreenText}, "Text"},
        // Bubble layer.
        {kBuildTopFloatPage, {999}, "Layout"},
        {kBuildTopFloatPage, {kTopFloatFunctionPanel, kTopFloatFunctionIcon}, "Button"},
        {kBuildTopFloatPage, {kTopFloatFunctionPanel, kTopFloatFunctionTouchArea}, "Button"},
        {kBuildTopFloatPage, {138}, "Layout"},
        {kBuildTopFloatPage, {146}, "Layout"},
        {kBuildTopFloatPage, {146, kTopFloatHelpButton}, "Button"},
        // Progress bars.
        {kBuildingProgressPage, {kBuildingProgressList}, "ListView"},
        {kBuildingProgressPage, {kBuildingProgressTemplate}, "Layout"},
        {kBuildingProgressPage, {kBuildingProgressTemplate, kBuildingProgressIcon}, "ImageView"},
        {kBuildingProgressPage, {kBuildingProgressTemplate, kBuildingProgressCountDown}, "Text"},
        {kBuildingProgressPage, {kBuildingProgressTemplate, kBuildingProgressFill}, "LoadingBar"},
        {kBuildingProgressPage,
         {kBuildingProgressTemplate, kBuildingProgressHelpIcon},
         "ImageView"},
        {kBuildingProgressPage, {kBuildingProgressTemplate, kBuildingProgressHelpText}, "Text"},
        {kBuildingProgressPage,
         {kBuildingProgressTemplate, kBuildingProgressHelpBack},
         "ImageView"},
        // Senate notice.
        {kLevelUpNoticePage, {133}, "Layout"},
        {kLevelUpNoticePage, {258}, "Button"},
        {kLevelUpNoticePage, {1472}, "Button"},
        {kLevelUpNoticePage, {4}, "ImageView"},
        {kLevelUpNoticePage, {5}, "ImageView"},
        {kLevelUpNoticePage, {11}, "Text"},
        {kLevelUpNoticePage, {12}, "Text"},
        {kLevelUpNoticePage, {13}, "Text"},
        {kLevelUpNoticePage, {56}, "Text"},
        {kLevelUpNoticePage, {58}, "Layout"},
        {kLevelUpNoticePage, {58, 57}, "Text"},
        {kLevelUpNoticePage, {58, 59}, "Text"},
        // Ring menu: the tutorial's paths 64/309 and 64/311 included.
        {menu, {kBuildingMenuBackground}, "Layout"},
        {menu, {kBuildingMenuPanel}, "Layout"},
        {menu, {kBuildingMenuPanel, kBuildingMenuSingleButton}, "Button"},
        {menu, {kBuildingMenuPanel, kBuildingMenuPairFirst}, "Button"},
        {menu, {kBuildingMenuPanel, kBuildingMenuPairSecond}, "Button"},
        {menu, {kBuildingMenuInfoPanel}, "Layout"},
        {menu, {kBuildingMenuInfoPanel, kBuildingMenuInfoButton}, "Button"},
        {menu, {kBuildingMenuInfoButton, kBuildingMenuInfoImage}, "ImageView"},
        {menu, {kBuildingMenuInfoPanel, kBuildingMenuName}, "Text"},
        {menu, {kBuildingMenuInfoPanel, kBuildingMenuDetail}, "Text"},
        {menu, {kBuildingMenuInfoPanel, kBuildingMenuProgressButton}, "Button"},
        {menu, {kBuildingMenuInfoPanel, kBuildingMenuProgressLabel}, "Text"},
        {menu, {kBuildingMenuCircle}, "ImageView"},
        {menu, {kBuildingMenuCentreMark}, "Node"},
        {menu, {kBuildingMenuInfoMark}, "Node"},
        {menu, {kBuildingMenuSingleMark}, "Node"},
        {menu, {kBuildingMenuFirstMark}, "Node"},
        {menu, {kBuildingMenuSecondMark}, "Node"},
    };
    // These five panels repeat the same inner tags, an image 18 and a text 34. The panel must
    // therefore be part of the path; 18 alone would not tell which of the five is meant. The loop
    // adds 5 x 3 = 15 rows.
    for (int panel : {21, 36, 41, 46, 51}) {
        cases.push_back({kLevelUpNoticePage, {panel}, "Layout"});
        cases.push_back({kLevelUpNoticePage, {panel, 18}, "ImageView"});
        cases.push_back({kLevelUpNoticePage, {panel, 34}, "Text"});
    }
    // The three ring buttons share one inner design, so the same two child tags are looked up in
    // each, six rows in all. The paths start at the button, though the table also lists the
    // buttons below kBuildingMenuPanel.
    for (int button :
         {kBuildingMenuSingleButton, kBuildingMenuPairFirst, kBuildingMenuPairSecond}) {
        cases.push_back({menu, {button, kBuildingMenuButtonText}, "Text"});
        cases.push_back({menu, {button, kBuildingMenuButtonIcon}, "ImageView"});
    }
    // Runs once over the finished table; rows added after this call would not be checked. Each row
    // names its own layout, so no layout is passed here.
    polis::test::PageProbe::expectLayoutKinds(cases);
}

}  // namespace
