// The menu bar's layout: every tag the bar, its neighbours and the tutorial look up resolves to
// the kind they expect.
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Needs no fixture and enters no game state, because it checks the layout itself and not what the
// game later writes into it. A tag changed or removed in the layout fails here with its path,
// before it surfaces as a missing widget in the code that looks it up.
TEST(MenuBarLayout, EveryTagResolvesToItsKind) {
    // An entry is a path of tags from the page's root and the kind expected at its end. Tags are
    // not unique across the page: 235 is a TextBMFont under 945 but a Text under 5199, and 83 is a
    // Text under 87 but an ImageView under 575. A new entry therefore needs enough of its path to
    // pick out one widget. Steps may skip levels: 9000 is listed below 71, yet is also reached
    // straight from 55.
    const std::vector<polis::test::PageTag> cases = {
        // Containers.
        {{55}, "Layout"},
        {{230}, "Layout"},
        {{148}, "Layout"},
        {{558}, "Layout"},
        {{260}, "Layout"},
        {{59}, "Layout"},
        {{575}, "Layout"},
        {{1059}, "Layout"},
        {{5199}, "Layout"},
        {{2560}, "Layout"},
        {{28}, "ImageView"},
        {{332}, "Button"},
        // Top bar.
        {{55, 1838}, "Button"},
        {{55, 1839}, "Button"},
        {{55, 1840}, "Button"},
        {{55, 1841}, "Button"},
        {{55, 1838, 48}, "TextBMFont"},
        {{55, 1839, 49}, "TextBMFont"},
        {{55, 1840, 47}, "TextBMFont"},
        {{55, 1841, 61}, "TextBMFont"},
        {{55, 453}, "Button"},
        {{55, 4700}, "ImageView"},
        {{55, 5730}, "TextBMFont"},
        {{55, 68}, "Button"},
        {{55, 133}, "Button"},
        {{55, 29900}, "Layout"},
        {{55, 38}, "ImageView"},
        {{55, 41}, "TextBMFont"},
        {{55, 42}, "TextBMFont"},
        {{55, 134}, "Button"},
        {{55, 999}, "TextBMFont"},
        {{55, 220}, "Node"},
        {{55, 52}, "ListView"},
        {{55, 71}, "Layout"},
        {{55, 71, 9000}, "Layout"},
        {{55, 9000, 9002}, "ImageView"},
        {{55, 9000, 9003}, "ImageView"},
        // Right and left columns.
        {{230, 233, 14}, "Button"},
        {{230, 14, 180}, "Text"},
        {{230, 14, 179}, "ImageView"},
        {{230, 232}, "Layout"},
        {{230, 232, 12}, "Button"},
        {{230, 232, 144}, "ImageView"},
        {{230, 20000}, "Button"},
        {{230, 30000}, "Button"},
        {{230, 276}, "ImageView"},
        {{230, 430}, "ImageView"},
        {{230, 415}, "Button"},
        {{230, 415, 416}, "ImageView"},
        {{230, 416, 417}, "TextBMFont"},
        {{230, 266}, "Button"},
        {{230, 266, 458}, "ImageView"},
        {{230, 458, 459}, "TextBMFont"},
        {{230, 566}, "Button"},
        {{230, 566, 567}, "ImageView"},
        {{230, 945}, "Button"},
        {{230, 945, 235}, "TextBMFont"},
        {{230, 945, 236}, "Text"},
        {{230, 164}, "Button"},
        {{148, 1949}, "Button"},
        // Bottom bar.
        {{558, 56}, "Button"},
        {{558, 56, 78}, "Text"},
        {{558, 75}, "Button"},
        {{558, 75, 197}, "Text"},
        {{558, 87}, "Button"},
        {{558, 87, 83}, "Text"},
        {{558, 87, 143}, "ImageView"},
        {{558, 519}, "ImageView"},
        // Recommended task.
        {{59, 69}, "Button"},
        {{59, 74}, "Text"},
        {{59, 302}, "Layout"},
        {{59, 192}, "Layout"},
        {{59, 193}, "Button"},
        {{59, 13}, "Button"},
        {{59, 13, 476}, "Text"},
        {{59, 13, 475}, "ImageView"},
        // Chat strip.
        {{260, 1}, "Layout"},
        {{260, 1, 1}, "ImageView"},
        {{260, 1, 225}, "Layout"},
        {{260, 1, 225, 3}, "Text"},
        {{260, 1, 225, 8}, "Layout"},
        {{260, 1, 225, 9}, "ImageView"},
        {{260, 1, 10}, "ImageView"},
        {{260, 1, 11}, "ImageView"},
        {{260, 4}, "Layout"},
        {{260, 4, 1}, "Layout"},
        {{260, 4, 2}, "Layout"},
        {{260, 4, 3}, "Layout"},
        {{260, 4, 3, 5}, "ImageView"},
        {{260, 4, 3, 6}, "ImageView"},
        {{260, 895}, "Button"},
        // World-map control, row template, monster panel.
        {{1059, 111}, "Button"},
        {{1059, 109}, "Button"},
        {{1059, 67}, "ImageView"},
        {{1059, 58}, "Text"},
        {{575, 579}, "LoadingBar"},
        {{575, 83}, "ImageView"},
        {{575, 577}, "TextBMFont"},
        {{575, 576}, "Button"},
        {{575, 576, 182}, "Text"},
        {{575, 576, 1376}, "ImageView"},
        {{5199, 517}, "Text"},
        {{5199, 516}, "Text"},
        {{5199, 515}, "TextBMFont"},
        {{5199, 235}, "Text"},
    };
    // The kinds matter because callers cast what they find; the indicator tests, for example,
    // static_cast the widgets at 143 and 4700 to ImageView, which has no check of its own when the
    // program runs.
    polis::test::PageProbe::expectLayoutKinds(kMainMenuBarPage, cases);
}

}  // namespace

namespace {

// Checks a separate page under the same suite name. Both tests use plain TEST; GoogleTest does not
// allow TEST and TEST_F to be mixed within one suite.
TEST(MenuBarLayout, TheHeroPreviewHasItsTexts) {
    // These are single-step paths, looked up straight from the root of the page, and they cover
    // two buttons as well as two texts.
    const std::vector<polis::test::PageTag> cases = {
        {{779}, "Text"}, {{214}, "Text"}, {{258}, "Button"}, {{216}, "Button"}};
    polis::test::PageProbe::expectLayoutKinds("UI/Hero_Preview", cases);
}

}  // namespace
