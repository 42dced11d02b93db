// The guides against the development server over real loopback sockets: a new player's first
// guide runs step by step as the player taps what it points at, saves itself at the server, is
// sent again after a quick reconnect and never runs again after the next login; a building guide
// starts when its building's ring menu opens with its prerequisites met; and a brand-new guest
// plays the opening and every guide the tutorial leads it to, in order, by presses only, the
// recommended task's guides last.
#include "CProto1.pb.h"
#include "game/Cinematic/Cinematic_Guide.h"
#include "game/Cinematic/Cinematic_main.h"
#include "game/Cinematic/Guide_Func_ID.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/GameRecord.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/gamestate/logostate.h"
#include "game/hero/hero/hero.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "game/ui/city/BuildingLvup.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/research/Library_Research/Library_Research.h"
#include "game/ui/troops/Hospital_Repair/HospitalPage.h"
#include "game/ui/troops/SoldierCamp_Train/SoldierCamp_Train.h"
#include "tests/support/SourceDir.h"

#include "engine/Director.h"
#include "engine/Lookup.h"
#include "engine/Widget.h"
#include "qorex/CAccountData.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"
#include "qorex/Host.h"
#include "script/Log.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"
#include "tests/support/TutorialRoad.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace polis::test {
namespace {

constexpr int64_t kNewbie = 1002;

const MessageBoxRecord* lostSocketBox() {
    if (!UI_HasPageLayer(kMessageBoxPage) || MessageBox_GetMessagesLen() == 0) return nullptr;
    const MessageBoxRecord* box = MessageBox_GetRecord(MessageBox_GetMessagesLen());
    return box && box->info == GetGameTextChar("LC_ALERT_Connect_Error_create_socket_failed")
               ? box
               : nullptr;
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
    EndToEnd::Options options;
    options.serverClockFollowsClient = true;
    EndToEnd e2e(options);
    ASSERT_TRUE(e2e.started());
    // A new city: the barracks is still to be built on its lot.
    seedNewbie(e2e, 0,
               nlohmann::json::array({{{"id", 1}, {"type", 11}, {"slot", 11}, {"level", 1}},
                                      {{"id", 2}, {"type", 18}, {"slot", 82}, {"level", 1}}}));
    // The source tree's city layout, wherever the test runs: the guide walks to its buildings.
    qorex::CMapManager::GetInstance()->SetCityLayoutFile(polis::test::sourceDir() +
                                                         "/assets/maps/MainCityLayout.json");
    qorex::Host::instance().start();
    ASSERT_TRUE(
        e2e.runUntil([] { return currentGameState() == qorex::enGameState_MainCity; }, 3000));
    ASSERT_TRUE(e2e.runUntil([] { return Cinematic_Guide_GetCurrRunGuideID() == 1; }, 600));
    EXPECT_TRUE(Gamelogic_IsGuideRunning());
    // Saved at its first step; the server records it in the done word.
    ASSERT_TRUE(e2e.runUntil([&] { return serverGuides(e2e) & (int64_t{1} << 1); }, 600));

    // The player taps what the guide points at until it hands over to the next guide.
    GuidePlayer player(e2e, kNewbie);
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            player.act();
            return Cinematic_Guide_GetCurrRunGuideID() != 1;
        },
        9000, 0.1))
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
    qorex::CMapManager::GetInstance()->SetCityLayoutFile(polis::test::sourceDir() +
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

// A guide as a road meets it: its script's length, the furthest step it reached, and since when
// (the client's clock) it has stood on the step it is at.
struct GuideChainEntry {
    int guide = 0;
    int length = 0;
    int reached = 0;
};

// The road's watch on the tutorial, after every frame: which guide runs at which step, in the
// order met; and a guide that stands on one step for longer than a player waits for anything.
class GuideChainWatch {
  public:
    static constexpr int64_t kLongestWaitMs = 120'000;
    void look(int64_t nowMs) {
        const int guide = Cinematic_Guide_GetCurrRunGuideID();
        const CinematicScript script = guide ? Guide_Func_ID_GetScript(guide) : nullptr;
        if (!script || Cinematic_GetRunningScript() != script) return;
        if (met.empty() || met.back().guide != guide)
            met.push_back({guide, static_cast<int>(script->size()), 0});
        const int step = Cinematic_GetStepIndex();
        if (step > met.back().length) return;
        met.back().reached = std::max(met.back().reached, step);
        if (guide != standingGuide_ || step != standingStep_) {
            standingGuide_ = guide;
            standingStep_ = step;
            standingSinceMs_ = nowMs;
        }
        stood = nowMs - standingSinceMs_ > kLongestWaitMs;
    }
    std::string where() const {
        std::string out =
            "guide " + std::to_string(standingGuide_) + " at step " + std::to_string(standingStep_);
        if (engine::Widget* control = GuideRingedControl())
            out += ", ring on " + std::to_string(control->getTag()) + " (" +
                   PageProbe::whyNotPressable(control) + ")";
        return out;
    }
    std::vector<GuideChainEntry> met;
    bool stood = false;

  private:
    int standingGuide_ = 0, standingStep_ = 0;
    int64_t standingSinceMs_ = 0;
};

// The step of guides 21 and 22 that rings the recommended-task button: the player presses it as
// soon as it is drawn, and the press starts the next due guide in their place (the button's own
// handling stops a running guide), so that is as far as either goes.
constexpr int kGuideChainTaskPressStep = 4;

// A press the player makes on a page: the page and the path of tags to the control.
struct GuideChainPress {
    const char* page = nullptr;
    std::vector<int> path;
};

bool guideChainPress(const GuideChainPress& press) {
    return PageProbe::press(PageProbe::widget(press.page, press.path));
}

// The recommended-task button's guides the newcomer meets after the chain, in order, with the quest
// that calls each; what the player presses after the guide to do the quest (the heal is the
// control the guide leaves its ring on, which the player presses as any ring); and whether the
// player then claims the quest, closing the pages that lie over the menu bar first.
struct GuideChainTask {
    int guide = 0;
    int quest = 0;
    GuideChainPress work;
    bool claimed = false;
    std::vector<GuideChainPress> closes;
};
// The claim button of the recommended task, under the task panel.
constexpr int kTaskClaim = 193;
// The upgrade page's close, in its frame.
const GuideChainPress kGuideChainLvupClose{kBuildingLvupPage, {117, 30}};
const GuideChainTask kGuideChainTasks[] = {
    {9, 43, {}, true, {{kHospitalRepairPage, {269, 30}}}},
    {17,
     64,
     {kLibraryResearchLvupPage, {826, 57}},
     true,
     {{kLibraryResearchLvupPage, {87}}, {kLibraryResearchPage, {877, 30}}}},
    {25, 22, {}, false, {}},
};

// How many times the client asked the server to save each guide.
std::map<int, int> guideChainSaves(EndToEnd& e2e) {
    std::map<int, int> saves;
    for (const protocol::PlayerGuide& save :
         e2e.client().sentAs<protocol::PlayerGuide>(SAVE_PLAYER_GUIDE_REQ))
        ++saves[save.guideid()];
    return saves;
}

// A brand-new guest of the development server, both clocks moving, plays the opening and then
// every guide the tutorial leads it to, in order, by presses only; with no guide left, the
// recommended-task button leads it through the task guides, doing and claiming their quests. The
// parameter: how far the client's clock runs ahead of the server's (kept so after each time sync,
// as a device's that runs fast).
class GuideChainEndToEnd : public ::testing::TestWithParam<int64_t> {};

TEST_P(GuideChainEndToEnd, ABrandNewGuestPlaysTheOpeningAndEveryGuideOfTheChainByPresses) {
    const int64_t clientAheadMs = GetParam();
    EndToEnd::Options options;
    options.asNewGuest = true;
    options.serverClockFollowsClient = true;
    EndToEnd e2e(options);
    ASSERT_TRUE(e2e.started());
    qorex::CMapManager::GetInstance()->SetCityLayoutFile(polis::test::sourceDir() +
                                                         "/assets/maps/MainCityLayout.json");
    qorex::Host::instance().start();
    e2e.runFrames(12);
    PageProbe::run(0.3);
    ASSERT_TRUE(PageProbe::press(kSplashPage, kSplashEnter));
    ASSERT_TRUE(
        e2e.runUntil([] { return currentGameState() == qorex::enGameState_BeginMap; }, 3000));
    const int64_t me = qorex::CAccountData::GetInstance()->GetPlayerUserID();
    ASSERT_GT(me, kSeededPlayer);

    OpeningPlayer opening;
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            opening.act();
            return currentGameState() == qorex::enGameState_MainCity;
        },
        9000));
    EXPECT_TRUE(opening.named);
    EXPECT_TRUE(opening.confirmed);

    // The guides, as the player follows them. The client's clock is put ahead again after each
    // time sync.
    const auto keepClientAhead = [&] {
        const int64_t ahead = GetCurrServerTime() - e2e.server().nowMs();
        if (ahead < clientAheadMs) e2e.putClientClockAhead(clientAheadMs - ahead);
    };
    GuidePlayer player(e2e, me);
    GuideChainWatch watch;
    script::LogCapture log;
    int64_t idleSinceMs = -1;
    constexpr int64_t kIdleMs = 10'000;
    constexpr double kFrame = 0.1;
    const auto followTheGuides = [&] {
        keepClientAhead();
        player.act();
        // The occupation's explanation stays when its guide is over: the player reads and closes
        // it once the screen is at rest (a map change's clouds may lie over it).
        if (!Gamelogic_IsGuideRunning() && PageProbe::isOpen(kGuideOccupyPage) &&
            !PageProbe::screenBusy())
            PageProbe::press(kGuideOccupyPage, kGuideOccupyClose);
        const int64_t now = e2e.client().clock().nowMs();
        watch.look(now);
        if (Gamelogic_IsGuideRunning() || IsCinematicRuning()) {
            idleSinceMs = -1;
        } else if (idleSinceMs < 0) {
            idleSinceMs = now;
        }
        return watch.stood || (idleSinceMs >= 0 && now - idleSinceMs > kIdleMs);
    };
    ASSERT_TRUE(e2e.runUntil(followTheGuides, 40'000, kFrame));
    ASSERT_FALSE(watch.stood) << watch.where();

    // No guide runs: the recommended task leads into the task guides, one after the other. Each is
    // started by the task button and played by presses; the player then does what its quest asks
    // (the ring the guide leaves is on the control that does it, or the page the guide opened
    // offers it), reads the quest finished on the menu bar, closes the pages and claims it, and the
    // next task is recommended.
    for (const GuideChainTask& task : kGuideChainTasks) {
        SCOPED_TRACE("guide " + std::to_string(task.guide));
        ASSERT_EQ(MainMenuBar_GetRecommandTaskID(), task.quest);
        EXPECT_EQ(MainMenuBar_GetRecommandTaskStatus(), QSTATUS_NORMAL);
        ASSERT_TRUE(PageProbe::press(kMainMenuBarPage,
                                     {EUIMainMenuBar_TaskPanel, EUIMainMenuBar_TaskButton}));
        ASSERT_TRUE(e2e.runUntil([&] { return Cinematic_Guide_GetCurrRunGuideID() == task.guide; },
                                 60, kFrame));
        idleSinceMs = -1;
        ASSERT_TRUE(e2e.runUntil(followTheGuides, 20'000, kFrame));
        ASSERT_FALSE(watch.stood) << watch.where();
        ASSERT_TRUE(!task.work.page || guideChainPress(task.work));
        if (!task.claimed) continue;
        // The heal and the research take minutes: the player waits for them in steps of a second.
        ASSERT_TRUE(e2e.runUntil(
            [&] {
                followTheGuides();
                return MainMenuBar_GetRecommandTaskStatus() == QSTATUS_FINISH;
            },
            2'000, 1.0));
        for (const GuideChainPress& close : task.closes) {
            ASSERT_TRUE(!PageProbe::isOpen(close.page) || guideChainPress(close));
            e2e.runFrames(10, kFrame);
        }
        ASSERT_TRUE(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_TaskPanel, kTaskClaim}));
        ASSERT_TRUE(e2e.runUntil([&] { return MainMenuBar_GetRecommandTaskID() != task.quest; },
                                 300, kFrame));
    }
    const size_t chain = watch.met.size();
    // The last guide's ring was on the senate's upgrade, which the player pressed: the player
    // closes the upgrade page. The menu bar is back and nothing locks the screen.
    ASSERT_TRUE(!PageProbe::isOpen(kBuildingLvupPage) || guideChainPress(kGuideChainLvupClose));
    e2e.runFrames(10, kFrame);
    ASSERT_TRUE(PageProbe::page(kMainMenuBarPage));
    EXPECT_TRUE(PageProbe::page(kMainMenuBarPage)->isVisible());
    EXPECT_FALSE(PageProbe::isOpen(kGuideScreenLockPage));
    EXPECT_FALSE(PageProbe::isOpen(kGuideFocusLockPage));

    // The last task guide is done: the task button starts no guide again and goes to the quest's
    // own place, the senate's ring menu.
    ASSERT_TRUE(
        PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_TaskPanel, EUIMainMenuBar_TaskButton}));
    e2e.runFrames(30, kFrame);
    EXPECT_FALSE(Gamelogic_IsGuideRunning());
    EXPECT_EQ(watch.met.size(), chain);

    std::vector<int> order;
    for (size_t i = 0; i < chain; ++i) order.push_back(watch.met[i].guide);
    EXPECT_EQ(order, (std::vector<int>{1, 21, 5, 7, 8, 22, 12, 9, 17, 25}));
    const std::map<int, int> saves = guideChainSaves(e2e);
    for (const GuideChainEntry& entry : watch.met) {
        const bool byTheTaskButton = entry.guide == 21 || entry.guide == 22;
        EXPECT_EQ(entry.reached, byTheTaskButton ? kGuideChainTaskPressStep : entry.length)
            << "guide " << entry.guide;
        EXPECT_EQ(saves.count(entry.guide) ? saves.at(entry.guide) : 0, 1)
            << "guide " << entry.guide;
        EXPECT_TRUE(qorex::CAccountData::GetInstance()->IsGuideFinished(entry.guide))
            << "guide " << entry.guide;
    }
    EXPECT_TRUE(player.tappedMonster);
    EXPECT_EQ(log.count("given up"), 0);
    // Guide 7's lesson done: captain 1 advanced, its two items spent, nothing refused.
    const protocol::BaseHero* captain = Hero_GetHeroByID(1);
    ASSERT_TRUE(captain);
    EXPECT_EQ(captain->advlevel(), 1);
    EXPECT_EQ(Util_GetItemCount(301), 0);
    EXPECT_EQ(Util_GetItemCount(201), 0);
    EXPECT_EQ(player.boxesRead, std::vector<std::string>{});
    // Guide 17's research done: scouting at level 1.
    EXPECT_EQ(Library_Research_GetLevel(kResearchScouting), 1);
}

// In step, and the client's clock some seconds ahead of the server's, up to past the guides'
// control wait.
INSTANTIATE_TEST_SUITE_P(ClientClock, GuideChainEndToEnd,
                         ::testing::Values(0, 6'000, 9'000, 12'000));

}  // namespace
}  // namespace polis::test
