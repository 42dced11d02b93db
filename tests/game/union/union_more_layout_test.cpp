// The layouts of the chests, territory, war, rally detail, garrison, research and shop pages:
// every tag their pages look up resolves to the kind they expect.
#include "game/union/union/union_chests.h"
#include "game/union/union/union_territory.h"
#include "game/union/union_donate_award.h"
#include "game/union/union_rally.h"
#include "game/union/union_research.h"
#include "game/union/union_research_detail.h"
#include "game/union/union_shop.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using polis::test::PageProbe;
using polis::test::PageTag;

// Holds the tag paths that the layouts of these pages must provide, with the widget kind expected
// at the end of each path. A path names the outer node first, so {372, 374} is tag 374 inside node
// 372; the full path matters because the same tag recurs under different parents. Each test builds
// such lists, partly in loops, and passes them to PageProbe::expectLayoutKinds for one page at a
// time. groupRows builds the part that the rally detail and garrison pages share, returned by
// value so each page can add its own tags.
std::vector<PageTag> groupRows() {
    std::vector<PageTag> out = {{{94}, "ListView"}, {{372}, "Layout"}, {{250}, "Layout"}};
    for (const int tag : {374, 373, 3740, 3730, 620, 619}) out.push_back({{372, tag}, "Text"});
    for (const int tag : {281, 283, 254, 1562}) out.push_back({{372, tag}, "ImageView"});
    for (const int tag : {1560, 617, 618}) out.push_back({{372, tag}, "Button"});
    // Tag 372 occurs twice, as the outer Layout and as a LoadingBar directly inside it, so the
    // short path and the doubled path must give different kinds.
    out.push_back({{372, 372}, "LoadingBar"});
    out.push_back({{372, 2590}, "TextBMFont"});
    // The four cells have the same inner tags 1 to 3, so 250 contributes 12 paths on top of its
    // own.
    for (const int cell : {1, 2, 3, 4}) {
        out.push_back({{250, cell, 1}, "ImageView"});
        out.push_back({{250, cell, 2}, "ImageView"});
        out.push_back({{250, cell, 3}, "Text"});
    }
    return out;
}

TEST(UnionMoreLayout, ChestsAndTerritory) {
    // A Button can hold further widgets: 522 sits in 433 and 1150 in 145, so their paths run
    // through the button's own tag.
    PageProbe::expectLayoutKinds(kUnionChestsPage, {{{208, 30}, "Button"},
                                                    {{99}, "Text"},
                                                    {{148}, "ImageView"},
                                                    {{433}, "Button"},
                                                    {{433, 522}, "Text"},
                                                    {{149}, "Text"},
                                                    {{248}, "Text"},
                                                    {{247}, "LoadingBar"},
                                                    {{108}, "ListView"},
                                                    {{1580}, "Text"},
                                                    {{44, 111}, "Text"},
                                                    {{44, 909}, "ImageView"},
                                                    {{44, 434}, "Text"},
                                                    {{44, 263}, "Text"},
                                                    {{44, 231}, "TextBMFont"},
                                                    {{44, 145}, "Button"},
                                                    {{44, 145, 1150}, "Text"}});
    // Small tags are reused here. Tag 2 is a parent at the top and also a Button inside itself,
    // and 3 is a Layout at the top but a Text under 1, so cutting a path short would test another
    // widget.
    PageProbe::expectLayoutKinds(
        kUnionTerritoryPage,
        {{{1164, 30}, "Button"},  {{6000}, "Text"},        {{2, 1}, "Button"},
         {{2, 2}, "Button"},      {{2, 21}, "Text"},       {{2, 22}, "Text"},
         {{2, 11}, "ImageView"},  {{2, 12}, "ImageView"},  {{1, 3}, "Text"},
         {{603}, "Text"},         {{5000}, "ListView"},    {{3}, "Layout"},
         {{3, 237}, "ImageView"}, {{3, 343}, "Text"},      {{3, 2703}, "Text"},
         {{3, 2704}, "Text"},     {{3, 1222}, "Button"},   {{2705, 352}, "ImageView"},
         {{2705, 2708}, "Text"},  {{2705, 2711}, "Text"},  {{2705, 2712}, "Text"},
         {{2705, 258}, "Text"},   {{2705, 2710}, "Button"}});
}

