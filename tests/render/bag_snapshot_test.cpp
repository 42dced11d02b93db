// A picture of the item bag opened by the player's tap on the menu bar: each tab's caption read
// over its tab, the selected tab's picture drawn under its caption.
#include "engine/Director.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/shopbag/shopbag/shopbag.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "render/SceneSnapshot.h"
#include "tests/render/Picture.h"
#include "tests/render/Readable.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace polis::test::bag_snapshot {
namespace {

constexpr int kBarBagButton = 12;  // the menu bar's bag, in its right panel

TEST(BagSnapshot, EachTabsCaptionReadsOverItsTab) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.runUntil([] { return !PageProbe::isOpen(kWaitingPage); }, 600));
    ASSERT_TRUE(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kBarBagButton}));
    ASSERT_TRUE(e2e.runUntil(
        [] { return PageProbe::isOpen(kShopBagPage) && !PageProbe::isOpen(kWaitingPage); }, 300));
    PageProbe::run(0.5);

    Picture picture;
    ASSERT_TRUE(picture.ofScene("polis_bag.png"));
    for (int tab = 1; tab <= K_MAX_PAGEINDEX; ++tab) {
        SCOPED_TRACE(tab);
        const engine::Node* caption =
            PageProbe::widget(kShopBagPage, {EUIShopBag_TabBar, 10 + tab, 20 + tab});
        expectReadable(picture, caption, true);
    }
}

}  // namespace
}  // namespace polis::test::bag_snapshot
