// The recommended task: the panel by quest and status, the claim, the tap by quest kind, the
// idle prompt and the interplay with guides.
#include "CProto.pb.h"
#include "engine/Particles.h"
#include "engine/Widget.h"
#include "game/Cinematic/Cinematic_func_guide/Cinematic_func_menubar.h"
#include "game/Cinematic/Cinematic_main.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CDataManager.h"
#include "qorex/CProgManager.h"
#include "script/Registry.h"
#include "tests/support/MenuBarFixture.h"
#include "tests/support/PageProbe.h"

#include <utility>
#include <vector>

using polis::test::PageProbe;

namespace {

// Quests of the shipped table, by what a tap on them does.
constexpr int kTrainInfantry = 3;  // trains troop 4, of the barracks; one the tutorial highlights
constexpr int kBuildBarracks = 4;  // builds the barracks, its build button marked
constexpr int kBuildGranary = 2;   // builds the granary, its build button marked
constexpr int kCaptainsQuest = 5;  // an achievement with the captains' page
constexpr int kRenameQuest = 6;    // the achievement of a new name
constexpr int kHealQuest = 43;     // a kind the tap leaves alone
constexpr int kResearchQuest = 8;  // a research, in the library

class RecommendedTask : public polis::test::MenuBarFixture {
  protected:
    void SetUp() override {
        MenuBarFixture::SetUp();
        auto& r = script::Registry::instance();
        r.define<std::pair<int, int>()>("Task_List_GetCurrRecommendTaskID",
                                        [this] { return task; });
        r.define<void(int)>("SoldierCamp_Train_OpenTrainPage",
                            [this](int b) { trained.push_back(b); });
        r.define<void(bool)>("Rename_OpenPage", [this](bool t) { renameTutorial.push_back(t); });
        r.define<bool(engine::Widget*, bool, bool, int, bool, int)>(
            "Cinematic_Guide_FocusControl",
            [this](engine::Widget* n, bool, bool, int z, bool, int) {
                focused.push_back(n ? n->getTag() : 0);
                focusZ = z;
                return true;
            });
        record("Hero_OpenPage");
        record("Library_Research_OpenLibraryResearchPage");
        Cinematic_Function_List()[204] = [this](const CinematicStep& s) {
            focusedBuildings.push_back(static_cast<int>(s.GetValueInt("BuildingType")));
            return true;
        };
        Cinematic_Function_List()[208] = [this](const CinematicStep&) {
            ++unfocus;
            return true;
        };
        // Stopping a guide ends it, unless the test has another one start at once.
        Cinematic_Function_List()[214] = [this](const CinematicStep&) {
            ++stops;
            if (!guideRestarts) Gamelogic_SetRunningGuide(false);
            return true;
        };
    }
    void tapTask() { ASSERT_TRUE(PageProbe::press(kMainMenuBarPage, {59, 69})); }

    std::pair<int, int> task{0, 0};
    bool guideRestarts = false;
    std::vector<int> trained, focusedBuildings, focused;
    std::vector<bool> renameTutorial;
    int unfocus = 0, stops = 0, focusZ = -1;
};

TEST_F(RecommendedTask, HiddenWithoutAQuestRowUntilTheNextCitySetUp) {
    enter(enGameState_MainCity);
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, 59));
    task = {kHealQuest, 0};
    MainMenuBar_RefreshRecommandTask();
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, 59));
    enter(enGameState_MainCity);
    EXPECT_TRUE(PageProbe::visible(kMainMenuBarPage, 59));
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, {59, 193}));
}

