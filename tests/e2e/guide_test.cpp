// The guides against the development server over real loopback sockets: a new player's first
// guide runs step by step as the player taps what it points at, saves itself at the server, is
// sent again after a quick reconnect and never runs again after the next login; a building guide
// starts when its building's ring menu opens with its prerequisites met.
#include "CProto1.pb.h"
#include "game/Cinematic/Cinematic_Guide.h"
#include "game/Cinematic/Cinematic_main.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/GameRecord.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/UISystem/MessageBox.h"
#include "game/UISystem/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"

#include "engine/Director.h"
#include "engine/Lookup.h"
#include "engine/Widget.h"
#include "qorex/CAccountData.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"
#include "qorex/Host.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace polis::test {
namespace {

constexpr int64_t kNewbie = 1002;
// The step of guide 1 that waits while the barracks is built.
constexpr int kGuide1WaitsForTheBarracks = 23;

const MessageBoxRecord* lostSocketBox() {
    if (!UI_HasPageLayer(kMessageBoxPage) || MessageBox_GetMessagesLen() == 0) return nullptr;
    const MessageBoxRecord* box = MessageBox_GetRecord(MessageBox_GetMessagesLen());
    return box && box->info == GetGameTextChar("LC_ALERT_Connect_Error_create_socket_failed")
               ? box
               : nullptr;
}

// What the player does on a frame of a guide: pages the advisor's text on, or taps the control
// that carries the guide's ring, as it is drawn; a ringed control still hidden (the upgrade
// before it is building) has the player wait a while.
void followTheGuide(EndToEnd& e2e) {
    if (PageProbe::isOpen(kGuideTipBoxPage)) {
        PageProbe::press(kGuideTipBoxPage, 11);
        return;
    }
    engine::Node* ring =
        engine::findByTag(engine::Director::instance().getRunningScene(), kGuideFocusMarkTag);
    auto* control = ring ? dynamic_cast<engine::Widget*>(ring->getParent()) : nullptr;
    if (!control) return;
    if (!control->isVisibleInTree()) {
        e2e.server().advanceClock(10'000);
        return;
    }
    PageProbe::press(control);
}

// The newbie as the server holds it: its god chosen (so the city loads), the given guides done.
void seedNewbie(EndToEnd& e2e, int64_t guidesDone,
                const nlohmann::json& buildings = nlohmann::json()) {
    e2e.server().run([&] {
        nlohmann::json& p = *e2e.server().world().player(kNewbie);
        p["GodID"] = 1;
        p["PlayerGuide"] = guidesDone;
        if (!buildings.is_null()) p["buildings"] = buildings;
    });
    SetAccountInfo("anonymous", "tester", "tester-secret", "tester-device", kNewbie);
    SaveGameRecord();
}

int64_t serverGuides(EndToEnd& e2e) {
    int64_t word = 0;
    e2e.server().run(
        [&] { word = e2e.server().world().player(kNewbie)->value("PlayerGuide", int64_t{0}); });
    return word;
}

TEST(GuideEndToEnd, TheFirstGuideIsPlayedByItsTapsSavedResentAndNeverPlayedAgain) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    // A new city: the barracks is still to be built on its lot.
    seedNewbie(e2e, 0,
               nlohmann::json::array({{{"id", 1}, {"type", 11}, {"slot", 11}, {"level", 1}},
                                      {{"id", 2}, {"type", 18}, {"slot", 18}, {"level", 1}}}));
    // The source tree's city layout, wherever the test runs: the guide walks to its buildings.
    qorex::CMapManager::GetInstance()->SetCityLayoutFile(std::string(POLIS_SOURCE_DIR) +
                                                         "/assets/maps/MainCityLayout.json");
    qorex::Host::instance().start();
    ASSERT_TRUE(
        e2e.runUntil([] { return currentGameState() == qorex::enGameState_MainCity; }, 3000));
    ASSERT_TRUE(e2e.runUntil([] { return Cinematic_Guide_GetCurrRunGuideID() == 1; }, 600));
    EXPECT_TRUE(Gamelogic_IsGuideRunning());
    // Saved at its first step; the server records it in the done word.
    ASSERT_TRUE(e2e.runUntil([&] { return serverGuides(e2e) & (int64_t{1} << 1); }, 600));

    // The player taps what the guide points at until it hands over to the next guide.
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            followTheGuide(e2e);
            // The player waits while the builders work.
            if (Cinematic_GetStepIndex() == kGuide1WaitsForTheBarracks)
                e2e.server().advanceClock(100);
            return Cinematic_Guide_GetCurrRunGuideID() != 1;
        },
        9000))
        << "guide 1 at step " << Cinematic_GetStepIndex();
    EXPECT_TRUE(qorex::CAccountData::GetInstance()->IsGuideFinished(1));
    EXPECT_EQ(e2e.server().receivedCount(SAVE_PLAYER_GUIDE_REQ), 1);
    ASSERT_TRUE(PageProbe::page("ui_mainmenubar"));
    EXPECT_TRUE(PageProbe::page("ui_mainmenubar")->isVisible());
    EXPECT_FALSE(PageProbe::isOpen(kGuideScreenLockPage));
    EXPECT_FALSE(PageProbe::isOpen(kGuideFocusLockPage));

    // A save whose confirmation was lost is sent again after a quick reconnect.
    ASSERT_TRUE(e2e.runUntil([] { return Cinematic_Guide_GetUnFinishGuideID() == 0; }, 600));
    Cinematic_Guide_SetUnFinishGuideID(1);
    const int savesBefore = e2e.server().receivedCount(SAVE_PLAYER_GUIDE_REQ);
    e2e.server().dropClient(kNewbie);
    ASSERT_TRUE(e2e.runUntil([] { return lostSocketBox() != nullptr; }, 600));
    ASSERT_TRUE(PageProbe::pressBox(PageProbe::BoxButton::Right));
    ASSERT_TRUE(e2e.runUntil(
        [&] { return e2e.server().receivedCount(SAVE_PLAYER_GUIDE_REQ) == savesBefore + 1; }, 900));
    ASSERT_TRUE(e2e.runUntil([] { return Cinematic_Guide_GetUnFinishGuideID() == 0; }, 600));

    // The next login: guide 1 is done at the server and does not run again.
    Gamelogic_Logout();
    ASSERT_TRUE(e2e.runUntil([] { return currentGameState() == qorex::enGameState_Logo; }, 3000));
    ASSERT_TRUE(
        e2e.runUntil([] { return currentGameState() == qorex::enGameState_MainCity; }, 3000));
    e2e.runFrames(120);
    EXPECT_TRUE(qorex::CAccountData::GetInstance()->IsGuideFinished(1));
    EXPECT_NE(Cinematic_Guide_GetCurrRunGuideID(), 1);
}

