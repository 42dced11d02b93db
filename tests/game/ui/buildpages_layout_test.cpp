// The upgrade and information pages' layouts: every tag the pages look up resolves to the kind
// they expect.
#include "game/ui/city/BuildingInfo.h"
#include "game/ui/city/BuildingLvup.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using polis::test::PageProbe;

// Checks, for each of two pages, a hand-written table that pairs a path of tags with the kind of
// control expected there. The tests share no state and need no order: each hands its page name and
// table to one probe call. A path lists tags from the outside in, so {117, 30} means control 30
// inside 117. When a layout renumbers a tag, moves a control under another parent or swaps its
// kind, the table has to change with it.
TEST(BuildPagesLayout, TheUpgradePage) {
    // A path need not start at the page's top: 44 is checked as a Button through {40, 44} and then
    // starts the path {44, 108}. One tag can also stand for two controls. {38, 306} must be a
    // Text, while {306} alone must be a Node with a bar, texts and buttons below it, so cutting
    // the first path down to its last tag would check a different control. 1127 and 10470 only
    // start paths, so their own kind is not checked.
    PageProbe::expectLayoutKinds(kBuildingLvupPage, {{{117}, "Layout"},
                                                     {{117, 30}, "Button"},
                                                     {{325}, "Button"},
                                                     {{38}, "Node"},
                                                     {{38, 39}, "Text"},
                                                     {{38, 306}, "Text"},
                                                     {{89}, "Text"},
                                                     {{90}, "Text"},
                                                     {{35}, "Text"},
                                                     {{1127, 1128}, "Text"},
                                                     {{37}, "ListView"},
                                                     {{40}, "Layout"},
                                                     {{40, 42}, "ImageView"},
                                                     {{40, 41}, "Text"},
                                                     {{40, 83}, "Text"},
                                                     {{40, 106}, "ImageView"},
                                                     {{40, 107}, "ImageView"},
                                                     {{40, 44}, "Button"},
                                                     {{44, 108}, "Text"},
                                                     {{48}, "Text"},
                                                     {{51}, "Text"},
                                                     {{52}, "ImageView"},
                                                     {{53}, "ImageView"},
                                                     {{54}, "Text"},
                                                     {{55}, "Text"},
                                                     {{56}, "Button"},
                                                     {{56, 100}, "Text"},
                                                     {{56, 102}, "Text"},
                                                     {{57}, "Button"},
                                                     {{57, 103}, "Text"},
                                                     {{306}, "Node"},
                                                     {{306, 307}, "LoadingBar"},
                                                     {{306, 309}, "Text"},
                                                     {{306, 310}, "TextBMFont"},
                                                     {{306, 917}, "Button"},
                                                     {{306, 918}, "Button"},
                                                     {{1126}, "Layout"},
                                                     {{1126, 1129}, "Text"},
                                                     {{1126, 189}, "Layout"},
                                                     {{1126, 191}, "Layout"},
                                                     {{1126, 190}, "Layout"},
                                                     {{1126, 192}, "Layout"},
                                                     {{1126, 335}, "Text"},
                                                     {{10470, 1046}, "ImageView"},
                                                     {{10470, 1637}, "ImageView"},
                                                     {{10470, 1636}, "ImageView"}});
}

// Tags count within one page only: 100 is a Text inside 56 on the upgrade page and a ListView
// inside 4000 here. The test does not gather the page's lookups by itself, so a lookup added to
// the page needs its own row.
TEST(BuildPagesLayout, TheInformationPage) {
    // The outer tag keeps repeated tags apart: 235 is a Layout under 1000, and under 4000 it is
    // the step that leads to the Text 266. Three-tag paths such as {2000, 2003, 2005} name the
    // middle parent as well. 1007, 2006 and 101 start paths without a row of their own, so only
    // the controls below them are checked.
    PageProbe::expectLayoutKinds(kBuildingInfoPage, {{{2, 30}, "Button"},
                                                     {{374}, "Button"},
                                                     {{3}, "Text"},
                                                     {{1172}, "Text"},
                                                     {{1000}, "Layout"},
                                                     {{2000}, "Layout"},
                                                     {{3000}, "Layout"},
                                                     {{4000}, "Layout"},
                                                     {{1000, 1006}, "ListView"},
                                                     {{1007, 1010}, "Text"},
                                                     {{1007, 1012}, "ImageView"},
                                                     {{1000, 235}, "Layout"},
                                                     {{2000, 2002}, "ListView"},
                                                     {{2006, 2009}, "ImageView"},
                                                     {{2000, 2003, 2005}, "Text"},
                                                     {{4000, 100}, "ListView"},
                                                     {{101, 108}, "Text"},
                                                     {{4000, 96, 106}, "Text"},
                                                     {{4000, 235, 266}, "Text"}});
}

}  // namespace