TEST_F(RecommendedTask, AFinishedQuestOffersTheClaim) {
    task = {kTrainInfantry, QSTATUS_FINISH};
    enter(enGameState_MainCity);
    EXPECT_TRUE(PageProbe::visible(kMainMenuBarPage, {59, 193}));
    EXPECT_TRUE(PageProbe::visible(kMainMenuBarPage, {59, 192}));
    EXPECT_EQ(engine::ParticleRecorder::instance().createdCount("UI_Recommended_Task_Tick.bin"),
              1u);
    // The tutorial highlights this quest.
    EXPECT_TRUE(PageProbe::visible(kMainMenuBarPage, {59, 302}));
    ASSERT_TRUE(PageProbe::press(kMainMenuBarPage, {59, 193}));
    ASSERT_EQ(sent(QUEST_GET_REWARD_REQ), 1);
    protocol::QuestGetRewardReqInfo claim;
    for (const auto& p : harness.sentPackets()) {
        if (p.command == QUEST_GET_REWARD_REQ) {
            ASSERT_TRUE(claim.ParseFromString(p.body));
        }
    }
    EXPECT_EQ(claim.id(), kTrainInfantry);
    EXPECT_FALSE(PageProbe::isOpen("UI/Waiting_connect"));
    // The next quest, open and outside the highlighted set.
    task = {kBuildBarracks, 0};
    MainMenuBar_RefreshRecommandTask();
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, {59, 193}));
    EXPECT_FALSE(PageProbe::visible(kMainMenuBarPage, {59, 302}));
}

TEST_F(RecommendedTask, ATapActsByQuestKind) {
    task = {kHealQuest, 0};  // with a quest the city shows the task panel
    enter(enGameState_MainCity);
    const struct {
        int quest;
        int trained, renamed, heroes, research;
    } cases[] = {{kTrainInfantry, 1, 0, 0, 0},
                 {kCaptainsQuest, 0, 0, 1, 0},
                 {kRenameQuest, 0, 1, 0, 0},
                 {kHealQuest, 0, 0, 0, 0},
                 {kResearchQuest, 0, 0, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quest);
        trained.clear();
        renameTutorial.clear();
        calls_.clear();
        task = {c.quest, 0};
        MainMenuBar_RefreshRecommandTask();
        tapTask();
        EXPECT_EQ(static_cast<int>(trained.size()), c.trained);
        EXPECT_EQ(static_cast<int>(renameTutorial.size()), c.renamed);
        EXPECT_EQ(calls("Hero_OpenPage"), c.heroes);
        EXPECT_EQ(calls("Library_Research_OpenLibraryResearchPage"), c.research);
    }
    task = {kTrainInfantry, 0};
    MainMenuBar_RefreshRecommandTask();
    trained.clear();
    tapTask();
    EXPECT_EQ(trained, std::vector<int>{MainCity_Type_Barracks});  // the barracks train troop 4
    task = {kRenameQuest, 0};
    MainMenuBar_RefreshRecommandTask();
    renameTutorial.clear();
    tapTask();
    EXPECT_EQ(renameTutorial, std::vector<bool>{true});
}

