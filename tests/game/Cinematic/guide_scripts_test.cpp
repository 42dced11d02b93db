// The guide scripts as data: each saves itself first and ends waiting for the confirmation, and
// resets a ring menu's close before it rings the button that closes it; the
// tower guide run step by step on the stand-ins; a task guide that finds the senate too high
// saves itself again and stops; the guide table's last row per key, and every quest and building
// level its rows name held by the data tables; the special functions that point at the guide
// monster or end a guide.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "game/Cinematic/CinematicScriptData.h"
#include "game/Cinematic/Cinematic_Guide.h"
#include "game/Cinematic/Cinematic_func_guide/Cinematic_func_guide.h"
#include "game/Cinematic/Cinematic_main.h"
#include "game/Cinematic/Guide_Filter.h"
#include "game/Cinematic/Guide_Func_ID.h"
#include "game/Cinematic/Guide_StepFunctions.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/UISystem/UIManger/UIManger.h"

#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "tests/support/PageProbe.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TutorialFixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace polis::test {
namespace {

class GuideScripts : public ::testing::Test {
  protected:
    std::vector<int> saved() {
        std::vector<int> ids;
        for (const auto& p : fx.harness().sentAs<protocol::PlayerGuide>(SAVE_PLAYER_GUIDE_REQ))
            ids.push_back(p.guideid());
        return ids;
    }
    void confirm(int guide) {
        protocol::PlayerGuide ack;
        ack.set_guideid(guide);
        fx.harness().injectPacket(SAVE_PLAYER_GUIDE_ACK, ack.SerializeAsString());
    }
    void start(int guide) {
        Cinematic_Guide_SetCurrRunGuideID(guide);
        Gamelogic_SetRunningGuide(true);
        ASSERT_TRUE(Cinematic_StartScript(Cinematic_LoadScript("guide_" + std::to_string(guide))));
    }
    // Runs the runner until the step to run next is `step` (at most `frames` frames).
    bool reach(int step, int frames = 10) {
        for (int i = 0; i < frames && Cinematic_GetStepIndex() < step; ++i) Cinematic_Run();
        return Cinematic_GetStepIndex() == step;
    }
    TutorialFixture fx;
};

TEST_F(GuideScripts, EveryGuideSavesItselfFirstAndEndsOnTheConfirmation) {
    for (int id : kGuideIdsWithScripts) {
        CinematicScript s = Cinematic_LoadScript("guide_" + std::to_string(id));
        ASSERT_TRUE(s && !s->empty()) << id;
        EXPECT_EQ(s->front().command(), Cinematic_CMD_FinishGuide) << id;
        EXPECT_EQ(s->front().intField("GuideID").value_or(0), id) << id;
        EXPECT_EQ(s->back().command(), Cinematic_CMD_ClientFinishGuide) << id;
        for (const CinematicStep& step : *s) {
            EXPECT_GE(step.command(), 201) << id;
            EXPECT_LE(step.command(), 234) << id;
        }
    }
    // The step counts the guides keep, so that their given last steps stay last.
    const std::pair<int, size_t> lengths[] = {{1, 75},  {5, 52}, {8, 51},  {7, 16}, {19, 10},
                                              {27, 19}, {9, 21}, {24, 15}, {25, 7}};
    for (const auto& [id, length] : lengths) {
        EXPECT_EQ(Cinematic_LoadScript("guide_" + std::to_string(id))->size(), length) << id;
    }
    // The newcomer's guide shows the menu bar again before its end.
    CinematicScript first = Cinematic_LoadScript("guide_1");
    bool shown = false;
    for (const CinematicStep& step : *first) shown = shown || step.command() == 231;
    EXPECT_TRUE(shown);
}

// A guide that waits for a ring menu to close on the touch of the button it rings resets that
// event before the ring, not after it: a player's quick tap between the ring and a later reset
// would be lost, and the guide would wait for ever.
TEST_F(GuideScripts, ARingMenuButtonsCloseIsResetBeforeTheRingThatWaitsForIt) {
    const auto is = [](const CinematicStep& step, int command) {
        return step.command() == command &&
               (command == Cinematic_CMD_FocusCityBuildingPageControl ||
                step.intField("EventID").value_or(0) ==
                    Cinematic_WaitingEvent_CityBuildingMenuClose);
    };
    for (int id : kGuideIdsWithScripts) {
        CinematicScript s = Cinematic_LoadScript("guide_" + std::to_string(id));
        ASSERT_TRUE(s) << id;
        int ring = -1, reset = -1;  // the last of each before the step looked at
        for (int i = 0; i < static_cast<int>(s->size()); ++i) {
            const CinematicStep& step = (*s)[static_cast<size_t>(i)];
            const bool waits = is(step, Cinematic_CMD_WaitingEvent) && ring >= 0;
            EXPECT_TRUE(!waits || (reset >= 0 && reset < ring))
                << "guide " << id << ": the wait at step " << i + 1 << " for the ring of step "
                << ring + 1 << (reset > ring ? " is reset after the ring" : " is never reset");
            if (is(step, Cinematic_CMD_FocusCityBuildingPageControl)) ring = i;
            if (is(step, Cinematic_CMD_ResetEvent)) reset = i;
        }
    }
}

TEST_F(GuideScripts, TheTowerGuideRunsFromItsSaveToItsEnd) {
    // The ring menu's upgrade button stands focused by hand: a page of the stand-ins holds a 310.
    std::vector<int> order;
    auto& table = Cinematic_Function_List();
    table[Cinematic_CMD_FocusCityBuildingPageControl] = [&](const CinematicStep&) {
        order.push_back(219);
        Cinematic_Guide_State().focusRect = GuideRect{300, 500, 80, 80};
        return true;
    };
    Cinematic_Guide_ResetWaitingEvent(Cinematic_WaitingEvent_BuildingLvup);
    start(19);
    ASSERT_TRUE(reach(4));  // saved, ringed, locked: waiting for the tap
    EXPECT_EQ(saved(), std::vector<int>{19});
    EXPECT_TRUE(PageProbe::isOpen(kGuideFocusLockPage));
    Cinematic_Guide_TouchendCall(310, nullptr);
    ASSERT_TRUE(reach(5));  // waiting for a building to complete
    Cinematic_Run();
    EXPECT_EQ(Cinematic_GetStepIndex(), 5);
    Cinematic_Guide_FinishWaitingEvent(Cinematic_WaitingEvent_BuildingLvup);
    ASSERT_TRUE(reach(9));  // the lock gone, the text shown
    EXPECT_FALSE(PageProbe::isOpen(kGuideFocusLockPage));
    ASSERT_TRUE(PageProbe::isOpen(kGuideTipBoxPage));
    ASSERT_TRUE(PageProbe::tap(kGuideTipBoxPage, 11));
    ASSERT_TRUE(reach(10));
    Cinematic_Run();
    EXPECT_EQ(Cinematic_GetStepIndex(), 10);  // waiting for the confirmation
    EXPECT_TRUE(Gamelogic_IsGuideRunning());
    confirm(19);
    Cinematic_Run();
    EXPECT_FALSE(Gamelogic_IsGuideRunning());
    EXPECT_EQ(order, std::vector<int>{219});
}

TEST_F(GuideScripts, TheTrainingGuideStopsWhenTheSenateIsPastLevelTwo) {
    qorex::CAccountData::GetInstance()->AddBuildingInfoScript(1100, MainCity_Type_Senate, 0, 3, 11,
                                                              0, 0, 0);
    start(24);
    for (int i = 0; i < 5; ++i) Cinematic_Run();
    EXPECT_EQ(saved(), (std::vector<int>{24, 24}));
    EXPECT_FALSE(IsCinematicRuning());
    EXPECT_FALSE(Gamelogic_IsGuideRunning());
}

TEST_F(GuideScripts, TheGuideTableKeepsTheLastRowOfEachKey) {
    const std::string dir = ::testing::TempDir() + "guide_table_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/GuideData.bin")
        << "# rows\nID\tINT_ScriptID\tINT_Type\tINT_BulidingType\tINT_BulidingLv\tINT_TaskID\t"
           "INT_NextID\tINT_CityLv\n"
           "1\t6\t1\t5\t1\t0\t0\t0\n2\t13\t1\t5\t1\t0\t0\t0\n3\t16\t1\t5\t2\t0\t0\t0\n"
           "4\t1\t5\t0\t0\t0\t0\t0\n5\t22\t5\t0\t0\t0\t0\t0\n6\t9\t7\t0\t0\t0\t0\t0\n"
           "65\t8\t5\t0\t0\t0\t0\t0\n";
    qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    data->SetDataPath(dir);
    data->LoadDataFile(DataFileGuide, "GuideData.bin", qorex::enDateKeyType_oneKey);
    Guide_Filter_FilterGuide();
    const GuideFilterTables& t = Guide_Filter_Tables();
    EXPECT_EQ(t.building.at("5|1"), 13);
    EXPECT_EQ(t.building.at("5|2"), 16);
    EXPECT_EQ(t.newbie.at(1), 22);  // row 65 is never read
    EXPECT_TRUE(t.task.empty() && t.next.empty() && t.senate.empty());
}

