// The page check's world-map area: the menu bar on the world map, the ring menu of every kind of
// tile the server shows and the pages it opens, the map's overlays, the map search, teleport and
// share, sending troops, the march list, a gathering, held land, a rally and the war list, a
// captain's skill shout in a rebel fight, and the two descriptions a map player reads elsewhere:
// the scouting levels and the alliance coins.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/EditBox.h"
#include "engine/ScrollView.h"
#include "engine/Widget.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/SceneMap/worldmap_view/worldmap_view.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/names/BuildingFuncMenu_Names.h"
#include "game/ui/marches/Soldier_Send/Soldier_Send.h"
#include "game/ui/marches/TroopProgList_Info/TroopProgList_Info.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/research/Library_Research/Library_Research.h"
#include "game/ui/worldmap/MapSearchPage.h"
#include "game/union/union_rally.h"
#include "game/union/union_shop.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "qorex/CProgManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/CWildMapBuilding.h"
#include "tests/support/AllianceRoad.h"
#include "tests/support/PageCheck.h"
#include "tests/support/PageProbe.h"
#include "tests/support/PeerClient.h"
#include "tests/support/WorldMapFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace polis::test::page_check_worldmap {
namespace {

constexpr int kInfoClose = 258;     // the information pages' close button
constexpr int kMonsterClose = 57;   // the monster page's close button
constexpr int kBarMarchList = 266;  // the menu bar's march list (in its right panel)
constexpr int kFood[] = {202, 181}, kIone[] = {190, 190}, kOwn[] = {200, 180};
constexpr int kCyclops[] = {204, 186}, kLocked[] = {195, 183}, kTemple[] = {210, 175};
constexpr int kEmpty[] = {206, 190};
constexpr int kLandInfoTitle = 84;  // the land page's title: conversion or garrison

// Both clocks move on together.
void pass(EndToEnd& e2e, int64_t ms) {
    e2e.server().advanceClock(ms);
    e2e.client().clock().advance(ms);
}

// The overlays the map shows over its tiles (names, hit points, buffs), each checked.
void checkOverlays() {
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    for (int y = kOwn[1] - 12; y <= kOwn[1] + 12; ++y)
        for (int x = kOwn[0] - 12; x <= kOwn[0] + 12; ++x) {
            qorex::CWildMapBuilding* a = actors->FindWildMapBuildingByTilePos(x, y);
            if (!a) continue;
            const bool rebel = a->GetType() == enActorType_WildGroupWarrior ||
                               a->GetType() == enActorType_WildSingleWarrior;
            if (auto* layer = dynamic_cast<engine::Widget*>(a->GetCommShowLayer());
                layer && layer->isVisible())
                PageCheckMapPart(rebel ? "UI/Map_Rebel" : "UI/Map_ui", *layer);
            if (auto* buff = dynamic_cast<engine::Widget*>(a->GetBuffDisplayLayer());
                buff && buff->isVisible())
                PageCheckMapPart("UI/wildCity_Buff", *buff);
        }
}

// The map's tiles around `at` drawn again from the server's answers: the camera taken away by the
// map search and brought back.
bool redrawnAround(EndToEnd& e2e, const int (&at)[2]) {
    return e2e.searchTile(at[0] + 60, at[1] + 60) && PageSettle(e2e) &&
           e2e.searchTile(at[0], at[1]) && PageSettle(e2e);
}

// A page `page` opened by a step, checked with its answers in, then closed by its button `close`.
bool checkedAndClosed(EndToEnd& e2e, std::string_view page, int close) {
    if (!e2e.runUntil([&] { return PageProbe::isOpen(page); }, 300) || !PageSettleAndCheck(e2e))
        return false;
    return PageProbe::press(page, close) && PageSettle(e2e);
}

// A monster's page from its tile (its actions, or the senate level it waits for).
bool monsterPage(EndToEnd& e2e, const int (&at)[2]) {
    return e2e.tapTile(at[0], at[1]) &&
           checkedAndClosed(e2e, kWorldMapAttackMonsterPage, kMonsterClose);
}

// The send page of a ring's action: every soldier the captain can lead, sent.
bool sendAll(EndToEnd& e2e) {
    if (!e2e.runUntil([] { return PageProbe::isOpen(kSoldierSendPage); }, 300) ||
        !PageSettleAndCheck(e2e))
        return false;
    return PageProbe::press(kSoldierSendPage, EUISoldierSend_MaxButton) &&
           PageProbe::press(kSoldierSendPage, EUISoldierSend_SendButton) && PageSettle(e2e);
}

bool marchList(EndToEnd& e2e) {
    return PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kBarMarchList}) &&
           e2e.runUntil([] { return PageProbe::isOpen(kMarchListPage); }, 300) &&
           PageSettleAndCheck(e2e) && PageProbe::press(kMarchListPage, EUIMarchList_Close) &&
           PageSettle(e2e);
}

