// The layouts of the marches' pages: every tag the code looks up resolves to the kind it expects.
#include "game/ui/marches/Soldier_Send/Soldier_Send.h"
#include "game/ui/marches/TroopProgList_Info/TroopProgList_Info.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using polis::test::LayoutTag;

// One table of tag paths is checked in a single call against the layouts of the send page and the
// march list page. A path runs from the outer widget inward, so {44, 81, 82} is tag 82 inside 81
// inside 44. A tag has meaning only together with its page and parents: on the send page 95 alone
// must give a Text, while 95 under 1093 must give an ImageView.
TEST(MarchesLayouts, EveryTagResolvesToItsKind) {
    // Selects the layouts to read, so it has to come before the check at the end.
    polis::test::PageProbe::useSourceLayouts();
    const char* send = kSoldierSendPage;
    const char* list = kMarchListPage;
    // Code that casts a looked-up widget to a type relies on the kind given here. If a layout
    // changes a widget's kind, the lookup code and this row have to change together. The same
    // number may stand for different things on the two pages: 208 is a Text on the send page but
    // the parent of a Button on the list.
    const std::vector<LayoutTag> cases = {
        {send, {44, 30}, "Button"},
        {send, {212}, "Text"},
        {send, {109}, "ListView"},
        {send, {1093}, "Layout"},
        {send, {210}, "Button"},
        {send, {210, 110}, "Text"},
        {send, {211}, "Button"},
        {send, {211, 111}, "Text"},
        {send, {211, 112}, "Text"},
        {send, {204}, "Text"},
        {send, {205}, "Text"},
        {send, {208}, "Text"},
        {send, {95}, "Text"},  // the page's "/" and maximum, before the row's face
        {send, {209}, "Text"},
        {send, {2904}, "Text"},
        {send, {206}, "ImageView"},
        {send, {207}, "ImageView"},
        {send, {84}, "Button"},
        {send, {83}, "Button"},
        {send, {102}, "Button"},
        {send, {567}, "Node"},
        {send, {567, 287}, "Node"},
        {send, {567, 288}, "Node"},
        {send, {567, 568}, "ImageView"},
        {send, {567, 573}, "ImageView"},
        {send, {226, 93}, "Text"},
        {send, {226, 422}, "Text"},
        {send, {1093, 95}, "ImageView"},
        {send, {1093, 473}, "ImageView"},
        {send, {1093, 124}, "ImageView"},
        {send, {1093, 10000}, "ImageView"},
        {send, {1093, 197}, "Text"},
        {send, {1093, 201}, "EditBox"},
        {send, {1093, 202}, "ImageView"},
        {send, {1093, 203}, "Slider"},
        {list, {108}, "ListView"},
        {list, {44}, "Layout"},
        {list, {99}, "Text"},
        {list, {77, 396}, "Text"},
        {list, {208, 30}, "Button"},
        {list, {44, 111}, "Text"},
        {list, {44, 112}, "ImageView"},
        {list, {44, 232}, "Text"},
        {list, {44, 79}, "Text"},
        {list, {44, 88}, "Text"},
        {list, {44, 89}, "Text"},
        {list, {44, 113}, "LoadingBar"},
        {list, {44, 230}, "ImageView"},
        {list, {44, 114}, "Text"},
        {list, {44, 80}, "TextBMFont"},
        {list, {44, 78}, "ImageView"},
        {list, {44, 231}, "TextBMFont"},
        {list, {44, 81}, "Button"},
        {list, {44, 81, 82}, "ImageView"},
        {list, {44, 84}, "Button"},
        {list, {44, 84, 85}, "ImageView"},
        {list, {44, 86}, "ImageView"},
        {list, {44, 87}, "ImageView"},
        {list, {44, 90}, "Text"},
        {list, {44, 91}, "Node"},
    };
    // Takes the whole table at once, since each row carries its own page name.
    polis::test::PageProbe::expectLayoutKinds(cases);
}

}  // namespace