// What the guide table's rows name that the data tables lack: a task row's main quest, a building
// row's building level. A guide bound to either could never start.
std::vector<std::string> guideTableGaps(const std::string& dataPath) {
    qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    data->SetDataPath(dataPath);
    data->LoadDataFile(DataFileGuide, "GuideData.bin", qorex::enDateKeyType_oneKey);
    data->LoadDataFile(DataFileQuest, "QuestData.bin", qorex::enDateKeyType_oneKey);
    data->LoadDataFile(DataFileCityBuildingData, "CityBuildingData.bin",
                       qorex::enDateKeyType_twoKey);
    std::vector<std::string> gaps;
    for (int id = 1; id <= kGuideMaxID; ++id) {
        const qorex::CDataRow* row = data->GetGameData(DataFileGuide, id);
        if (!row) continue;
        const std::string at = "row " + std::to_string(id) + " (guide " +
                               std::to_string(row->GetInt("INT_ScriptID")) + "): ";
        const int type = row->GetInt("INT_Type");
        const int quest = row->GetInt("INT_TaskID");
        if (type == g_Guide_Filter_TypeTask && !data->GetGameData(DataFileQuest, quest))
            gaps.push_back(at + "no main quest " + std::to_string(quest));
        const int building = row->GetInt("INT_BulidingType");
        const int level = row->GetInt("INT_BulidingLv");
        if (type == g_Guide_Filter_TypeBuilding &&
            !data->GetGameData(DataFileCityBuildingData, building, level))
            gaps.push_back(at + "no building " + std::to_string(building) + " at level " +
                           std::to_string(level));
    }
    return gaps;
}