// The tiles of every kind around the player's city, each ring and the pages it opens.
void tilesRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(PageWorldMapByBar(e2e));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));  // the menu bar on the world map
    checkOverlays();
    // The player's own city, a food tile and a city of another alliance.
    for (const int* at : {kOwn, kFood, kIone}) {
        PAGE_ROAD_STEP(PageRingAndCheck(e2e, at[0], at[1]));
        PAGE_ROAD_STEP(PageRingClose());
    }
    // Another player's city: its page from the ring's god badge.
    PAGE_ROAD_STEP(PageRingAndCheck(e2e, kIone[0], kIone[1]));
    PAGE_ROAD_STEP(
        PageProbe::press(UI_GetNode(qorex::CQXUtils::GetCurrentControlPanel(), kMenuGodBadge)));
    PAGE_ROAD_STEP(checkedAndClosed(e2e, kWorldMapCityInfoPage, kInfoClose));
    // The monsters: one the player may fight, one of a higher level, the temple's guard.
    PAGE_ROAD_STEP(monsterPage(e2e, kCyclops));
    PAGE_ROAD_STEP(monsterPage(e2e, kLocked));
    PAGE_ROAD_STEP(monsterPage(e2e, kTemple));
    // Empty ground: its ring, the share of its place and the teleport there.
    engine::Widget* ring = PageRingAndCheck(e2e, kEmpty[0], kEmpty[1]);
    PAGE_ROAD_STEP(ring);
    PAGE_ROAD_STEP(PageProbe::press(UI_GetNode(ring, kMenuShare)));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kWorldMapSharePage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PageProbe::tapAt({320, 100});  // beside its panel, on the backdrop that closes it
    PAGE_ROAD_STEP(!PageProbe::isOpen(kWorldMapSharePage));
    PAGE_ROAD_STEP(PageRingClose());
    PAGE_ROAD_STEP(e2e.tapTileMenu(kEmpty[0], kEmpty[1], GetGameTextChar("LC_MAP_Ui_button6")));
    constexpr int kTeleportClose = 69;
    PAGE_ROAD_STEP(checkedAndClosed(e2e, kWorldMapTeleportPage, kTeleportClose));
    // The bar's search page, the coordinates typed, and its go.
    constexpr int kBarSearchButton = 109;  // in the bar's world-map control panel
    PAGE_ROAD_STEP(
        PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_WildControl, kBarSearchButton}));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    auto* x = dynamic_cast<engine::EditBox*>(PageProbe::widget(kMapSearchPage, kMapSearchX));
    auto* y = dynamic_cast<engine::EditBox*>(PageProbe::widget(kMapSearchPage, kMapSearchY));
    PAGE_ROAD_STEP(x && y);
    x->setText(std::to_string(kTemple[0] + 10));
    y->setText(std::to_string(kTemple[1] + 10));
    PAGE_ROAD_STEP(PageProbe::press(kMapSearchPage, kMapSearchGo));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// Soldiers sent to gather on the food tile: the send page, the march list on the way and at the
