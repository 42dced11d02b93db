// The layouts of the troop pages: every tag the pages look up resolves to the kind they expect,
// along the path they look it up by (several tags repeat inside one page).
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TagCase {
    const char* page;
    std::vector<int> path;  // each tag looked up below the one before
    const char* kind;
};

TEST(TroopLayouts, EveryTagResolvesToItsKind) {
    const char* train = "UI/SoldierCamp_Train";
    std::vector<TagCase> cases = {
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
    for (int holder : {386, 388, 383, 282}) {
        cases.push_back({train, {392, holder}, "Layout"});
        cases.push_back({train, {392, holder, 1}, "ImageView"});
        cases.push_back({train, {392, holder, 2}, "ImageView"});
    }
    for (int title : {249, 252, 253, 254, 255, 256})
        cases.push_back({train, {2390, title}, "Text"});
    for (int value : {257, 258, 259, 260, 261, 262})
        cases.push_back({train, {2390, value}, "Text"});
    const int columns[][5] = {{106, 558, 171, 1740, 265},
                              {176, 557, 172, 1750, 263},
                              {108, 559, 174, 1760, 262},
                              {109, 560, 175, 1770, 264}};
    for (const auto& c : columns) {
        cases.push_back({train, {52, c[0]}, "Text"});
        cases.push_back({train, {52, c[1]}, "Text"});
        cases.push_back({train, {52, c[2]}, "ImageView"});
        cases.push_back({train, {52, c[3]}, "ImageView"});
        cases.push_back({train, {52, c[4]}, "Button"});
    }
    for (const TagCase& c : cases) {
        std::string where = c.page;
        for (int tag : c.path) where += " " + std::to_string(tag);
        SCOPED_TRACE(where);
        EXPECT_EQ(polis::test::PageProbe::layoutKind(c.page, c.path), c.kind);
    }
}

}  // namespace
