// The library's research against the development server over loopback sockets: a guest opens the
// tree, researches a technology, speeds it up with an item until it completes and the tree shows
// the new level, finishes another at once for diamonds, and is told what was refused: the
// running research again, a second one while it runs, a short prerequisite, no such research.
#include "CProto.pb.h"
#include "engine/Button.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "game/ui/city/SpeedUpPage.h"
#include "game/ui/research/Library_Research/Library_Research.h"
#include "qorex/CAccountData.h"
#include "qorex/CProgManager.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <string>

namespace polis::test {
namespace {

engine::Node* node(int id) {
    auto* list = dynamic_cast<engine::ListView*>(PageProbe::widget(kLibraryResearchPage, 1717));
    return list ? UI_GetNode(list->getItem(0), id) : nullptr;
}

void tapNode(int id) {
    EXPECT_TRUE(PageProbe::press(UI_GetButton(node(id), kLibraryNodeCheck))) << "node " << id;
}

TEST(ResearchEndToEnd, ResearchSpeedUpCompleteAndFinishAtOnce) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    ASSERT_TRUE(e2e.playToCity());

    // A refusal says what was refused, in a box of its own, and nothing runs or rises.
    const auto refused = [&](int id, bool instant, const char* shown) {
        const int level = Library_Research_GetLevel(id), running = Library_Research_RunningId();
        const MessageBoxRecord* before = MessageBox_GetRecord(MessageBox_GetMessagesLen());
        protocol::UpgradeResearchReqInfo req;
        req.set_type(id);
        req.set_instant(instant);
        Packet_Full(UPGRADE_RESEARCH_REQ, req);
        ASSERT_TRUE(e2e.runUntil(
            [&] { return MessageBox_GetRecord(MessageBox_GetMessagesLen()) != before; }, 300));
        const MessageBoxRecord* box = MessageBox_GetRecord(MessageBox_GetMessagesLen());
        ASSERT_NE(box, nullptr);
        EXPECT_NE(box->info.find(shown), std::string::npos) << box->info;
        EXPECT_EQ(Library_Research_GetLevel(id), level);
        EXPECT_EQ(Library_Research_RunningId(), running);
        ASSERT_TRUE(PageProbe::dismissBox());  // read, the player closes it
    };