// tile, the tile's ring with the player's group and the tile's page from its god badge. The
// server's clock runs beside the client's, so the march is read while it is under way.
void gatheringRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(PageWorldMapByBar(e2e));
    PAGE_ROAD_STEP(e2e.tapTileMenu(kFood[0], kFood[1], GetGameTextChar("LC_MAP_Ui_button21")));
    PAGE_ROAD_STEP(sendAll(e2e));
    PAGE_ROAD_STEP(marchList(e2e));
    // The march arrives and gathers a while; the server's clock follows the client's.
    e2e.client().clock().advance(60'000);
    PAGE_ROAD_STEP(e2e.runUntil([] { return GetAccountData()->GetMapGroupInfoLen() == 1; }, 300));
    PAGE_ROAD_STEP(PageSettle(e2e));
    checkOverlays();  // the tile's occupation count-down
    PAGE_ROAD_STEP(marchList(e2e));
    engine::Widget* ring = PageRingAndCheck(e2e, kFood[0], kFood[1]);
    PAGE_ROAD_STEP(ring);
    // The gatherer's god badge on the ring opens the tile's page with the troops standing there.
    e2e.runFrames(15);  // the ring's bloom ends
    PAGE_ROAD_STEP(PageProbe::press(UI_GetNode(ring, kMenuGodBadge)));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kWorldMapBuildingInfoPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kWorldMapBuildingInfoPage, kInfoClose));
    // Hours on, the group's load is full and it stands on the tile still: drawn again, the tile
    // shows no occupation count-down.
    pass(e2e, 3'600'000);
    PAGE_ROAD_STEP(redrawnAround(e2e, kFood));
    checkOverlays();
}

// Land a neighbour's soldiers hold near the player's city: its ring and the page of the group
// holding it. The neighbour is a second player whose own client sends the march.
void landRoad(EndToEnd& e2e) {
    constexpr int kLand[] = {203, 183};
    PeerClient neighbour(e2e.server());
    PAGE_ROAD_STEP(neighbour.logIn("page-check-neighbour", [&](int64_t user) {
        e2e.server().run([&] {
            nlohmann::json& p = *e2e.server().world().player(user);
            p["XPos"] = 206;  // a city a short march from the land
            p["YPos"] = 184;
        });
    }));
    PAGE_ROAD_STEP(PagePeerHoldsLand(e2e, neighbour, kLand[0], kLand[1]));
    PAGE_ROAD_STEP(PageRingAndCheck(e2e, kLand[0], kLand[1]));
    PAGE_ROAD_STEP(
        PageProbe::press(UI_GetNode(qorex::CQXUtils::GetCurrentControlPanel(), kMenuGodBadge)));
    PAGE_ROAD_STEP(checkedAndClosed(e2e, kWorldMapLandInfoPage, kInfoClose));
    // An hour on, the conversion is over: the page shows the group garrisoning the land.
    pass(e2e, 3'600'000);
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(PageRingAndCheck(e2e, kLand[0], kLand[1]));
    PAGE_ROAD_STEP(
        PageProbe::press(UI_GetNode(qorex::CQXUtils::GetCurrentControlPanel(), kMenuGodBadge)));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kWorldMapLandInfoPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::text(kWorldMapLandInfoPage, kLandInfoTitle) ==
                   GetGameTextChar("LC_COMMON_Info_Garrison_name"));
}

