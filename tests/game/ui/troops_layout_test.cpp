// The layouts of the troop pages: every tag the pages look up resolves to the kind they expect,
// along the path they look it up by (several tags repeat inside one page).
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using polis::test::LayoutTag;

// Each entry is a layout, a path of tags and the kind expected at its end: {392, 385} means tag
// 385 looked up below tag 392. The entries of five layouts are gathered in one vector and checked
// by the single call at the end, so a lookup that a page gains is covered only once its path is
// added here.
TEST(TroopLayouts, EveryTagResolvesToItsKind) {
    const char* train = "UI/SoldierCamp_Train";
    std::vector<LayoutTag> cases = {
        {train, {55, 30}, "Button"},
        {train, {212}, "Text"},
        {train, {392}, "Layout"},
        {train, {392, 385}, "Node"},
        {train, {392, 391}, "Node"},
        {train, {286}, "Button"},
        {train, {2390}, "Layout"},
        {train, {2390, 250}, "ImageView"},
        {train, {2390, 5000}, "ImageView"},
        {train, {2390, 251}, "Text"},
        {train, {2390, 100000}, "ImageView"},
        {train, {2390, 733}, "Button"},
        {train, {2390, 733, 734}, "Text"},
        {train, {2390, 733, 384}, "ImageView"},
        {train, {166, 169}, "Text"},
        {train, {166, 170}, "Button"},
        {train, {53, 134}, "EditBox"},
        {train, {53, 203}, "Slider"},
        {train, {181, 182}, "Button"},
        {train, {181, 183}, "LoadingBar"},
        {train, {181, 184}, "Text"},
        {train, {181, 185}, "TextBMFont"},
        {train, {181, 186}, "Button"},
        {train, {181, 9100}, "ImageView"},
        {train, {181, 9000}, "Text"},
        {train, {2400, 2430}, "Text"},
        {train, {277, 172}, "ImageView"},
        {train, {277, 168}, "Text"},
        {train, {210}, "Button"},
        {train, {210, 208}, "Text"},
        {train, {210, 387}, "Text"},
        {train, {211}, "Button"},
        {train, {211, 209}, "Text"},
        {train, {211, 382}, "Text"},
        {train, {269}, "ImageView"},
        {train, {1810}, "Text"},
        {train, {3288}, "Layout"},
    };
    // The four holders each carry pictures tagged 1 and 2. The holder's tag has to be in the path,
    // because a search for 1 straight below 392 could not say whose picture it found.
    for (int holder : {386, 388, 383, 282}) {
        cases.push_back({train, {392, holder}, "Layout"});
        cases.push_back({train, {392, holder, 1}, "ImageView"});
        cases.push_back({train, {392, holder, 2}, "ImageView"});
    }
    // The run leaves out 250 and 251, which the table above already lists: 250 is a picture, not a
    // text.
    for (int title : {249, 252, 253, 254, 255, 256})
        cases.push_back({train, {2390, title}, "Text"});
    // These numbers mean these texts only below 2390. Tag 262 is also a button below 52, and 258
    // is a button on the dismiss page.
    for (int value : {257, 258, 259, 260, 261, 262})
        cases.push_back({train, {2390, value}, "Text"});
    // One row for each column below 52, in the order text, text, picture, picture, button. The
    // tags follow no common step (the buttons run 265, 263, 262, 264), so they are written out and
    // cannot be worked out from the column's index.
    const int columns[][5] = {{106, 558, 171, 1740, 265},
                              {176, 557, 172, 1750, 263},
                              {108, 559, 174, 1760, 262},
                              {109, 560, 175, 1770, 264}};
    // The first row, for example, adds 52/106 and 52/558 as texts, 52/171 and 52/1740 as pictures
    // and 52/265 as a button. The position in the row decides the kind, so swapping two numbers
    // changes what is expected of them.
    for (const auto& c : columns) {
        cases.push_back({train, {52, c[0]}, "Text"});
        cases.push_back({train, {52, c[1]}, "Text"});
        cases.push_back({train, {52, c[2]}, "ImageView"});
        cases.push_back({train, {52, c[3]}, "ImageView"});
        cases.push_back({train, {52, c[4]}, "Button"});
    }
    const char* hospital = "UI/Hospital_Repair";
    // Tag 194 is the row template. Its parts are listed with 194 in front, since some of their
    // tags are also used on the page itself: 108 from the root is a text, while 194/108 is a
    // picture.
    const std::vector<LayoutTag> hospitalTags = {
        {hospital, {269, 30}, "Button"},
        {hospital, {212}, "Text"},
        {hospital, {10000}, "Text"},
        {hospital, {10001}, "Text"},
        {hospital, {193}, "ListView"},
        {hospital, {194}, "Layout"},
        {hospital, {21199}, "Text"},
        {hospital, {20999}, "Button"},
        {hospital, {21099}, "Text"},
        {hospital, {381}, "Text"},
        {hospital, {3890}, "Text"},
        {hospital, {390}, "Text"},
        {hospital, {384}, "Text"},
        {hospital, {391}, "Text"},
        {hospital, {209}, "Text"},
        {hospital, {382}, "Text"},
        {hospital, {211}, "Button"},
        {hospital, {208}, "Text"},
        {hospital, {387}, "Text"},
        {hospital, {386}, "ImageView"},
        {hospital, {210}, "Button"},
        {hospital, {206}, "ImageView"},
        {hospital, {207}, "ImageView"},
        {hospital, {267}, "Layout"},
        {hospital, {267, 270}, "LoadingBar"},
        {hospital, {267, 271}, "Text"},
        {hospital, {267, 272}, "TextBMFont"},
        {hospital, {267, 273}, "Button"},
        // The page's resource figures are found before the row template's slider backgrounds
        // of the same tags.
        {hospital, {106}, "Text"},
        {hospital, {176}, "Text"},
        {hospital, {108}, "Text"},
        {hospital, {109}, "Text"},
        {hospital, {194, 195}, "ImageView"},
        {hospital, {194, 196}, "Text"},
        {hospital, {194, 197}, "Text"},
        {hospital, {194, 199}, "Text"},
        {hospital, {194, 200}, "Text"},
        {hospital, {194, 134}, "EditBox"},
        {hospital, {194, 202}, "ImageView"},
        {hospital, {194, 203}, "Slider"},
        {hospital, {194, 108}, "ImageView"},
        {hospital, {194, 109}, "ImageView"},
        {hospital, {194, 176}, "ImageView"},
        {hospital, {194, 153}, "Button"},
        {hospital, {194, 152}, "ImageView"},
        {hospital, {194, 354}, "Text"},
    };
    cases.insert(cases.end(), hospitalTags.begin(), hospitalTags.end());
    // Here the four pictures are found from the page's root, while the training page has the same
    // tags below 52. The run skips 173.
    for (int icon : {171, 172, 174, 175}) cases.push_back({hospital, {icon}, "ImageView"});
    for (int button : {314, 315, 316, 317}) cases.push_back({hospital, {button}, "Button"});
    // The row template's four stars are not numbered in one run: 45 stands apart from 112 to 114,
    // so code that walks them needs the list and not a first tag plus an index.
    for (int star : {45, 112, 113, 114}) cases.push_back({hospital, {194, star}, "ImageView"});
    const char* dismiss = "UI/SoldierCamp_Destory";
    // Tag 274 is a button with its own label 27 on this page but a plain layout on
    // UI/Soldier_GetHero, which is why each entry names its layout.
    cases.push_back({dismiss, {214}, "Text"});
    cases.push_back({dismiss, {258}, "Button"});
    cases.push_back({dismiss, {274}, "Button"});
    cases.push_back({dismiss, {274, 27}, "Text"});
    cases.push_back({dismiss, {232}, "Slider"});
    cases.push_back({dismiss, {29}, "EditBox"});
    const char* heroes = "UI/Soldier_Herolist";
    // Tags met on the other pages return here with other parents: 209 is a text found from the
    // root, while on the training page it is looked up below button 211, whose label here is 111.
    // Paths must not be copied from one page to another.
    const std::vector<LayoutTag> heroTags = {
        {heroes, {44, 30}, "Button"},
        {heroes, {322}, "Layout"},
        {heroes, {567}, "Layout"},
        {heroes, {567, 570}, "ImageView"},
        {heroes, {567, 287}, "Layout"},
        {heroes, {567, 288}, "Layout"},
        {heroes, {567, 960}, "Layout"},
        {heroes, {102}, "Button"},
        {heroes, {212}, "Text"},
        {heroes, {211}, "Button"},
        {heroes, {211, 111}, "Text"},
        {heroes, {205}, "Text"},
        {heroes, {226, 93}, "Text"},
        {heroes, {226, 422}, "Text"},
        {heroes, {226, 216}, "ImageView"},
        {heroes, {182}, "Text"},
        {heroes, {2904}, "Text"},
        {heroes, {209}, "Text"},
        {heroes, {217}, "Text"},
        {heroes, {565}, "ImageView"},
        {heroes, {218}, "Text"},
        {"UI/Soldier_GetHero", {258}, "Button"},
        {"UI/Soldier_GetHero", {213}, "ImageView"},
        {"UI/Soldier_GetHero", {85}, "Text"},
        {"UI/Soldier_GetHero", {274}, "Layout"},
    };
    cases.insert(cases.end(), heroTags.begin(), heroTags.end());
    // The three panels share the inner tags 1 for the picture and 2 for the text, so both are
    // reached through the panel. 199 is not one of them.
    for (int panel : {197, 198, 200}) {
        cases.push_back({heroes, {panel, 1}, "ImageView"});
        cases.push_back({heroes, {panel, 2}, "Text"});
    }
    // The order of the entries does not matter to what is expected, as each one carries its own
    // layout and full path.
    polis::test::PageProbe::expectLayoutKinds(cases);
}

}  // namespace
