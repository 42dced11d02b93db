// The chat window's layout: every tag the window, its input panel, emoji panel, pop bar and
// bubble templates look up resolves to the kind they expect.
#include "game/ui/chat/Chat_Window/Chat_Window.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace {

using polis::test::PageProbe;
using polis::test::PageTag;

// Adds the rows for one bubble template at the path frame, sub: the template itself, its direct
// children, and two nodes below the image view 1. For frame 781 and sub 121 that makes 1 + 11 + 2
// = 14 rows, and redBag adds a fifteenth.
void bubble(std::vector<PageTag>& out, int frame, int sub, bool redBag) {
    const std::vector<std::pair<int, const char*>> widgets = {
        {1, "ImageView"},   {2, "Text"},        {3, "Text"},      {4, "Button"},
        {5, "Button"},      {6, "Layout"},      {7, "ImageView"}, {94, "ImageView"},
        {100, "ImageView"}, {155, "ImageView"}, {174, "Button"}};
    out.push_back({{frame, sub}, "Layout"});
    for (const auto& [tag, kind] : widgets) out.push_back({{frame, sub, tag}, kind});
    out.push_back({{frame, sub, 1, 102}, "ImageView"});
    out.push_back({{frame, sub, 1, 101}, "TextBMFont"});
    // With redBag false no row for 113 is added, so the test then says nothing about that tag.
    if (redBag) out.push_back({{frame, sub, 113}, "ImageView"});
}

TEST(ChatWindowLayout, WindowPanelsAndBubbleTemplates) {
    std::vector<PageTag> cases = {
        {{110}, "ListView"},
        {{396}, "Button"},
        {{214}, "Button"},
        {{305}, "ImageView"},
        {{86}, "Layout"},
        {{86, 939}, "EditBox"},
        {{86, 937}, "Button"},
        {{86, 2088}, "Button"},
        {{86, 634}, "Button"},
        {{86, 941}, "Button"},
        {{86, 104}, "Button"},
        {{86, 938}, "ImageView"},
        {{126}, "Layout"},
        {{126, 1916}, "PageView"},
        {{126, 1917}, "Layout"},
        {{126, 238}, "Layout"},
        // The red envelope's send area.
        {{126, 230}, "Button"},
        {{126, 230, 229}, "ImageView"},
        {{126, 232}, "Text"},
        {{126, 143}, "ImageView"},
        {{126, 29600}, "ImageView"},
        {{126, 283}, "Text"},
        {{239}, "ImageView"},
        {{243}, "Layout"},
        {{243, 248}, "Button"},
        {{243, 248, 246}, "ImageView"},
        {{243, 249}, "Button"},
        {{243, 1159}, "Button"},
        {{243, 1159, 1158}, "ImageView"},
    };
    // The slot tags run from 1 to 21 without a gap, so a change in the number of buttons under
    // 1917 means a change to this bound.
    for (int slot = 1; slot <= 21; ++slot) cases.push_back({{126, 1917, slot}, "Button"});
    for (int frame : {781, 312}) {
        cases.push_back({{frame}, "Layout"});
        cases.push_back({{frame, 654}, "Node"});
        bubble(cases, frame, 121, false);
        bubble(cases, frame, 122, false);
    }
    // 927 stays out of the loop above because its two templates sit at 95 and 105 instead of 121
    // and 122, and both carry the extra 113 image.
    cases.push_back({{927}, "Layout"});
    cases.push_back({{927, 654}, "Node"});
    bubble(cases, 927, 95, true);
    bubble(cases, 927, 105, true);
    // Nothing is checked before this call; the code above it only collects rows.
    PageProbe::expectLayoutKinds(kChatWindowLayout, cases);
}

}  // namespace