// A rally on another player's city: its time, the send page, and the alliance's war list with
// the rally and its detail, a member's group on its way.
void rallyRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(PageWorldMapByBar(e2e));
    PAGE_ROAD_STEP(e2e.tapTileMenu(kIone[0], kIone[1], GetGameTextChar("LC_COMMON_Rally")));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kWorldMapRallyTimePage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    constexpr int kFiveMinutes = 1054;
    PAGE_ROAD_STEP(PageProbe::press(kWorldMapRallyTimePage, kFiveMinutes));
    PAGE_ROAD_STEP(sendAll(e2e));
    PAGE_ROAD_STEP(e2e.runUntil([] { return GetAccountData()->GetMapGroupInfoLen() == 1; }, 300));
    // A member who joins the alliance sends his group of four kinds to the rally.
    constexpr std::pair<int, int> kKinds[] = {{1, 50}, {2, 30}, {3, 20}, {4, 10}};
    PeerClient member(e2e.server());
    PAGE_ROAD_STEP(member.logIn("page-check-rally-member", [&](int64_t user) {
        e2e.server().run([&] {
            nlohmann::json& troops = (*e2e.server().world().player(user))["troops"];
            troops = nlohmann::json::array();
            for (auto [type, count] : kKinds) troops.push_back({{"type", type}, {"count", count}});
        });
    }));
    PAGE_ROAD_STEP(member.joinAlliance(7));
    protocol::RallyReinforceInfo join;
    join.set_attackeruserid(kSeededPlayer);
    join.set_heroid(1);
    for (auto [type, count] : kKinds) {
        protocol::ProArmyInfo* sent = join.add_armylist();
        sent->set_armytype(type);
        sent->set_armycount(count);
    }
    // The detail is read while the group marches to the player's city.
    PAGE_ROAD_STEP(member.send(RALLY_REINFORCE_REQ, join));
    PAGE_ROAD_STEP(member.waitFor(MARCH_NTF));
    constexpr int kAllianceMainWar = 3;
    PAGE_ROAD_STEP(AllianceRoadOpen(e2e, kUnionMainPage));
    PAGE_ROAD_STEP(PageProbe::press(AllianceRoadFunction(kUnionMainPage, kAllianceMainWar)));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            auto* l = UI_GetListView(PageProbe::page(kUnionRallyListPage), EUIRallyList_List);
            return l && !l->getItems().empty();
        },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kUnionRallyListPage,
                                    {EUIRallyList_List, EUIRallyList_Row, EUIRallyList_Action}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kUnionRallyDetailPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    // Each group unfolded in turn: its soldiers under it.
    for (int i = 1; i <= 2; ++i) {
        engine::Node* unfold = PageProbe::widget(kUnionRallyDetailPage,
                                                 {EUIRallyGroups_List, kUnionRallyRowTagBase + i});
        PAGE_ROAD_STEP(unfold);
        PAGE_ROAD_STEP(PageProbe::press(unfold));
        PAGE_ROAD_STEP(PageSettle(e2e));
        PageScrollThroughAndCheck(e2e,
                                  PageProbe::widget(kUnionRallyDetailPage, EUIRallyGroups_List));
    }
}

