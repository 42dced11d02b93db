// The hot notifications (resource changes and snapshots, build-timer lists) store and mark what
// they changed; the refreshes run once in the next frame. A burst refreshed that way leaves the
// city, the menu bar and the bars over buildings exactly as refreshing after every notice does.
#include "game/AccountData.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/ProgManager/ProgManager.h"
#include "game/SceneMap/maincity/maincity.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/actor/MainCityBuilding.h"
#include "game/message/CommMsg/CommMsg.h"
#include "game/message/CommMsg/CommMsgMarks.h"
#include "game/ui/city/Harvest_Res/Harvest_Res.h"
#include "tests/support/AccountFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include "CProto.pb.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/MainCityBuildType.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"
#include "qorex/CProgManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/Host.h"
#include "script/Registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

using polis::test::bytesOf;
using polis::test::CallSpy;
using Packets = std::vector<std::pair<int, std::string>>;

bool isContainer(const engine::Node& node) {
    const std::type_info& kind = typeid(node);
    return kind == typeid(engine::Node) || kind == typeid(engine::Layout) ||
           kind == typeid(engine::ListView) || kind == typeid(engine::Scene);
}

// One line per shown node of the running scene, depth first: kind, tag, name, place, scale,
// opacity, running actions, and what the node shows (text, fill, texture). Hidden subtrees and
// containers with nothing shown inside (a building's empty bar layer, kept for its next bar) are
// left out: what is compared is what the player sees. Whether anything was written is returned.
bool describe(const engine::Node& node, int depth, std::string& out) {
    if (!node.isVisible()) return false;
    char line[256];
    const engine::Vec2 at = node.getPosition();
    std::snprintf(line, sizeof line, "%*s%s #%d '%s' (%.2f,%.2f) x%.3f o%d a%zu", depth, "",
                  typeid(node).name(), node.getTag(), node.getName().c_str(),
                  static_cast<double>(at.x), static_cast<double>(at.y),
                  static_cast<double>(node.getScale()), static_cast<int>(node.getOpacity()),
                  node.getNumberOfRunningActions());
    std::string own = line;
    if (const auto* text = dynamic_cast<const engine::Text*>(&node))
        own += " \"" + text->getString() + '"';
    if (const auto* text = dynamic_cast<const engine::TextBMFont*>(&node))
        own += " \"" + text->getString() + '"';
    if (const auto* bar = dynamic_cast<const engine::LoadingBar*>(&node)) {
        std::snprintf(line, sizeof line, " %.3f%% %s", static_cast<double>(bar->getPercent()),
                      bar->getTextureFile().c_str());
        own += line;
    }
    if (const auto* image = dynamic_cast<const engine::ImageView*>(&node))
        own += " " + image->getTextureFile();
    own += '\n';
    std::string inside;
    bool shown = !isContainer(node);
    for (const engine::NodePtr& child : node.getTreeChildren())
        shown = describe(*child, depth + 1, inside) || shown;
    if (!shown) return false;
    out += own;
    out += inside;
    return true;
}

std::string sceneText() {
    std::string out;
    if (const engine::Scene* scene = engine::Director::instance().getRunningScene())
        describe(*scene, 0, out);
    return out;
}

// "" when both texts are the same, else their first differing lines (and the line number).
std::string firstDifference(const std::string& a, const std::string& b) {
    size_t at = 0;
    int line = 1;
    while (at < a.size() || at < b.size()) {
        const size_t endA = std::min(a.find('\n', at), a.size());
        const size_t endB = std::min(b.find('\n', at), b.size());
        const std::string lineA = at < a.size() ? a.substr(at, endA - at) : "";
        const std::string lineB = at < b.size() ? b.substr(at, endB - at) : "";
        if (lineA != lineB || endA != endB)
            return "line " + std::to_string(line) + ":\n" + lineA + "\n" + lineB;
        at = endA + 1;
        ++line;
    }
    return "";
}

// The previous-amount table of the number rolls, for the shown kinds.
std::string previousAmounts() {
    std::string out;
    for (int type : {RES_FOOD, RES_WOOD, RES_IRON, RES_COIN, RES_DIAMOND}) {
        auto& table = g_Harvest_Res_PerNum();
        auto it = table.find(type);
        out += std::to_string(type) + "=" +
               (it == table.end() ? std::string("-") : std::to_string(it->second)) + " ";
    }
    return out;
}

std::string syncRes(std::initializer_list<std::pair<int, int64_t>> amounts, int reason = 0) {
    protocol::SyncResourceInfo sync;
    for (const auto& [type, amount] : amounts) {
        protocol::SimpleRes* r = sync.add_list();
        r->set_type(type);
        r->set_amount(amount);
    }
    if (reason) sync.set_reason(reason);
    return bytesOf(sync);
}