TEST(UnionMoreLayout, WarDetailAndGarrison) {
    std::vector<PageTag> war = {{{208, 30}, "Button"},
                                {{99}, "Text"},
                                {{4050}, "Text"},
                                {{108}, "ListView"},
                                {{44}, "Layout"}};
    // Node 44 is in the list above as a Layout in its own right, and its children are grouped here
    // by kind. A tag moved to the wrong loop would be checked against the wrong kind.
    for (const int tag : {111, 273, 910, 232, 1146, 1149, 1140}) war.push_back({{44, tag}, "Text"});
    for (const int tag : {909, 1147, 230, 1148, 218}) war.push_back({{44, tag}, "ImageView"});
    war.push_back({{44, 1130}, "LoadingBar"});
    war.push_back({{44, 231}, "TextBMFont"});
    war.push_back({{44, 145}, "Button"});
    war.push_back({{44, 145, 217}, "ImageView"});
    PageProbe::expectLayoutKinds(kUnionRallyListPage, war);

    // Starts from the shared rows and adds what belongs to the detail page alone: button 332 and
    // the children of node 80.
    std::vector<PageTag> detail = groupRows();
    detail.push_back({{332}, "Button"});
    for (const int tag : {81, 86, 90, 88, 267, 503, 227}) detail.push_back({{80, tag}, "Text"});
    for (const int tag : {83, 95, 733, 202}) detail.push_back({{80, tag}, "ImageView"});
    detail.push_back({{80, 85}, "LoadingBar"});
    detail.push_back({{80, 87}, "TextBMFont"});
    PageProbe::expectLayoutKinds(kUnionRallyDetailPage, detail);

    // A second call gives a fresh list, so the tags added for the detail page are not expected on
    // the garrison page.
    std::vector<PageTag> garrison = groupRows();
    for (const int tag : {423, 616, 1153}) garrison.push_back({{tag}, "Text"});
    garrison.push_back({{264, 30}, "Button"});
    PageProbe::expectLayoutKinds(kUnionGarrisonPage, garrison);
}

