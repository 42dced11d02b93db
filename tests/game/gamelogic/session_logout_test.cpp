// The logout: the order of its clears and page closes, the reload of the modules before Logo,
// the kept globals that survive it, and the stores that come back empty.
#include "game/Cinematic/Guide_Filter.h"
#include "game/Enum/enumdata.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/gamestate/loadstate/loadstate.h"
#include "game/login/Login/Login.h"
#include "game/ui/loading/Loading/Loading.h"

#include "qorex/CAccountData.h"
#include "qorex/CGameLogic.h"
#include "qorex/CProgManager.h"
#include "qorex/CUIManger.h"
#include "script/KeptGlobals.h"
#include "script/Registry.h"
#include "tests/support/LoadingFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using polis::test::LoadingFixture;
using Names = std::vector<std::string>;

// Drives one logout from the main city and checks it stage by stage. Registry entries are replaced
// with recorders, so the order of the clears becomes a list of names; the test then steps the
// frame loop and compares that list, the open pages and the account store after each stage. The
// recorders must be defined before the logout starts. The frame counts tie each group of checks to
// one loading step, so a step added to the sequence or taken out of it shifts the checks that
// follow.
class SessionLogout : public LoadingFixture {
  protected:
    // Each name records its call in place of its module's work; the reload defines the
    // modules' own again.
    void record(const Names& names) {
        auto& r = script::Registry::instance();
        // The lambda keeps its own copy of the name because it runs long after the loop, and takes
        // this so that the call lands in the fixture's list.
        for (const std::string& name : names)
            r.define<void()>(name, [this, name] { calls.push_back(name); });
    }
    // It returns void because ASSERT_NE can only stop a void function; a failure here leaves the
    // helper, and the test body goes on.
    static void openPage(const char* name, int layer, bool persistent) {
        ASSERT_NE(UI_CreatePageLayerByFileName(name, EUIOpenAction_None, layer, persistent),
                  nullptr);
    }

    Names calls;
};

TEST_F(SessionLogout, ClearsInOrderThenTheLoadingClosesFreesAndReloadsBeforeLogo) {
    const Names before = {"Chat_Helper_DoLogOut",
                          "union_research_logout",
                          "Temple_ClearTalentsInfo",
                          "Mail_Main_List_ClearMailData",
                          "Rezerur_SkillClearPresidentSkillInfo",
                          "Rezerur_SkillClearPresidentSkillParticleEffect"};
    const Names perClears = {"Hospital_Repair_PerClear",
                             "MainMenuBar_PerClear",
                             "Soldier_Send_PerClear",
                             "SpeedUp_PerClear",
                             "Task_Detail_PerClear",
                             "Task_List_PerClear",
                             "Temple_Believe_PerClear",
                             "Temple_ChooseGod_PerClear",
                             "Tower_Enemy_PerClear",
                             "Material_List_PerClear",
                             "Vip_PerClear",
                             "UserOption_rank_PerClear",
                             "Event_PerClear",
                             "Event_RankAll__PerClear",
                             "Rezerur_SkillDonateRank_PerClear",
                             "ShopBag_Clear",
                             "Prize_CachePanelClear",
                             "Mail_Main_List_ClearDataForVMBug",
                             "Temple_Believe_ClearDataForVMBug",
                             "Library_Research_ClearDataForVMBug"};
    const Names frees = {"ClearFightPlistResource",      "ClearBeginMapPlistResource",
                         "ClearBeginMapBSpriteResource", "ClearWildArmatureResource",
                         "ClearWildBSpriteResource",     "ClearWildPlistResource",
                         "TranslationPool_Clear"};
    record(before);
    // Recorded apart from the two lists around it, since it is expected after the first six clears
    // and before the first PerClear.
    record({"ClearIAPInfo"});
    record(perClears);
    record(frees);

    enter(enGameState_MainCity);
    Gamelogic_SetRunningGuide(true);
    // This entry is the marker for the reload: it must outlive the clearing of the account store
    // and be gone once the modules are loaded again.
    Guide_Filter_Tables().newbie[1] = 7;
    g_userName() = "kept name";
    auto* account = qorex::CAccountData::GetInstance();
    account->SetInt64Param("ID", 1001);
    account->AddBuildingInfoScript(1, 11, 0, 5, 1, 0, 0, 0);
    account->SetGuideFinished(3, true);
    // One page goes into each of the three layers, two of them persistent, so the later check also
    // proves that persistence does not keep a page open through a logout.
    openPage("UI/simple_info", enZorderMap, true);
    openPage("UI/item_info", enZorderMainMenuBar, true);
    openPage("UI/app_slider", enZorderUI, false);

    Gamelogic_Logout();
    Names expected = before;
    // No frame has run yet, so these six calls were made inside Gamelogic_Logout itself.
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(UI_HasPageLayer(kLoadingPage));

    harness.runFrames(2);  // the switch with step 0, then step 1: the three layers close
    auto* ui = qorex::CUIManger::GetInstance();
    for (int layer : {enZorderMap, enZorderMainMenuBar, enZorderUI})
        EXPECT_TRUE(ui->GetOpenPageNames(layer).empty()) << layer;
    EXPECT_TRUE(UI_HasPageLayer(kLoadingPage));

    harness.runFrames(2);  // steps 2 and 3
    expected.push_back("ClearIAPInfo");
    expected.insert(expected.end(), perClears.begin(), perClears.end());
    expected.insert(expected.end(), frees.begin(), frees.end());
    EXPECT_EQ(calls, expected);

    harness.runFrames(1);  // step 4: the core's stores go
    EXPECT_EQ(account->GetInt64Param("ID"), 0);
    EXPECT_EQ(account->GetBuildingCount(), 0);
    EXPECT_FALSE(account->IsGuideFinished(3));
    // The account store is already empty while the guide table still holds its entry, which keeps
    // the two stages apart: the core's data goes one frame before the modules' data.
    EXPECT_FALSE(Guide_Filter_Tables().newbie.empty());

    harness.runFrames(1);  // step 5: the reload, then Logo is asked for
    // A requested state is entered on a later frame, so the loading is still current although its
    // last step has run.
    EXPECT_EQ(currentState(), enGameState_Loading);
    EXPECT_TRUE(Guide_Filter_Tables().newbie.empty());
    EXPECT_FALSE(Gamelogic_IsGuideRunning());
    // The user name was set before the logout like the guide table, but it is a kept global and
    // the reload leaves it alone.
    EXPECT_EQ(g_userName(), "kept name");

    harness.runFrames(1);
    EXPECT_EQ(currentState(), enGameState_Logo);
    EXPECT_FALSE(UI_HasPageLayer(kLoadingPage));
    // The loading type is not reset on arrival, so it still tells that Logo was reached through a
    // logout.
    EXPECT_EQ(gamestate_GetCurrentLoadingType(), LOADING_LOGOUT);
}

}  // namespace
