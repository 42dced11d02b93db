// The player options' layouts: every tag the pages look up resolves to the kind they expect.
#include "game/ui/options/OptionPage/OptionPage.h"
#include "game/ui/options/Rename/Rename.h"
#include "game/ui/options/UserOption_language/UserOption_language.h"
#include "game/ui/options/UserOption_rank.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using polis::test::PageProbe;
using polis::test::PageTag;

// Checks page layouts by tag. Each test collects tag paths, pairs each path with the name of the
// widget kind expected there, and passes the list with a page name to
// PageProbe::expectLayoutKinds. A path of several tags goes from a parent down to a nested child,
// so the same number can be reused under different parents. Where rows or cells repeat, loops
// build the paths from a first tag of 1. The tests share no state and can run in any order.
TEST(OptionsLayout, ThePlayerPage) {
    // The fixed tags come first. The paths 70, 13, 1 and 70, 9, 785 are flag pictures nested
    // inside two grid images; they need their own lines because a grid entry names only its image
    // and its text.
    std::vector<PageTag> cases = {
        {{305, 30}, "Button"},      {{513}, "Text"},
        {{832}, "Button"},          {{250}, "Layout"},
        {{250, 251}, "Button"},     {{250, 259}, "Text"},
        {{250, 253}, "Text"},       {{250, 254}, "Text"},
        {{250, 267}, "Text"},       {{250, 264}, "ImageView"},
        {{250, 155}, "ImageView"},  {{250, 830}, "Button"},
        {{250, 831}, "Button"},     {{250, 261}, "Text"},
        {{70}, "Layout"},           {{70, 1218}, "Node"},
        {{70, 13, 1}, "ImageView"}, {{70, 9, 785}, "ImageView"},
    };
    // OptionPage_GridEntries writes the number of entries here, so the value means something only
    // after that call.
    int count = 0;
    const OptionPageGridEntry* entries = OptionPage_GridEntries(&count);
    // The grid cells are taken from the page's own table, so an entry added there is checked here
    // without an edit. Each entry adds two paths below 70: the entry with image tag 19, for
    // example, adds 70, 19 as an ImageView and its text tag as a Text.
    for (int i = 0; i < count; ++i) {
        cases.push_back({{70, entries[i].imageTag}, "ImageView"});
        cases.push_back({{70, entries[i].textTag}, "Text"});
    }
    PageProbe::expectLayoutKinds(kOptionPage, cases);
}

TEST(OptionsLayout, TheSettingsSubPage) {
    // The rows 236, 2179 and 429 have the same shape: a Text label, a Node for the switch and the
    // Button that toggles it. Their child tags follow no common pattern, so they are written out
    // and not looped. The last path goes one level deeper, to the knob inside the music switch,
    // whose position the settings tests read.
    PageProbe::expectLayoutKinds(kOptionMusicPage, {{{305, 30}, "Button"},
                                                    {{513}, "Text"},
                                                    {{832}, "Button"},
                                                    {{241}, "Text"},
                                                    {{236}, "Layout"},
                                                    {{236, 240}, "Text"},
                                                    {{236, 2172}, "Node"},
                                                    {{236, 16300}, "Button"},
                                                    {{2179}, "Layout"},
                                                    {{2179, 2182}, "Text"},
                                                    {{2179, 2183}, "Node"},
                                                    {{2179, 16500}, "Button"},
                                                    {{429}, "Layout"},
                                                    {{429, 432}, "Text"},
                                                    {{429, 433}, "Node"},
                                                    {{429, 440}, "Button"},
                                                    {{236, 2172, 1}, "ImageView"}});
}

TEST(OptionsLayout, TheBlacklistPage) {
    // Layout 44 holds the four tags that the blacklist tests look up in each item of list 108:
    // picture 112, name 111, time 231 and remove button 430. A tag changed here has to change
    // there as well. The close button sits under 208 on this page, not under 305.
    PageProbe::expectLayoutKinds(kBlacklistPage, {{{99}, "Text"},
                                                  {{208, 30}, "Button"},
                                                  {{6333}, "Text"},
                                                  {{108}, "ListView"},
                                                  {{44}, "Layout"},
                                                  {{44, 112}, "ImageView"},
                                                  {{44, 111}, "Text"},
                                                  {{44, 231}, "TextBMFont"},
                                                  {{44, 430}, "Button"}});
}

TEST(OptionsLayout, TheLanguagePage) {
    std::vector<PageTag> cases = {{{154}, "Text"}, {{151}, "Button"}};
    // Row tags count from 1, so the last row has the tag kUserOptionLanguageCount itself and the
    // loop must include it. With a count of 3 it would add 12 paths for the rows 1, 2 and 3.
    for (int row = 1; row <= kUserOptionLanguageCount; ++row) {
        cases.push_back({{row}, "Layout"});
        cases.push_back({{row, 1}, "ImageView"});
        cases.push_back({{row, 3}, "ImageView"});
        cases.push_back({{row, 4}, "Button"});
    }
    PageProbe::expectLayoutKinds(kUserOptionLanguagePage, cases);
}

