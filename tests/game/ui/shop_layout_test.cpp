// The shop's three page layouts: every tag the pages look up resolves to the kind they expect.
#include "game/Gamelogic/Store.h"
#include "game/ui/menubar/MainMenuBar/DiamondShop.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using polis::test::PageProbe;
using polis::test::PageTag;

// A package panel's widgets, below `panel`; the titled and pushed ones only where they belong.
std::vector<PageTag> panelCases(int panel, bool titled, bool pushed) {
    // Each path starts at the panel's own tag, so the three templates can reuse the same inner
    // tags on one page. The price is looked up inside the buy button, not beside it.
    std::vector<PageTag> cases = {{{panel, EUIIapPanel_Diamonds}, "Text"},
                                  {{panel, EUIIapPanel_SubTitle2}, "Text"},
                                  {{panel, EUIIapPanel_Rows}, "ListView"},
                                  {{panel, EUIIapPanel_Buy}, "Button"},
                                  {{panel, EUIIapPanel_Buy, EUIIapPanel_Price}, "Text"},
                                  {{panel, EUIIapPanel_More}, "Button"}};
    // The plain template is listed without these tags, so code that fills a panel can't count on
    // finding a title or count-down in it.
    if (titled) {
        cases.push_back({{panel, EUIIapPanel_Title}, "Text"});
        cases.push_back({{panel, EUIIapPanel_SubTitle1}, "Text"});
        cases.push_back({{panel, EUIIapPanel_CountDown}, "TextBMFont"});
        cases.push_back({{panel, EUIIapPanel_CountDownDeco}, "ImageView"});
    }
    // The two decorations differ in kind, a Layout for purple and an ImageView for red, so they
    // can't share one cast.
    if (pushed) {
        cases.push_back({{panel, EUIIapPanel_Background}, "ImageView"});
        cases.push_back({{panel, EUIIapPanel_PurpleDeco}, "Layout"});
        cases.push_back({{panel, EUIIapPanel_RedDeco}, "ImageView"});
    }
    return cases;
}

// The row template sits at the page's root, beside the panel templates. Both the shop and the
// offer page are checked against this list, so a tag changed in one layout must change in the
// other.
std::vector<PageTag> rowCases() {
    return {{{EUIDiamondShop_RowTemplate}, "Layout"},
            {{EUIDiamondShop_RowTemplate, EUIIapRow_Icon}, "ImageView"},
            {{EUIDiamondShop_RowTemplate, EUIIapRow_Name}, "Text"},
            {{EUIDiamondShop_RowTemplate, EUIIapRow_Amount}, "Text"}};
}

TEST(ShopLayout, TheShop) {
    std::vector<PageTag> cases = {{{EUIDiamondShop_CloseFrame}, "Layout"},
                                  {{EUIDiamondShop_CloseFrame, EUIDiamondShop_Close}, "Button"},
                                  {{EUIDiamondShop_List}, "ListView"},
                                  {{EUIDiamondShop_PlainTemplate}, "Layout"},
                                  {{EUIDiamondShop_PackageTemplate}, "Layout"},
                                  {{EUIDiamondShop_PushTemplate}, "Layout"}};
    for (const auto& [panel, titled, pushed] :
         {std::tuple{EUIDiamondShop_PlainTemplate, false, false},
          std::tuple{EUIDiamondShop_PackageTemplate, true, false},
          std::tuple{EUIDiamondShop_PushTemplate, true, true}}) {
        // The loop keeps the returned vector alive until it ends, which is why its elements can be
        // bound by plain reference and moved out.
        for (PageTag& c : panelCases(panel, titled, pushed)) cases.push_back(std::move(c));
    }
    for (PageTag& c : rowCases()) cases.push_back(std::move(c));
    PageProbe::expectLayoutKinds(kDiamondShopPage, cases);
}

// The head reuses two tags of the package panel, while the rows have tags of their own.
// Renumbering a panel tag therefore affects this layout as well.
TEST(ShopLayout, TheDetailPage) {
    PageProbe::expectLayoutKinds(kGodsDetailPage,
                                 {{{EUIGodsDetail_Close}, "Button"},
                                  {{EUIGodsDetail_CloseBack}, "Button"},
                                  {{EUIGodsDetail_Head}, "Layout"},
                                  {{EUIGodsDetail_Head, EUIIapPanel_Diamonds}, "Text"},
                                  {{EUIGodsDetail_Head, EUIIapPanel_SubTitle2}, "Text"},
                                  {{EUIGodsDetail_List}, "ListView"},
                                  {{EUIGodsDetail_RowTemplate}, "Layout"},
                                  {{EUIGodsDetail_RowTemplate, EUIGodsDetail_RowIcon}, "ImageView"},
                                  {{EUIGodsDetail_RowTemplate, EUIGodsDetail_RowName}, "Text"},
                                  {{EUIGodsDetail_RowTemplate, EUIGodsDetail_RowAmount}, "Text"}});
}

// Apart from its own close button, this page carries the shop's pushed panel and row template
// under the shop's tags, so code that fills a pushed panel finds the same widgets on either page.
TEST(ShopLayout, TheOfferPage) {
    std::vector<PageTag> cases = {{{EUIPushOffer_Close}, "Button"},
                                  {{EUIDiamondShop_PushTemplate}, "Layout"}};
    for (PageTag& c : panelCases(EUIDiamondShop_PushTemplate, true, true))
        cases.push_back(std::move(c));
    for (PageTag& c : rowCases()) cases.push_back(std::move(c));
    PageProbe::expectLayoutKinds(kPushOfferPage, cases);
}

}  // namespace
