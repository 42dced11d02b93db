// Which guide starts: newbie before follow-up before senate before task, a task guide only while
// its quest can be worked on, the one running flag, and a building's guide only once its next
// level's prerequisites stand.
#include "game/Cinematic/Cinematic_main.h"
#include "game/Cinematic/Guide_Filter.h"
#include "game/Cinematic/Guide_Func_ID.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Gamelogic/GamelogicSession.h"

#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CDataManager.h"
#include "qorex/CProgManager.h"
#include "qorex/PlatformBridge.h"
#include "script/Registry.h"
#include "tests/support/LoadingFixture.h"
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using polis::test::LoadingFixture;

class GuideStart : public LoadingFixture {
  protected:
    GuideStart() {
        for (int id : {1, 5, 6, 7, 9, 15, 21}) {
            Guide_Func_ID_Table()[id] = std::make_shared<const std::vector<CinematicStep>>();
        }
        auto& t = Guide_Filter_Tables();
        t.newbie[1] = 1;
        t.next[1] = 5;
        t.senate[5] = 15;
        t.task[300] = 9;
        recommended = {300, QSTATUS_NORMAL};
        script::Registry::instance().define<std::pair<int, int>()>(
            "Task_List_GetCurrRecommendTaskID", [] { return recommended; });
    }
    static inline std::pair<int, int> recommended;  // the recommended quest and its status
    static void finish(int id) { qorex::CAccountData::GetInstance()->SetGuideFinished(id, true); }
    static void senateAt(int level) { building(MainCity_Type_Senate, level); }
    static void building(int type, int level) {
        qorex::CAccountData::GetInstance()->AddBuildingInfoScript(type * 100, type, 0, level, type,
                                                                  0, 0, 0);
    }
    // Starts as InitGuide does and tells which guide started (0 for none); the flag is put
    // back so each call is judged alone.
    static int started(bool withTask) {
        const bool ran = Gamelogic_InitGuide(withTask);
        const int id = ran ? Cinematic_Guide_GetCurrRunGuideID() : 0;
        Gamelogic_SetRunningGuide(false);
        return id;
    }
};

TEST_F(GuideStart, NewbieThenFollowUpThenSenateThenTaskOnlyWhenAsked) {
    senateAt(5);
    EXPECT_EQ(started(true), 1);  // the newbie guide, whatever else qualifies
    finish(1);
    EXPECT_EQ(started(true), 5);
    finish(5);
    EXPECT_EQ(started(false), 15);
    finish(15);
    EXPECT_EQ(started(false), 0);  // never a task guide without the argument
    EXPECT_EQ(started(true), 9);
    finish(9);
    EXPECT_EQ(started(true), 0);
}

// A finished quest waits only for its claim, and a troop building trains one batch at a time.
TEST_F(GuideStart, ATaskGuideWaitsWhileItsQuestCannotBeWorkedOn) {
    qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    data->SetDataPath(polis::test::sourceDir() + "/assets/data");
    ASSERT_TRUE(data->LoadDataFile(DataFileQuest, "QuestData.bin", qorex::enDateKeyType_oneKey));
    ASSERT_TRUE(
        data->LoadDataFile(DataFileWarriorData, "WarriorData.bin", qorex::enDateKeyType_oneKey));
    finish(1);
    finish(5);
    constexpr int kTrainInfantry = 3;  // main quest: train 10 of troop 4, the barracks' infantry
    Guide_Filter_Tables().task = {{kTrainInfantry, 9}};
    recommended = {kTrainInfantry, QSTATUS_NORMAL};
    auto training = qorex::CProgData::create();
    training->GetSubParam()->SetInt("ProgType", qorex::enProgType_Troops);
    training->GetSubParam()->SetInt("ProgID", 1);
    training->GetSubParam()->SetInt("AttackerType", TROOP_INFANTRY);
    ASSERT_TRUE(qorex::CProgManager::GetInstance()->AddProgData(std::move(training)));
    EXPECT_EQ(started(true), 0);  // the barracks trains
    qorex::CProgManager::GetInstance()->RemoveProgDataByTypeID(qorex::enProgType_Troops, 1);
    recommended.second = QSTATUS_FINISH;
    EXPECT_EQ(started(true), 0);
    recommended.second = QSTATUS_NORMAL;
    EXPECT_EQ(started(true), 9);
}