TEST(OptionsLayout, TheFlagPage) {
    std::vector<PageTag> cases = {
        {{154}, "Text"}, {{151}, "Button"}, {{575}, "ListView"}, {{576}, "Layout"}};
    // The four cells of layout 576 carry the same child tags as a language row: 1, 3 and 4. Cell
    // tags and child tags overlap, and only the path tells them apart: 576, 1 is the first cell,
    // while 576, 1, 1 is the picture in it.
    for (int cell = 1; cell <= 4; ++cell) {
        cases.push_back({{576, cell}, "Layout"});
        cases.push_back({{576, cell, 1}, "ImageView"});
        cases.push_back({{576, cell, 3}, "ImageView"});
        cases.push_back({{576, cell, 4}, "Button"});
    }
    PageProbe::expectLayoutKinds(kUserOptionFlagPage, cases);
}

TEST(OptionsLayout, ThePushPage) {
    std::vector<PageTag> cases = {{{305, 30}, "Button"}, {{1047}, "Text"}, {{241}, "Text"}};
    // All eight panels use the same five paths, so the list ends with 3 + 8 * 5 = 43 cases. A
    // panel added to the layout needs a higher bound here to be covered.
    for (int panel = 1; panel <= 8; ++panel) {
        cases.push_back({{panel}, "Layout"});
        cases.push_back({{panel, 239}, "ImageView"});
        cases.push_back({{panel, 240}, "Text"});
        cases.push_back({{panel, 1}, "Node"});
        cases.push_back({{panel, 2}, "Button"});
    }
    PageProbe::expectLayoutKinds(kUserOptionPushPage, cases);
}

TEST(OptionsLayout, TheRenamePage) {
    // Button 16 is a parent too: its two texts and its picture are found only through it. Tag 867
    // has to be an EditBox, not a plain Text.
    PageProbe::expectLayoutKinds(kRenamePage, {{{2057}, "Text"},
                                               {{11}, "Text"},
                                               {{867}, "EditBox"},
                                               {{44}, "Button"},
                                               {{16}, "Button"},
                                               {{16, 23}, "Text"},
                                               {{16, 731}, "ImageView"},
                                               {{16, 730}, "Text"},
                                               {{1739}, "ImageView"},
                                               {{92}, "Button"},
                                               {{4439}, "Button"},
                                               {{339}, "Button"}});
}

TEST(OptionsLayout, TheHeadIconPage) {
    // Tag 648 is used in two ways: as a child of 647, where it must be a Button, and as the start
    // of three paths of its own. Both ways of reaching it have to resolve.
    std::vector<PageTag> cases = {
        {{120}, "Button"},         {{121}, "Layout"},       {{10086}, "ImageView"},
        {{647}, "Layout"},         {{647, 649}, "Text"},    {{647, 114}, "ListView"},
        {{647, 261}, "ImageView"}, {{647, 4480}, "Button"}, {{647, 4470}, "ImageView"},
        {{647, 130}, "Text"},      {{647, 131}, "Button"},  {{647, 132}, "Text"},
        {{647, 648}, "Button"},    {{648, 192}, "Text"},    {{648, 734}, "ImageView"},
        {{648, 733}, "Text"},
    };
    // Four cells with four paths each join the 16 fixed ones, 32 in all. The cells hang below
    // layout 121, so they are separate from the children of 647.
    for (int cell = 1; cell <= 4; ++cell) {
        cases.push_back({{121, cell}, "Layout"});
        cases.push_back({{121, cell, 126}, "ImageView"});
        cases.push_back({{121, cell, 127}, "ImageView"});
        cases.push_back({{121, cell, 128}, "Button"});
    }
    PageProbe::expectLayoutKinds(kChgHeadIconPage, cases);
}

TEST(OptionsLayout, TheRankingsPage) {
    // Several tags repeat under different parents here, so the parent must stay in the path. Tag
    // 95 is a ListView under 534 but an ImageView under 92, and tag 98 is a Text both directly
    // under 92 and inside button 2001.
    PageProbe::expectLayoutKinds(kUserOptionRankPage,
                                 {{{1111}, "Text"},          {{305, 30}, "Button"},
                                  {{265}, "Node"},           {{265, 273}, "Button"},
                                  {{265, 274}, "Button"},    {{265, 276}, "Text"},
                                  {{265, 278}, "Text"},      {{265, 271}, "ImageView"},
                                  {{265, 270}, "ImageView"}, {{636}, "Button"},
                                  {{637}, "Text"},           {{534}, "Node"},
                                  {{534, 95}, "ListView"},   {{534, 460}, "Text"},
                                  {{534, 89}, "Text"},       {{534, 90}, "Text"},
                                  {{70}, "Layout"},          {{70, 641}, "ImageView"},
                                  {{70, 642}, "ImageView"},  {{70, 409}, "ImageView"},
                                  {{70, 643}, "ImageView"},  {{70, 2144}, "ImageView"},
                                  {{70, 206}, "Text"},       {{70, 172}, "Text"},
                                  {{70, 107}, "TextAtlas"},  {{92}, "Node"},
                                  {{92, 105}, "TextAtlas"},  {{92, 9600}, "Text"},
                                  {{92, 100}, "ImageView"},  {{92, 94}, "ImageView"},
                                  {{92, 95}, "ImageView"},   {{92, 98}, "Text"},
                                  {{92, 99}, "Text"},        {{92, 2000}, "Text"},
                                  {{92, 2001}, "Button"},    {{92, 2001, 98}, "Text"},
                                  {{92, 4310}, "Button"}});
}

}  // namespace