// The player's soldiers sent on the level-1 rebel from its page: in the fight the captain's skill
// goes out, and its shout shows below the attacking army.
void skillShoutRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(PageWorldMapByBar(e2e));
    PAGE_ROAD_STEP(e2e.tapTile(kCyclops[0], kCyclops[1]));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kWorldMapAttackMonsterPage); }, 300));
    PAGE_ROAD_STEP(PageSettle(e2e));
    constexpr int kMonsterAttack = 1003;
    PAGE_ROAD_STEP(PageProbe::press(kWorldMapAttackMonsterPage, kMonsterAttack));
    // The captain whose skill raises his army's attack, brought to the send page's centre.
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kSoldierSendPage); }, 300));
    PAGE_ROAD_STEP(PageSettle(e2e));
    constexpr int kShoutingCaptain = 1;
    if (Soldier_Send_Page().heroId != kShoutingCaptain) {
        PAGE_ROAD_STEP(PageProbe::press(kSoldierSendPage, EUISoldierSend_ArrowRight));
        PAGE_ROAD_STEP(PageSettle(e2e));
    }
    PAGE_ROAD_STEP(Soldier_Send_Page().heroId == kShoutingCaptain);
    PAGE_ROAD_STEP(PageProbe::press(kSoldierSendPage, EUISoldierSend_MaxButton));
    PAGE_ROAD_STEP(PageProbe::press(kSoldierSendPage, EUISoldierSend_SendButton));
    qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    PAGE_ROAD_STEP(
        e2e.runUntil([&] { return progs->GetProgDataCount(enProgType_March) == 1; }, 300));
    const int armyId =
        progs->GetProgDataByTypeIndex(enProgType_March, 0)->GetSubParam()->GetInt("ArmyID");
    // The army walks, the server's clock with the client's, a quarter second a frame, until its
    // captain shouts.
    constexpr int64_t kStepMs = 250;
    auto shout = [armyId]() -> engine::Widget* {
        qorex::CArmy* army = qorex::CActorManger::GetInstance()->FindArmyByUniID(armyId);
        return army ? army->GetSkillTipHolder().GetLayer() : nullptr;
    };
    for (int64_t t = 0; !shout() && t < 180'000; t += kStepMs) e2e.runFrames(1, kStepMs / 1000.0);
    PAGE_ROAD_STEP(shout());
    e2e.runFrames(15);  // the bubble's scale-in done
    PageCheckMapPart("UI/SkillSpeakDown", *shout());
}

// The scouting levels a player reads before scouting: the library's combat tree, its scouting
// node's information button.
void scoutingRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Library, kBuildingMenuPairSecond));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kLibraryResearchPage); }, 300));
    PAGE_ROAD_STEP(PageSettle(e2e));
    constexpr int kTabPanel = 163, kCombatTab = 351;
    PAGE_ROAD_STEP(PageProbe::press(kLibraryResearchPage, {kTabPanel, kCombatTab}));
    PAGE_ROAD_STEP(PageSettle(e2e));
    auto* combat = UI_GetListView(PageProbe::page(kLibraryResearchPage), kLibraryCombatList);
    engine::Node* tree = combat && !combat->getItems().empty() ? combat->getItem(0) : nullptr;
    engine::Node* info = UI_GetNode(UI_GetNode(tree, kResearchScouting), kLibraryNodeScoutInfo);
    PAGE_ROAD_STEP(info);
    PageProbe::scrollIntoView(info);
    PAGE_ROAD_STEP(PageProbe::press(info));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kLibraryScoutInfoPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The alliance coins' description, from the alliance shop's coin button.
void coinsRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(AllianceRoadOpen(e2e, kUnionMainPage));
    PAGE_ROAD_STEP(PageProbe::press(AllianceRoadFunction(kUnionMainPage, kAllianceMainShop)));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kUnionShopPage); }, 300));
    PAGE_ROAD_STEP(PageSettle(e2e));
    constexpr int kCoinsInfo = 149;
    PAGE_ROAD_STEP(PageProbe::press(kUnionShopPage, kCoinsInfo));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen("UI/simple_info"); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The temple near the city held by the player for his alliance, changing owner for the next ten
// minutes or protected for the next hour.
std::function<void(devserver::Server&)> heldTemple(bool changing) {
    return [changing](devserver::Server& s) {
        s.run([&] {
            nlohmann::json& temple = s.world().doc("temples")["temples"][0];
            temple["owner"] = kSeededPlayer;
            temple["allianceId"] = 7;
            const int64_t now = s.nowMs();
            if (changing) {
                temple["chgOwnBegin"] = now - 60'000;
                temple["chgOwnEnd"] = now + 600'000;
            } else {
                temple["nextOpenTime"] = now + 3'600'000;
                temple["freeSeconds"] = 7200;
            }
        });
    };
}

// The map's overlays with the temple's among them.
void templeRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(PageWorldMapByBar(e2e));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            qorex::CWildMapBuilding* t =
                qorex::CActorManger::GetInstance()->FindWildMapBuildingByTilePos(kTemple[0],
                                                                                 kTemple[1]);
            return t && t->GetType() == enActorType_WildTempleBuilding;
        },
        300));
    PAGE_ROAD_STEP(PageSettle(e2e));
    checkOverlays();
}