std::string resSnapshot(int64_t food, int64_t wood, int64_t iron, int64_t coin, int64_t diamond,
                        int reason = 0) {
    protocol::ResourceInfo res;
    res.set_food(food);
    res.set_energy(wood);
    res.set_steel(iron);
    res.set_cash(coin);
    res.set_diamond(diamond);
    if (reason) res.set_reason(reason);
    return bytesOf(res);
}

struct Timer {
    int id;
    int64_t startOffset, endOffset;  // from now, in ms
};

std::string buildTimers(int64_t now, std::initializer_list<Timer> timers) {
    protocol::BuildProgNtfInfo progs;
    for (const Timer& t : timers) {
        protocol::BuildingProgInfo* p = progs.add_progs();
        p->set_id(t.id);
        p->set_progstart(now + t.startOffset);
        p->set_progend(now + t.endOffset);
    }
    return bytesOf(progs);
}

// What a run leaves: the scene right after the frame the burst arrived before, and later, once
// the rolls and bars it started have moved on.
struct Outcome {
    std::string afterFrame;
    std::string previous;
    std::string later;
};

// The shipped city with its building actors on the shipped building table, the menu bar open
// with a wall-defence row, and two builds running. A raise to level L costs 100 L² food and
// 80 L² wood and needs the Senate at L: with the Senate at 14, the buildings of types 3, 6, 9, 12
// and 15 at 13 (their raise: 19,600 food, 15,680 wood) and the others at 12 (16,900 food,
// 13,520 wood), the bursts' amounts turn some signs green and others red.
void enterCity(polis::test::Harness& harness) {
    polis::test::PageProbe::freshScreen();
    ASSERT_TRUE(polis::test::loadShippedTable(qorex::kDataFileText, "text_en.bin",
                                              qorex::enDataKeyType_text));
    ASSERT_TRUE(polis::test::loadShippedTable(DataFileGdConst, "GdConstData.bin",
                                              qorex::enDateKeyType_strKey));
    ASSERT_TRUE(polis::test::loadShippedTable(DataFileCityBuildingData));
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    account->SetInt64Param("ID", 1001);
    // Each building's id is its slot.
    for (int type : {1, 11, 9, 4, 13, 2, 12, 8, 17, 6, 15, 3, 16, 5, 14}) {
        const int level = type == MainCity_Type_Senate ? 14 : type % 3 == 0 ? 13 : 12;
        account->AddBuildingInfoScript(type, type, 0, level, type, 0, 0, 0);
    }
    for (int type : {RES_FOOD, RES_WOOD, RES_IRON, RES_COIN})
        AccountData_SetResNumByType(type, 18'000);
    AccountData_SetResNumByType(RES_DIAMOND, 300);
    const int64_t now = qorex::CQXUtils::GetCurrentServerTime();
    AddBuildingProg(2, now - 5'000, now + 50'000, false);
    AddBuildingProg(4, now - 1'000, now + 90'000, false);
    AddWallProg(1, now - 2'000, now + 30'000);
    qorex::CGameLogic::GetInstance()->CreateLevelMap(qorex::GameMapLevelType_City);
    maincity_setCityBuildings();
    qorex::CGameLogic::GetInstance()->SetNextState(qorex::enGameState_MainCity);
    qorex::CGameLogic::GetInstance()->UpdateState();
    script::Registry::instance().call<void(int)>("MainMenuBar_OpenMainMenuBarForState",
                                                 qorex::enGameState_MainCity);
    harness.runFrames(2);
}

// How a burst is refreshed: after each notice, once in the frame, or once in the frame from
// nothing kept (the bars taken off first when the burst marked them, the signs and ghosts worked
// out anew): what refreshing with nothing kept leaves.
enum class Refresh { EachPacket, PerFrame, PerFrameFromNothingKept };

// Plays a burst in a fresh city. The packets arrive at the frame's time, as the socket hands them
// out at its start.
Outcome play(const std::function<Packets(int64_t now)>& burst, Refresh how) {
    polis::test::Harness harness;
    enterCity(harness);
    harness.clock().advance(17);
    for (const auto& [command, body] : burst(qorex::CQXUtils::GetCurrentServerTime())) {
        harness.injectPacket(command, body);
        if (how == Refresh::EachPacket) CommMsg_RunMarkedRefreshes();
    }
    if (how == Refresh::PerFrameFromNothingKept) {
        // The bars are filled anew by the frame only when the burst marked them.
        if (game::commmsg::refreshMarks().buildTimers) MainCityBuilding_ClearAllBuildingProgress();
        maincity_forgetLevelSigns();
    }
    qorex::Host::instance().frame(0.017);
    Outcome out;
    out.afterFrame = sceneText();
    out.previous = previousAmounts();
    harness.runFrames(45);
    out.later = sceneText();
    return out;
}

Packets benchBurst(int64_t now) {
    Packets packets;
    for (int i = 0; i < 10; ++i) {
        packets.emplace_back(SYNC_RES_NTF, syncRes({{RES_FOOD, 10'000 + 37 * i + RES_FOOD},
                                                    {RES_WOOD, 10'000 + 37 * i + RES_WOOD},
                                                    {RES_IRON, 10'000 + 37 * i + RES_IRON}}));
    }
    for (int i = 0; i < 2; ++i)
        packets.emplace_back(RES_NTF,
                             resSnapshot(20'000 + i, 20'000 + i, 9'000 + i, 5'000 + i, 400 + i));
    for (int i = 0; i < 4; ++i) {
        packets.emplace_back(BUILD_PROG_NTF, buildTimers(now, {{1, -1000, 60'000 * (1 + i)},
                                                               {2, -1000, 60'000 * (2 + i)}}));
    }
    return packets;
}

std::string buildingUpdate(int64_t id, int type, int status, int level, int pos) {
    protocol::BuildingInfo b;
    b.set_id(id);
    b.set_type(type);
    b.set_status(status);
    b.set_level(level);
    b.set_pos(pos);
    return bytesOf(b);
}

struct Case {
    const char* what;
    std::function<Packets(int64_t)> burst;
};

// Bursts that meet what the city keeps from one refresh to the next: the bars standing over the
// buildings (filled again in place), and the level signs and ghosts (checked again only when
// what they are worked out from changed). The city starts with builds 2 (ends in 50 s) and 4
// (90 s), food, wood, iron and coin at 18,000; the raise of building 3 costs 19,600 food and
// 15,680 wood, that of building 2 16,900 food and 13,520 wood.
std::vector<Case> keptStateCases() {
    return {
        {"the same build records listed again",
         [](int64_t) {
             protocol::BuildProgNtfInfo progs;
             for (int id : {2, 4}) {
                 const qorex::CProgData* held =
                     qorex::CProgManager::GetInstance()->GetProgData(qorex::enProgType_Build, id);
                 protocol::BuildingProgInfo* p = progs.add_progs();
                 p->set_id(id);
                 p->set_progstart(held->GetProgStart());
                 p->set_progend(held->GetProgEnd());
             }
             return Packets{{BUILD_PROG_NTF, bytesOf(progs)}};
         }},
        {"the same record shown again after its end time changed",
         [](int64_t now) {
             return Packets{
                 {BUILD_PROG_NTF, buildTimers(now, {{2, -5'000, 170'000}, {4, -1'000, 3'000}})}};
         }},
        {"a record kept, one dropped and one added behind it",
         [](int64_t now) {
             return Packets{
                 {BUILD_PROG_NTF, buildTimers(now, {{4, -1'000, 90'000}, {13, 0, 400'000}})}};
         }},
        {"a sign whose resource need is met mid-burst and not at its end",
         [](int64_t) {
             return Packets{{SYNC_RES_NTF, syncRes({{RES_FOOD, 21'000}})},
                            {SYNC_RES_NTF, syncRes({{RES_FOOD, 19'599}})}};
         }},
        {"a sign whose resource need is met at the burst's end",
         [](int64_t) {
             return Packets{{SYNC_RES_NTF, syncRes({{RES_FOOD, 12'000}})},
                            {SYNC_RES_NTF, syncRes({{RES_FOOD, 20'000}, {RES_WOOD, 14'999}})}};
         }},
        {"a level raised by a notice that refreshes nothing, then resources",
         [](int64_t) {
             return Packets{{BUILD_UPDATE_NTF, buildingUpdate(3, 3, 0, 14, 3)},
                            {SYNC_RES_NTF, syncRes({{RES_IRON, 17'000}})}};
         }},
        {"a building upgrading by a notice that refreshes nothing, then a build list",
         [](int64_t now) {
             return Packets{{BUILD_UPDATE_NTF, buildingUpdate(9, 9, BSTATUS_UPGRADE, 13, 9)},
                            {BUILD_PROG_NTF, buildTimers(now, {{9, 0, 60'000}})}};
         }},
    };
}

TEST(PerFrameRefresh, ABurstLeavesTheSceneAsRefreshingAfterEachNotice) {
    std::vector<Case> cases = {
        {"the benchmark's burst", benchBurst},
        {"a kind that changed early and not in the last notice rolls from where it was",
         [](int64_t) {
             return Packets{{SYNC_RES_NTF, syncRes({{RES_FOOD, 21'000}})},
                            {SYNC_RES_NTF, syncRes({{RES_WOOD, 16'000}})},
                            {SYNC_RES_NTF, syncRes({{RES_WOOD, 14'000}, {RES_IRON, 5}})}};
         }},
        {"diamonds, an item's use and a change back to the start",
         [](int64_t) {
             return Packets{{RES_NTF, resSnapshot(18'000, 18'000, 18'000, 18'000, 350, 1)},
                            {SYNC_RES_NTF, syncRes({{RES_DIAMOND, 300}, {RES_FOOD, 18'000}})},
                            {SYNC_RES_NTF, syncRes({{RES_COIN, 17'999}}, 1)}};
         }},
        {"negative amounts roll from zero",
         [](int64_t) {
             return Packets{{SYNC_RES_NTF, syncRes({{RES_IRON, -40}})},
                            {SYNC_RES_NTF, syncRes({{RES_IRON, 60}, {RES_FOOD, -3}})}};
         }},
        {"build lists that add, reorder, drop and empty",
         [](int64_t now) {
             return Packets{
                 {BUILD_PROG_NTF,
                  buildTimers(now, {{2, -5'000, 50'000}, {4, -1'000, 90'000}, {9, 0, 2'000'000}})},
                 {BUILD_PROG_NTF, buildTimers(now, {{9, 0, 2'000'000}, {2, -5'000, 50'000}})},
                 {SYNC_RES_NTF, syncRes({{RES_FOOD, 25'000}})},
                 {BUILD_PROG_NTF, buildTimers(now, {})},
                 {BUILD_PROG_NTF, buildTimers(now, {{13, -100, 100}, {12, 0, 0}})}};
         }},
        {"a build list that ends with the one the city showed",
         [](int64_t now) {
             return Packets{
                 {BUILD_PROG_NTF, buildTimers(now, {{4, -1'000, 90'000}})},
                 {BUILD_PROG_NTF, buildTimers(now, {{2, -5'000, 50'000}, {4, -1'000, 90'000}})}};
         }},
    };
    for (Case& c : keptStateCases()) cases.push_back(std::move(c));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome eachPacket = play(c.burst, Refresh::EachPacket);
        const Outcome perFrame = play(c.burst, Refresh::PerFrame);
        EXPECT_EQ(firstDifference(perFrame.afterFrame, eachPacket.afterFrame), "");
        EXPECT_EQ(perFrame.previous, eachPacket.previous);
        EXPECT_EQ(firstDifference(perFrame.later, eachPacket.later), "");
    }
}

TEST(PerFrameRefresh, WhatTheCityKeepsLeavesWhatARefreshFromNothingLeaves) {
    // Both roads above keep bars, signs and ghosts from refresh to refresh; here they are
    // measured against a refresh that keeps nothing.
    std::vector<Case> cases = keptStateCases();
    cases.push_back({"the benchmark's burst", benchBurst});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome kept = play(c.burst, Refresh::PerFrame);
        const Outcome fresh = play(c.burst, Refresh::PerFrameFromNothingKept);
        EXPECT_EQ(firstDifference(kept.afterFrame, fresh.afterFrame), "");
        EXPECT_EQ(firstDifference(kept.later, fresh.later), "");
    }
}

TEST(PerFrameRefresh, ABarShownAgainKeepsItsPlaceAndCountsFromTheNewEnd) {
    polis::test::Harness harness;
    enterCity(harness);
    const auto barOf = [](int64_t id) -> engine::Node* {
        const qorex::CMainCityBuilding* actor =
            qorex::CActorManger::GetInstance()->FindMainCityBuildingById(id);
        engine::Node* layer = actor ? actor->GetProgressLayer() : nullptr;
        auto* list = layer ? UI_GetListView(layer, kBuildingProgressList) : nullptr;
        return list && !list->getItems().empty() ? list->getItems()[0].get() : nullptr;
    };
    engine::Node* before = barOf(2);
    ASSERT_NE(before, nullptr);
    const int64_t now = qorex::CQXUtils::GetCurrentServerTime();
    harness.injectPacket(BUILD_PROG_NTF,
                         buildTimers(now, {{2, -5'000, 600'000}, {4, -1'000, 90'000}}));
    harness.runFrames(1);
    EXPECT_EQ(barOf(2), before);
    const auto countDown = [&] {
        return polis::test::PageProbe::textOf(UI_GetNode(barOf(2), kBuildingProgressCountDown));
    };
    EXPECT_EQ(countDown(), "00:10:00");
    harness.advance(61'000);
    EXPECT_EQ(countDown(), "00:08:59");
}

TEST(PerFrameRefresh, ABuildListedAndGoneWithinOneFrameLeavesNoFreeFinishBubble) {
    // The one thing a frame's refresh leaves otherwise: refreshed after each notice, a build
    // inside the free-finish window that is listed and gone again within one frame would leave
    // its free-finish bubble standing over a building no longer building. Refreshed once, the
    // building only ever shows the final list.
    const auto burst = [](int64_t now) {
        return Packets{{BUILD_PROG_NTF, buildTimers(now, {{9, 0, 20'000}})},
                       {BUILD_PROG_NTF, buildTimers(now, {{13, 0, 2'000'000}})}};
    };
    const auto bubbles = [](const std::string& scene) {
        const std::string freeFinish = "ui_button_free.png";
        size_t n = 0;
        for (size_t at = scene.find(freeFinish); at != std::string::npos;
             at = scene.find(freeFinish, at + 1))
            ++n;
        return n;
    };
    const Outcome eachPacket = play(burst, Refresh::EachPacket);
    const Outcome perFrame = play(burst, Refresh::PerFrame);
    EXPECT_EQ(bubbles(eachPacket.afterFrame), bubbles(perFrame.afterFrame) + 1);
}

TEST(PerFrameRefresh, TheComparedSceneShowsWhatTheBurstChanged) {
    // The comparison above is worth something only if the scene text sees the refreshes.
    polis::test::Harness harness;
    enterCity(harness);
    const std::string before = sceneText();
    for (const auto& [command, body] : benchBurst(qorex::CQXUtils::GetCurrentServerTime()))
        harness.injectPacket(command, body);
    EXPECT_EQ(sceneText(), before);  // nothing shown changes before the frame
    harness.runFrames(1);
    EXPECT_NE(sceneText(), before);
}

TEST(PerFrameRefresh, EachMarkedRefreshRunsOnceInTheNextFrame) {
    polis::test::Harness harness;
    enterCity(harness);
    CallSpy spy;
    spy.watch({"MainMenu_RefreshBuildProgressBar", "maincity_refreshBuildingCanBuild",
               "BuildingLvup_RefreshPage", "SpeedUp_UpdateData", "Shop_RefreshRes",
               "maincity_refreshBuildingLvSignInfo", "OptionPage_RefreshDiamond"});
    spy.watchInt("MainCityBuilding_RunMainMenuBarResIconAction");
    for (const auto& [command, body] : benchBurst(qorex::CQXUtils::GetCurrentServerTime()))
        harness.injectPacket(command, body);
    EXPECT_TRUE(spy.calls().empty());
    harness.runFrames(1);
    EXPECT_EQ(spy.calls(),
              (std::vector<std::string>{
                  "MainCityBuilding_RunMainMenuBarResIconAction:1",
                  "MainCityBuilding_RunMainMenuBarResIconAction:2",
                  "MainCityBuilding_RunMainMenuBarResIconAction:4",
                  "MainCityBuilding_RunMainMenuBarResIconAction:5",
                  "MainCityBuilding_RunMainMenuBarResIconAction:6", "OptionPage_RefreshDiamond",
                  "Shop_RefreshRes", "maincity_refreshBuildingLvSignInfo",
                  "MainMenu_RefreshBuildProgressBar", "maincity_refreshBuildingCanBuild",
                  "BuildingLvup_RefreshPage", "SpeedUp_UpdateData"}));
    spy.clear();
    harness.runFrames(3);
    EXPECT_TRUE(spy.calls().empty());  // nothing marked since
}

TEST(PerFrameRefresh, AReloadOfTheModuleForgetsWhatWasMarked) {
    polis::test::Harness harness;
    enterCity(harness);
    CallSpy spy;
    harness.injectPacket(SYNC_RES_NTF, syncRes({{RES_FOOD, 1}}));
    harness.injectPacket(BUILD_PROG_NTF,
                         buildTimers(qorex::CQXUtils::GetCurrentServerTime(), {{3, 0, 9'000}}));
    harness.loader().unload("message/CommMsg");
    harness.loader().require("message/CommMsg");
    spy.watch({"MainMenu_RefreshBuildProgressBar", "maincity_refreshBuildingLvSignInfo"});
    harness.runFrames(1);
    EXPECT_TRUE(spy.calls().empty());
}

}  // namespace