// A guide whose save the server has not confirmed yet is not played again (saved twice); its
// follow-up may start, as the save went before it.
TEST_F(GuideStart, AGuideWhoseSaveIsOnItsWayIsNotStartedAgain) {
    static int unconfirmed = 0;
    script::Registry::instance().define<int()>("Cinematic_Guide_GetUnFinishGuideID",
                                               [] { return unconfirmed; });
    senateAt(5);
    unconfirmed = 1;
    EXPECT_EQ(started(false), 5);
    finish(1);
    unconfirmed = 5;
    EXPECT_EQ(started(false), 15);
    unconfirmed = 0;
    EXPECT_EQ(started(false), 5);
}

TEST_F(GuideStart, TheSenateGuideNeedsItsExactLevel) {
    finish(1);
    finish(5);
    senateAt(6);
    EXPECT_EQ(started(false), 0);
}

TEST_F(GuideStart, AQualifyingPairWithoutScriptBlocksTheLaterPairs) {
    finish(1);
    Guide_Filter_Tables().next = {{1, 2}, {3, 21}};  // 2 has no script
    finish(3);
    EXPECT_EQ(started(false), 0);
}

TEST_F(GuideStart, WhileOneRunsNothingStartsAndAStartIsReported) {
    Guide_Func_ID_Table().clear();
    Guide_Func_ID_Table()[1] = std::make_shared<const std::vector<CinematicStep>>();
    EXPECT_TRUE(Gamelogic_InitGuide(false));
    EXPECT_TRUE(Gamelogic_IsGuideRunning());
    EXPECT_EQ(Cinematic_GetNextScript(), Guide_Func_ID_Table()[1]);
    Cinematic_SetNextScript(nullptr);
    EXPECT_TRUE(Gamelogic_InitGuide(true));
    EXPECT_EQ(Cinematic_GetNextScript(), nullptr);
    const std::vector<std::string> missions = harness.device().Commands();
    ASSERT_FALSE(missions.empty());
    EXPECT_NE(missions.back().find("newbie1"), std::string::npos);
}

TEST_F(GuideStart, ABuildingGuideWaitsForItsNextLevelsPrerequisites) {
    ASSERT_TRUE(polis::test::loadShippedTable(DataFileCityBuildingData, "CityBuildingData.bin",
                                              qorex::enDateKeyType_twoKey));
    Guide_Filter_Tables().building[Guide_Filter_BuildingKey(MainCity_Type_Barracks, 5)] = 6;
    Guide_Filter_Tables().building[Guide_Filter_BuildingKey(MainCity_Type_Barracks, 4)] = 7;
    auto* actors = qorex::CActorManger::GetInstance();
    qorex::CMainCityBuilding* barracks =
        actors->CreateMainCityBuilding(400, MainCity_Type_Barracks, 4, 0);
    ASSERT_NE(barracks, nullptr);
    barracks->SetBuildLevel(5);

    // Level 6 needs the senate at 6 and the walls at 5.
    senateAt(6);
    EXPECT_FALSE(Gamelogic_UpdateAndRunBuildingGuide(barracks));
    building(MainCity_Type_Walls, 5);
    EXPECT_TRUE(Gamelogic_UpdateAndRunBuildingGuide(barracks));
    EXPECT_EQ(Cinematic_Guide_GetCurrRunGuideID(), 6);
    EXPECT_TRUE(Gamelogic_IsGuideRunning());
    EXPECT_FALSE(Gamelogic_UpdateAndRunBuildingGuide(barracks));  // one runs already

    Gamelogic_SetRunningGuide(false);
    finish(6);
    EXPECT_FALSE(Gamelogic_UpdateAndRunBuildingGuide(barracks));
    EXPECT_FALSE(Gamelogic_UpdateAndRunBuildingGuide(nullptr));
}

}  // namespace