// Whether the temple's overlay on the map is drawn without its time panel.
bool templeTimeHidden() {
    qorex::CWildMapBuilding* t =
        qorex::CActorManger::GetInstance()->FindWildMapBuildingByTilePos(kTemple[0], kTemple[1]);
    engine::Node* time =
        t && t->GetCommShowLayer() ? UI_GetNode(t->GetCommShowLayer(), kOverlayTimePanel) : nullptr;
    return time && !time->isVisible();
}

// The protected temple's count-down run out on the map: its time panel goes.
void templeProtectionOverRoad(EndToEnd& e2e) {
    templeRoad(e2e);
    e2e.runFrames(1, 3601.0);  // an hour and a second in one frame
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(templeTimeHidden());
    checkOverlays();
}

// The temple's change of owner run out: drawn again, its time panel shows no more.
void templeChangeOverRoad(EndToEnd& e2e) {
    templeRoad(e2e);
    pass(e2e, 660'000);  // the ten minutes of the change and one more
    PAGE_ROAD_STEP(redrawnAround(e2e, kTemple));
    PAGE_ROAD_STEP(templeTimeHidden());
    checkOverlays();
}

// The player's soldiers sent to garrison the temple he holds: the temple's page from the ring's
// god badge lists his group with its recall.
void templeGarrisonRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(PageWorldMapByBar(e2e));
    PAGE_ROAD_STEP(e2e.tapTileMenu(kTemple[0], kTemple[1], GetGameTextChar("LC_COMMON_Reinforce")));
    PAGE_ROAD_STEP(sendAll(e2e));
    e2e.client().clock().advance(120'000);
    PAGE_ROAD_STEP(e2e.runUntil([] { return GetAccountData()->GetMapGroupInfoLen() == 1; }, 300));
    PAGE_ROAD_STEP(PageSettle(e2e));
    engine::Widget* ring = PageRingAndCheck(e2e, kTemple[0], kTemple[1]);
    PAGE_ROAD_STEP(ring);
    e2e.runFrames(15);  // the ring's bloom ends
    PAGE_ROAD_STEP(PageProbe::press(UI_GetNode(ring, kMenuGodBadge)));
    constexpr int kTroopList = 160;
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            auto* l = UI_GetListView(PageProbe::page(kWorldMapBuildingInfoPage), kTroopList);
            return l && !l->getItems().empty();
        },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    // The group's recall sends it home and closes the page.
    constexpr int kRowRecall = 386;
    auto* rows = UI_GetListView(PageProbe::page(kWorldMapBuildingInfoPage), kTroopList);
    PAGE_ROAD_STEP(PageProbe::press(UI_GetNode(rows->getItem(0), kRowRecall)));
    PAGE_ROAD_STEP(e2e.runUntil([] { return !PageProbe::isOpen(kWorldMapBuildingInfoPage); }, 300));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] { return qorex::CProgManager::GetInstance()->GetProgDataCount(enProgType_March) == 1; },
        300));
}

// A player without the teleport item the page offers: its diamond price instead of its use.
void noTeleportItem(devserver::Server& s) {
    s.run([&] {
        s.world().doc("items")["players"][std::to_string(kSeededPlayer)]["items"].erase(
            std::to_string(TELEPORT_ITEM_SENIOR));
    });
}

void teleportPriceRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(PageWorldMapByBar(e2e));
    PAGE_ROAD_STEP(e2e.tapTileMenu(kEmpty[0], kEmpty[1], GetGameTextChar("LC_MAP_Ui_button6")));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kWorldMapTeleportPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The city moved to the empty ground by the teleport page: the map around it with its new place.
