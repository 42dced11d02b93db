// Pictures of pages opened from the city by the player's taps, filled by the development server:
// the agora's information page scrolled to its top level, whose extra line reads inside its row,
// naming no other level, under the column titles that read apart; and the god carousel the bag's
// god-change item opens, with its own panel's title, description and close.
#include "devserver/Server.h"
#include "devserver/World.h"
#include "engine/ScrollView.h"
#include "game/Cinematic/Cinematic_func_Begin/Cinematic_func_Begin.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Util/Util.h"
#include "game/names/BuildingFuncMenu_Names.h"
#include "game/ui/city/BuildingInfo.h"
#include "tests/render/Picture.h"
#include "tests/render/Readable.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cctype>
#include <string>

namespace polis::test::city_pages_snapshot {
namespace {

TEST(CityPagesSnapshot, TheAgorasInformationReadsToItsTopLevel) {
    constexpr int kPanel = 1000, kTitleBar = 1002, kList = 1006, kExtraLine = 242;
    constexpr int kDefenceTitle = 1004, kAttackTitle = 1005;
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.tapBuildingMenu(MainCity_Type_Agora, kBuildingMenuInfoButton));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kBuildingInfoPage); }, 300));
    auto* list =
        dynamic_cast<engine::ListView*>(PageProbe::widget(kBuildingInfoPage, {kPanel, kList}));
    ASSERT_TRUE(list && !list->getItems().empty());
    PageProbe::scrollIntoView(list->getItems().back().get());
    e2e.runFrames(30);
    Picture picture;
    ASSERT_TRUE(picture.ofScene("polis_agora_information.png"));
    const engine::Node* defence =
        PageProbe::widget(kBuildingInfoPage, {kPanel, kTitleBar, kDefenceTitle});
    const engine::Node* attack =
        PageProbe::widget(kBuildingInfoPage, {kPanel, kTitleBar, kAttackTitle});
    expectReadable(picture, defence, true);
    expectReadable(picture, attack, true);
    EXPECT_TRUE(drawnApart(picture, defence, attack));
    const engine::Node* extra = UI_GetNode(list->getItems().back().get(), kExtraLine);
    ASSERT_NE(extra, nullptr);
    // The line is the top row's: it names no other level.
    const std::string line = PageProbe::textOf(extra);
    EXPECT_FALSE(line.empty());
    const std::string row = std::to_string(list->getItems().back()->getTag());
    for (size_t at = line.find("level "); at != std::string::npos;
         at = line.find("level ", at + 1)) {
        if (std::isdigit(static_cast<unsigned char>(line[at + 6]))) {
            EXPECT_EQ(line.compare(at + 6, row.size(), row), 0) << line << " on the row of " << row;
        }
    }
    expectReadable(picture, extra, true);
}

TEST(CityPagesSnapshot, TheGodCarouselFromTheBagShowsItsOwnPanel) {
    constexpr int kGodChange = 716;
    constexpr int kPanel = 1440, kTitle = 277, kDescription = 139, kClose = 273;
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    e2e.server().run([&] {
        e2e.server().world().doc("items")["players"][std::to_string(kSeededPlayer)]["items"]
                                         [std::to_string(kGodChange)] = 1;
        (*e2e.server().world().player(kSeededPlayer))["AllianceID"] = 0;
    });
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.runUntil([] { return Util_GetItemCount(kGodChange) == 1; }, 300));
    ASSERT_TRUE(e2e.useFromBag(kGodChange));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kSelectGodPage); }, 300));
    e2e.runFrames(60);
    Picture picture;
    ASSERT_TRUE(picture.ofScene("polis_god_change.png"));
    ASSERT_TRUE(PageProbe::visible(kSelectGodPage, kPanel));
    EXPECT_TRUE(PageProbe::visible(kSelectGodPage, {kPanel, kClose}));
    for (int tag : {kTitle, kDescription}) {
        const engine::Node* text = PageProbe::widget(kSelectGodPage, {kPanel, tag});
        EXPECT_FALSE(PageProbe::textOf(text).empty()) << tag;
        expectReadable(picture, text, true);
    }
}

}  // namespace
}  // namespace polis::test::city_pages_snapshot
