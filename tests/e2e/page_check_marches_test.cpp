// The page check's marches area: the player's own group holding land beside an ally's, its row
// in the march list counting down the occupation.
#include "CProto.pb.h"
#include "devserver/Server.h"
#include "devserver/World.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/marches/Soldier_Send/Soldier_Send.h"
#include "game/ui/marches/TroopProgList_Info/TroopProgList_Info.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CProgManager.h"
#include "tests/support/PageCheck.h"
#include "tests/support/PageProbe.h"
#include "tests/support/PeerClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace polis::test::page_check_marches {
namespace {

constexpr int kBarMarchList = 266;  // the menu bar's march list (in its right panel)
constexpr int kMemberLand[] = {203, 183}, kBesideIt[] = {203, 184};

// Both clocks move on together.
void pass(EndToEnd& e2e, int64_t ms) {
    e2e.server().advanceClock(ms);
    e2e.client().clock().advance(ms);
}

// The march list's row of the group standing on a tile, once it shows `activity`.
bool stationShows(const std::string& activity) {
    auto* list =
        dynamic_cast<engine::ListView*>(PageProbe::widget(kMarchListPage, EUIMarchList_List));
    if (!list) return false;
    for (const auto& node : list->getItems()) {
        auto* row = dynamic_cast<engine::Widget*>(node.get());
        if (row && row->getUserInt() == 1 &&
            PageProbe::textOf(UI_GetNode(row, EUIMarchList_RowActivity)) == activity &&
            PageProbe::textOf(UI_GetNode(row, EUIMarchList_RowBarCaption)) == activity)
            return true;
    }
    return false;
}

// A member of the player's alliance holds land near the city (his own client's march); the
// player sends soldiers to occupy the ground beside it by its ring's action. Once they stand
// there, the march list's row of the group says it is occupying the land, its bar and count-down
// running.
void heldLandRoad(EndToEnd& e2e) {
    PeerClient member(e2e.server());
    PAGE_ROAD_STEP(member.logIn("page-check-land-member", [&](int64_t user) {
        e2e.server().run([&] {
            nlohmann::json& p = *e2e.server().world().player(user);
            p["XPos"] = 206;  // a city a short march from the land
            p["YPos"] = 184;
        });
    }));
    PAGE_ROAD_STEP(member.joinAlliance(7));
    PAGE_ROAD_STEP(PagePeerHoldsLand(e2e, member, kMemberLand[0], kMemberLand[1]));
    PAGE_ROAD_STEP(
        e2e.tapTileMenu(kBesideIt[0], kBesideIt[1], GetGameTextChar("LC_MAP_Ui_button5")));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kSoldierSendPage); }, 300));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kSoldierSendPage, EUISoldierSend_MaxButton));
    PAGE_ROAD_STEP(PageProbe::press(kSoldierSendPage, EUISoldierSend_SendButton));
    PAGE_ROAD_STEP(e2e.runUntil([] { return !PageProbe::isOpen(kSoldierSendPage); }, 300));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] { return qorex::CProgManager::GetInstance()->GetProgDataCount(enProgType_March) == 1; },
        300));
    pass(e2e, 60'000);
    PAGE_ROAD_STEP(e2e.runUntil([] { return GetAccountData()->GetMapGroupInfoLen() == 1; }, 300));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kBarMarchList}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kMarchListPage); }, 300));
    const std::string occupying = GetGameTextChar("LC_MAP_Occupying");
    PAGE_ROAD_STEP(e2e.runUntil([&] { return stationShows(occupying); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

const PageArea& area() {
    static const PageArea a = {
        "the marches",
        {
            {"the player's group holding land beside a member's", nullptr, heldLandRoad},
        },
        {},
        {},
    };
    return a;
}

const bool registered = PageCheckRegister(area);

TEST(PageCheck, TheMarchesHeldLand) {
    PageCheckWalk(area());
}

}  // namespace
}  // namespace polis::test::page_check_marches