TEST_F(GuideScripts, EveryQuestAndBuildingLevelTheGuideTableNamesIsInTheDataTables) {
    const struct {
        const char* folder;
        std::vector<std::string> gaps;
    } cases[] = {
        {"/assets/data", {}},
        // Tables of the check's own, made with the two faults it must find.
        {"/tests/fixtures/guides",
         {"row 3 (guide 9): no main quest 99", "row 4 (guide 19): no building 16 at level 2"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(guideTableGaps(polis::test::sourceDir() + c.folder), c.gaps) << c.folder;
}

TEST_F(GuideScripts, TheMonsterIsPointedAtOnlyWhenTheServerPlacedOne) {
    struct Case {
        int x, y;
        bool ends;
    };
    const Case cases[] = {{0, 5, false}, {0, 0, true}, {-3, -1, true}};
    for (const Case& c : cases) {
        fx.harness().clearSentPackets();
        UI_ClosePageLayerByName(kGuideFocusPage);
        Gamelogic_SetRunningGuide(true);
        Guide_SpecialProcessFunc_SetGuideMonsterPos(c.x, c.y);
        EXPECT_EQ(Guide_SpecialProcessFunc_Run(2, std::nullopt), std::optional<bool>(true));
        EXPECT_EQ(saved(), c.ends ? std::vector<int>{3} : std::vector<int>{}) << c.x << c.y;
        EXPECT_EQ(Gamelogic_IsGuideRunning(), !c.ends);
        EXPECT_EQ(PageProbe::isOpen(kGuideFocusPage), !c.ends);
    }
    // The monster asked for: the step's number, 1 without one.
    fx.harness().clearSentPackets();
    Guide_SpecialProcessFunc_Run(1, std::nullopt);
    Guide_SpecialProcessFunc_Run(1, qorex::Cjson::Json(10003));
    const auto asked = fx.harness().sentAs<protocol::SingleInt32>(REQUEST_ONE_REBEL_POS_REQ);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].id(), 1);
    EXPECT_EQ(asked[1].id(), 10003);
    EXPECT_EQ(Guide_SpecialProcessFunc_Run(12, std::nullopt), std::nullopt);
    EXPECT_EQ(Guide_SpecialProcessFunc_Run(9, std::nullopt), std::optional<bool>(false));
}

TEST_F(GuideScripts, TheBuildingRowFocusIsDoneOnlyWithItsRingWhileTheBarIsOpen) {
    EXPECT_EQ(Guide_SpecialProcessFunc_Run(5, std::nullopt), std::optional<bool>(true));
    ASSERT_TRUE(UI_CreatePageLayerByFileName("ui_mainmenubar", 0, 4));
    // The bar is open but its list holds no row: the step waits for the ring.
    EXPECT_EQ(Guide_SpecialProcessFunc_Run(5, std::nullopt), std::optional<bool>(false));
}

}  // namespace
}  // namespace polis::test
