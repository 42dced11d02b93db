// The alliance's layouts: every tag its pages look up resolves to the kind they expect.
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/union/union/union.h"
#include "game/union/union_change_information.h"
#include "game/union/union_change_notice.h"
#include "game/union/union_recruit.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using polis::test::PageProbe;
using polis::test::PageTag;

// Checks that the alliance layouts hold a widget of the expected kind at each listed tag path. A
// path runs from the outside in: {305, 30} is tag 30 inside 305, and it is paired with a kind name
// such as Button. Each test joins the shared header, where a page has one, with the page's own
// entries and with entries that follow a numbering pattern, then hands the list to
// PageProbe::expectLayoutKinds. No packets are involved, so a failure here points at a tag or a
// kind and not at page behaviour.
std::vector<PageTag> header(bool full) {
    std::vector<PageTag> out = {{{305}, "Layout"}, {{305, 30}, "Button"}};
    // The short header stops at these two entries. The full one adds four images and five texts,
    // 11 entries in all, and is used for the main, manage and invitation pages.
    if (!full) return out;
    for (const int tag : {71, 367, 290, 73}) out.push_back({{305, tag}, "ImageView"});
    // Tag 208 shows the member count on the invitation page, where the join tests read 17, so it
    // has to be a text.
    for (const int tag : {206, 207, 208, 210, 614}) out.push_back({{305, tag}, "Text"});
    return out;
}