TEST_F(RecommendedTask, ABuildingQuestFocusesTheBuildingUnderConstructionOrItsOwnButton) {
    task = {kHealQuest, 0};  // with a quest the city shows the task panel
    enter(enGameState_MainCity);
    // The barracks are not built; building 77 (the library) is under construction.
    qorex::CActorManger::GetInstance()->CreateMainCityBuilding(77, MainCity_Type_Library, 3, 0);
    addProg(qorex::enProgType_Build, 77, 0, 10'000);
    task = {kBuildBarracks, 0};
    MainMenuBar_RefreshRecommandTask();
    tapTask();
    EXPECT_EQ(focusedBuildings, std::vector<int>{MainCity_Type_Library});
    EXPECT_EQ(BuildingFunc_Menu_GetNeedFocusMenuType(), kBuildingMenuFocusUpgrade);
    // The granary built: the granary, with the button its quest marks.
    qorex::CAccountData::GetInstance()->AddBuildingInfoScript(78, MainCity_Type_Granary, 0, 3, 3, 0,
                                                              0, 0);
    task = {kBuildGranary, 0};
    MainMenuBar_RefreshRecommandTask();
    tapTask();
    EXPECT_EQ(focusedBuildings, (std::vector<int>{MainCity_Type_Library, MainCity_Type_Granary}));
    EXPECT_EQ(BuildingFunc_Menu_GetNeedFocusMenuType(), kBuildingMenuFocusUpgrade);
    // No shipped building quest marks the function button: a table of one such quest of its own
    // shows that the mark is the quest's, not always the build button.
    ASSERT_TRUE(qorex::CDataManager::GetInstance()->LoadDataText(
        DataFileQuest, "ID\tINT_Type\tINT_Param1\tGuide\n9\t1\t7\t2\n", qorex::enDateKeyType_oneKey,
        "a quest marking a function button"));
    task = {9, 0};
    MainMenuBar_RefreshRecommandTask();
    tapTask();
    EXPECT_EQ(focusedBuildings.back(), MainCity_Type_Granary);
    EXPECT_EQ(BuildingFunc_Menu_GetNeedFocusMenuType(), kBuildingMenuFocusFunction);
}

TEST_F(RecommendedTask, ATapStopsARunningGuideAndActsOnlyWhenAGuideStepAllowsIt) {
    task = {kHealQuest, 0};  // with a quest the city shows the task panel
    enter(enGameState_MainCity);
    task = {kResearchQuest, 0};
    MainMenuBar_RefreshRecommandTask();
    Gamelogic_SetRunningGuide(true);
    guideRestarts = true;
    tapTask();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(calls("Library_Research_OpenLibraryResearchPage"), 0);  // the new guide leads
    MainMenuBar_SetRecommandTaskIgnoreRunningGuide(true);
    tapTask();
    EXPECT_EQ(calls("Library_Research_OpenLibraryResearchPage"), 1);
    tapTask();  // the flag was used up
    EXPECT_EQ(calls("Library_Research_OpenLibraryResearchPage"), 1);
}

TEST_F(RecommendedTask, GuideCommandsHideAndShowTheBarAndLetTheNextTapAct) {
    task = {kHealQuest, 0};  // with a quest the city shows the task panel
    enter(enGameState_MainCity);
    auto run = [](int command) {
        auto step = qorex::Cjson::Create();
        return Cinematic_Function_List().at(command)(*step);
    };
    ASSERT_TRUE(run(Cinematic_CMD_HideMainMenuBar));
    EXPECT_FALSE(PageProbe::page(kMainMenuBarPage)->isVisible());
    ASSERT_TRUE(run(Cinematic_CMD_ShowMainMenuBar));
    EXPECT_TRUE(PageProbe::page(kMainMenuBarPage)->isVisible());
    task = {kResearchQuest, 0};
    MainMenuBar_RefreshRecommandTask();
    Gamelogic_SetRunningGuide(true);
    guideRestarts = true;
    ASSERT_TRUE(run(Cinematic_CMD_RecommandTaskIgnoreRunningGuide));
    tapTask();
    EXPECT_EQ(calls("Library_Research_OpenLibraryResearchPage"), 1);
}

TEST_F(RecommendedTask, ThirtySecondsIdleInTheCityFocusesTheTaskButton) {
    task = {kHealQuest, 0};
    enter(enGameState_MainCity);
    harness.advance(31'000);
    EXPECT_EQ(focused, std::vector<int>{69});
    EXPECT_EQ(focusZ, enZorderMainMenuBar);
    harness.advance(30'500);
    EXPECT_EQ(focused.size(), 2u);
    // With a guide running: the focus page closes (command 208) and no ring shows.
    Gamelogic_SetRunningGuide(true);
    harness.advance(30'500);
    EXPECT_EQ(focused.size(), 2u);
    EXPECT_EQ(unfocus, 1);
}

TEST_F(RecommendedTask, NoIdlePromptOnTheWorldMap) {
    task = {kHealQuest, 0};
    enter(enGameState_WildMap);
    harness.advance(61'000);
    EXPECT_TRUE(focused.empty());
}

}  // namespace