TEST(GuideEndToEnd, ABuildingGuideStartsWhenItsMenuOpensWithItsPrerequisitesMet) {
    EndToEnd e2e;
    ASSERT_TRUE(e2e.started());
    // Every guide done but the tower's; a senate at 2 meets the tower's next level.
    const int64_t allButTower = ((int64_t{1} << 28) - 2) & ~(int64_t{1} << 19);
    seedNewbie(e2e, allButTower,
               nlohmann::json::array({{{"id", 11}, {"type", 11}, {"slot", 11}, {"level", 2}},
                                      {{"id", 16}, {"type", 16}, {"slot", 16}, {"level", 1}}}));
    // The source tree's city layout, wherever the test runs.
    qorex::CMapManager::GetInstance()->SetCityLayoutFile(std::string(POLIS_SOURCE_DIR) +
                                                         "/assets/maps/MainCityLayout.json");
    qorex::Host::instance().start();
    ASSERT_TRUE(
        e2e.runUntil([] { return currentGameState() == qorex::enGameState_MainCity; }, 3000));
    e2e.runFrames(60);
    EXPECT_FALSE(Gamelogic_IsGuideRunning());

    ASSERT_TRUE(e2e.tapCityBuilding(MainCity_Type_Tower));
    ASSERT_TRUE(e2e.runUntil([] { return Cinematic_Guide_GetCurrRunGuideID() == 19; }, 600));
    EXPECT_TRUE(Gamelogic_IsGuideRunning());
    ASSERT_TRUE(e2e.runUntil([&] { return serverGuides(e2e) & (int64_t{1} << 19); }, 600));
    // The guide rings the menu's button and locks the rest of the screen.
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kGuideFocusLockPage); }, 600));
}

}  // namespace
}  // namespace polis::test
