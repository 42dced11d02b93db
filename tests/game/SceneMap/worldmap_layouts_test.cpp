// The world map's layouts: every tag the code looks up resolves to the kind it expects, and the
// tile ring's information column leaves its action buttons clear.
#include "engine/Lookup.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/SceneMap/worldmap_view/worldmap_view.h"
#include "game/ui/worldmap/MapSearchPage.h"
#include "qorex/UILayoutReader.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using polis::test::LayoutTag;

// Each row names a layout, a path of tags from the outer widget inwards, and the widget kind
// expected at its end. A path may skip levels: kMenuInfo starts its paths here, although the
// second test finds it beneath kMenuMainPanel.
TEST(WorldMapLayouts, EveryTagResolvesToItsKind) {
    // The list is not const because the loops below append to it. Tags written as bare numbers
    // have no constant here, so a tag renumbered in a layout has to be changed in its row by hand.
    std::vector<LayoutTag> cases = {
        {kWorldMapMenuLayout, {kMenuCloseArea}, "Button"},
        {kWorldMapMenuLayout, {kMenuMainPanel}, "Layout"},
        {kWorldMapMenuLayout, {kMenuMainPanel, kMenuCentre}, "ImageView"},
        {kWorldMapMenuLayout, {kMenuInfo, kMenuName}, "Text"},
        {kWorldMapMenuLayout, {kMenuInfo, kMenuIcon}, "ImageView"},
        {kWorldMapMenuLayout, {kMenuInfo, kMenuAmount}, "Text"},
        {kWorldMapMenuLayout, {kMenuInfo, kMenuGodBadge}, "ImageView"},
        {kWorldMapMenuLayout, {kMenuInfo, kMenuEmptyNote}, "Text"},
        {kWorldMapMenuLayout, {kMenuProgress, kMenuProgressTitle}, "Text"},
        {kWorldMapMenuLayout, {kMenuProgress, kMenuCountdown}, "TextBMFont"},
        {kWorldMapMenuLayout, {kMenuProgress, kMenuBar}, "LoadingBar"},
        {kWorldMapMenuLayout, {kMenuProgress, kMenuTerritory}, "Text"},
        {kWorldMapMenuLayout, {kMenuOwnerRow, kMenuOwnerName}, "Text"},
        {kWorldMapMenuLayout, {kMenuCoords, kMenuCoordX}, "Text"},
        {kWorldMapMenuLayout, {kMenuCoords, kMenuCoordY}, "Text"},
        {kWorldMapMenuLayout, {kMenuCoords, kMenuShare}, "Button"},
        {kWorldMapMenuLayout, {kMenuCoords, kMenuMark}, "Button"},
        {kWorldMapMenuLayout, {kMenuCoords, kMenuMarkImageA}, "ImageView"},
        {kWorldMapMenuLayout, {kMenuCoords, kMenuMarkImageB}, "ImageView"},
        {kWorldMapMenuLayout, {kMenuCoords, kMenuAppoint}, "Button"},
        {kWorldMapMenuLayout, {kMenuMainPanel, kMenuPresidentSkill}, "Button"},
        {kWorldMapEmptyInfoPage, {258}, "Button"},
        {kWorldMapEmptyInfoPage, {117}, "ImageView"},
        {kWorldMapEmptyInfoPage, {57}, "Node"},
        {kWorldMapBuildingInfoPage, {160}, "ListView"},
        {kWorldMapBuildingInfoPage, {161}, "Layout"},
        {kWorldMapBuildingInfoPage, {45, 386}, "Button"},
        {kWorldMapBuildingInfoPage, {45, 386, 440}, "ImageView"},
        {kWorldMapBuildingInfoPage, {161, 246}, "Text"},
        {kWorldMapBuildingInfoPage, {161, 247}, "Text"},
        {kWorldMapBuildingInfoPage, {213}, "ImageView"},
        {kWorldMapBuildingInfoPage, {514}, "ImageView"},
        {kWorldMapBuildingInfoPage, {24}, "Node"},
        {kWorldMapCityInfoPage, {45}, "Button"},
        {kWorldMapCityInfoPage, {62}, "Node"},
        {kWorldMapLandInfoPage, {23, 26}, "LoadingBar"},
        {kWorldMapLandInfoPage, {23, 68}, "TextBMFont"},
        {kWorldMapLandInfoPage, {23, 27}, "Text"},
        {kWorldMapLandInfoPage, {37}, "ImageView"},
        {kWorldMapLandInfoPage, {46}, "Node"},
        {kWorldMapAttackMonsterPage, {49, 236}, "Button"},
        {kWorldMapAttackMonsterPage, {49, 158}, "Text"},
        {kWorldMapAttackMonsterPage, {49, 150}, "ImageView"},
        {kWorldMapAttackMonsterPage, {49, 1003, 1004}, "Text"},
        {kWorldMapAttackMonsterPage, {49, 3210, 3220}, "Text"},
        {kWorldMapAttackMonsterPage, {146, 150}, "ImageView"},
        {kWorldMapAttackMonsterPage, {146, 158}, "Text"},
        {kWorldMapAttackMonsterPage, {146, 973}, "Text"},
        {kWorldMapAttackMonsterPage, {500}, "Text"},
        {kWorldMapAttackMonsterPage, {667}, "Text"},
        {kWorldMapAttackMonsterPage, {9160}, "Button"},
        {kWorldMapInvasionPage, {273}, "ListView"},
        {kWorldMapInvasionPage, {529}, "Text"},
        {kWorldMapInvasionPage, {192, 210}, "Text"},
        {kWorldMapInvasionPage, {192, 213}, "Button"},
        {kWorldMapInvasionPage, {3210, 3220}, "Text"},
        {kWorldMapInvasionPage, {146}, "TextBMFont"},
        {kWorldMapInvasionPage, {295}, "Text"},
        {kWorldMapBossPage, {3210, 1}, "Text"},
        {kWorldMapBossPage, {172, 1}, "Text"},
        {kWorldMapRallyTimePage, {258}, "Button"},
        {kWorldMapTeleportPage, {178, 99}, "ImageView"},
        {kWorldMapTeleportPage, {178, 283, 462}, "Text"},
        {kWorldMapTeleportPage, {178, 358}, "Text"},
        {kWorldMapTeleportPage, {178, 5}, "ImageView"},
        {kWorldMapTeleportPage, {69}, "Button"},
        {kWorldMapSharePage, {19}, "EditBox"},
        {kWorldMapSharePage, {258}, "Button"},
        {kMapSearchPage, {kMapSearchServer}, "EditBox"},
        {kMapSearchPage, {kMapSearchX}, "EditBox"},
        {kMapSearchPage, {kMapSearchY}, "EditBox"},
        {kMapSearchPage, {kMapSearchGo}, "Button"},
        {kWorldMapOverlayLayout, {kOverlayNamePanel, kOverlayNameBg, kOverlayName}, "Text"},
        {kWorldMapOverlayLayout, {kOverlayName, kOverlayTitleIcon}, "ImageView"},
        {kWorldMapOverlayLayout, {kOverlayName, kOverlayFlag}, "ImageView"},
        {kWorldMapOverlayLayout, {kOverlayNamePanel, kOverlayVipLevel}, "TextAtlas"},
        {kWorldMapOverlayLayout, {kOverlayNamePanel, kOverlayInfoLine}, "Text"},
        {kWorldMapOverlayLayout, {kOverlayWallPanel, kOverlayWallBar}, "LoadingBar"},
        {kWorldMapOverlayLayout, {kOverlayTimePanel, kOverlayTimeCountdown}, "TextBMFont"},
        {kWorldMapOverlayLayout, {kOverlayOccupyPanel, kOverlayOccupyCaption}, "Text"},
        {kWorldMapRebelOverlayLayout, {kOverlayRebelPanel, kOverlayRebelBar}, "LoadingBar"},
        {kWorldMapRebelOverlayLayout, {kOverlayRebelPanel, kOverlayRebelText}, "Text"},
        {kWorldMapBuffLayout, {4, 4}, "ImageView"},
        {"ui_mainmenubar", {1059, 58}, "Text"},
        {"ui_mainmenubar", {1059, 670}, "TextBMFont"},
    };
    // Both ends of the slot range are included, and each slot adds five rows: the button itself
    // and four widgets inside it.
    for (int slot = kMenuSlotFirst; slot <= kMenuSlotLast; ++slot) {
        cases.push_back({kWorldMapMenuLayout, {slot}, "Button"});
        // The inner tags are the same in each slot, so the path has to begin with the slot's own
        // tag to reach the right button's image, label, counter or ban mark.
        cases.push_back({kWorldMapMenuLayout, {slot, kMenuSlotImage}, "ImageView"});
        cases.push_back({kWorldMapMenuLayout, {slot, kMenuSlotLabel}, "Text"});
        cases.push_back({kWorldMapMenuLayout, {slot, kMenuSlotCounter}, "Text"});
        cases.push_back({kWorldMapMenuLayout, {slot, kMenuSlotBan}, "ImageView"});
    }
    // Tag 5 is left out because the table above already holds {178, 5}; with it the rows cover
    // tags 1 to 9 under 178.
    for (int mark : {1, 2, 3, 4, 6, 7, 8, 9})
        cases.push_back({kWorldMapTeleportPage, {178, mark}, "ImageView"});
    // These four pages share one set of tags for the user label, the alliance label, the head and
    // the text 84, so a tag changed in one page breaks its row here while the other three still
    // pass.
    for (const char* page : {kWorldMapEmptyInfoPage, kWorldMapBuildingInfoPage,
                             kWorldMapCityInfoPage, kWorldMapLandInfoPage}) {
        cases.push_back({page, {kWorldMapInfoUserLabel}, "Text"});
        cases.push_back({page, {kWorldMapInfoAllianceLabel}, "Text"});
        cases.push_back({page, {kWorldMapInfoHead}, "ImageView"});
        cases.push_back({page, {84}, "Text"});
    }
    // All the checking happens in this one call, so a row has to be in the list before it; one
    // appended later would go unchecked.
    polis::test::PageProbe::expectLayoutKinds(cases);
}

