// The teleport against the development server over loopback sockets, as the player moves the
// city: a tap on an empty tile, its teleport button, the teleport page's move. The city moves
// for the teleport item the page says the player holds, which is spent; without one the page
// asks its diamond price, and the move of a player short of it is refused with its box and the
// city stays.
#include "CProto.pb.h"
#include "game/Enum/Cmd.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/Util/Util.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

constexpr int kTeleportItem = 109;  // the ordinary teleport; the guest holds one
// The teleport page's panel: the held count, the use label, the price, the move button.
constexpr int kTeleportPanel = 178, kTeleportOwned = 282, kTeleportUse = 462, kTeleportPrice = 358,
              kTeleportGo = 283;

TEST(TeleportEndToEnd, TheCityMovesForItsItemAndNotWithoutOne) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.enterWorldMap());
    ASSERT_TRUE(e2e.runUntil([] { return Util_GetItemCount(kTeleportItem) == 1; }, 300));
    auto where = [&] {
        std::pair<int, int> at;
        e2e.server().run([&] {
            const nlohmann::json& p = *e2e.server().world().player(kSeededPlayer);
            at = {p.value("XPos", 0), p.value("YPos", 0)};
        });
        return at;
    };
    const std::string teleport = GetGameTextChar("LC_MAP_Ui_button6");
    const std::string owned = GetGameTextChar("LC_COMMON_Own1");

    // The page says the player holds one, and the move spends it.
    ASSERT_TRUE(e2e.tapTileMenu(230, 230, teleport));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kWorldMapTeleportPage); }, 60));
    EXPECT_EQ(PageProbe::text(kWorldMapTeleportPage, {kTeleportPanel, kTeleportOwned}),
              owned + "1");
    EXPECT_TRUE(PageProbe::visible(kWorldMapTeleportPage, {kTeleportPanel, kTeleportUse}));
    ASSERT_TRUE(PageProbe::press(kWorldMapTeleportPage, {kTeleportPanel, kTeleportGo}));
    ASSERT_TRUE(e2e.runUntil([] { return Util_GetItemCount(kTeleportItem) == 0; }, 300));
    ASSERT_TRUE(e2e.runUntil([] { return g_MainMenuBar_HomePosX == 230; }, 300));
    EXPECT_EQ(g_MainMenuBar_HomePosY, 230);
    EXPECT_EQ(where(), std::make_pair(230, 230));

    // None held now, and the page says so with the price, more diamonds than the player's 500;
    // the move is refused and the city stays.
    const int boxes = MessageBox_GetMessagesLen();
    ASSERT_TRUE(e2e.tapTileMenu(240, 230, teleport));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kWorldMapTeleportPage); }, 60));
    EXPECT_EQ(PageProbe::text(kWorldMapTeleportPage, {kTeleportPanel, kTeleportOwned}),
              owned + "0");
    EXPECT_FALSE(PageProbe::visible(kWorldMapTeleportPage, {kTeleportPanel, kTeleportUse}));
    EXPECT_EQ(PageProbe::text(kWorldMapTeleportPage, {kTeleportPanel, kTeleportPrice}), "1000");
    ASSERT_TRUE(PageProbe::press(kWorldMapTeleportPage, {kTeleportPanel, kTeleportGo}));
    ASSERT_TRUE(e2e.runUntil([&] { return MessageBox_GetMessagesLen() != boxes; }, 300));
    EXPECT_TRUE(PageProbe::isOpen(kMessageBoxPage));
    EXPECT_EQ(where(), std::make_pair(230, 230));
    EXPECT_EQ(g_MainMenuBar_HomePosX, 230);
}

}  // namespace
}  // namespace polis::test