// The first list is taken by value, so join = with(join, ...) extends a copy and then replaces the
// old list. Its entries stay in front, and repeated paths are not merged.
std::vector<PageTag> with(std::vector<PageTag> a, const std::vector<PageTag>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(UnionLayout, MainManageAndMemberPages) {
    PageProbe::expectLayoutKinds(kUnionMainPage, with(header(true), {{{1111}, "Text"},
                                                                     {{431}, "Text"},
                                                                     {{217}, "ListView"},
                                                                     {{441}, "Layout"},
                                                                     {{441, 4460}, "Button"},
                                                                     {{441, 442}, "ImageView"},
                                                                     {{441, 444}, "Text"},
                                                                     {{441, 445}, "Text"},
                                                                     {{441, 518}, "ImageView"}}));
    // These four entries also stand in the main page's list with the same kinds. Tag 441 is not
    // listed by itself here, but the two paths below it still need it to resolve.
    PageProbe::expectLayoutKinds(kUnionManagePage, with(header(true), {{{1111}, "Text"},
                                                                       {{217}, "ListView"},
                                                                       {{441, 4460}, "Button"},
                                                                       {{441, 444}, "Text"}}));
    // Tags 64 and 65 are separate groups, reached here through their children. A small tag such as
    // 1 under 64 means something only together with its parent.
    PageProbe::expectLayoutKinds(kUnionMemberListPage,
                                 with(header(false), {{{1111}, "Text"},
                                                      {{63}, "ListView"},
                                                      {{64, 1855}, "ImageView"},
                                                      {{64, 627}, "Text"},
                                                      {{64, 1}, "Text"},
                                                      {{64, 1196}, "Text"},
                                                      {{65, 71}, "ImageView"},
                                                      {{65, 6600}, "ImageView"},
                                                      {{65, 70}, "Text"},
                                                      {{65, 68}, "Text"},
                                                      {{65, 69}, "ImageView"},
                                                      {{65, 91}, "Button"},
                                                      {{65, 1197}, "Text"}}));
    std::vector<PageTag> window = {
        {{258}, "Button"}, {{83}, "Text"}, {{84}, "Text"}, {{110}, "Text"}, {{1067}, "ImageView"}};
    // Button and text are tied by number: n = 1 gives button 5001 with text 6001, and n = 6 gives
    // 5006 with 6006. A seventh pair on the page would go unchecked until this bound is raised.
    for (int n = 1; n <= 6; ++n) {
        window.push_back({{5000 + n}, "Button"});
        window.push_back({{6000 + n}, "Text"});
    }
    PageProbe::expectLayoutKinds(kUnionMemberWindowPage, window);
    // Tag 84 lies inside 146 here, while the member window has it at the top, so entries cannot be
    // copied between the two lists as they stand.
    PageProbe::expectLayoutKinds(kUnionMemberOptionPage, {{{258}, "Button"},
                                                          {{198}, "ListView"},
                                                          {{146, 84}, "Text"},
                                                          {{146, 148}, "ImageView"},
                                                          {{146, 149}, "ImageView"},
                                                          {{146, 150}, "Button"},
                                                          {{197}, "Text"},
                                                          {{1057}, "Button"},
                                                          {{1058}, "Text"}});
    // Two edit boxes are expected, 4 and 1666. Tags 2, 3, 1343, 1666 and 1857 return with the same
    // kinds on the notice page.
    PageProbe::expectLayoutKinds(kUnionMailPage, with(header(false), {{{1111}, "Text"},
                                                                      {{1856}, "ImageView"},
                                                                      {{1343}, "Text"},
                                                                      {{1857}, "Text"},
                                                                      {{4}, "EditBox"},
                                                                      {{1666}, "EditBox"},
                                                                      {{3}, "Button"},
                                                                      {{2}, "Text"}}));
}

TEST(UnionLayout, CreateJoinAndRecruitmentCard) {
    std::vector<PageTag> join = with(header(false), {{{1111}, "Text"}, {{163}, "Layout"}});
    // Each round covers one tab and its panel. For i = 2 the button is {163, 2}, the text {163,
    // 22}, the image {163, 12} and the panel {2}; the offsets of 10 and 20 keep the three series
    // apart.
    for (int i = 1; i <= 3; ++i) {
        join.push_back({{163, i}, "Button"});
        join.push_back({{163, 20 + i}, "Text"});
        join.push_back({{163, 10 + i}, "ImageView"});
        join.push_back({{i}, "Layout"});
    }
    // Paths keep their parents because tags repeat. Panels 13 and 14 both hold an edit box with
    // tag 4, one for the name and one for the abbreviation. Tag 3 is a button inside 1 but also a
    // panel of its own, and {1, 3, 2} is the text inside that button.
    join = with(
        join, {{{1, 4}, "ImageView"},     {{1, 131}, "Text"},          {{1, 133}, "Text"},
               {{1, 136}, "ImageView"},   {{1, 343}, "Button"},        {{1, 129}, "Text"},
               {{1, 128}, "Text"},        {{1, 12}, "Text"},           {{1, 3}, "Button"},
               {{1, 3, 2}, "Text"},       {{1, 13, 1}, "Text"},        {{1, 13, 3}, "Text"},
               {{1, 13, 4}, "EditBox"},   {{1, 13, 134}, "ImageView"}, {{1, 13, 140}, "ImageView"},
               {{1, 14, 4}, "EditBox"},   {{1, 14, 135}, "ImageView"}, {{1, 14, 141}, "ImageView"},
               {{2, 3}, "Button"},        {{2, 1}, "ListView"},        {{2, 363}, "Text"},
               {{3, 498}, "Text"},        {{3, 1}, "ListView"},        {{70, 373}, "ImageView"},
               {{70, 203}, "ImageView"},  {{70, 71}, "ImageView"},     {{70, 367}, "ImageView"},
               {{70, 75}, "Button"},      {{70, 76}, "Text"},          {{70, 206}, "Text"},
               {{70, 207}, "Text"},       {{70, 208}, "Text"},         {{70, 210}, "Text"},
               {{70, 185}, "Button"},     {{101, 962}, "ImageView"},   {{101, 102}, "ImageView"},
               {{101, 369}, "ImageView"}, {{101, 112}, "Button"},      {{101, 107}, "Text"},
               {{101, 113}, "Button"},    {{101, 114}, "Text"},        {{101, 108}, "Text"},
               {{101, 109}, "Text"},      {{101, 110}, "Text"},        {{101, 111}, "Text"}});
    // Groups 70 and 101 carry the tags that the join tests use on list rows: 75 and 76 for the
    // button and label of an alliance, 112 and 113 for accepting and declining an invitation.
    PageProbe::expectLayoutKinds(kUnionJoinPage, join);
    // Button 376 is the one the chat test presses to ask for the whole list. Tags under 13 are
    // checked as its children, so they fail if they are moved out of that group.
    PageProbe::expectLayoutKinds(kUnionJoinAwardPage, {{{133}, "Layout"},
                                                       {{258}, "Button"},
                                                       {{6}, "Text"},
                                                       {{607}, "Text"},
                                                       {{339}, "Text"},
                                                       {{605}, "Text"},
                                                       {{12}, "ListView"},
                                                       {{376}, "Button"},
                                                       {{377}, "Text"},
                                                       {{13, 14}, "ImageView"},
                                                       {{13, 398}, "ImageView"},
                                                       {{13, 336}, "Button"},
                                                       {{13, 337}, "Text"},
                                                       {{13, 17}, "Text"},
                                                       {{13, 18}, "Text"},
                                                       {{13, 19}, "Text"},
                                                       {{13, 56}, "Text"}});
    // Text 1208 reads Apply or Join by mode, and button 1207 sends the matching request. Tag 343
    // is a text here but a button in panel 1 of the join page, so a tag's kind holds for one page
    // only.
    PageProbe::expectLayoutKinds(kUnionInvitePage, with(header(true), {{{1111}, "Text"},
                                                                       {{343}, "Text"},
                                                                       {{1206}, "Text"},
                                                                       {{1207}, "Button"},
                                                                       {{1208}, "Text"}}));
}

TEST(UnionLayout, ProfileDescriptionAndRecruitment) {
    // The two edit boxes sit in different groups, 85 inside 47 and 94 inside 91. Groups 100 and
    // 889 each pair a text with an image, while buttons 111 and 899 lie outside them at the top.
    PageProbe::expectLayoutKinds(
        kUnionChangeInfoPage,
        {{{258}, "Button"},     {{1057}, "Button"},        {{1058}, "Text"},
         {{83}, "Text"},        {{110}, "Text"},           {{47, 197}, "Text"},
         {{47, 88}, "Text"},    {{47, 85}, "EditBox"},     {{91, 98}, "Text"},
         {{91, 94}, "EditBox"}, {{100, 107}, "Text"},      {{100, 108}, "ImageView"},
         {{889, 897}, "Text"},  {{889, 898}, "ImageView"}, {{425}, "ImageView"},
         {{426}, "ImageView"},  {{427}, "ImageView"},      {{428}, "ImageView"},
         {{111}, "Button"},     {{899}, "Button"}});
    PageProbe::expectLayoutKinds(kUnionChangeHeadPage, {{{649}, "Text"},
                                                        {{648}, "Button"},
                                                        {{192}, "Text"},
                                                        {{120}, "Button"},
                                                        {{114}, "ListView"},
                                                        {{121}, "Layout"},
                                                        {{121, 126}, "ImageView"},
                                                        {{121, 1}, "ImageView"},
                                                        {{121, 127}, "ImageView"},
                                                        {{121, 128}, "Button"}});
    PageProbe::expectLayoutKinds(kUnionChangeNoticePage, {{{11450}, "Button"},
                                                          {{3}, "Button"},
                                                          {{2}, "Text"},
                                                          {{1343}, "Text"},
                                                          {{854}, "Text"},
                                                          {{172}, "Text"},
                                                          {{1666}, "EditBox"},
                                                          {{16}, "ImageView"},
                                                          {{1857}, "Text"}});
    std::vector<PageTag> recruit = with(header(false), {{{1111}, "Text"}});
    // The entries under 163 and the panel {i} follow the tab pattern of the join page. The last
    // three stay inside panel 1 whatever i is, so they describe parts of the first panel and not
    // one part per tab.
    for (int i = 1; i <= 3; ++i) {
        recruit.push_back({{163, i}, "Button"});
        recruit.push_back({{163, 20 + i}, "Text"});
        recruit.push_back({{163, 10 + i}, "ImageView"});
        recruit.push_back({{i}, "Layout"});
        // Over the three rounds the texts are 27 to 29, the buttons 31 to 33 and the images 24 to
        // 26. A fourth round would expect a text at 30, which is the edit box listed below, and an
        // image at 27, already a text.
        recruit.push_back({{1, 26 + i}, "Text"});
        recruit.push_back({{1, 30 + i}, "Button"});
        recruit.push_back({{1, 23 + i}, "ImageView"});
    }
    // Tag 163 is a text inside panel 3 and also the parent of the tabs, told apart by the path.
    // Tags 645 inside 632 and 631 inside 1226 are expected as TextAtlas, unlike the plain texts
    // around them.
    recruit = with(
        recruit, {{{1, 10}, "ImageView"},    {{1, 11}, "ImageView"},     {{1, 14}, "Text"},
                  {{1, 15}, "Text"},         {{1, 16}, "Text"},          {{1, 17}, "Text"},
                  {{1, 20}, "Text"},         {{1, 30}, "EditBox"},       {{1, 8}, "Text"},
                  {{1, 6}, "Button"},        {{1, 7}, "Text"},           {{2, 162}, "Text"},
                  {{2, 359}, "ListView"},    {{3, 4}, "EditBox"},        {{3, 163}, "Text"},
                  {{3, 361}, "Button"},      {{3, 45000}, "ListView"},   {{632, 633}, "ImageView"},
                  {{632, 645}, "TextAtlas"}, {{632, 644}, "ImageView"},  {{632, 640}, "Text"},
                  {{632, 641}, "Text"},      {{632, 648}, "Button"},     {{632, 649}, "Button"},
                  {{1226, 71}, "ImageView"}, {{1226, 631}, "TextAtlas"}, {{1226, 203}, "ImageView"},
                  {{1226, 207}, "Text"},     {{1226, 75}, "Button"},     {{1226, 76}, "Text"}});
    PageProbe::expectLayoutKinds(kUnionRecruitPage, recruit);
}

}  // namespace