// Whichever slots a tile shows, no action button lies under the ring's information column (its
// name, amount, icon and tappable god badge): each is seen and tapped whole.
TEST(WorldMapLayouts, TheRingsInformationColumnLeavesEveryButtonClear) {
    polis::test::PageProbe::freshScreen();
    // The layout is built straight from the reader and no menu code fills it, so the boxes
    // measured are those of the layout as loaded. The raw pointers found below lead into this
    // tree, so ring has to stay in scope until the last of them is used.
    const engine::WidgetPtr ring =
        qorex::UILayoutReader::instance().createLayout(kWorldMapMenuLayout);
    ASSERT_NE(ring, nullptr);
    const engine::Node* main = engine::findByTag(ring.get(), kMenuMainPanel);
    // The column is looked up only if the main panel was found. Either lookup failing leaves info
    // null, so the one assertion below covers both.
    const engine::Node* info = main ? engine::findByTag(main, kMenuInfo) : nullptr;
    ASSERT_NE(info, nullptr);
    // The box is that of the whole column, not of its single widgets, so a button over an empty
    // part of the column fails too.
    const engine::Rect column = info->getBoundingBox();
    // Visibility is not asked: each slot in the range is measured, which is why the result holds
    // for any set of buttons a tile may show.
    for (int slot = kMenuSlotFirst; slot <= kMenuSlotLast; ++slot) {
        const engine::Node* button = engine::findByTag(main, slot);
        // A slot that is not found ends the test, with its tag printed, since its box is needed
        // next. An overlap below is only an EXPECT, so one run reports each slot that collides.
        ASSERT_NE(button, nullptr) << slot;
        const engine::Rect b = button->getBoundingBox();
        // The shared width is the smaller right edge less the larger left edge. With a column from
        // 100 to 300 and a button from 280 to 360 it is 300 - 280 = 20; a gap between them gives a
        // negative number.
        const float across =
            std::min(b.getMaxX(), column.getMaxX()) - std::max(b.getMinX(), column.getMinX());
        // The height works the same way: a button from 0 to 50 and a column from 80 to 200 give 50
        // - 80 = -30.
        const float up =
            std::min(b.getMaxY(), column.getMaxY()) - std::max(b.getMinY(), column.getMinY());
        // Boxes overlap only when both measures are positive, so 20 across with -30 up is clear.
        // Edges that merely touch give 0 and pass.
        EXPECT_FALSE(across > 0 && up > 0)
            << "slot " << slot << " lies " << across << " x " << up << " under the column";
    }
}

}  // namespace