    ASSERT_TRUE(e2e.tapBuildingMenu(MainCity_Type_Library, kBuildingMenuPairSecond));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kLibraryResearchPage); }, 300));
    EXPECT_EQ(Library_Research_GetLevel(101), 1);  // the seeded level
    Library_Research_SetCurSelectedTalent(kResearchTabEconomy);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(node(101), 6)), "1");

    // A timed research: the common answer closes the page, the notice brings the record.
    tapNode(101);
    ASSERT_TRUE(PageProbe::isOpen(kLibraryResearchLvupPage));
    constexpr int kLvupExpAward = 41;  // the experience the level promises
    EXPECT_EQ(PageProbe::text(kLibraryResearchLvupPage, kLvupExpAward), "+40");
    ASSERT_TRUE(PageProbe::press(kLibraryResearchLvupPage, {826, 57}));
    ASSERT_TRUE(e2e.runUntil(
        [] {
            return Library_Research_RunningId() == 101 &&
                   !PageProbe::isOpen(kLibraryResearchLvupPage);
        },
        300));
    EXPECT_TRUE(PageProbe::visible(kLibraryResearchPage, 55));
    refused(101, false, "This research is already running.");
    refused(102, false, "Another research is running.");

    // The player's one-hour item ends its 20 minutes: the completion updates the tree.
    ASSERT_EQ(Util_GetItemCount(59), 1);
    ASSERT_TRUE(PageProbe::press(kLibraryResearchPage, {877, 30}));  // the page's back
    ASSERT_TRUE(e2e.tapBuildingMenu(MainCity_Type_Library, kBuildingMenuProgressButton));
    ASSERT_TRUE(PageProbe::isOpen(kSpeedUpPage));
    const int64_t power = qorex::CAccountData::GetInstance()->GetInt64Param("Power");
    const double exp = CommUIFunc_GetResNumByResType(RES_EXP);
    ASSERT_TRUE(e2e.useSpeedUpItem());
    ASSERT_TRUE(e2e.runUntil([] { return Library_Research_GetLevel(101) == 2; }, 300));
    // The level's awards (20 power and 40 experience for 101 at level 2) reach the player.
    ASSERT_TRUE(e2e.runUntil(
        [&] { return qorex::CAccountData::GetInstance()->GetInt64Param("Power") == power + 20; },
        300));
    ASSERT_TRUE(
        e2e.runUntil([&] { return CommUIFunc_GetResNumByResType(RES_EXP) == exp + 40; }, 300));
    ASSERT_TRUE(e2e.runUntil([] { return Util_GetItemCount(59) == 0; }, 300));  // the item taken
    ASSERT_TRUE(e2e.runUntil([] { return Library_Research_RunningId() == 0; }, 300));
    // Back to the tree from the ring: the new level shows, the running row is gone.
    ASSERT_TRUE(e2e.tapBuildingMenu(MainCity_Type_Library, kBuildingMenuPairSecond));
    ASSERT_TRUE(PageProbe::visible(kLibraryResearchPage, 877));
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(node(101), 6)), "2");
    EXPECT_FALSE(PageProbe::visible(kLibraryResearchPage, 55));

    // At once for diamonds: the level comes straight away, for the price the page showed.
    const double diamonds = CommUIFunc_GetResNumByResType(RES_DIAMOND);
    tapNode(102);
    std::string shown = PageProbe::text(kLibraryResearchLvupPage, {826, 56, 102});
    std::erase(shown, ',');
    ASSERT_FALSE(shown.empty());
    const double price = std::stod(shown);
    EXPECT_GT(price, 0);
    ASSERT_TRUE(PageProbe::press(kLibraryResearchLvupPage, {826, 56}));
    ASSERT_TRUE(e2e.runUntil([] { return Library_Research_GetLevel(102) == 1; }, 300));
    ASSERT_TRUE(e2e.runUntil(
        [&] { return CommUIFunc_GetResNumByResType(RES_DIAMOND) == diamonds - price; }, 300));
    EXPECT_FALSE(PageProbe::isOpen(kLibraryResearchLvupPage));
    EXPECT_EQ(Library_Research_RunningId(), 0);

    // 106 needs 103, not researched; 999 is no research.
    refused(106, true, "Research the required technologies first.");
    refused(999, true, "There is no such research.");

    // A timed research cancelled from the tree's panel: confirmed, the panel goes and what it
    // cost comes back.
    const double food = CommUIFunc_GetResNumByResType(RES_FOOD),
                 wood = CommUIFunc_GetResNumByResType(RES_WOOD);
    tapNode(101);
    ASSERT_TRUE(PageProbe::press(kLibraryResearchLvupPage, {826, 57}));
    ASSERT_TRUE(e2e.runUntil([] { return Library_Research_RunningId() == 101; }, 300));
    ASSERT_TRUE(e2e.runUntil([&] { return CommUIFunc_GetResNumByResType(RES_FOOD) < food; }, 300));
    ASSERT_TRUE(PageProbe::visible(kLibraryResearchPage, 55));
    ASSERT_TRUE(PageProbe::press(kLibraryResearchPage, {55, 2080}));
    ASSERT_TRUE(PageProbe::isOpen(kMessageBoxPage));
    ASSERT_TRUE(PageProbe::press(kMessageBoxPage, {1486, 1487}));
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            return Library_Research_RunningId() == 0 &&
                   CommUIFunc_GetResNumByResType(RES_FOOD) == food &&
                   CommUIFunc_GetResNumByResType(RES_WOOD) == wood;
        },
        300));
    EXPECT_FALSE(PageProbe::visible(kLibraryResearchPage, 55));
    EXPECT_EQ(Library_Research_GetLevel(101), 2);
}

}  // namespace
}  // namespace polis::test