void teleportRoad(EndToEnd& e2e) {
    constexpr int kTeleportPanel = 178, kTeleportGo = 283;
    PAGE_ROAD_STEP(PageWorldMapByBar(e2e));
    PAGE_ROAD_STEP(e2e.tapTileMenu(kEmpty[0], kEmpty[1], GetGameTextChar("LC_MAP_Ui_button6")));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kWorldMapTeleportPage); }, 300));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kWorldMapTeleportPage, {kTeleportPanel, kTeleportGo}));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] { return g_MainMenuBar_HomePosX == kEmpty[0] && g_MainMenuBar_HomePosY == kEmpty[1]; },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    checkOverlays();
}

// A player whose bonus takes ten minutes off a rally's preparation: the rally page offers the
// times longer than that, each shortened.
void shorterRallies(devserver::Server& s) {
    s.run([&] {
        nlohmann::json& players = s.world().doc("bonus")["players"];
        nlohmann::json& mine = players[std::to_string(kSeededPlayer)];
        mine = players["default"];
        mine["RallyTime"] = 600;
    });
}

void shorterRalliesRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(PageWorldMapByBar(e2e));
    PAGE_ROAD_STEP(e2e.tapTileMenu(kIone[0], kIone[1], GetGameTextChar("LC_COMMON_Rally")));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kWorldMapRallyTimePage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    constexpr int kFiveMinutes = 1054, kFifteenMinutes = 1057, kFifteenMinutesLabel = 1058;
    PAGE_ROAD_STEP(!PageProbe::visible(kWorldMapRallyTimePage, kFiveMinutes));
    PAGE_ROAD_STEP(PageProbe::visible(kWorldMapRallyTimePage, kFifteenMinutes));
    PAGE_ROAD_STEP(PageProbe::text(kWorldMapRallyTimePage, kFifteenMinutesLabel) ==
                   "<15" + std::string(GetGameTextChar("LC_COMMON_Minute")));
}

// An elite rebel of level 4 on the empty ground near the city, which a senate of 7 may fight.
void eliteRebel(devserver::Server& s) {
    s.run([&] {
        for (nlohmann::json& b : (*s.world().player(kSeededPlayer))["buildings"])
            if (b.value("type", 0) == MainCity_Type_Senate) b["level"] = 7;
        s.world().doc("rebels")["rebels"].push_back(
            {{"id", 3}, {"x", kEmpty[0]}, {"y", kEmpty[1]}, {"level", 4}, {"cfgId", 904}});
    });
}

void eliteRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(PageWorldMapByBar(e2e));
    PAGE_ROAD_STEP(monsterPage(e2e, kEmpty));
}