TEST(UnionMoreLayout, ResearchPages) {
    // The list 224 holds Layout 22301, and the panels of the research types are children of that
    // Layout rather than direct rows of the list.
    std::vector<PageTag> tree = {
        {{1607, 30}, "Button"}, {{1111}, "Text"},          {{1661, 4}, "Text"},
        {{1661, 6}, "Text"},    {{1661, 9}, "Text"},       {{1661, 5}, "Button"},
        {{1661, 7}, "Button"},  {{224}, "ListView"},       {{224, 22301}, "Layout"},
        {{55, 59}, "Text"},     {{55, 506}, "TextBMFont"}, {{55, 2083}, "LoadingBar"},
        {{55, 2080}, "Button"}};
    // The ids come from the game code and serve directly as panel tags. A type added there without
    // a matching panel in the layout fails here, with no edit to this test. Each type adds ten
    // paths: the panel, five images, two texts, a bar and a button.
    for (const int id : Union_Research_Types()) {
        tree.push_back({{224, 22301, id}, "Layout"});
        for (const int tag : {2, 10, 11, 12, 13})
            tree.push_back({{224, 22301, id, tag}, "ImageView"});
        tree.push_back({{224, 22301, id, 3}, "Text"});
        tree.push_back({{224, 22301, id, 6}, "Text"});
        tree.push_back({{224, 22301, id, 5}, "LoadingBar"});
        tree.push_back({{224, 22301, id, 9}, "Button"});
    }
    PageProbe::expectLayoutKinds(kUnionResearchPage, tree);

    // Node 487 has two inner nodes, 488 and 50, with separate tag sets, so a child has to be
    // listed under the right one.
    std::vector<PageTag> detail = {{{339}, "Button"},
                                   {{1739}, "ImageView"},
                                   {{10001}, "ImageView"},
                                   {{2055}, "LoadingBar"},
                                   {{155}, "LoadingBar"},
                                   {{154}, "ImageView"},
                                   {{156}, "ImageView"},
                                   {{487, 488, 490}, "Button"},
                                   {{487, 488, 491}, "ImageView"},
                                   {{487, 488, 498}, "TextBMFont"},
                                   {{487, 50, 16}, "Button"},
                                   {{487, 50, 51}, "ImageView"},
                                   {{499, 504}, "Button"},
                                   {{499, 504, 505}, "Text"},
                                   {{499, 501}, "TextBMFont"},
                                   {{499, 503}, "LoadingBar"},
                                   {{499, 502}, "ImageView"}};
    for (const int tag : {151, 2056, 2057, 1742, 26, 27, 29, 38, 63})
        detail.push_back({{tag}, "Text"});
    for (const int tag : {493, 492, 497, 496, 3333}) detail.push_back({{487, 488, tag}, "Text"});
    for (const int tag : {146, 23, 150, 149}) detail.push_back({{487, 50, tag}, "Text"});
    for (const int tag : {500, 6190, 219}) detail.push_back({{499, tag}, "Text"});
    detail.push_back({{61, 68}, "Text"});
    // The three panels under 145 share one inner scheme, images 1 to 3 and text 4, which gives 12
    // paths.
    for (const int panel : {746, 752, 747}) {
        for (const int tag : {1, 2, 3}) detail.push_back({{145, panel, tag}, "ImageView"});
        detail.push_back({{145, panel, 4}, "Text"});
    }
    PageProbe::expectLayoutKinds(kUnionResearchDetailPage, detail);

    // Nodes 533 and 534 each have their own ListView, 101 and 95, and their own texts, so the
    // loops below list them separately.
    std::vector<PageTag> ranking = {
        {{1111}, "Text"},          {{305, 30}, "Button"},     {{265, 273}, "Button"},
        {{265, 274}, "Button"},    {{265, 276}, "Text"},      {{265, 278}, "Text"},
        {{265, 271}, "ImageView"}, {{265, 270}, "ImageView"}, {{533, 537}, "TextBMFont"},
        {{533, 101}, "ListView"},  {{534, 95}, "ListView"},   {{70, 409}, "ImageView"},
        {{70, 73}, "ImageView"}};
    for (const int tag : {75, 535, 536, 926, 93, 94}) ranking.push_back({{533, tag}, "Text"});
    for (const int slot : {76, 79, 82}) {
        ranking.push_back({{533, slot, 1}, "ImageView"});
        ranking.push_back({{533, slot, 2}, "Text"});
    }
    for (const int tag : {460, 89, 90}) ranking.push_back({{534, tag}, "Text"});
    for (const int tag : {10000, 206, 172}) ranking.push_back({{70, tag}, "Text"});
    PageProbe::expectLayoutKinds(kUnionDonateAwardPage, ranking);
}

TEST(UnionMoreLayout, ShopPages) {
    // A tag's kind holds within one page: 149 is a Button here and a Text on the chests page, and
    // 10001 is a ListView here but an ImageView on the research detail page. Entries therefore
    // cannot be copied between pages by number.
    std::vector<PageTag> shop = {{{305, 30}, "Button"},   {{1111}, "Text"},  {{1321}, "Button"},
                                 {{1321, 1322}, "Text"},  {{149}, "Button"}, {{757}, "Text"},
                                 {{10001}, "ListView"},   {{70}, "Layout"},  {{70, 173}, "Button"},
                                 {{70, 173, 176}, "Text"}};
    for (const int tag : {71, 431, 1814, 2029}) shop.push_back({{70, tag}, "ImageView"});
    for (const int tag : {102, 206, 108, 171, 172, 432, 1320}) shop.push_back({{70, tag}, "Text"});
    PageProbe::expectLayoutKinds(kUnionShopPage, shop);
    PageProbe::expectLayoutKinds(kUnionShopRecordPage, {{{26}, "Button"},
                                                        {{807}, "Text"},
                                                        {{23}, "Text"},
                                                        {{24}, "Text"},
                                                        {{108}, "ListView"},
                                                        {{1820}, "Text"},
                                                        {{44, 112}, "ImageView"},
                                                        {{44, 232}, "Text"},
                                                        {{44, 416}, "Text"}});
}

}  // namespace