// An ally's reinforcement stationed in the player's city: the agora's garrison page, its group
// unfolded to its soldiers.
void garrisonRoad(EndToEnd& e2e) {
    constexpr std::pair<int, int> kKinds[] = {{1, 50}, {2, 30}, {3, 20}, {4, 10}};
    PeerClient ally(e2e.server());
    PAGE_ROAD_STEP(ally.logIn("page-check-ally", [&](int64_t user) {
        e2e.server().run([&] {
            nlohmann::json& p = *e2e.server().world().player(user);
            p["XPos"] = 206;  // a city a short march from the player's
            p["YPos"] = 184;
            p["troops"] = nlohmann::json::array();
            for (auto [type, count] : kKinds)
                p["troops"].push_back({{"type", type}, {"count", count}});
        });
    }));
    PAGE_ROAD_STEP(ally.joinAlliance(7));
    protocol::MarchReqInfo order;
    order.set_srcx(206);
    order.set_srcy(184);
    order.set_dstx(kOwn[0]);
    order.set_dsty(kOwn[1]);
    order.set_marchtype(MARCH_REINFORCE);
    order.set_heroid(1);
    for (auto [type, count] : kKinds) {
        protocol::ProArmyInfo* troop = order.add_troops();
        troop->set_armytype(type);
        troop->set_armycount(count);
    }
    PAGE_ROAD_STEP(ally.send(MARCH_REQ, order));
    PAGE_ROAD_STEP(ally.waitFor(MARCH_NTF));
    pass(e2e, 60'000);
    PAGE_ROAD_STEP(ally.waitFor(MARCH_COMPLETE_NTF));
    PAGE_ROAD_STEP(e2e.tapBuildingMenu(MainCity_Type_Agora, kBuildingMenuPairSecond));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            auto* l = UI_GetListView(PageProbe::page(kUnionGarrisonPage), EUIRallyGroups_List);
            return l && !l->getItems().empty();
        },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    auto* groups = UI_GetListView(PageProbe::page(kUnionGarrisonPage), EUIRallyGroups_List);
    PAGE_ROAD_STEP(PageProbe::press(UI_GetNode(groups->getItem(0), kUnionRallyRowTagBase + 1)));
    PAGE_ROAD_STEP(e2e.runUntil([&] { return groups->getItems().size() > 1; }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// A player who has not learnt scouting: another alliance's city's ring shows the scout locked.
void noScouting(devserver::Server& s) {
    s.run([&] {
        s.world().doc("research")["players"][std::to_string(kSeededPlayer)]["levels"]["201"] = 0;
    });
}

void scoutLockedRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(PageWorldMapByBar(e2e));
    PAGE_ROAD_STEP(PageRingAndCheck(e2e, kIone[0], kIone[1]));
}

const PageArea& area() {
    static const PageArea a = {
        "the world map",
        {
            {"the tiles of every kind and their pages", nullptr, tilesRoad},
            {"a gathering and the march list", nullptr, gatheringRoad, false, false, true},
            {"land a neighbour holds", nullptr, landRoad},
            {"a rally and the war list", nullptr, rallyRoad},
            {"a captain's skill shout in a rebel fight", nullptr, skillShoutRoad, false, false,
             true},
            {"the scouting levels", nullptr, scoutingRoad},
            {"the alliance coins' description", nullptr, coinsRoad},
            {"an ally's reinforcement in the garrison", nullptr, garrisonRoad},
            {"an elite rebel's page", eliteRebel, eliteRoad},
            {"a temple changing owner", heldTemple(true), templeRoad},
            {"a protected temple", heldTemple(false), templeRoad},
            {"a temple's protection run out", heldTemple(false), templeProtectionOverRoad},
            {"the teleport's price", noTeleportItem, teleportPriceRoad},
            {"the city teleported", nullptr, teleportRoad},
            {"rallies shortened by the player's bonus", shorterRallies, shorterRalliesRoad},
            {"a temple's change of owner run out", heldTemple(true), templeChangeOverRoad},
            {"the scout locked before scouting is learnt", noScouting, scoutLockedRoad},
            {"the player's garrison in his temple", heldTemple(false), templeGarrisonRoad, false,
             false, true},
        },
        {
            "UI/Library_Scout_Info",
            "UI/Map_Rebel",
            "UI/Map_ui",
            "UI/March_List",
            "UI/SkillSpeakDown",
            "UI/Soldier_Send",
            "UI/UI_Tips",
            "UI/rally_choosetime",
            "UI/rally_detail",
            "UI/rally_list",
            "UI/simple_info",
            "UI/ui_attack_monster",
            "UI/ui_mapSearch",
            "UI/wildbuilding_share",
            "UI/wildbuilding_info",
            "UI/wildlandbuilding_info",
            "UI/wildmainbuilding_info",
            "ui_newcitymenu",
            "ui_teleport",
        },
        {
            {"UI/union_garrison",
             "/94/content/372/77778",
             {FitFault::BareButton},
             "a group row's unfold is a clear tap area over the row's arrows"},
        },
    };
    return a;
}

const bool registered = PageCheckRegister(area);

TEST(PageCheck, TheWorldMapsTilesAndMarches) {
    PageCheckWalk(area());
}

}  // namespace
}  // namespace polis::test::page_check_worldmap
